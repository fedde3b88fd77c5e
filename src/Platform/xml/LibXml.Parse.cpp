#include "xml/LibXml.h"

#include "kernel/Unicode.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <vector>

namespace Platform::Xml
{
namespace
{

using namespace std::string_view_literals;

// Without a DTD there are no entities to expand but the built-in ones, and the limits are our own.
constexpr int kParserOptions =
    XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_HUGE | XML_PARSE_IGNORE_ENC | XML_PARSE_COMPACT;

constexpr int kMaxDepth = 256;
constexpr std::size_t kMaxAttributes = 1024;

// Each name is looked up among the names so far and among the namespaces in force, whose texts it is compared with.
constexpr int kMaxDistinctNames = 65'536;
constexpr int kMaxNamespacesInForce = 1024;
constexpr std::size_t kMaxNamespaceLength = 1024;

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Takes the next attribute off the front of a start tag and answers its name; empty at the end of the tag.
std::string_view TakeAttribute(std::string_view& tag)
{
    const std::size_t opening = tag.find_first_of("\"'>");
    const bool hasValue = opening != tag.npos && tag[opening] != '>';
    const std::size_t closing = hasValue ? tag.find(tag[opening], opening + 1) : tag.npos;
    if (closing == tag.npos)
    {
        return {};
    }
    const std::string_view head = Trim(tag.substr(0, std::min(tag.find('='), opening)));
    tag.remove_prefix(closing + 1);
    return head.substr(head.find_last_of(kWhiteSpace) + 1);
}

// libxml2 takes quadratic time over the attributes of one tag, and does so before it reports the tag.
bool HasCrowdedTag(std::string_view text)
{
    constexpr std::size_t kShortestAttribute = R"( a="")"sv.size();
    while (!text.empty())
    {
        std::string_view tag = text.substr(0, text.find('<', 1));
        text.remove_prefix(tag.size());
        if (tag.size() <= kMaxAttributes * kShortestAttribute || tag.starts_with("<!"))
        {
            continue;
        }
        for (std::size_t count = 1; !TakeAttribute(tag).empty(); ++count)
        {
            if (count > kMaxAttributes)
            {
                return true;
            }
        }
    }
    return false;
}

// Counted before anything is allocated, and so on the high side: end tags and an equals sign in a text count too.
std::size_t EstimateNodes(std::string_view text)
{
    return static_cast<std::size_t>(std::ranges::count(text, '<') + std::ranges::count(text, '='));
}

// What stands between "<?xml" and "?>" at the start of the text; empty without a declaration. No value in it holds a
// '>', so the first '>' ends it even where no '?' stands before that: an attribute of an element declares nothing.
std::string_view DeclarationIn(std::string_view text)
{
    constexpr std::string_view kOpening = "<?xml";
    if (!text.starts_with(kOpening) || text.find_first_of(kWhiteSpace) != kOpening.size())
    {
        return {};
    }
    std::string_view declaration = text.substr(kOpening.size(), text.find('>') - kOpening.size());
    declaration.remove_suffix(declaration.ends_with('?') ? 1 : 0);
    return Trim(declaration);
}

// XML names an encoding with a letter, then letters, digits, '.', '_' and '-'. ICU would read options after a comma.
bool IsEncodingName(std::string_view name)
{
    constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    constexpr std::string_view kOthers = "0123456789._-";
    const auto isNameCharacter = [&](char c) {
        return kLetters.find(c) != kLetters.npos || kOthers.find(c) != kOthers.npos;
    };
    return !name.empty() && kLetters.find(name.front()) != kLetters.npos && std::ranges::all_of(name, isNameCharacter);
}

using ConverterPtr = std::unique_ptr<UConverter, Deleter<ucnv_close>>;

// The converter that ICU takes a name for, however it is spelt; null where it knows none.
ConverterPtr ConverterFor(const std::string& encoding)
{
    UErrorCode status = U_ZERO_ERROR;
    ConverterPtr converter(ucnv_open(encoding.c_str(), &status));
    if (status == U_MEMORY_ALLOCATION_ERROR)
    {
        throw std::bad_alloc();
    }
    return U_SUCCESS(status) ? std::move(converter) : nullptr;
}

// Eight-bit text in UTF-8, or under a name of UTF-16, which would have shown in the first bytes, is read as it
// stands. Any other encoding, ASCII included, is converted, so that a byte which it does not have is refused.
bool IsReadAsUtf8(const UConverter& converter)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::string_view name = ucnv_getName(&converter, &status);
    return U_SUCCESS(status) && (name == "UTF-8" || name == "UTF-16");
}

enum class Conversion
{
    Done,
    NotInEncoding,
    TooLong,
};

constexpr std::size_t kPiece = 64 << 10;

// The bytes as UTF-8, a piece at a time, so that a text which grows past `maxLength` is given up early: bytes can
// stand for more characters than there are of them, as 0xC0 0xE9 of ISCII stand for three letters. It stops at the
// first byte that does not convert, and at one that stands for a lone surrogate.
Conversion Convert(std::string_view bytes, UConverter& converter, std::size_t maxLength, std::string& utf8)
{
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(&converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status))
    {
        return Conversion::NotInEncoding; // not without stopping at a fault
    }
    const char* source = bytes.data();
    const char* const end = source + bytes.size();
    std::vector<UChar> buffer(kPiece);
    std::wstring units;
    utf8.clear();
    for (bool isLast = false; !isLast;)
    {
        status = U_ZERO_ERROR;
        UChar* target = buffer.data();
        ucnv_toUnicode(&converter, &target, target + buffer.size(), &source, end, nullptr, true, &status);
        if (U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR)
        {
            return Conversion::NotInEncoding;
        }
        isLast = status != U_BUFFER_OVERFLOW_ERROR;

        // A surrogate pair may straddle two pieces.
        units.append(buffer.data(), target);
        const bool isCut = !isLast && !units.empty() && IsHighSurrogate(units.back());
        const std::wstring_view whole = std::wstring_view(units).substr(0, units.size() - (isCut ? 1 : 0));
        if (!IsValidUnicode(whole))
        {
            return Conversion::NotInEncoding;
        }
        utf8 += ToUtf8(whole);
        if (utf8.size() > maxLength)
        {
            return Conversion::TooLong;
        }
        units.erase(0, whole.size());
    }
    return Conversion::Done;
}

