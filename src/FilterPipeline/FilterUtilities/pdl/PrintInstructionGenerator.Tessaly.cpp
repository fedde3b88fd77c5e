#include "pdl/PrintInstructionGenerator.h"

#include "Device/NoravDriverPropertyBag.h"
#include "pdl/PdlText.h"
#include "pdl/PjlLines.h"

using namespace DataModelIds;
using namespace Pdl;

namespace
{

constexpr OptionText kPrintQualities[] = {
    {L"Enhanced", VAL_QUALITY_ENHANCED},
    {L"Standard", VAL_QUALITY_STANDARD},
    {L"Photo", VAL_QUALITY_PHOTO},
    {L"Fast Color", VAL_QUALITY_FAST_COLOR},
};

struct ColorCorrection
{
    tagValueEnum value;
    const wchar_t* productOption;
    const wchar_t* option;
};

constexpr ColorCorrection kColorCorrections[] = {
    {VAL_COLOR_EFFECTS_GRAYSCALE, L"monochrome-grayscale", L"Grayscale"},
    {VAL_SOURCE_RGB_SRGB, L"srgb", L"SRGB"},
    {VAL_SOURCE_RGB_SRGB_VIVID, L"vivid-rgb", L"Vivid"},
    {VAL_SOURCE_RGB_NONE, L"none", L"None"},
    {VAL_SOURCE_RGB_LCD, L"lcd-rgb", L"RGB_LCD"},
};
constexpr ColorCorrection kAutomaticCorrection{VAL_UNSPECIFIED, L"automatic", L"Automatic"};

constexpr Keyword<tagFeatureEnum> kAdjustments[] = {
    {L"Lightness", FEAT_LIGHTNESS},
    {L"Contrast", FEAT_CONTRAST},
    {L"Saturation", FEAT_SATURATION},
    {L"CyanRed", FEAT_COLORBALANCE_CYAN_RED},
    {L"MagentaGreen", FEAT_COLORBALANCE_MAGENTA_GREEN},
    {L"YellowBlue", FEAT_COLORBALANCE_YELLOW_BLUE},
};

struct NeutralGray
{
    tagValueEnum value;
    const wchar_t* option;
    const wchar_t* grayLine;
};

constexpr NeutralGray kNeutralGrays[] = {
    {VAL_NEUTRAL_GRAY_AUTOMATIC_BLACK, L"Automatic Black", L"Automatic"},
    {VAL_NEUTRAL_GRAY_PURE_BLACK, L"Pure Black", L"PureBlack"},
    {VAL_NEUTRAL_GRAY_COMPOSITE_BLACK, L"Composite Black", L"Composite"},
};

constexpr OptionBlock kCoverSources[] = {
    {VAL_INPUT_TRAY_1, L"Tray1", L"userdict /norav$CoverPageSource 0 put"},
    {VAL_INPUT_TRAY_2, L"Tray2", L"userdict /norav$CoverPageSource 1 put"},
    {VAL_INPUT_TRAY_3, L"Tray3", L"userdict /norav$CoverPageSource 2 put"},
    {VAL_INPUT_TRAY_4, L"Tray4", L"userdict /norav$CoverPageSource 3 put"},
    {VAL_INPUT_TRAY_5, L"Tray5", L"userdict /norav$CoverPageSource 4 put"},
};

// A custom colour correction gives each kind of source colour two numbered intents: for text, and the next for images.
enum SourceKind : unsigned int
{
    Spot = 1 << 0,
    Rgb = 1 << 1,
    Cmyk = 1 << 2,
};

struct IntentPair
{
    SourceKind kind;
    tagFeatureEnum feature;
    const wchar_t* name;
    int textIntent;
};

constexpr IntentPair kIntentPairs[] = {
    {Spot, FEAT_CUSTOM_COLOR_SPOT, L"Spot", 5},
    {Rgb, FEAT_CUSTOM_COLOR_RGB, L"RGB", 1},
    {Cmyk, FEAT_CUSTOM_COLOR_CMYK, L"CMYK", 3},
};

struct ColorSource
{
    tagValueEnum value;
    const wchar_t* word;
    const wchar_t* imagesKeyword;
    unsigned int kinds;
};

constexpr wchar_t kLongKeyword[] = L" Images Color Correction";
constexpr wchar_t kShortKeyword[] = L" Images Correction";

constexpr ColorSource kColorSources[] = {
    {VAL_SOURCE_RGB_SRGB, L"Display-sRGB", kLongKeyword, Spot | Rgb},
    {VAL_SOURCE_RGB_SRGB_VIVID, L"Vivid", kLongKeyword, Spot | Rgb},
    {VAL_SOURCE_RGB_NONE, L"VokCMYK", kLongKeyword, Spot | Rgb | Cmyk},
    {VAL_SOURCE_RGB_BLACK_AND_WHITE, L"Gray", kLongKeyword, Spot | Rgb | Cmyk},
    {VAL_SOURCE_RGB_LCD, L"Display-LCD", kLongKeyword, Spot | Rgb},
    {VAL_SOURCE_CMYK_SWOP, L"SWOP-Coated", kLongKeyword, Spot | Cmyk},
    {VAL_SOURCE_CMYK_COMMERCIAL, L"Commercial-Coated", kShortKeyword, Spot | Cmyk},
    {VAL_SOURCE_CMYK_SNAP, L"SNAP-Newsprint", kLongKeyword, Spot | Cmyk},
    {VAL_SOURCE_CMYK_EURO_SCALE, L"Euroscale-Coated", kShortKeyword, Spot | Cmyk},
    {VAL_SOURCE_CMYK_JAPAN_COLOR, L"JapanColor", kShortKeyword, Spot | Cmyk},
    {VAL_SOURCE_CMYK_ISO_COATED, L"ISO-Coated", kShortKeyword, Spot | Cmyk},
    {VAL_SOURCE_CMYK_ISO_UNCOATED, L"ISO-Uncoated", kShortKeyword, Spot | Cmyk},
    {VAL_SOURCE_SPOT_SPOT_COLOR, L"SpotColor", kShortKeyword, Spot},
};
constexpr ColorSource kAutomaticSource{VAL_UNSPECIFIED, L"Automatic", kShortKeyword, Spot | Rgb | Cmyk};

CXString IntentBlock(const CXString& feature, int intent, const ColorSource& source)
{
    return GeneratePDLSnippet(feature, L"", formatToCXString("norav$Intent %d (%s) put", intent, source.word));
}

CXString AdjustmentBlocks(const JobSettings& job)
{
    CXString blocks;
    for (const auto& [name, feature] : kAdjustments)
    {
        if (const std::optional<int> amount = job.FindInteger(feature))
        {
            blocks += GeneratePDLSnippet(formatToCXString("Job Level - %s", name), L"",
                                         formatToCXString("norav$%s 0 %d put", name, *amount));
        }
    }
    return blocks;
}

CXString NeutralGrayBlock(const JobSettings& job)
{
    const NeutralGray* gray = FindRow(kNeutralGrays, job.Option(FEAT_NEUTRAL_GRAY_BLACK));
    if (!gray)
    {
        return {};
    }
    return GeneratePDLSnippet(L"SRGBNeutralGray", gray->option,
                              formatToCXString(" userdict /norav$grayline /%s put\n"
                                               " userdict /norav$VCDOptions << /Grayline /%s >> put",
                                               gray->grayLine, gray->grayLine));
}

CXString CoverSourceBlock(tagValueEnum tray)
{
    return BlockFor(L"NRVCoverPageSource", kCoverSources, FindRow(kCoverSources, tray) ? tray : VAL_INPUT_TRAY_1);
}

CXString CoverPageBlock(const wchar_t* option, const wchar_t* selector)
{
    return GeneratePDLSnippet(
        L"NRVCoverPage", option,
        formatToCXString("%s\nnorav$CoverPageSource\n/RRCustomProcs /ProcSet findresource /setcoverpages get exec ",
                         selector));
}

CXString CoverBlocks(const JobSettings& job)
{
    const tagValueEnum covers = job.Option(FEAT_COVER_OPTIONS);
    if (covers == VAL_UNSPECIFIED)
    {
        return {};
    }
    if (covers == VAL_COVER_OPTION_NONE)
    {
        return CoverSourceBlock(VAL_INPUT_TRAY_1) + GeneratePDLSnippet(L"NRVCoverPage", L"None", L"");
    }
    return CoverSourceBlock(job.Option(FEAT_FRONT_COVER, FEAT_MEDIA_COL, FEAT_INPUT_TRAY)) +
           (job.PrintedCovers() == VAL_COVER_FRONT_ONLY
                ? CoverPageBlock(L"First", L"1")
                : CoverPageBlock(L"FirstLast", L"norav$booklet_job {2}{3} ifelse"));
}

} // namespace

