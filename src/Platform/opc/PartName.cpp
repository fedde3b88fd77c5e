#include "opc/PartName.h"

#include "kernel/Unicode.h"
#include "opc/PackageError.h"
#include "opc/PackageText.h"

#include <algorithm>
#include <charconv>

namespace Platform
{
namespace
{

constexpr std::size_t kMaxNameLength = 4096;

constexpr std::size_t kEscapeLength = 3;

// Walks the text a character at a time, where an escape such as "%20" is one character, handed over decoded.
// A "%" that starts no escape stands for itself.
template <typename Visit>
void ForEachCharacter(std::string_view text, Visit visit)
{
    while (!text.empty())
    {
        unsigned char byte = 0;
        const bool isEscape =
            text.front() == '%' && text.size() >= kEscapeLength &&
            std::from_chars(text.data() + 1, text.data() + kEscapeLength, byte, 16).ptr == text.data() + kEscapeLength;
        visit(isEscape ? static_cast<char>(byte) : text.front(), isEscape);
        text.remove_prefix(isEscape ? kEscapeLength : 1);
    }
}

std::string PercentDecoded(std::string_view text)
{
    std::string decoded;
    ForEachCharacter(text, [&](char c, bool) { decoded += c; });
    return decoded;
}

bool IsAsciiAlphanumeric(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Characters that must not be percent-encoded in a part name.
bool IsUnreserved(char c)
{
    return IsAsciiAlphanumeric(c) || std::string_view("-._~").find(c) != std::string_view::npos;
}

// What a segment of a part name may hold as it stands: the unreserved characters, the sub-delimiters, ":" and "@".
bool IsSegmentCharacter(char c)
{
    return IsUnreserved(c) || std::string_view("!$&'()*+,;=:@").find(c) != std::string_view::npos;
}

// What an extension in the content types may hold as it stands: the characters of a segment but ";".
bool IsExtensionCharacter(char c)
{
    return c != ';' && IsSegmentCharacter(c);
}

// Whether the text can stand in an XML document and in a wide string, and come back the same.
bool IsCleanUtf8(std::string_view text)
{
    if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x80; }))
    {
        return true;
    }
    const std::wstring wide = FromUtf8(text);
    return ToUtf8(wide) == text && wide.find_first_of(L"\xFFFE\xFFFF") == std::wstring::npos;
}

// Names that start with "[" belong to the archive: the content types and the pieces of a part.
bool IsValidSegment(std::string_view segment)
{
    if (segment.empty() || segment.front() == '[' || !IsCleanUtf8(segment))
    {
        return false;
    }
    const std::string decoded = PercentDecoded(segment);
    return decoded.back() != '.' && decoded.find_first_of("/\\") == std::string::npos &&
           std::none_of(decoded.begin(), decoded.end(), IsControl);
}

bool HasSchemeOrHost(std::string_view reference)
{
    return reference.starts_with("//") || reference.find(':') < reference.find('/');
}

// Follows a relative path from a folder, which has no closing slash.
std::optional<std::string> Follow(std::string path, std::string_view relative)
{
    for (bool isLast = false; !isLast;)
    {
        const std::string_view segment = relative.substr(0, relative.find('/'));
        isLast = segment.size() == relative.size();
        relative.remove_prefix(isLast ? 0 : segment.size() + 1);

        if (IsValidSegment(segment))
        {
            path.append("/").append(segment);
        }
        else if (segment == ".." && !isLast)
        {
            path.resize(path.empty() ? 0 : path.rfind('/'));
        }
        else if (segment != "." || isLast)
        {
            return std::nullopt;
        }
    }
    return path;
}

std::string RelationshipsPath(const std::string& path)
{
    const std::size_t fileName = path.rfind('/') + 1;
    return path.substr(0, fileName) + "_rels/" + path.substr(fileName) + ".rels";
}

} // namespace

PartName::PartName(std::string_view reference)
{
    std::optional<PartName> name = PartName().Resolve(reference);
    if (!name)
    {
        throw PackageError(OPC_E_NONCONFORMING_URI, "\"" + std::string(reference) + "\" is no part name");
    }
    *this = std::move(*name);
}

std::optional<PartName> PartName::Resolve(std::string_view reference) const
{
    reference = reference.substr(0, reference.find('#'));
    if (HasSchemeOrHost(reference))
    {
        return std::nullopt;
    }

    std::optional<std::string> path = reference.starts_with('/')
                                          ? Follow("", reference.substr(1))
                                          : Follow(m_text.substr(0, m_text.rfind('/')), reference);
    if (!path)
    {
        return std::nullopt;
    }

    // The limit holds for the name that a spelling stands for, so that a name that is written out escaped, as
    // the content types spell it, reads back as the same name.
    PartName name;
    name.m_key = AsciiLower(PercentDecoded(*path));
    if (name.m_key.size() > kMaxNameLength)
    {
        return std::nullopt;
    }
    name.m_text = std::move(*path);
    return name;
}

std::string_view PartName::FileName() const
{
    return std::string_view(m_text).substr(m_text.rfind('/') + 1);
}

std::string PartName::Extension() const
{
    const std::string_view fileName = FileName();
    const std::size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos ? std::string() : AsciiLower(fileName.substr(dot + 1));
}

bool PartName::HasPlainExtension() const
{
    const std::string extension = Extension();
    return !extension.empty() && std::all_of(extension.begin(), extension.end(), IsExtensionCharacter);
}

bool PartName::HasOnlyIriCharacters() const
{
    bool isIri = true;
    ForEachCharacter(m_text, [&](char c, bool isEscape) {
        isIri = isIri && (isEscape || c == '/' || IsSegmentCharacter(c) || static_cast<unsigned char>(c) >= 0x80);
    });
    return isIri;
}

std::string PartName::Uri() const
{
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string uri;
    ForEachCharacter(m_text, [&](char c, bool isEscape) {
        if (isEscape ? IsUnreserved(c) : c == '/' || IsSegmentCharacter(c))
        {
            uri += c;
        }
        else
        {
            const auto byte = static_cast<unsigned char>(c);
            uri.append({'%', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]});
        }
    });
    return uri;
}

PartName PartName::RelationshipsPart() const
{
    PartName name;
    name.m_text = RelationshipsPath(m_text);
    name.m_key = RelationshipsPath(m_key);
    return name;
}

bool PartName::IsRelationshipsPart() const
{
    return m_key.ends_with(".rels") && std::string_view(m_key).substr(0, m_key.rfind('/')).ends_with("/_rels");
}

} // namespace Platform