// Whether text that was read as it stands is UTF-8: no stray byte, overlong form, surrogate or value beyond U+10FFFF.
// libxml2 would refuse it too, but as markup that is not well-formed. ICU's count of the UTF-16 units checks each byte.
bool IsUtf8(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    std::int32_t units = 0;
    u_strFromUTF8(nullptr, 0, &units, text.data(), static_cast<std::int32_t>(text.size()), &status);
    return status != U_INVALID_CHAR_FOUND;
}

// Some programs write a string's terminator along with it.
std::string_view WithoutTerminator(std::string_view text)
{
    return text.substr(0, text.find_last_not_of('\0') + 1);
}

std::optional<ParseFault> EncodingFault(std::string reason)
{
    return ParseFault{ParseFault::Kind::Encoding, std::move(reason)};
}

// Reads bytes that the first two show to be UTF-16.
std::optional<ParseFault> FindUtf16Fault(std::string_view bytes, bool bigEndian, std::string& storage)
{
    if (bytes.size() % 2 != 0)
    {
        return EncodingFault("The text is not UTF-16"); // half a unit is no character
    }
    storage = bytes;
    for (std::size_t i = 1; bigEndian && i < storage.size(); i += 2)
    {
        std::swap(storage[i - 1], storage[i]);
    }
    const std::wstring units = FromUtf16LeBytes(AsBytes(storage));
    if (!IsValidUnicode(units))
    {
        return EncodingFault("The text is not UTF-16");
    }
    storage = ToUtf8(units);
    return std::nullopt;
}

