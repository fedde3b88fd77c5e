/*
 * Parses the page's setting texts and writes them as setpagedevice requests. ParseSettings keeps
 * the usable texts in their order; DictionaryEntry then gives the generic PostScript for one
 * setting, and GetCommand looks for the product's own. Two of the generators run a combined
 * request under the stopped operator and follow it with retries for single values, while
 * GeneratePDLFromProductData writes one request without retries. Helpers answer an empty text
 * where there is nothing to write, and FormatUnlessBlank then drops the wrapping too. An object's
 * only state is the parsed product data and a flag read from its text.
 */
#include "pdl/PostScriptPageLevelPDLHelper.h"

#include "Xml/MicrosoftXmlParser.h"
#include "featureaccess/PageMediaSizePtPcHelper.h"
#include "kernel/Runtime.h"
#include "pdl/PdlText.h"

#include <algorithm>

using namespace Pdl;

namespace
{

enum class Kind
{
    Size,
    Type,
    Color,
    Sides,
    Tray,
};

struct Setting
{
    Kind kind;
    // As it was given, and in the device's words.
    CXString value;
    CXString word;
    // Of a size, in micrometres.
    int width = 0;
    int height = 0;
};

constexpr Keyword<Kind> kSettingKeys[] = {
    {L"media-size", Kind::Size},    {L"effective-media-type", Kind::Type}, {L"media-color", Kind::Color},
    {L"sides-imaged", Kind::Sides}, {L"input-tray", Kind::Tray},
};

// The features in a product's PDL data.
constexpr wchar_t kTypeFeature[] = L"media-type-api";
constexpr wchar_t kColorFeature[] = L"media-color";
constexpr wchar_t kSidesFeature[] = L"duplex";
constexpr wchar_t kTrayFeature[] = L"input-tray";

constexpr wchar_t kTitle[] = L"\n%% *Page-Level Media Commands\n";
// The mark lies below the procedure that stopped runs. If the request fails, cleartomark removes
// the mark and whatever the request left above it; otherwise the {pop} of kRetriesEnd removes the
// mark. The three pieces must therefore be used together and in this order.
constexpr wchar_t kRequestStart[] = L"mark {\n<<\n";
constexpr wchar_t kRetriesStart[] =
    L">> setpagedevice\n} stopped { cleartomark\n(setpagedevice failed, retrying one value at a time.) =";
constexpr wchar_t kRetriesEnd[] = L"}\n{pop} ifelse\n%% *Page-Level Media Commands\n";

constexpr Keyword<const wchar_t*> kDuplexEntries[] = {
    {L"one-sided", L"/Duplex false /Tumble false"},
    {L"two-sided-long-edge", L"/Duplex true /Tumble false"},
    {L"two-sided-short-edge", L"/Duplex true /Tumble true"},
};

// For a product that has no command of its own for the colour.
constexpr Keyword<const wchar_t*> kColorEntries[] = {
    {L"system-default", L"/MediaColor (System-Default)"},
    {L"blue", L"/MediaColor (Blue)"},
    {L"buff", L"/MediaColor (Buff)"},
    {L"custom1", L"/MediaColor (Custom1)"},
    {L"custom2", L"/MediaColor (Custom2)"},
    {L"custom3", L"/MediaColor (Custom3)"},
    {L"custom4", L"/MediaColor (Custom4)"},
    {L"custom5", L"/MediaColor (Custom5)"},
    {L"custom6", L"/MediaColor (Custom6)"},
    {L"custom7", L"/MediaColor (Custom7)"},
    {L"goldenrod", L"/MediaColor (Goldenrod)"},
    {L"gray", L"/MediaColor (Gray)"},
    {L"green", L"/MediaColor (Green)"},
    {L"ivory", L"/MediaColor (Ivory)"},
    {L"no-color", L"/MediaColor (Clear)"},
    {L"orange", L"/MediaColor (Orange)"},
    {L"other", L"/MediaColor (Other)"},
    {L"pink", L"/MediaColor (Pink)"},
    {L"red", L"/MediaColor (Red)"},
    {L"use-ready", L"/MediaColor (Unspecified)"},
    {L"white", L"/MediaColor (White)"},
    {L"yellow", L"/MediaColor (Yellow)"},
};

CXString DeviceWord(Kind kind, const CXString& value)
{
    switch (kind)
    {
    case Kind::Type:
        return PostScriptPageLevelPDLHelper::GetCPSSMediaTypeStringFromPrintTicketName(value);
    case Kind::Color:
        return PostScriptPageLevelPDLHelper::GetCPSSMediaColorStringFromPrintTicketName(value);
    case Kind::Tray:
        return value == L"AutoSelect" ? CXString(L"automatic") : value;
    default:
        return value;
    }
}

std::optional<Setting> ParseSetting(const CXString& text)
{
    std::vector<CXString> parts = text.Tokenize(L"=");
    // Requires exactly one key and one value: media-color=Blue=Red splits into three parts and is
    // dropped. The count is tested first, so parts[0] exists whenever it is read.
    const std::optional<Kind> kind = parts.size() == 2 ? FindValue(kSettingKeys, parts[0].Trim().View()) : std::nullopt;
    if (!kind)
    {
        return std::nullopt;
    }

    const CXString value = parts[1].Trim();
    if (kind != Kind::Size)
    {
        return Setting{*kind, value, DeviceWord(*kind, value)};
    }

    // Numbers after the second are ignored. _wtoi reads leading digits and gives 0 for text
    // without any, and only the resulting integers go into the PageSize entry, not the text
    // itself.
    const std::vector<CXString> sides = value.Tokenize(L",");
    if (sides.size() < 2)
    {
        return std::nullopt;
    }
    return Setting{Kind::Size, value, value, _wtoi(sides[0].GetString()), _wtoi(sides[1].GetString())};
}

std::vector<Setting> ParseSettings(const std::vector<CXString>& texts)
{
    std::vector<Setting> settings;
    for (const CXString& text : texts)
    {
        if (std::optional<Setting> setting = ParseSetting(text))
        {
            settings.push_back(std::move(*setting));
        }
    }
    return settings;
}

int ToPoints(int micrometres)
{
    constexpr double kMicrometresPerInch = 25400.0;
    constexpr double kPointsPerInch = 72.0;

    // The cast drops the fraction, so adding a half first rounds to the nearest point: 297000
    // gives 841.89, then 842.39 and so 842.
    const double halfAPointMore = micrometres / kMicrometresPerInch * kPointsPerInch + 0.5;
    return static_cast<int>(halfAPointMore);
}

// The unspecified word becomes the PostScript object null, not a string that spells it; other
// words go through PostScriptString.
CXString StringOrNull(const CXString& word, const wchar_t* unspecified)
{
    return word == unspecified ? CXString(L"null") : PostScriptString(word);
}

// What a page-device dictionary holds for the setting; empty for unknown sides.
CXString DictionaryEntry(const Setting& setting)
{
    switch (setting.kind)
    {
    case Kind::Size:
        return formatToCXString("/PageSize [%d %d]", ToPoints(setting.width), ToPoints(setting.height));
    case Kind::Type:
        return L"/MediaType " + StringOrNull(setting.word, L"media-type-api-unspecified");
    case Kind::Color:
        return L"/MediaColor " + StringOrNull(setting.word, L"media-color-unspecified");
    case Kind::Sides:
        // Only texts from the table are written, so an unknown word does not reach the PostScript.
        return FindValue(kDuplexEntries, setting.word.View()).value_or(L"");
    case Kind::Tray:
        // PostScript takes its operands first: the string is pushed, and norav$MediaInputTray is
        // then executed while the dictionary is being built.
        return PostScriptString(setting.word) + L" norav$MediaInputTray";
    }
    return {};
}

CXString FormatUnlessBlank(const char* format, const CXString& code)
{
    return code.IsBlank() ? CXString() : formatToCXString(format, code);
}

CXString DictionaryLine(const CXString& entry)
{
    return FormatUnlessBlank("\t%s\n", entry);
}

CXString Retry(const CXString& entry)
{
    return FormatUnlessBlank("\n\tfeaturebegin{<< %s >> setpagedevice}featurecleanup", entry);
}

CXString ProductSizeRetry(const Setting& size)
{
    // Only the success of the lookup matters here; the size it finds is not used. The lookup is
    // given micrometres, as the setting holds them, while the dictionary entry is in points. A
    // size that is not found goes inside UniversalDetails.
    DataModelIds::tagValueEnum standardSize = DataModelIds::VAL_UNSPECIFIED;
    return formatToCXString(
        PageMediaSizePtPcHelper::GetValueEnumForPageSizeBasedOnDims(size.width, size.height, standardSize)
            ? "\n\tfeaturebegin{<< %s >> setpagedevice }featurecleanup"
            : "\n\tfeaturebegin{<< /UniversalDetails << /Type 99 %s >> >> setpagedevice }featurecleanup",
        DictionaryEntry(size));
}

CXString ProductMediaRetry(const CXString& command)
{
    return FormatUnlessBlank("\n\tfeaturebegin{%s} featurecleanup", command);
}

// The comment for the first size among the settings. A size without a keyword leaves an empty line.
CXString PageSizeComment(const std::vector<Setting>& settings)
{
    const auto size = std::ranges::find(settings, Kind::Size, &Setting::kind);
    if (size == settings.end())
    {
        return {};
    }
    // 215900 by 279400 becomes 612 by 792 points and so Letter. The four percent signs in the
    // format come out as the two that start a DSC comment.
    const CXString keyword = GetPageSizeKeywordFromPoints(ToPoints(size->width), ToPoints(size->height));
    return FormatUnlessBlank("%%%%BeginFeature: *PageSize %s\n%%%%EndFeature", keyword) + L"\n";
}

CXString CommandOr(const CXString& command, const CXString& fallback)
{
    return command.IsBlank() ? fallback : command;
}

} // namespace

