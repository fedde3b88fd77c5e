// The keywords of the option features that are read without the dictionaries, which have no rows for them or only
// those that an administrator can configure. Case matters. Internal to the library.
#pragma once

#include "DataModelIds/DataModelIds.h"
#include "LowLevelFacilities/Keyword.h"
#include "printschema/PrintSchemaKeywords.h"

namespace FeatureKeywords
{

using namespace DataModelIds;
namespace Staple = PrintSchema::JobStapleAllDocuments;

constexpr wchar_t kUnknownApplication[] = L"unknown-application";

// Options of the print ticket.

constexpr Keyword<tagValueEnum> kOrientations[] = {
    {L"Portrait", VAL_MS_ORIENTATION_PORTRAIT},
    {L"Landscape", VAL_MS_ORIENTATION_LANDSCAPE},
};

constexpr Keyword<tagValueEnum> kCollations[] = {
    {PrintSchema::DocumentCollate::Collated, VAL_COLLATION_COLLATED},
    {PrintSchema::DocumentCollate::Uncollated, VAL_COLLATION_UNCOLLATED},
};

constexpr Keyword<tagValueEnum> kTicketSides[] = {
    {L"OneSided", VAL_SIDES_ONE_SIDED},
    {L"TwoSidedLongEdge", VAL_SIDES_TWO_SIDED_FLIP_LONG_EDGE},
    {L"TwoSidedShortEdge", VAL_SIDES_TWO_SIDED_FLIP_SHORT_EDGE},
};

constexpr Keyword<tagValueEnum> kMargins[] = {
    {PrintSchema::PageBorderless::None, VAL_MARGINS_STANDARD},
    {PrintSchema::PageBorderless::Borderless, VAL_MARGINS_BORDERLESS},
};

constexpr Keyword<tagValueEnum> kStapleCounts[] = {
    {Staple::StapleTopLeft, VAL_FINISHING_1_STAPLE},
    {Staple::StapleDualLeft, VAL_FINISHING_2_STAPLES},
    {L"FourStaples", VAL_FINISHING_3_STAPLES},
    {L"MultipleStaples", VAL_FINISHING_4_STAPLES},
};

constexpr Keyword<tagValueEnum> kOneStaplePositions[] = {
    {Staple::StapleTopLeft, VAL_FINISHING_1_STAPLE_TOP_LEFT},
    {Staple::StapleTopRight, VAL_FINISHING_1_STAPLE_TOP_RIGHT},
    {Staple::StapleBottomLeft, VAL_FINISHING_1_STAPLE_BOTTOM_LEFT},
    {Staple::StapleBottomRight, VAL_FINISHING_1_STAPLE_BOTTOM_RIGHT},
};

constexpr Keyword<tagValueEnum> kTwoStaplePositions[] = {
    {Staple::StapleDualLeft, VAL_FINISHING_2_STAPLES_LEFT},
    {Staple::StapleDualRight, VAL_FINISHING_2_STAPLES_RIGHT},
    {Staple::StapleDualTop, VAL_FINISHING_2_STAPLES_TOP},
    {Staple::StapleDualBottom, VAL_FINISHING_2_STAPLES_BOTTOM},
};

constexpr Keyword<tagValueEnum> kPinPrinting[] = {
    {PrintSchema::JobPasscode::On, VAL_PIN_PRINTING_ON},
    {PrintSchema::JobPasscode::Off, VAL_PIN_PRINTING_OFF},
};

// Texts of the public document settings.

constexpr Keyword<tagValueEnum> kCpssSides[] = {
    {L"one-sided", VAL_SIDES_ONE_SIDED},
    {L"two-sided-long-edge", VAL_SIDES_TWO_SIDED_FLIP_LONG_EDGE},
    {L"two-sided-short-edge", VAL_SIDES_TWO_SIDED_FLIP_SHORT_EDGE},
};

constexpr Keyword<tagValueEnum> kOutlines[] = {
    {L"outlines-on", VAL_OUTLINES_ON},
    {L"outlines-off", VAL_OUTLINES_OFF},
};

constexpr Keyword<tagValueEnum> kCenterStaplePositions[] = {
    {L"center-staples-l", VAL_FINISHING_CENTER_STAPLES_LEFT},
    {L"center-staples-r", VAL_FINISHING_CENTER_STAPLES_RIGHT},
    {L"center-staples-t", VAL_FINISHING_CENTER_STAPLES_TOP},
    {L"center-staples-b", VAL_FINISHING_CENTER_STAPLES_BOTTOM},
};

constexpr Keyword<tagValueEnum> kFourStaplePositions[] = {
    {L"4-staples-l", VAL_FINISHING_4_STAPLES_LEFT},
    {L"4-staples-r", VAL_FINISHING_4_STAPLES_RIGHT},
    {L"4-staples-t", VAL_FINISHING_4_STAPLES_TOP},
    {L"4-staples-b", VAL_FINISHING_4_STAPLES_BOTTOM},
};

constexpr Keyword<tagValueEnum> kBookletFinishings[] = {
    {L"booklet-no-finishing", VAL_FINISHING_BOOKLET_NO_FINISHING},
    {L"booklet-fold", VAL_FINISHING_BOOKLET_FOLD_NO_STAPLE},
    {L"booklet-fold-staple", VAL_FINISHING_BOOKLET_FOLD_STAPLE},
};

constexpr Keyword<tagValueEnum> kCoilPunchPositions[] = {
    {L"coil-punch-pllt", VAL_FINISHING_COIL_PUNCH_PLLT},
    {L"coil-punch-ptlr", VAL_FINISHING_COIL_PUNCH_PTLR},
    {L"coil-punch-pbll", VAL_FINISHING_COIL_PUNCH_PBLL},
    {L"coil-punch-prlb", VAL_FINISHING_COIL_PUNCH_PRLB},
};

constexpr Keyword<tagValueEnum> kUnspecifiedFinishings[] = {
    {L"off", VAL_FINISHING_UNSPECIFIED_OFF},
    {L"on", VAL_FINISHING_UNSPECIFIED_ON},
};

constexpr Keyword<tagValueEnum> kAuthenticationHolds[] = {
    {L"none", VAL_HOLD_FOR_AUTHENTICATION_NONE},
    {L"user-id", VAL_HOLD_FOR_AUTHENTICATION_USER_ID},
};

constexpr Keyword<tagValueEnum> kPdlCreators[] = {
    {kUnknownApplication, VAL_CREATOR_PDL_UNKNOWN_APPLICATION},
    {L"explorer", VAL_CREATOR_PDL_EXPLORER},
    {L"printui", VAL_CREATOR_PDL_PRINTUI},
};

constexpr Keyword<tagValueEnum> kCreators[] = {
    {L"windows-transform-filter", VAL_CREATOR_TRANSFORM_FILTER},
    {L"windows-advanced-jcpt-filter", VAL_CREATOR_ADVANCED_JCPT_FILTER},
    {L"windows-modern-ui-print-experience", VAL_CREATOR_MODERN_UI_PRINT_EXPERIENCE},
    {L"windows-ps-driver", VAL_CREATOR_PS_DRIVER},
    {L"windows-pcl5e-driver", VAL_CREATOR_PCL5E_DRIVER},
    {L"windows-pcl6-driver", VAL_CREATOR_PCL6_DRIVER},
    {L"windows-raster-driver", VAL_CREATOR_RASTER_DRIVER},
    {L"windows-xps-driver", VAL_CREATOR_XPS_DRIVER},
    {L"windows-pdf-driver", VAL_CREATOR_PDF_DRIVER},
    {L"windows-pclm-driver", VAL_CREATOR_PCLM_DRIVER},
    {L"windows-desktop-print-experience", VAL_CREATOR_DESKTOP_PRINT_EXPERIENCE},
    {L"windows-queue-settings-manager", VAL_CREATOR_QUEUE_SETTINGS_MANAGER},
    {L"windows-job-event-manager", VAL_CREATOR_JOB_EVENT_MANAGER},
    {L"windows-job-tracker", VAL_CREATOR_JOB_TRACKER},
    {L"windows-store-device-app-print-ui", VAL_CREATOR_STORE_DEVICE_APP_PRINT_UI},
    {L"windows-store-device-app-queue-manager", VAL_CREATOR_STORE_DEVICE_APP_QUEUE_MANAGER},
    {L"windows-psa-capabilities", VAL_CREATOR_PSA_CAPABILITIES},
    {L"windows-psa-print", VAL_CREATOR_PSA_PRINT},
    {kUnknownApplication, VAL_CREATOR_UNKNOWN_APPLICATION},
};

// These components are recognised in settings that they wrote, but the library never writes in their name.
constexpr bool IsReadOnlyCreator(tagValueEnum creator)
{
    return creator == VAL_CREATOR_STORE_DEVICE_APP_PRINT_UI || creator == VAL_CREATOR_STORE_DEVICE_APP_QUEUE_MANAGER ||
           creator == VAL_CREATOR_PSA_CAPABILITIES || creator == VAL_CREATOR_PSA_PRINT;
}

// This one the library writes in its name but does not recognise when it reads the settings, where it answers as
// not specified.
constexpr Keyword<tagValueEnum> kWriteOnlyCreators[] = {
    {L"windows-pcl5c-driver", VAL_CREATOR_PCL5C_DRIVER},
};

// The text that the settings get for a creator, empty for one that is not written.
constexpr const wchar_t* CreatorKeyword(tagValueEnum creator)
{
    return IsReadOnlyCreator(creator) ? L""
                                      : FindKeyword(kCreators, creator, FindKeyword(kWriteOnlyCreators, creator, L""));
}

} // namespace FeatureKeywords
