#include "pdl/PrintInstructionGenerator.h"

#include "pdl/FinishingBlocks.h"
#include "pdl/PdlText.h"
#include "pdl/PjlLines.h"

using namespace DataModelIds;
using namespace Pdl;

namespace
{

struct Trapping
{
    tagValueEnum value;
    const wchar_t* option;
    bool trapsColor;
    bool trapsBlack;
};

// Here and in the job offsets the option keyword ends its comment line and opens the code's dictionary.
constexpr Trapping kTrappings[] = {
    {VAL_UNSPECIFIED, L"ON\n<<", true, true},
    {VAL_TRAPPING_ON, L"ON\n<<", true, true},
    {VAL_TRAPPING_OFF, L"OFF\n<<", false, false},
    {VAL_TRAPPING_BLACK_ONLY, L"BLACK_ONLY\n<<", false, true},
};

constexpr OptionBlock kJobOffsets[] = {
    {VAL_JOB_OFFSET_NONE, L"none\n<<", L"/Jog 0\n>> setpagedevice"},
    {VAL_JOB_OFFSET_SET, L"offset-set\n<<", L"/Jog 3\n>> setpagedevice"},
};

constexpr OptionText kColorModes[] = {
    {L"", VAL_UNSPECIFIED},
    {L"@PJL COMMENT OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;\n", VAL_SOURCE_RGB_BLACK_AND_WHITE},
    {L"@PJL COMMENT OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_NONE;\n", VAL_SOURCE_RGB_NONE},
};
constexpr wchar_t kAutomaticColorMode[] = L"@PJL COMMENT OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_AUTOMATIC;\n";

constexpr OptionBlock kColorCorrections[] = {
    {VAL_UNSPECIFIED, L"Automatic", L"norav$VirtualColorDevice /ColorTransform /Automatic put"},
    {VAL_SOURCE_RGB_NONE, L"None", L"norav$VirtualColorDevice /ColorTransform /None put"},
    {VAL_SOURCE_RGB_BLACK_AND_WHITE, L"Black-and-White",
     L"norav$VirtualColorDevice /ColorTransform /Gray put\n norav$VirtualColorDevice /Type 1 put"},
    {VAL_ADJUST_COLOR_VIVID, L"Vivid-Color",
     L"norav$VirtualColorDevice /ColorTransform /Automatic put\n userdict /norav$BaseSaturation 0.4 put"},
    {VAL_ADJUST_COLOR_SIMULATE_LCD_DEPRECATED, L"Simulate-LCD-Display",
     L"norav$VirtualColorDevice /ColorTransform /Display-LCD put"},
    {VAL_ADJUST_COLOR_SIMULATE_SRGB_DEPRECATED, L"Simulate-sRGB-Display",
     L"norav$VirtualColorDevice /ColorTransform /Display-sRGB put"},
};

struct Adjustment
{
    tagFeatureEnum feature;
    const wchar_t* keyword;
    const char* codeFormat;
};

constexpr Adjustment kAdjustments[] = {
    {FEAT_LIGHTNESS, L"NRVLightness", "norav$Transform /Lightness %d 100 div put"},
    {FEAT_CONTRAST, L"NRVContrast", "norav$Transform /Contrast %d 100 div put"},
    {FEAT_SATURATION, L"NRVSaturation", "norav$Transform /Saturation %d 100 div put"},
    {FEAT_COLORBALANCE_CYAN_RED, L"NRVCyanRed", "norav$Transform /CastCyan %d -100 div put"},
    {FEAT_COLORBALANCE_MAGENTA_GREEN, L"NRVMagentaGreen", "norav$Transform /CastMagenta %d -100 div put"},
    {FEAT_COLORBALANCE_YELLOW_BLUE, L"NRVYellowBlue", "norav$Transform /CastYellow %d -100 div put"},
};

// A custom colour correction gives each kind of source colour an intent.
enum SourceKind : unsigned int
{
    Cmyk = 1 << 0,
    Gray = 1 << 1,
    Rgb = 1 << 2,
    Spot = 1 << 3,
    Cie = 1 << 4,
};

struct Transform
{
    SourceKind kind;
    const wchar_t* name;
    const wchar_t* textFeature;
    const wchar_t* imagesFeature;
};

constexpr Transform kCmykTransform{Cmyk, L"CMYK", L"PressMatchText", L"PressMatchImages"};
constexpr Transform kGrayTransform{Gray, L"Gray", L"GrayText", L"GrayImages"};
constexpr Transform kRgbTransform{Rgb, L"RGB", L"OfficeColorText", L"OfficeColorImages"};
constexpr Transform kSpotTransform{Spot, L"Spot", L"SpotColorText", L"SpotColorImages"};
constexpr Transform kCieTransform{Cie, L"CIE", L"CIEColorText", L"CIEColorImages"};

struct Intent
{
    tagValueEnum value;
    const wchar_t* name;
    const wchar_t* option;
    unsigned int kinds;
};

constexpr Intent kIntents[] = {
    {VAL_SOURCE_RGB_SRGB, L"Display-sRGB", L"sRGB-Display", Gray | Rgb | Spot},
    {VAL_SOURCE_RGB_SRGB_VIVID, L"Vivid", L"Vivid", Gray | Rgb | Spot},
    {VAL_SOURCE_RGB_NONE, L"None", L"None", Cmyk | Gray | Rgb | Spot},
    {VAL_SOURCE_RGB_BLACK_AND_WHITE, L"Gray", L"Black-and-White", Cmyk | Rgb},
    {VAL_SOURCE_RGB_BLACK_AND_WHITE, L"Mono-Image", L"Black-and-White", Spot},
    {VAL_SOURCE_RGB_LCD, L"Display-LCD", L"LCD-Display", Gray | Rgb | Spot},
    {VAL_SOURCE_CMYK_SWOP, L"SWOP-Coated", L"SWOP-Press", Cmyk | Gray | Spot},
    // The devices know this intent by its misspelt name.
    {VAL_SOURCE_CMYK_COMMERCIAL, L"Commerical-Coated", L"Commercial", Cmyk | Gray | Spot},
    {VAL_SOURCE_CMYK_SNAP, L"SNAP-Newsprint", L"SNAP-Press", Cmyk | Gray | Spot},
    {VAL_SOURCE_CMYK_EURO_SCALE, L"Euroscale-Coated", L"Euroscale-Press", Cmyk | Gray | Spot},
    {VAL_SOURCE_CMYK_JAPAN_COLOR, L"JapanColor", L"Japan-Color", Cmyk | Gray | Spot},
    {VAL_SOURCE_CMYK_ISO_COATED, L"ISO-Coated", L"ISO-Coated", Cmyk | Gray | Spot},
    {VAL_SOURCE_CMYK_ISO_UNCOATED, L"ISO-Uncoated", L"ISO-Uncoated", Cmyk | Gray | Spot},
    {VAL_SOURCE_SPOT_SPOT_COLOR, L"SpotColor", L"Spot-Color", Cmyk | Gray | Spot},
    {VAL_SOURCEG_GRAY_MONOCHROME_IMAGES, L"Mono-Image", L"Black-and-White", Gray},
    {VAL_OUTPUT_RENDERING_SATURATION, L"CIE-Saturation", L"Saturation", Cie},
    {VAL_OUTPUT_RENDERING_RELATIVE_COLORIMETRIC, L"CIE-Colorimetric", L"Colorimetric", Cie},
    {VAL_OUTPUT_RENDERING_PERCEPTUAL, L"CIE-Perceptual", L"Perceptual", Cie},
};

struct EmbeddedProfiles
{
    tagValueEnum value;
    const wchar_t* option;
    const wchar_t* limit;
};

constexpr EmbeddedProfiles kEmbeddedProfiles[] = {
    {VAL_APPLY_EMBEDDED_PROFILES_ALWAYS, L"Always", L"0.0"},
    {VAL_APPLY_EMBEDDED_PROFILES_NEVER, L"Never", L"1e30"},
    {VAL_APPLY_EMBEDDED_PROFILES_AUTOMATIC, L"Automatic", L"1.0"},
};

// This family has one account ID, whatever the system and the type of account.
Account ReadAccount(const JobSettings& job)
{
    const CXString id = job.Text(FEAT_JOB_ACCOUNT_ID);
    return {job.Text(FEAT_JOB_ACCOUNTING_USER_ID), job.Option(FEAT_JOB_ACCOUNT_TYPE), id, id, id};
}

CXString TrappingCode(const wchar_t* key, bool isOn)
{
    return formatToCXString(
        "/PostRenderingEnhance %scurrentpagedevice 1 index get 1 dict copy dup /Type 33 put dup /%s %s put",
        isOn ? "true /PostRenderingEnhanceDetails " : "", key, isOn ? "true" : "false");
}

CXString TrappingBlock(const JobSettings& job)
{
    const Trapping* trapping = FindRow(kTrappings, job.Option(FEAT_TRAPPING));
    if (!trapping)
    {
        return {};
    }
    return GeneratePDLSnippet(L"Trapping", trapping->option,
                              formatToCXString("%s\n    %s\n>> setpagedevice",
                                               TrappingCode(L"ColorTrapping", trapping->trapsColor),
                                               TrappingCode(L"BlackTrapping", trapping->trapsBlack)));
}

CXString ColorCorrectionBlock(tagValueEnum correction)
{
    return BlockFor(L"Color-Correction", kColorCorrections,
                    FindRow(kColorCorrections, correction) ? correction : VAL_UNSPECIFIED);
}

CXString AdjustmentBlocks(const JobSettings& job)
{
    CXString blocks;
    for (const Adjustment& adjustment : kAdjustments)
    {
        if (const std::optional<int> amount = job.FindInteger(adjustment.feature))
        {
            blocks += GeneratePDLSnippet(adjustment.keyword, formatToCXString(" %d", *amount),
                                         formatToCXString(adjustment.codeFormat, *amount));
        }
    }
    return blocks;
}

// Empty for a source that the transform does not offer.
CXString IntentBlocks(const Transform& transform, tagValueEnum source)
{
    for (const Intent& intent : kIntents)
    {
        if (intent.value == source && (intent.kinds & transform.kind))
        {
            const auto code = [&](const wchar_t* objects) {
                return formatToCXString("norav$%s%sTransform /Intent /%s put", transform.name, objects, intent.name);
            };
            return GeneratePDLSnippet(transform.textFeature, intent.option, code(L"Graphics")) +
                   GeneratePDLSnippet(transform.imagesFeature, intent.option, code(L"Images"));
        }
    }
    return {};
}

CXString GrayBlocks(tagValueEnum source)
{
    if (CXString blocks = IntentBlocks(kGrayTransform, source); !blocks.IsEmpty())
    {
        return blocks;
    }
    return GeneratePDLSnippet(L"GrayText", L"Black-and-White",
                              L"norav$GrayGraphicsTransform /Intent /Mono-Graphic put") +
           GeneratePDLSnippet(L"GrayImages", L"Black-and-White",
                              L"norav$GrayImagesTransform  /Intent /Mono-Graphic put");
}

CXString EmbeddedProfilesBlock(const JobSettings& job)
{
    const EmbeddedProfiles* profiles = FindRow(kEmbeddedProfiles, job.Option(FEAT_APPLY_EMBEDDED_PROFILES));
    if (!profiles)
    {
        return {};
    }
    return GeneratePDLSnippet(L"CIEApplyEmbeddedProfiles", profiles->option,
                              formatToCXString(" userdict /norav$automaticCIE1Limit %s put\n"
                                               " userdict /norav$automaticCIE3Limit %s put\n"
                                               " userdict /norav$automaticCIE4Limit %s put",
                                               profiles->limit, profiles->limit, profiles->limit));
}

} // namespace

