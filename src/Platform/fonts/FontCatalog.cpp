/*
 * Finds the typeface for a LOGFONTW and lists the family names, from the fonts of fontconfig and
 * those that ScopedFont registers. Match asks the host fonts first, then the remembered matches,
 * and only then MatchInstalled, which has fontconfig rank the installed fonts and opens their
 * files through Load. One catalog serves the process, and one mutex guards its state. The public
 * methods take that mutex and the private ones count on it being held, so a private method must
 * not lock it again.
 */
#include "fonts/FontCatalog.h"

#include "host/Fonts.h"
#include "kernel/OpenFilesShortage.h"
#include "kernel/Runtime.h"
#include "kernel/Unicode.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <tuple>

namespace Platform
{
namespace
{

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
using FontSet = std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)>;

// Face names come from jobs, so their number has no bound of its own.
constexpr size_t kMostRememberedMatches = 64;

// fontconfig tells its caller nothing of a file that it could not open: it writes to the standard error and goes on
// with fewer fonts, or none. It holds a folder and a file open at a time, and runs short of none with twice that.
constexpr int kDescriptorsOfFontconfig = 4;

// The language that a stand-in for an absent face should be able to write.
constexpr std::pair<BYTE, const char*> kLanguageOfCharacterSet[] = {
    {SHIFTJIS_CHARSET, "ja"},
    {HANGUL_CHARSET, "ko"},
    {GB2312_CHARSET, "zh-cn"},
    {CHINESEBIG5_CHARSET, "zh-tw"},
};

void AddText(FcPattern* pattern, const char* property, const char* text)
{
    FcPatternAddString(pattern, property, reinterpret_cast<const FcChar8*>(text));
}

// Copies the text, which stays the property of the pattern. A missing property or an index past
// the last value gives an empty string, and that ends the loop in EnglishFamilyName.
std::string TextOf(const FcPattern* font, const char* property, int index = 0)
{
    FcChar8* text = nullptr;
    return FcPatternGetString(font, property, index, &text) == FcResultMatch ? reinterpret_cast<const char*>(text) : "";
}

// Family names and their languages are parallel lists: with the languages "ja" and "en", the name
// at index 1 is taken. A font without an English name goes by its first one.
std::string EnglishFamilyName(const FcPattern* font)
{
    for (int index = 0; !TextOf(font, FC_FAMILY, index).empty(); ++index)
    {
        if (TextOf(font, FC_FAMILYLANG, index).starts_with("en"))
        {
            return TextOf(font, FC_FAMILY, index);
        }
    }
    return TextOf(font, FC_FAMILY);
}

// A null set becomes an empty span, so callers can loop over a list that fontconfig failed to
// make.
std::span<FcPattern* const> FontsOf(const FcFontSet* fonts)
{
    return fonts != nullptr ? std::span(fonts->fonts, static_cast<size_t>(fonts->nfont)) : std::span<FcPattern*>();
}

// The first file of fontconfig's configuration, as an empty configuration finds it: the default one would be read.
std::filesystem::path ConfigurationFile()
{
    const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> empty(FcConfigCreate(), FcConfigDestroy);
    const std::unique_ptr<FcChar8, decltype(&FcStrFree)> name(
        empty ? FcConfigGetFilename(empty.get(), nullptr) : nullptr, FcStrFree);
    return name ? std::filesystem::path(reinterpret_cast<const char*>(name.get())) : std::filesystem::path();
}

} // namespace

bool FontCatalog::Request::operator<(const Request& other) const
{
    // This order is the key of m_matches, so it has to cover every field: two requests that differ
    // only in one left out would share a match.
    return std::tie(faceName, weight, italic, characterSet) <
           std::tie(other.faceName, other.weight, other.italic, other.characterSet);
}

FontCatalog& FontCatalog::Instance()
{
    static FontCatalog catalog;
    return catalog;
}

FontCatalog::FontCatalog() = default;