PostScriptPageLevelPDLHelper::PostScriptPageLevelPDLHelper() = default;

// The flag comes from a plain search of the text, before any parsing, and only decides how
// GeneratePDLFromProductData ends its request.
PostScriptPageLevelPDLHelper::PostScriptPageLevelPDLHelper(const CPString& productPdlDataXml)
    : m_hasOwnPageDeviceProcedure(productPdlDataXml.View().find("job-patch-file") != std::string_view::npos)
{
    MicrosoftXmlParser parser(L"", false);
    parser.parse(productPdlDataXml);
    m_root = std::make_unique<XmlDomNode>(parser.getDocument().GetRootElement());
}

// std::move hands m_root over, after which GetCommand on the source answers empty. The source
// keeps its flag.
PostScriptPageLevelPDLHelper::PostScriptPageLevelPDLHelper(PostScriptPageLevelPDLHelper& source)
    : PostScriptPageLevelPDLHelper(std::move(source))
{}

PostScriptPageLevelPDLHelper& PostScriptPageLevelPDLHelper::operator=(PostScriptPageLevelPDLHelper& source)
{
    // Without std::move this would select the same overload again and call itself without end.
    return *this = std::move(source);
}

PostScriptPageLevelPDLHelper::PostScriptPageLevelPDLHelper(PostScriptPageLevelPDLHelper&&) noexcept = default;