void PrintInstructionGenerator::GenerateLegacyTessalyPostScript(CXString& pjlHeader, CXString& setup, CXString& trailer,
                                                                bool automaticColorOnly)
{
    EmptyAll(pjlHeader, setup, trailer);
    const JobSettings job(m_featureAccess);

    pjlHeader += JobCommandLines(job);
    pjlHeader += EconomyModeLine(job);

    if (const OptionText* quality = FindRow(kPrintQualities, job.Option(FEAT_PRINT_QUALITY_LEVEL)))
    {
        setup +=
            GeneratePDLSnippet(L"Print Quality", quality->keyword, GetProductPrintQualityPostScript(quality->value));
    }
    setup += GenerateLegacyTessalyColorCorrectionPostScript(automaticColorOnly);
    setup += AdjustmentBlocks(job);
    setup += NeutralGrayBlock(job);
    if (!m_driverPropertyBag.AreCoversSupportedAndOutputInJtif())
    {
        setup += CoverBlocks(job);
    }

    trailer += GenerateSPARInformationComments(POSTSCRIPT_COMMENT);
}

CXString PrintInstructionGenerator::GenerateLegacyTessalyColorCorrectionPostScript(bool automaticColorOnly)
{
    const auto block = [this](const ColorCorrection& correction) {
        return GeneratePDLSnippet(L"Color Correction", correction.option,
                                  GetProductSpecificPDLForFeature(L"ndrv-color-output-correction",
                                                                  correction.productOption, VAL_PDL_POSTSCRIPT));
    };

    const JobSettings job(m_featureAccess);
    const tagValueEnum value =
        job.IsGrayscale() ? VAL_COLOR_EFFECTS_GRAYSCALE : job.Option(FEAT_DISPLAY_COLOR_CORRECTION);
    if (automaticColorOnly && value != VAL_COLOR_EFFECTS_GRAYSCALE)
    {
        return block(kAutomaticCorrection);
    }
    if (value == VAL_UNSPECIFIED || value == VAL_CUSTOM_COLOR_CORRECTION)
    {
        return GenerateLegacyTessalyCustomColorPostScript();
    }
    const ColorCorrection* correction = FindRow(kColorCorrections, value);
    return block(correction ? *correction : kAutomaticCorrection);
}

CXString PrintInstructionGenerator::GenerateLegacyTessalyCustomColorPostScript() const
{
    const JobSettings job(m_featureAccess);

    CXString blocks;
    for (const IntentPair& pair : kIntentPairs)
    {
        const ColorSource* chosen = FindRow(kColorSources, job.Option(pair.feature));
        const ColorSource& source = chosen && (chosen->kinds & pair.kind) ? *chosen : kAutomaticSource;
        blocks += IntentBlock(CXString(pair.name) + L" Text and Graphics Color Correction", pair.textIntent, source);
        blocks += IntentBlock(CXString(pair.name) + source.imagesKeyword, pair.textIntent + 1, source);
    }
    return blocks;
}