void PrintInstructionGenerator::GenerateLegacyQuillonPostScript(CXString& pjlHeader, CXString& setup, CXString& trailer)
{
    EmptyAll(pjlHeader, setup, trailer);
    const JobSettings job(m_featureAccess);
    const tagValueEnum correction =
        job.IsGrayscale() ? VAL_SOURCE_RGB_BLACK_AND_WHITE : job.Option(FEAT_DISPLAY_COLOR_CORRECTION);

    pjlHeader += kAttributesBegin;
    pjlHeader += JobOwnerLine(job);
    pjlHeader += JobNameLine(job);
    pjlHeader += JobTypeLines(job);
    pjlHeader += StartSheetLine(job);
    pjlHeader += OrientationLine(job, L"\n");
    pjlHeader += AccountingLines(job, ReadAccount(job));
    pjlHeader += GetProductPrintQualityPostScript(job.Option(FEAT_PRINT_QUALITY_LEVEL));
    pjlHeader += TextFor(kColorModes, correction, kAutomaticColorMode);
    pjlHeader += kAttributesEnd;

    setup += FinishingBlocks(job);
    setup += TrappingBlock(job);
    setup += BlockFor(L"job-offset", kJobOffsets, job.Option(FEAT_JOB_OFFSET_API));
    setup += correction == VAL_CUSTOM_COLOR_CORRECTION ? GenerateLegacyQuillonCustomColorPostScript()
                                                       : ColorCorrectionBlock(correction);
    setup += AdjustmentBlocks(job);

    trailer += GenerateSPARInformationComments(POSTSCRIPT_COMMENT);
}