// Reads bytes in the encoding that ICU takes their declaration to name.
std::optional<ParseFault> FindConversionFault(std::string_view bytes, const std::string& encoding,
                                              UConverter& converter, DeclaredEncoding declared, std::size_t maxLength,
                                              std::string& storage)
{
    // A zero that the conversion makes is a character of the text, which XML does not allow.
    const std::string_view converted = WithoutTerminator(bytes);

    // What reads package markup alike also reads it to the same length.
    const bool isPackageMarkup = declared == DeclaredEncoding::Utf8OrUtf16;
    switch (Convert(converted, converter, isPackageMarkup ? converted.size() : maxLength, storage))
    {
    case Conversion::NotInEncoding:
        return EncodingFault("The text is not in the encoding that it declares");
    case Conversion::TooLong:
        if (!isPackageMarkup)
        {
            return ParseFault{ParseFault::Kind::Length, "The text is too long once converted from " + encoding};
        }
        break;
    case Conversion::Done:
        break;
    }
    return isPackageMarkup && storage != converted ? EncodingFault("The text is not UTF-8 or UTF-16") : std::nullopt;
}

// Why the bytes cannot be read; none when `text` holds them as UTF-8 without a byte-order mark, and no longer than
// `maxLength` if they had to be converted. `storage` holds the text if it had to be converted.
std::optional<ParseFault> FindEncodingFault(std::string_view bytes, DeclaredEncoding declared, std::size_t maxLength,
                                            std::string& storage, std::string_view& text)
{
    // A document starts with an ASCII character, so a zero among the first two bytes tells UTF-16 and its byte order.
    const bool hasTwoBytes = bytes.size() >= 2;
    const bool bigEndian = hasTwoBytes && (bytes[0] == 0 || bytes.starts_with("\xFE\xFF"));
    const bool littleEndian = hasTwoBytes && (bytes[1] == 0 || bytes.starts_with("\xFF\xFE"));
    text = bytes;
    if (bigEndian || littleEndian)
    {
        if (std::optional<ParseFault> fault = FindUtf16Fault(bytes, bigEndian, storage))
        {
            return fault;
        }
        text = storage;
    }
    else if (const std::string encoding(EncodingIn(DeclarationIn(bytes)));
             declared != DeclaredEncoding::Ignore && !bytes.starts_with(kUtf8Mark) && IsEncodingName(encoding))
    {
        const ConverterPtr converter = ConverterFor(encoding);
        if (!converter)
        {
            // ICU knows no name that is longer, and the line says no more of one.
            const bool isLong = encoding.size() > UCNV_MAX_CONVERTER_NAME_LENGTH;
            const std::string name = isLong ? encoding.substr(0, UCNV_MAX_CONVERTER_NAME_LENGTH) + "..." : encoding;
            return EncodingFault("The text declares the encoding \"" + name + "\", which is not known");
        }
        if (!IsReadAsUtf8(*converter))
        {
            std::optional<ParseFault> fault =
                FindConversionFault(bytes, encoding, *converter, declared, maxLength, storage);
            text = storage;
            return fault;
        }
    }
    text.remove_prefix(text.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0);
    text = WithoutTerminator(text);
    return std::nullopt;
}

// Why the text is not even handed to libxml2, which would guess other encodings from its first bytes.
std::optional<ParseFault> FindObjection(std::string_view text, std::size_t maxNodes, std::size_t maxLength)
{
    if (!Trim(text).starts_with('<') || text.find('\0') != text.npos)
    {
        return ParseFault{ParseFault::Kind::Markup, "The text is not XML"};
    }
    if (text.size() > maxLength)
    {
        return ParseFault{ParseFault::Kind::Length, "The text is too long"};
    }
    if (!IsUtf8(text))
    {
        return EncodingFault("The text is not UTF-8");
    }
    if (text.size() > maxNodes && EstimateNodes(text) > maxNodes)
    {
        return ParseFault{ParseFault::Kind::Markup, "There are too many tags and attributes"};
    }
    if (HasCrowdedTag(text))
    {
        return ParseFault{ParseFault::Kind::Markup, "An element has too many attributes"};
    }
    return std::nullopt;
}