const FcFontSet* FontCatalog::Installed()
{
    if (m_isRead)
    {
        return m_installed.get();
    }

    // Comes before fontconfig opens anything. If this throws, m_isRead is still false and the next
    // call starts over.
    ReserveOpenFiles(kDescriptorsOfFontconfig, ConfigurationFile());
    m_configuration.reset(FcInitLoadConfigAndFonts());
    const Pattern trueType(FcPatternCreate(), FcPatternDestroy);
    if (m_configuration && trueType)
    {
        AddText(trueType.get(), FC_FONTFORMAT, "TrueType");
        FcPatternAddBool(trueType.get(), FC_OUTLINE, FcTrue);
        // No object set is given, so the patterns keep the properties read later: file, index and
        // family names.
        m_installed.reset(FcFontList(m_configuration.get(), trueType.get(), nullptr));
    }
    // Set even when fontconfig gave nothing, so that a null result is kept and not looked for
    // again.
    m_isRead = true;
    return m_installed.get();
}

std::shared_ptr<const Typeface> FontCatalog::Match(const LOGFONTW& description)
{
    // The name is an array of fixed size; one that fills it has no terminating null, and the
    // search then stops at its end.
    const WCHAR* const nameEnd = std::find(description.lfFaceName, std::end(description.lfFaceName), L'\0');
    // A weight of zero or less means no preference and becomes FW_NORMAL, so weights 0 and 400
    // share one remembered match.
    const Request request{std::wstring(description.lfFaceName, nameEnd),
                          description.lfWeight > 0 ? description.lfWeight : FW_NORMAL, description.lfItalic != 0,
                          description.lfCharSet};

    const std::lock_guard lock(m_mutex);
    // Host fonts go by name alone, without regard to weight, slant or character set. As they are
    // looked up ahead of m_matches and never stored there, adding or removing one leaves the
    // remembered matches valid.
    if (const auto hostFont = FindHostFont(request.faceName); hostFont != m_hostFonts.rend())
    {
        return hostFont->typeface;
    }
    if (const auto match = m_matches.find(request); match != m_matches.end())
    {
        return match->second;
    }

    // A null result is remembered as well, but an exception leaves no entry, so the next call
    // tries again.
    std::shared_ptr<const Typeface> typeface = MatchInstalled(request);
    // The 65th different request empties the map and becomes its only entry. Typefaces still in
    // use live on through their shared pointers.
    if (m_matches.size() == kMostRememberedMatches)
    {
        m_matches.clear();
    }
    return m_matches[request] = std::move(typeface);
}

std::shared_ptr<const Typeface> FontCatalog::MatchInstalled(const Request& request)
{
    const Pattern wanted(FcPatternCreate(), FcPatternDestroy);
    if (!Installed() || !wanted)
    {
        return nullptr;
    }

    AddText(wanted.get(), FC_FAMILY, ToUtf8(request.faceName).c_str());
    // fontconfig has a weight scale of its own: 400 becomes 80 and 700 becomes 200.
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, FcWeightFromOpenType(request.weight));
    FcPatternAddInteger(wanted.get(), FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    for (const auto& [characterSet, language] : kLanguageOfCharacterSet)
    {
        if (characterSet == request.characterSet)
        {
            AddText(wanted.get(), FC_LANG, language);
        }
    }
    // Both substitutions need the finished request: the first applies the rules of the
    // configuration, such as aliases for family names, and the second fills in what is still
    // unset.
    FcConfigSubstitute(m_configuration.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());

    FcFontSet* installed = m_installed.get();
    FcResult result = FcResultNoMatch;
    // Ranks only the set read by Installed, not all the fonts of the configuration. FcFalse turns
    // trimming off, so fonts that add no new characters stay in the ranking as candidates for when
    // better ones cannot be opened.
    const FontSet ranking(FcFontSetSort(m_configuration.get(), &installed, 1, wanted.get(), FcFalse, nullptr, &result),
                          FcFontSetDestroy);
    for (const FcPattern* font : FontsOf(ranking.get()))
    {
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        if (auto typeface = Typeface::Open(Load(TextOf(font, FC_FILE)), static_cast<unsigned>(index)))
        {
            return typeface;
        }
    }
    return nullptr;
}