PostScriptPageLevelPDLHelper&
PostScriptPageLevelPDLHelper::operator=(PostScriptPageLevelPDLHelper&&) noexcept = default;

// Defined here, where XmlDomNode is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
PostScriptPageLevelPDLHelper::~PostScriptPageLevelPDLHelper() = default;

CXString PostScriptPageLevelPDLHelper::GenerateJCPTBasedPageLevelPostScript(const std::vector<CXString>& settings) const
{
    const std::vector<Setting> usable = ParseSettings(settings);

    CXString dictionary;
    CXString retries;
    for (const Setting& setting : usable)
    {
        // The same entry serves twice, in the combined dictionary and in a retry of its own; a
        // blank one disappears from both.
        const CXString entry = DictionaryEntry(setting);
        dictionary += DictionaryLine(entry);
        retries += Retry(entry);
    }
    return kTitle + PageSizeComment(usable) + kRequestStart + dictionary + kRetriesStart + retries + kRetriesEnd;
}

CXString PostScriptPageLevelPDLHelper::GenerateJCPTAndProductSpecificPDLPageLevelPostScript(
    const std::vector<CXString>& settings) const
{
    // The tray comes first, in the request and among the retries, whatever the order of the settings.
    CXString trayEntries;
    CXString trayRetries;
    CXString entries;
    CXString retries;
    for (const Setting& setting : ParseSettings(settings))
    {
        // The combined request uses the generic entries for all kinds; the product's commands
        // appear only in the retries. A type, colour or tray for which the product has no command
        // therefore gets no retry.
        const CXString entry = DictionaryEntry(setting);
        (setting.kind == Kind::Tray ? trayEntries : entries) += DictionaryLine(entry);
        switch (setting.kind)
        {
        case Kind::Size:
            retries += ProductSizeRetry(setting);
            break;
        case Kind::Type:
            retries += ProductMediaRetry(GetCommand(kTypeFeature, setting.word));
            break;
        case Kind::Color:
            retries += ProductMediaRetry(GetCommand(kColorFeature, setting.word));
            break;
        case Kind::Sides:
            retries += Retry(entry);
            break;
        case Kind::Tray:
            trayRetries +=
                FormatUnlessBlank("\n\tfeaturebegin{ %s }featurecleanup", GetCommand(kTrayFeature, setting.value));
            break;
        }
    }
    return CXString(kTitle) + kRequestStart + trayEntries + entries + kRetriesStart + trayRetries + retries + L"\n" +
           kRetriesEnd;
}

