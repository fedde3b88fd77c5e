#include "datamodel/NativeXmlConfigFeatureDictionary.h"

#include "datamodel/NamedIdentifier.h"
#include "printschema/PrintSchemaKeywords.h"

namespace
{

using Entry = NativeXmlConfigFeatureEntry;

struct Row
{
    NamedFeature feature;
    Entry::ModeEnum mode;
    Entry::SyntaxEnum syntax;
    Entry::SourceEnum source;
    const char* cpssName;
    const char* xmlConfigName;
    const wchar_t* printTicketName;
    DataModelIds::tagFeatureEnum parent = DataModelIds::FEAT_NONE;
};

// A name between underscores stands where the feature has none of its own.
// clang-format off
constexpr Row kRows[] = {
    {NAMED(FEAT_COLOR_EFFECTS), Entry::DOCUMENT, Entry::OPTION, Entry::PRINT_SCHEMA, "color-effects-type", "Color", L"PageOutputColor"},
    {NAMED(FEAT_SIDES_IMAGED), Entry::DOCUMENT, Entry::OPTION, Entry::PRINT_SCHEMA, "sides", "2-SidedPrinting", L"JobDuplexAllDocumentsContiguously"},
    {NAMED(FEAT_DEV_CONFIGURE_JOB_TYPE_NORMAL_PRINT), Entry::DOCUMENT, Entry::BOOLEAN, Entry::CPSS, "ndrv-device-configure-job-type-normal", "NormalPrintJobType", L"_ndrvdeviceconfigurejobtypenormal_"},
    {NAMED(FEAT_DEV_CONFIGURE_JOB_TYPE_SECURE_PRINT), Entry::DOCUMENT, Entry::BOOLEAN, Entry::CPSS, "ndrv-device-configure-job-type-secure-print", "SecurePrintJobType", L"_ndrvdeviceconfigurejobtypesecureprint_"},
    {NAMED(FEAT_DEV_CONFIGURE_JOB_TYPE_DELAYED_PRINT), Entry::DOCUMENT, Entry::BOOLEAN, Entry::CPSS, "ndrv-device-configure-job-type-delayed-print", "DelayedPrintJobType", L"_ndrvdeviceconfigurejobtypedelayedprint_"},
    {NAMED(FEAT_DEV_CONFIGURE_JOB_TYPE_FAX), Entry::DOCUMENT, Entry::BOOLEAN, Entry::CPSS, "ndrv-device-configure-job-type-fax", "FaxJobType", L"_ndrvdeviceconfigurejobtypefax_"},
    {NAMED(FEAT_DEV_CONFIGURE_JOB_TYPE_PERSONAL_PRINT), Entry::DOCUMENT, Entry::BOOLEAN, Entry::CPSS, "ndrv-device-configure-job-type-personal-print", "PersonalPrintJobType", L"_ndrvdeviceconfigurejobtypepersonalprint_"},
    {NAMED(FEAT_DEV_CONFIGURE_JOB_TYPE_PROOF_PRINT), Entry::DOCUMENT, Entry::BOOLEAN, Entry::CPSS, "ndrv-device-configure-job-type-proof-print", "ProofPrintJobType", L"_ndrvdeviceconfigurejobtypeproofprint_"},
    {NAMED(FEAT_DEV_CONFIGURE_JOB_TYPE_SAVE), Entry::DOCUMENT, Entry::BOOLEAN, Entry::CPSS, "ndrv-device-configure-job-type-saved-job", "SaveJobType", L"_ndrvdeviceconfigurejobtypesavedjob_"},
    {NAMED(FEAT_DEV_CONFIGURE_JOB_TYPE_PERSONAL_SAVED_PRINT), Entry::DOCUMENT, Entry::BOOLEAN, Entry::CPSS, "ndrv-device-configure-job-type-personal-saved-print", "SavedJobType", L"_ndrvdeviceconfigurejobtypepersonalsavedprint_"},
    {NAMED(FEAT_DEV_CONFIGURE_JOB_TYPE_PRINT_AND_SAVE), Entry::DOCUMENT, Entry::BOOLEAN, Entry::CPSS, "ndrv-device-configure-job-type-print-and-save", "PrintAndSaveJobType", L"_ndrvdeviceconfigurejobtypeprintandsave_"},
    {NAMED(FEAT_DEV_CONFIG_TOOL_JOB_TYPE_SAVED_PRINT), Entry::DOCUMENT, Entry::BOOLEAN, Entry::CPSS, "ndrv-dev-config-tool-job-type-saved-print", "SaveJobTypeSaveAndPrint", L"_ndrvdevconfigtooljobtypesavedprint_"},
    {NAMED(FEAT_DEV_CONFIGURE_JOB_TYPE_PRINT_WITH), Entry::DOCUMENT, Entry::BOOLEAN, Entry::CPSS, "ndrv-device-configure-job-type-print-with", "PrintWithJobType", L"_ndrvdeviceconfigurejobtypeprintwith_"},
    {NAMED(FEAT_DEV_CONFIGURE_JOB_TYPE_HOLD), Entry::DOCUMENT, Entry::BOOLEAN, Entry::CPSS, "ndrv-device-configure-job-type-hold", "HoldJobType", L"_ndrvdeviceconfigurejobtypehold_"},
    {NAMED(FEAT_DEV_CONFIGURE_JOB_TYPE_CREATE_BACKGROUND_FORM), Entry::DOCUMENT, Entry::BOOLEAN, Entry::CPSS, "ndrv-device-configure-job-type-create-background-form", "CreateBackgroundFormJobType", L"_ndrvdeviceconfigurejobtypecreatebackgroundform_"},
    {NAMED(FEAT_JOB_IDENTIFICATION), Entry::DOCUMENT, Entry::OPTION, Entry::PRINT_SCHEMA, "ndrv-job-identification", "JobIdentification", L"JobIdentification"},
    {NAMED(FEAT_MS_JOB_HOLE_PUNCH), Entry::DOCUMENT, Entry::OPTION, Entry::PRINT_SCHEMA, "ndrv-ms-job-hole-punch", "_JobHolePunch_", L"JobHolePunch"},
    {NAMED(FEAT_FINISHING_FOLD), Entry::DOCUMENT, Entry::OPTION, Entry::PRINT_SCHEMA, "fold-api", "_JobBindAllDocuments_", L"JobBindAllDocuments"},
    {NAMED(FEAT_PAGE_LAYOUT), Entry::DOCUMENT, Entry::OPTION, Entry::PRINT_SCHEMA, "ndrv-page-layout", "ImagesPerPage", L"JobNUpAllDocumentsContiguously"},
    {NAMED(FEAT_FINISHING_STAPLE), Entry::DOCUMENT, Entry::OPTION, Entry::PRINT_SCHEMA, "staple-api", "Staple", L"JobStapleAllDocuments"},
    {NAMED(FEAT_TONER_SAVER), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "toner-saver", "DraftMode", L"_tonersaver_"},
    {NAMED(FEAT_JOB_TYPE), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "job-type-api", "JobType", L"_jobtypeapi_"},
    {NAMED(FEAT_SAVED_SETTINGS), Entry::DOCUMENT, Entry::BOOLEAN, Entry::CPSS, "ndrv-saved-settings", "SavedSettings", L"_ndrvsavedsettings_"},
    {NAMED(FEAT_PRINT_QUALITY_LEVEL), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "print-quality-level", "PrintQuality", L"_printqualitylevel_"},
    {NAMED(FEAT_INTELLIGENT_ROTATION), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "ndrv-intelligent-rotation", "IntelligentRotationPrintingSetting", L"_ndrvintelligentrotation_"},
    {NAMED(FEAT_SUBSEQUENT_ROTATION), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "ndrv-subsequent-rotation", "SubsequentRotationSettings", L"_ndrvsubsequentrotation_"},
    {NAMED(FEAT_SIZES_TO_ROTATE), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "ndrv-sizes-to-rotate", "PaperSizeSubsequentRotationSetting", L"_ndrvsizestorotate_"},
    {NAMED(FEAT_ORIENTATION_FOR_SUBSEQUENT_180_ROTATION), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "ndrv-orientation-for-subsequent-180-rotation", "OrientationSubsequentRotationSetting", L"_ndrvorientationforsubsequent180-rotation"},
    {NAMED(FEAT_OUTLINES), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "outlines-api", "Outlines", L"_outlinesapi_"},
    {NAMED(FEAT_DEV_BIDI_COMMUNICATIONS), Entry::DEVICE, Entry::OPTION, Entry::CPSS, "ndrv-device-bidi-communication", "DeviceCommunication", L"_ndrvdevicebidicommunication_"},
    {NAMED(FEAT_DEV_SECURE_PRINT_ONLY), Entry::DEVICE, Entry::OPTION, Entry::CPSS, "ndrv-device-secure-print-only", "SecurePrintOnly", L"_ndrvdevicesecureprintonly_"},
    {NAMED(FEAT_DEV_INSTALLABLE_INPUT_PAPER_TRAYS), Entry::DEVICE, Entry::OPTION, Entry::CPSS, "installable-input-paper-trays-actual", "PullPrintPaperTrays", L"_installableinputpapertraysactual_", DataModelIds::FEAT_DEV_INSTALLABLE_OPTIONS},
    {NAMED(FEAT_DEV_INSTALLABLE_OUTPUT_DELIVERY_UNIT), Entry::DEVICE, Entry::OPTION, Entry::CPSS, "installable-output-delivery-unit-actual", "PullPrintStapler", L"_installableoutputdeliveryunitactual_", DataModelIds::FEAT_DEV_INSTALLABLE_OPTIONS},
    {NAMED(FEAT_DEV_INSTALLABLE_HOLE_PUNCH_UNIT), Entry::DEVICE, Entry::OPTION, Entry::CPSS, "installable-hole-punch-unit-actual", "PullPrintHolePunch", L"_installableholepunchunitactual_", DataModelIds::FEAT_DEV_INSTALLABLE_OPTIONS},
    {NAMED(FEAT_DEV_INSTALLABLE_BOOKLET_MODULE), Entry::DEVICE, Entry::OPTION, Entry::CPSS, "installable-booklet-module-actual", "PullPrintBooklet", L"_installablebookletmoduleactual_", DataModelIds::FEAT_DEV_INSTALLABLE_OPTIONS},
    {NAMED(FEAT_DEV_INSTALLABLE_PRODUCTIVITY_PACK), Entry::DEVICE, Entry::OPTION, Entry::CPSS, "installable-productivity-pack-actual", "PullPrintProductivityPack", L"_installableproductivitypackactual_", DataModelIds::FEAT_DEV_INSTALLABLE_OPTIONS},
    {NAMED(FEAT_DEV_INSTALLABLE_ENVELOPE_MEDIA), Entry::DEVICE, Entry::OPTION, Entry::CPSS, "installable-envelope-media-actual", "PullPrintEnvelopeMedia", L"_installableenvelopemediaactual_", DataModelIds::FEAT_DEV_INSTALLABLE_OPTIONS},
    {NAMED(FEAT_DEV_SNMP_READ_COMMUNITY_NAME), Entry::DEVICE, Entry::STRING, Entry::CPSS, "ndrv-device-bidi-snmp-read-community-name", "ReadCommunityName", L"_ndrvdevicebidisnmpreadcommunityname_"},
    {NAMED(FEAT_JOB_PASSWORD), Entry::DOCUMENT, Entry::STRING, Entry::PRINT_SCHEMA, "job-password", "_JobPassword_", L"JobSimpleSecurePrint"},
    {NAMED(FEAT_DEV_SYNC_APP_AND_DRIVER_BLACK_AND_WHITE), Entry::DEVICE, Entry::OPTION, Entry::CPSS, "ndrv-dev-sync-app-and-driver-black-and-white", "BWSync", L"_ndrvdevsyncappanddriverblackandwhite_"},
    {NAMED(FEAT_DEV_SHARE_DIAGNOSTIC_DATA), Entry::DEVICE, Entry::OPTION, Entry::CPSS, "ndrv-device-share-diagnostic-data", "ShareDiagnostics", L"_ndrvdevicesharediagnosticdata_"},
    {NAMED(FEAT_AL_HANDLER), Entry::DEVICE, Entry::OPTION, Entry::CPSS, "ndrv-al-handler", "AdaptiveLearning", L"_ndrvalhandler_"},
    {NAMED(FEAT_INSTALL_PRINTERS), Entry::DEVICE, Entry::OPTION, Entry::CPSS, "ndrv-device-install-printers", "InstallPrinters", L"_ndrvdeviceinstallprinters_"},
    {NAMED(FEAT_REVIEW_AND_FEEDBACK), Entry::DEVICE, Entry::OPTION, Entry::CPSS, "ndrv-review-and-feedback", "ReviewAndFeedback", L"_ndrvreviewandfeedback_"},
    {NAMED(FEAT_SUPPORT_NORAV_JOB_HUB), Entry::DEVICE, Entry::OPTION, Entry::CPSS, "ndrv-device-support-norav-job-hub", "NoravJobhub", L"_ndrvdevicesupportnoravjobhub_"},
    {NAMED(FEAT_DEV_ACCT_MASK_USER_ID), Entry::DEVICE, Entry::OPTION, Entry::CPSS, "ndrv-dev-accounting-mask-user-id", "MaskUserID", L"_ndrvdevaccountingmaskuserid_"},
    {NAMED(FEAT_DEV_ACCT_MASK_BILLING_ID), Entry::DEVICE, Entry::OPTION, Entry::CPSS, "ndrv-dev-accounting-mask-billing-id", "MaskBillingID", L"_ndrvdevaccountingmaskbillingid_"},
    {NAMED(FEAT_DEV_ACCT_MASK_ACCOUNT_ID), Entry::DEVICE, Entry::OPTION, Entry::CPSS, "ndrv-dev-accounting-mask-account-id", "MaskAccountID", L"_ndrvdevaccountingmaskaccountid_"},
    {NAMED(FEAT_DEV_ACCT_PROMPT_OPTION), Entry::DEVICE, Entry::OPTION, Entry::CPSS, "ndrv-dev-accounting-prompt-option", "TrackingOptions", L"_ndrvdevaccountingpromptoption_"},
    {NAMED(FEAT_ACCOUNTING_PRINT_TIME_PROMPT_TOGGLE), Entry::DEVICE, Entry::OPTION, Entry::CPSS, "ndrv-accounting-print-time-prompt-toggle", "PrintTimePrompt", L"_ndrvaccountingprinttimeprompttoggle_"},
    {NAMED(FEAT_DEV_ACCT_SAVE_IDS), Entry::DEVICE, Entry::OPTION, Entry::CPSS, "ndrv-dev-accounting-save-ids", "RememberLastEnteredCodes", L"_ndrvdevaccountingsaveids_"},
    {NAMED(FEAT_DEV_ACCT_USER_ID), Entry::DEVICE, Entry::STRING, Entry::CPSS, "ndrv-job-accounting-user-id", "AccountingCodesUserID", L"_ndrvjobaccountinguserid_"},
    {NAMED(FEAT_DEV_ACCT_USER_ID_PASSCODE), Entry::DEVICE, Entry::STRING, Entry::CPSS, "ndrv-job-accounting-user-id-passcode", "AccountingCodesUserIDPasscode", L"_ndrvjobaccountinguseridpasscode_"},
    {NAMED(FEAT_DEV_ACCT_BILLING_ID), Entry::DEVICE, Entry::STRING, Entry::CPSS, "ndrv-job-billing-id", "AccountingCodesBillingID", L"_ndrvjobbillingid_"},
    {NAMED(FEAT_DEV_ACCT_BILLING_ID_PASSCODE), Entry::DEVICE, Entry::STRING, Entry::CPSS, "ndrv-job-billing-id-passcode", "AccountingCodesBillingIDPasscode", L"_ndrvjobbillingidpasscode_"},
    {NAMED(FEAT_DEV_ACCT_ACCOUNT_ID), Entry::DEVICE, Entry::STRING, Entry::CPSS, "ndrv-job-account-id", "AccountingCodesAccountID", L"_ndrvjobaccountid_"},
    {NAMED(FEAT_DEV_ACCT_ACCOUNT_TYPE), Entry::DEVICE, Entry::OPTION, Entry::CPSS, "ndrv-job-account-type", "AccountingCodesAccountType", L"_ndrvjobaccounttype_"},
    {NAMED(FEAT_ANNOTATION_COL), Entry::DOCUMENT, Entry::PARENT, Entry::CPSS, "annotation-col-api", "_annotationcolapi_", L"_annotationcolapi_"},
    {NAMED(FEAT_ANNOTATION_ELEMENT_COL), Entry::DOCUMENT, Entry::PARENT, Entry::CPSS, "annotation-element-col-api", "_annotationelementcolapi_", L"_annotationelementcolapi_"},
    {NAMED(FEAT_APPLICATION_MEDIA_SIZE_OPTION), Entry::DOCUMENT, Entry::OPTION, Entry::PRINT_SCHEMA, "ndrv-application-media-size-option", "_ndrvapplicationmediasizeoption_", L"PageMediaSize"},
    {NAMED(FEAT_MEDIA_SIZE_OPTION), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "media-size-name", "_ndrvfittonewsizeoption_", L"_ndrvfittonewsizeoption_"},
    {NAMED(FEAT_FIT_TO_NEW_SIZE_PRINT_TICKET_KEYWORD), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "fit-to-new-size-print-ticket-keyword-api", "_fittonewsizeprintticketkeywordapi_", L"_fittonewsizeprintticketkeywordapi_"},
    {NAMED(FEAT_BACK_COVER), Entry::DOCUMENT, Entry::PARENT, Entry::CPSS, "cover-back", "_coverback_", L"_coverback_"},
    {NAMED(FEAT_BOOKLET), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "booklet-api", "_bookletapi_", L"_bookletapi_"},
    {NAMED(FEAT_COLLATION), Entry::DOCUMENT, Entry::OPTION, Entry::PRINT_SCHEMA, "sheet-collate", "_sheetcollate_", L"DocumentCollate"},
    {NAMED(FEAT_COLORBALANCE_CYAN_RED), Entry::DOCUMENT, Entry::INTEGER, Entry::CPSS, "adjust-cyan-red", "_adjustcyanred_", L"_adjustcyanred_"},
    {NAMED(FEAT_COLORBALANCE_MAGENTA_GREEN), Entry::DOCUMENT, Entry::INTEGER, Entry::CPSS, "adjust-magenta-green", "_adjustmagentagreen_", L"_adjustmagentagreen_"},
    {NAMED(FEAT_COLORBALANCE_YELLOW_BLUE), Entry::DOCUMENT, Entry::INTEGER, Entry::CPSS, "adjust-yellow-blue", "_adjustyellowblue_", L"_adjustyellowblue_"},
    {NAMED(FEAT_CONTRAST), Entry::DOCUMENT, Entry::INTEGER, Entry::CPSS, "adjust-contrast", "_adjustcontrast_", L"_adjustcontrast_"},
    {NAMED(FEAT_COPIES), Entry::DOCUMENT, Entry::INTEGER, Entry::PRINT_SCHEMA, "copies", "_copies_", L"JobCopiesAllDocuments"},
    {NAMED(FEAT_COVER_OPTIONS), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "cover-options-api", "_coveroptionsapi_", L"_coveroptionsapi_"},
    {NAMED(FEAT_COVER_TYPE), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "cover-type", "_covertype_", L"_covertype_"},
    {NAMED(FEAT_CREATOR_NAME_ATTRIBUTES), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "creator-name-attributes", "_creatornameattributes_", L"_creatornameattributes_"},
    {NAMED(FEAT_CREATOR_NAME_PDL), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "creator-name-pdl", "_creatornamepdl_", L"_creatornamepdl_"},
    {NAMED(FEAT_CREATOR_VERSION_ATTRIBUTES), Entry::DOCUMENT, Entry::STRING, Entry::CPSS, "creator-version-attributes", "_creatorversionattributes_", L"_creatorversionattributes_"},
    {NAMED(FEAT_CREATOR_VERSION_PDL), Entry::DOCUMENT, Entry::STRING, Entry::CPSS, "creator-version-pdl", "_creatorversionpdl_", L"_creatorversionpdl_"},
    {NAMED(FEAT_CURRENT_USER_DOMAIN), Entry::DOCUMENT, Entry::STRING, Entry::CPSS, "user-domain-api", "_userdomainapi_", L"_userdomainapi_"},
    {NAMED(FEAT_CURRENT_USER_NAME), Entry::DOCUMENT, Entry::STRING, Entry::CPSS, "user-name-api", "_usernameapi_", L"_usernameapi_"},
    {NAMED(FEAT_DEV_INSTALLABLE_JOB_ACCT_SYSTEM_ACTUAL), Entry::DEVICE, Entry::OPTION, Entry::CPSS, "installable-job-accounting-system-actual", "AccountingSystem", L"_installablejobaccountingsystemactual_", DataModelIds::FEAT_DEV_INSTALLABLE_OPTIONS},
    {NAMED(FEAT_DISPLAY_COLOR_CORRECTION), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "color-adjustment-set", "_coloradjustmentset_", L"_coloradjustmentset_"},
    {NAMED(FEAT_EFFECTIVE_MEDIA_TYPE), Entry::DOCUMENT, Entry::OPTION, Entry::PRINT_SCHEMA, "media-type-api", "_mediatypeapi_", L"PageMediaType", DataModelIds::FEAT_MEDIA_COL},
    {NAMED(FEAT_FAX_OUT_COL), Entry::DOCUMENT, Entry::PARENT, Entry::CPSS, "fax-out-col", "_faxoutcol_", L"_faxoutcol_"},
    {NAMED(FEAT_FINISHING_1_STAPLE), Entry::DOCUMENT, Entry::OPTION, Entry::PRINT_SCHEMA, "one-staple-api", "_onestapleapi_", L"JobStapleAllDocuments"},
    {NAMED(FEAT_FINISHING_2_HOLE_PUNCH), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "two-hole-punch-api", "_twoholepunchapi_", L"_twoholepunchapi_"},
    {NAMED(FEAT_FINISHING_2_STAPLES), Entry::DOCUMENT, Entry::OPTION, Entry::PRINT_SCHEMA, "two-staples-api", "_twostaplesapi_", L"JobStapleAllDocuments"},
    {NAMED(FEAT_FINISHING_3_HOLE_PUNCH), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "three-hole-punch-api", "_threeholepunchapi_", L"_threeholepunchapi_"},
    {NAMED(FEAT_FINISHING_4_HOLE_PUNCH), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "four-hole-punch-api", "_fourholepunchapi_", L"_fourholepunchapi_"},
    {NAMED(FEAT_FINISHING_4_STAPLES), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "four-staples-api", "_fourstaplesapi_", L"_fourstaplesapi_"},
    {NAMED(FEAT_FINISHING_BIND), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "bind-api", "_bindapi_", L"_bindapi_"},
    {NAMED(FEAT_FINISHING_BINDING_EDGE), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "binding-edge-api", "_bindingedgeapi_", L"_bindingedgeapi_"},
    {NAMED(FEAT_FINISHING_BOOKLET), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "booklet-finishing-api", "_bookletfinishingapi_", L"_bookletfinishingapi_"},
    {NAMED(FEAT_FINISHING_CENTER_STAPLE), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "center-staple-api", "_centerstapleapi_", L"_centerstapleapi_"},
    {NAMED(FEAT_FINISHING_COIL_PUNCH), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "coil-punch-api", "_coilpunchapi_", L"_coilpunchapi_"},
    {NAMED(FEAT_FINISHING_HOLE_PUNCH), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "hole-punch-api", "_holepunchapi_", L"_holepunchapi_"},
    {NAMED(FEAT_FINISHING_UNSPECIFIED), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "unspecified-finishing-api", "_unspecifiedfinishingapi_", L"_unspecifiedfinishingapi_"},
    {NAMED(FEAT_FRONT_COVER), Entry::DOCUMENT, Entry::PARENT, Entry::CPSS, "cover-front", "_coverfront_", L"_coverfront_"},
    {NAMED(FEAT_HOLD_FOR_AUTHENTICATION), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "hold-for-authentication", "_holdforauthentication_", L"_holdforauthentication_"},
    {NAMED(FEAT_INPUT_TRAY), Entry::DOCUMENT, Entry::OPTION, Entry::PRINT_SCHEMA, "input-tray", "_inputtray_", PrintSchema::PageInputBin::FEATURE, DataModelIds::FEAT_MEDIA_COL},
    {NAMED(FEAT_JOB_NAME), Entry::DOCUMENT, Entry::STRING, Entry::CPSS, "job-name", "_jobname_", L"_jobname_"},
    {NAMED(FEAT_LIGHTNESS), Entry::DOCUMENT, Entry::INTEGER, Entry::CPSS, "adjust-lightness", "_adjustlightness_", L"_adjustlightness_"},
    {NAMED(FEAT_MARGINS), Entry::DOCUMENT, Entry::OPTION, Entry::PRINT_SCHEMA, "ndrv-margins", "_ndrvmargins_", L"PageBorderless"},
    {NAMED(FEAT_MEDIA_COL), Entry::DOCUMENT, Entry::PARENT, Entry::CPSS, "media-col", "_mediacol_", L"_mediacol_"},
    {NAMED(FEAT_MEDIA_COLOR), Entry::DOCUMENT, Entry::OPTION, Entry::PRINT_SCHEMA, "media-color", "_mediacolor_", L"PageMediaColor"},
    {NAMED(FEAT_MEDIA_WEIGHT), Entry::DOCUMENT, Entry::INTEGER, Entry::CPSS, "media-weight-metric", "_mediaweightmetric_", L"_mediaweightmetric_", DataModelIds::FEAT_MEDIA_COL},
    {NAMED(FEAT_MS_ORIENTATION), Entry::DOCUMENT, Entry::OPTION, Entry::PRINT_SCHEMA, "ndrv-ms-orientation", "_ndrvmsorientation_", L"PageOrientation"},
    {NAMED(FEAT_MS_PIN_PRINTING), Entry::DOCUMENT, Entry::OPTION, Entry::PRINT_SCHEMA, "ndrv-ms-pin-printing", "_ndrvmspinprinting_", L"JobPasscode"},
    {NAMED(FEAT_MS_PIN_PRINTING_STRING), Entry::DOCUMENT, Entry::STRING, Entry::PRINT_SCHEMA, "ndrv-ms-pin-printing-string", "_ndrvmspinprintingstring_", L"JobPasscodeString"},
    {NAMED(FEAT_MS_RESOLUTION), Entry::DOCUMENT, Entry::OPTION, Entry::PRINT_SCHEMA, "ndrv-ms-resolution", "_ndrvmsresolution_", PrintSchema::PageResolution::FEATURE},
    {NAMED(FEAT_NATURAL_LANGUAGE_COL), Entry::DOCUMENT, Entry::PARENT, Entry::CPSS, "natural-language-adjustment-col", "_naturallanguageadjustmentcol_", L"_naturallanguageadjustmentcol_"},
    {NAMED(FEAT_NOTIFY_COMPLETED_BUT_ALTERED_JOBS_DESKTOP_ONLY), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "ndrv-notify-completed-but-altered-jobs", "_ndrvnotifycompletedbutalteredjobs_", L"_ndrvnotifycompletedbutalteredjobs_"},
    {NAMED(FEAT_NOTIFY_COMPLETED_JOBS_DESKTOP_ONLY), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "ndrv-notify-completed-jobs", "_ndrvnotifycompletedjobs_", L"_ndrvnotifycompletedjobs_"},
    {NAMED(FEAT_NOTIFY_FAILED_OR_CANCELED_JOBS_DESKTOP_ONLY), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "ndrv-notify-failed-or-canceled-jobs", "_ndrvnotifyfailedorcanceledjobs_", L"_ndrvnotifyfailedorcanceledjobs_"},
    {NAMED(FEAT_OUTPUT_DESTINATION), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "output-bin", "_outputbin_", L"_outputbin_"},
    {NAMED(FEAT_PAGE_EXCEPTION), Entry::DOCUMENT, Entry::PARENT, Entry::CPSS, "page-overrides", "_pageoverrides_", L"_pageoverrides_"},
    {NAMED(FEAT_PAGE_INSERT), Entry::DOCUMENT, Entry::PARENT, Entry::CPSS, "insert-sheet", "_insertsheet_", L"_insertsheet_"},
    {NAMED(FEAT_SATURATION), Entry::DOCUMENT, Entry::INTEGER, Entry::CPSS, "adjust-saturation", "_adjustsaturation_", L"_adjustsaturation_"},
    {NAMED(FEAT_X1_IMAGE_SHIFT), Entry::DOCUMENT, Entry::INTEGER, Entry::CPSS, "x-side1-image-shift", "_xside1imageshift_", L"_xside1imageshift_"},
    {NAMED(FEAT_X2_IMAGE_SHIFT), Entry::DOCUMENT, Entry::INTEGER, Entry::CPSS, "x-side2-image-shift", "_xside2imageshift_", L"_xside2imageshift_"},
    {NAMED(FEAT_Y1_IMAGE_SHIFT), Entry::DOCUMENT, Entry::INTEGER, Entry::CPSS, "y-side1-image-shift", "_yside1imageshift_", L"_yside1imageshift_"},
    {NAMED(FEAT_Y2_IMAGE_SHIFT), Entry::DOCUMENT, Entry::INTEGER, Entry::CPSS, "y-side2-image-shift", "_yside2imageshift_", L"_yside2imageshift_"},
    {NAMED(FEAT_JOB_OFFSET_API), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "job-offset-api", "_joboffsetapi_", L"_joboffsetapi_"},
    {NAMED(FEAT_BOOKLET_SQUARE_FOLD_TYPE), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "booklet-square-fold-type", "_bookletsquarefoldtype_", L"_bookletsquarefoldtype_"},
    {NAMED(FEAT_BOOKLET_MAKING), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "booklet-making", "_bookletmaking_", L"_bookletmaking_"},
    {NAMED(FEAT_FINISHINGS_COLLECTION), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "finishings-col", "_finishingscol_", L"_finishingscol_"},
    {NAMED(FEAT_PAD_PRINT), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "pad-printing", "_padprinting_", L"_padprinting_"},
    {NAMED(FEAT_PERFECT_BINDER_COL), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "perfect-binding", "_perfectbinding_", L"_perfectbinding_"},
    {NAMED(FEAT_FINISHINGS_CUSTOM), Entry::DOCUMENT, Entry::OPTION, Entry::CPSS, "finishing-template", "_finishingtemplate_", L"_finishingtemplate_"},
};
// clang-format on

std::unique_ptr<Entry> MakeEntry(const Row& row)
{
    const auto make = [&row](auto... parent) {
        return std::make_unique<Entry>(row.feature.id, row.feature.name, row.mode, row.syntax, row.cpssName,
                                       row.xmlConfigName, row.source, row.printTicketName, parent...);
    };
    return row.parent == DataModelIds::FEAT_NONE ? make() : make(row.parent);
}

} // namespace

NativeXmlConfigFeatureDictionary::NativeXmlConfigFeatureDictionary()
{
    m_nameIndex = m_dictionary.AddIndex(std::make_unique<NativeXmlConfigFeatureNameIndex>());
    for (const Row& row : kRows)
    {
        auto entry = MakeEntry(row);
        m_dictionary.AddEntry(entry);
    }
    m_featureEnumIndex = m_dictionary.AddIndex(std::make_unique<NativeXmlConfigFeatureEnumIndex>());
}

NativeXmlConfigFeatureDictionary::~NativeXmlConfigFeatureDictionary() = default;

const NativeXmlConfigFeatureNameIndex* NativeXmlConfigFeatureDictionary::GetNameIndex() const
{
    return m_nameIndex;
}

const NativeXmlConfigFeatureEnumIndex* NativeXmlConfigFeatureDictionary::GetFeatureEnumIndex() const
{
    return m_featureEnumIndex;
}

bool NativeXmlConfigFeatureDictionary::HasFeature(const DataModelIds::tagFeatureEnum& feature) const
{
    return m_featureEnumIndex->TryGetEntry(feature) != nullptr;
}