// A file that cannot be read is answered empty, but not one that cannot be opened for want of descriptors, for which
// another font would stand in.
Typeface::File FontCatalog::Load(const std::string& path)
{
    // The map holds weak pointers: fonts from the same file share its bytes while someone uses
    // them, and the memory goes with the last user. An expired or new entry gives null here and is
    // filled below.
    if (Typeface::File loaded = m_files[path].lock())
    {
        return loaded;
    }

    const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rbe"), std::fclose);
    if (!file)
    {
        // Reads errno right after the failed open, before another call can change it. Other errors
        // fall through to an empty result.
        ThrowIfShortageOfOpenFiles(errno, path);
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // file_size answers the largest possible number on an error, so that value must not become the
    // size of the buffer.
    const auto bytes = std::make_shared<std::vector<BYTE>>(error || !file ? 0 : size);
    // A short read, as when the file shrinks after its size was taken, drops everything instead of
    // passing on a partly filled buffer.
    if (file && std::fread(bytes->data(), 1, bytes->size(), file.get()) != bytes->size())
    {
        bytes->clear();
    }
    m_files[path] = bytes;
    return bytes;
}

std::vector<std::wstring> FontCatalog::FamilyNames()
{
    const std::lock_guard lock(m_mutex);
    // The set sorts the names and merges the faces of a family, so regular and bold give one
    // entry. Host names are appended afterwards in the order of their registration and may repeat
    // one.
    std::set<std::wstring> installed;
    for (const FcPattern* font : FontsOf(Installed()))
    {
        installed.insert(FromUtf8(EnglishFamilyName(font)));
    }

    std::vector<std::wstring> names(installed.begin(), installed.end());
    for (const HostFont& font : m_hostFonts)
    {
        names.push_back(font.faceName);
    }
    return names;
}

void FontCatalog::AddHostFont(const std::wstring& faceName, std::shared_ptr<const Typeface> typeface)
{
    const std::lock_guard lock(m_mutex);
    m_hostFonts.push_back({faceName, std::move(typeface)});
}

void FontCatalog::RemoveHostFont(const std::wstring& faceName)
{
    const std::lock_guard lock(m_mutex);
    // The name must be registered, as it is for the life of a ScopedFont. base() points one past
    // the element found, hence the step back. Since the newest font of the name goes, scopes that
    // share a name have to end in reverse order.
    m_hostFonts.erase(std::prev(FindHostFont(faceName).base()));
}

// The newest of that name.
std::vector<FontCatalog::HostFont>::reverse_iterator FontCatalog::FindHostFont(const std::wstring& faceName)
{
    return std::find_if(m_hostFonts.rbegin(), m_hostFonts.rend(),
                        [&](const HostFont& font) { return _wcsicmp(font.faceName.c_str(), faceName.c_str()) == 0; });
}

} // namespace Platform

namespace PlatformHost
{

ScopedFont::ScopedFont(std::wstring faceName, std::span<const BYTE> file, unsigned index)
    : m_faceName(std::move(faceName))
{
    // Copies the bytes, so the caller's span need not outlive the constructor. When it throws, the
    // destructor does not run, and no other font of that name is removed.
    auto typeface = Platform::Typeface::Open(std::make_shared<std::vector<BYTE>>(file.begin(), file.end()), index);
    if (!typeface)
    {
        throw std::invalid_argument("Not a TrueType font: " + Platform::ToUtf8(m_faceName));
    }
    Platform::FontCatalog::Instance().AddHostFont(m_faceName, std::move(typeface));
}

ScopedFont::~ScopedFont()
{
    Platform::FontCatalog::Instance().RemoveHostFont(m_faceName);
}

} // namespace PlatformHost