CXString PostScriptPageLevelPDLHelper::GeneratePDLFromProductData(const std::vector<CXString>& settings) const
{
    CXString request = L"<<\n";
    for (const Setting& setting : ParseSettings(settings))
    {
        switch (setting.kind)
        {
        case Kind::Size:
            request += DictionaryLine(DictionaryEntry(setting));
            break;
        case Kind::Type:
            request += DictionaryLine(GetCommand(kTypeFeature, setting.word));
            break;
        case Kind::Color:
            // Tries the product's command, then the table, and otherwise adds nothing. Without a
            // command, no-color becomes /MediaColor (Clear).
            request += DictionaryLine(CommandOr(GetCommand(kColorFeature, setting.word),
                                                FindValue(kColorEntries, setting.word.View()).value_or(L"")));
            break;
        case Kind::Sides:
            // This line is written even when it is blank.
            request += formatToCXString("\t%s\n",
                                        CommandOr(GetCommand(kSidesFeature, setting.word), DictionaryEntry(setting)));
            break;
        case Kind::Tray:
            request += DictionaryLine(GetCommand(kTrayFeature, setting.word));
            break;
        }
    }
    // When the product has its own procedure, the entries are copied into norav$pagedevice, and
    // norav$setpagedevice takes the place of the standard operator.
    return request +
           (m_hasOwnPageDeviceProcedure ? L">> norav$pagedevice copy norav$setpagedevice\n" : L">> setpagedevice\n");
}

CXString PostScriptPageLevelPDLHelper::GetCommand(const wchar_t* feature, const CXString& option) const
{
    if (!m_root)
    {
        return {};
    }
    // The feature is searched for recursively from the root, but the option only among the
    // feature's own children; the command is the option's PS attribute.
    return m_root->FindNamedChildElementNodeRecursive(feature).FindNamedChildElementNode(option).GetAttributeValue(
        L"PS");
}