// The first fault of a parse. It is noted inside libxml2's callbacks, which must not throw.
struct Verdict
{
    void Refuse(int line, const char* why)
    {
        if (!refused && std::snprintf(reason, sizeof reason, "Line %d: %s", line, why ? why : "") >= kReasonSize)
        {
            MarkAsCut();
        }
        refused = true;
    }

    // A message that quotes a long name is cut, not inside a character, and says so.
    void MarkAsCut()
    {
        constexpr std::string_view kCut = "...";
        std::size_t end = sizeof reason - 1 - kCut.size();
        while (end > 0 && (static_cast<unsigned char>(reason[end]) & 0xC0) == 0x80) // inside a character
        {
            --end;
        }
        kCut.copy(reason + end, kCut.size());
        reason[end + kCut.size()] = '\0';
    }

    static constexpr int kReasonSize = 256;

    bool refused = false;
    char reason[kReasonSize] = "The text is not well-formed";
};

Verdict& VerdictOf(void* parser)
{
    return *static_cast<Verdict*>(static_cast<xmlParserCtxt*>(parser)->_private);
}

void Abandon(void* parser, const char* why)
{
    VerdictOf(parser).Refuse(xmlSAX2GetLineNumber(parser), why);
    xmlStopParser(static_cast<xmlParserCtxt*>(parser));
}

// The error's type is const in some releases of libxml2 and not in others.
constexpr auto kOnError = [](void* parser, auto* error) {
    // Drivers do put blanks into their namespace names, which are only ever compared.
    const bool breaksNamespaces =
        error->domain == XML_FROM_NAMESPACE && error->level == XML_ERR_ERROR && error->code != XML_WAR_NS_URI;
    if (error->level == XML_ERR_FATAL || breaksNamespaces)
    {
        VerdictOf(parser).Refuse(error->line, error->message);
    }
};

void OnDocumentType(void* parser, const xmlChar*, const xmlChar*, const xmlChar*)
{
    Abandon(parser, "A DTD is not allowed");
}

// libxml2 keeps declarations and attributes in two lists. How they were interleaved shows only in the tag itself, at
// whose end the parser stands.
void NoteDeclarationPlaces(const xmlParserInput& input, const xmlNode& element)
{
    std::string_view tag(reinterpret_cast<const char*>(input.base), static_cast<std::size_t>(input.cur - input.base));
    tag.remove_prefix(tag.rfind('<') + 1);

    std::uintptr_t attributes = 0;
    xmlNs* declaration = element.nsDef;
    for (std::string_view name; declaration && !(name = TakeAttribute(tag)).empty();)
    {
        if (name != "xmlns" && !name.starts_with("xmlns:"))
        {
            ++attributes;
        }
        else if (name != "xmlns:xml")
        {
            declaration->_private = reinterpret_cast<void*>(attributes); // NOLINT(performance-no-int-to-ptr)
            declaration = declaration->next;
        }
    }
}

// libxml2 lists declarations as a prefix and a name each, both in its parser and in its arguments.
const char* FindExcess(const xmlParserCtxt& parser, std::span<const xmlChar*> declarations)
{
    if (parser.nodeNr >= kMaxDepth)
    {
        return "Elements are nested too deeply";
    }
    if (parser.nsNr / 2 > kMaxNamespacesInForce)
    {
        return "Too many namespaces are declared";
    }
    const auto isTooLong = [](const xmlChar* text) { return View(text).size() > kMaxNamespaceLength; };
    return std::ranges::any_of(declarations, isTooLong) ? "A namespace declaration is too long" : nullptr;
}

void OnStartElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                    int declarationCount, const xmlChar** declarations, int attributeCount, int defaultedCount,
                    const xmlChar** attributes)
{
    const auto& parser = *static_cast<xmlParserCtxt*>(context);
    if (const char* excess = FindExcess(parser, {declarations, 2 * static_cast<std::size_t>(declarationCount)}))
    {
        Abandon(context, excess);
        return;
    }
    xmlSAX2StartElementNs(context, localName, prefix, uri, declarationCount, declarations, attributeCount,
                          defaultedCount, attributes);
    if (declarationCount > 0 && attributeCount > 0 && parser.node)
    {
        NoteDeclarationPlaces(*parser.input, *parser.node);
    }
}

// After a fault libxml2 reads on without its callbacks, and so without our limits. It is therefore handed the text in
// pieces, and none after the first fault.
struct Feed
{
    static int Read(void* self, char* buffer, int size)
    {
        auto& [parser, rest] = *static_cast<Feed*>(self);
        Verdict& verdict = VerdictOf(parser);
        if (xmlDictSize(parser->dict) > kMaxDistinctNames)
        {
            verdict.Refuse(xmlSAX2GetLineNumber(parser), "There are too many different names");
        }
        const std::size_t count = verdict.refused ? 0 : rest.copy(buffer, static_cast<std::size_t>(size));
        rest.remove_prefix(count);
        return static_cast<int>(count);
    }

    xmlParserCtxt* parser;
    std::string_view rest;
};

DocumentPtr ParseText(std::string_view text, Verdict& verdict)
{
    const CallScope scope;
    const std::unique_ptr<xmlParserCtxt, Deleter<xmlFreeParserCtxt>> parser(Allocated(xmlNewParserCtxt()));
    parser->_private = &verdict;
    parser->sax->serror = kOnError;
    parser->sax->internalSubset = OnDocumentType;
    parser->sax->startElementNs = OnStartElement;

    Feed feed{parser.get(), text};
    DocumentPtr document(xmlCtxtReadIO(parser.get(), Feed::Read, nullptr, &feed, nullptr, nullptr, kParserOptions));
    scope.CheckMemory();
    return verdict.refused ? nullptr : std::move(document);
}

} // namespace

std::string_view Decode(std::string_view bytes, std::string& storage)
{
    std::string_view text;
    return FindEncodingFault(bytes, DeclaredEncoding::Utf8OrUtf16, INT_MAX, storage, text) ? std::string_view() : text;
}

DocumentPtr Parse(std::string_view bytes, ParseFault* fault, std::size_t maxNodes, DeclaredEncoding declared,
                  std::size_t maxLength)
{
    maxLength = std::min<std::size_t>(maxLength, INT_MAX);
    std::string storage;
    std::string_view text;
    std::optional<ParseFault> objection = FindEncodingFault(bytes, declared, maxLength, storage, text);
    objection = objection ? std::move(objection) : FindObjection(text, maxNodes, maxLength);

    Verdict verdict;
    DocumentPtr document = objection ? nullptr : ParseText(text, verdict);
    if (!document && fault)
    {
        *fault = objection ? std::move(*objection) : ParseFault{ParseFault::Kind::Markup, verdict.reason};

        // Some of libxml2's messages go on for a second line.
        fault->reason.erase(std::min(fault->reason.find('\n'), fault->reason.size()));
    }
    return document;
}

std::string DeclarationOf(std::string_view bytes, DeclaredEncoding declared)
{
    // Not the bytes as they stand: in an encoding with states, as SCSU, a byte of the declaration may be none of its
    // characters.
    std::string storage;
    std::string_view text;
    FindEncodingFault(bytes, declared, INT_MAX, storage, text);
    return std::string(DeclarationIn(text));
}

std::size_t AttributesBefore(const xmlNs& declaration)
{
    return reinterpret_cast<std::uintptr_t>(declaration._private);
}

} // namespace Platform::Xml