CXString PrintInstructionGenerator::GenerateLegacyQuillonCustomColorPostScript() const
{
    const JobSettings job(m_featureAccess);
    const CXString cmyk = GenerateLegacyQuillonCmykPostScript(m_featureAccess.GetOptionValue(FEAT_CUSTOM_COLOR_CMYK));
    const CXString rgb = GenerateLegacyQuillonRgbPostScript(m_featureAccess.GetOptionValue(FEAT_CUSTOM_COLOR_RGB));

    CXString blocks = cmyk;
    switch (const tagValueEnum gray = job.Option(FEAT_CUSTOM_COLOR_GRAY))
    {
    case VAL_BLACK_CONFIG_USE_CMYK_COLOR_SETTINGS:
        blocks += cmyk;
        break;
    case VAL_BLACK_CONFIG_USE_RGB_COLOR_SETTINGS:
        blocks += rgb;
        break;
    default:
        blocks += GrayBlocks(gray);
    }
    blocks += rgb;
    blocks += IntentBlocks(kSpotTransform, job.Option(FEAT_CUSTOM_COLOR_SPOT));
    blocks += IntentBlocks(kCieTransform, job.Option(FEAT_CUSTOM_COLOR_RENDERING_INTENT));
    blocks += EmbeddedProfilesBlock(job);
    return blocks;
}

CXString PrintInstructionGenerator::GenerateLegacyQuillonRgbPostScript(SimpleOptionValue source)
{
    return IntentBlocks(kRgbTransform, source.GetValuePlusSpecifiedState());
}

CXString PrintInstructionGenerator::GenerateLegacyQuillonCmykPostScript(SimpleOptionValue source)
{
    return IntentBlocks(kCmykTransform, source.GetValuePlusSpecifiedState());
}
