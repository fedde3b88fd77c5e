#include "xml/LibXml.h"

#include "kernel/Unicode.h"

#include <libxml/SAX2.h>
#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

// What stands between "<?xml" and "?>" at the start of the text; empty without a declaration.
std::string_view DeclarationIn(std::string_view text)
{
    constexpr std::string_view kOpening = "<?xml";
    if (!text.starts_with(kOpening) || text.find_first_of(kWhiteSpace) != kOpening.size())
    {
        return {};
    }
    return Trim(text.substr(kOpening.size(), text.find("?>") - kOpening.size()));
}

// Eight-bit text in UTF-8, or under a name of UTF-16, which would have shown in the first bytes, is read as it
// stands. A name means the converter that ICU takes it for, however it is spelt; any other encoding, ASCII
// included, is converted, so that a byte which it does not have is refused.
bool IsReadAsUtf8(const std::string& encoding)
{
    if (encoding.empty())
    {
        return true;
    }
    UErrorCode status = U_ZERO_ERROR;
    const char* const converter = ucnv_getAlias(encoding.c_str(), 0, &status);
    if (U_FAILURE(status) || !converter)
    {
        return false;
    }
    const auto isConverterOf = [&](const char* name) {
        status = U_ZERO_ERROR;
        const char* const other = ucnv_getAlias(name, 0, &status);
        return U_SUCCESS(status) && other && std::strcmp(converter, other) == 0;
    };
    return isConverterOf("UTF-8") || isConverterOf("UTF-16");
}

using EncodingPtr = std::unique_ptr<xmlCharEncodingHandler, Deleter<xmlCharEncCloseFunc>>;
using BufferPtr = std::unique_ptr<xmlBuffer, Deleter<xmlBufferFree>>;

constexpr std::size_t kPiece = 64 << 10;

#ifdef LIBXML_ICU_ENABLED
// libxml2 goes on after a byte that ICU stops at, and passes ICU's UTF-16 on through a converter that turns a lone
// surrogate into U+FFFD. Its ICU converter is therefore read here, and stops at the first fault.
bool RecodeWithIcu(std::string_view bytes, UConverter& converter, std::string& utf8)
{
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(&converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    const char* source = bytes.data();
    const char* const end = source + bytes.size();
    std::vector<UChar> buffer(kPiece);
    std::wstring units;
    utf8.clear();
    for (bool isLast = U_FAILURE(status); !isLast;)
    {
        status = U_ZERO_ERROR;
        UChar* target = buffer.data();
        ucnv_toUnicode(&converter, &target, target + buffer.size(), &source, end, nullptr, true, &status);
        if (U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR)
        {
            return false;
        }
        isLast = status != U_BUFFER_OVERFLOW_ERROR;

        // A surrogate pair may straddle two pieces.
        units.append(buffer.data(), target);
        const bool isCut = !isLast && !units.empty() && IsHighSurrogate(units.back());
        const std::wstring_view whole = std::wstring_view(units).substr(0, units.size() - (isCut ? 1 : 0));
        if (!IsValidUnicode(whole))
        {
            return false;
        }
        utf8 += ToUtf8(whole);
        units.erase(0, whole.size());
    }
    return !U_FAILURE(status);
}
#endif

// The bytes, in an encoding that libxml2 knows, as UTF-8. False at a byte that the encoding does not have, or one that
// stands for a lone surrogate.
bool Recode(std::string_view bytes, xmlCharEncodingHandler& encoding, std::string& utf8)
{
#ifdef LIBXML_ICU_ENABLED
    if (encoding.uconv_in)
    {
        return RecodeWithIcu(bytes, *encoding.uconv_in->uconv, utf8);
    }
#endif

    // libxml2's own converters and iconv stop at a fault, and take none of its bytes.
    const CallScope scope;
    const BufferPtr in(Allocated(xmlBufferCreate()));
    const BufferPtr out(Allocated(xmlBufferCreate()));
    utf8.clear();
    while (!bytes.empty() || xmlBufferLength(in.get()) > 0)
    {
        const std::string_view piece = bytes.substr(0, kPiece);
        bytes.remove_prefix(piece.size());
        if (xmlBufferAdd(in.get(), reinterpret_cast<const xmlChar*>(piece.data()), static_cast<int>(piece.size())) != 0)
        {
            throw std::bad_alloc();
        }
        const int unread = xmlBufferLength(in.get());
        const int written = xmlCharEncInFunc(&encoding, out.get(), in.get());
        const bool isStuck = bytes.empty() && xmlBufferLength(in.get()) == unread;
        if (written < 0 || isStuck)
        {
            return false;
        }
        utf8.append(reinterpret_cast<const char*>(xmlBufferContent(out.get())),
                    static_cast<std::size_t>(xmlBufferLength(out.get())));
        xmlBufferEmpty(out.get());
    }
    scope.CheckMemory();
    return true;
}

// Some programs write a string's terminator along with it.
std::string_view WithoutTerminator(std::string_view text)
{
    return text.substr(0, text.find_last_not_of('\0') + 1);
}

// Why the bytes cannot be read; null when `text` holds them as UTF-8 without a byte-order mark. `storage` holds the
// text if it had to be converted.
const char* FindEncodingFault(std::string_view bytes, DeclaredEncoding declared, std::string& storage,
                              std::string_view& text)
{
    // A document starts with an ASCII character, so a zero among the first two bytes tells UTF-16 and its byte order.
    const bool hasTwoBytes = bytes.size() >= 2;
    const bool bigEndian = hasTwoBytes && (bytes[0] == 0 || bytes.starts_with("\xFE\xFF"));
    const bool littleEndian = hasTwoBytes && (bytes[1] == 0 || bytes.starts_with("\xFF\xFE"));
    text = bytes;
    if (bigEndian || littleEndian)
    {
        if (bytes.size() % 2 != 0)
        {
            return "The text is not UTF-16"; // half a unit is no character
        }
        storage = bytes;
        for (std::size_t i = 1; bigEndian && i < storage.size(); i += 2)
        {
            std::swap(storage[i - 1], storage[i]);
        }
        const std::wstring units = FromUtf16LeBytes(AsBytes(storage));
        if (!IsValidUnicode(units))
        {
            return "The text is not UTF-16";
        }
        text = storage = ToUtf8(units);
    }
    else if (const std::string encoding(EncodingIn(DeclarationIn(bytes)));
             declared != DeclaredEncoding::Ignore && !bytes.starts_with(kUtf8Mark) && !IsReadAsUtf8(encoding))
    {
        const EncodingPtr handler(xmlFindCharEncodingHandler(encoding.c_str()));
        if (!handler)
        {
            return "The encoding that the text declares is not known";
        }
        // A zero that the conversion makes is a character of the text, which XML does not allow.
        const std::string_view converted = WithoutTerminator(bytes);
        if (converted.size() > INT_MAX || !Recode(converted, *handler, storage))
        {
            return "The text is not in the encoding that it declares";
        }
        if (declared == DeclaredEncoding::Utf8OrUtf16 && storage != converted)
        {
            return "The text is not UTF-8 or UTF-16";
        }
        text = storage;
        return nullptr;
    }
    text.remove_prefix(text.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0);
    text = WithoutTerminator(text);
    return nullptr;
}

// Why the text is not even handed to libxml2, which would guess other encodings from its first bytes.
const char* FindObjection(std::string_view text, std::size_t maxNodes)
{
    if (!Trim(text).starts_with('<') || text.find('\0') != text.npos)
    {
        return "The text is not XML";
    }
    if (text.size() > INT_MAX || (text.size() > maxNodes && EstimateNodes(text) > maxNodes))
    {
        return "The text is too long";
    }
    return HasCrowdedTag(text) ? "An element has too many attributes" : nullptr;
}

// The first fault of a parse. It is noted inside libxml2's callbacks, which must not throw.
struct Verdict
{
    void Refuse(int line, const char* why)
    {
        if (!refused)
        {
            std::snprintf(reason, sizeof reason, "Line %d: %s", line, why ? why : "");
        }
        refused = true;
    }

    static constexpr std::size_t kReasonSize = 256;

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
    return FindEncodingFault(bytes, DeclaredEncoding::Utf8OrUtf16, storage, text) ? std::string_view() : text;
}

DocumentPtr Parse(std::string_view bytes, std::string* error, std::size_t maxNodes, DeclaredEncoding declared)
{
    std::string storage;
    std::string_view text;
    const char* objection = FindEncodingFault(bytes, declared, storage, text);
    objection = objection ? objection : FindObjection(text, maxNodes);

    Verdict verdict;
    DocumentPtr document = objection ? nullptr : ParseText(text, verdict);
    if (!document && error)
    {
        // Some of libxml2's messages go on for a second line.
        const std::string_view reason = objection ? objection : verdict.reason;
        *error = reason.substr(0, reason.find('\n'));
    }
    return document;
}

std::string DeclarationOf(std::string_view bytes, DeclaredEncoding declared)
{
    // Not the bytes as they stand: in an encoding with states, as SCSU, a byte of the declaration may be none of its
    // characters.
    std::string storage;
    std::string_view text;
    FindEncodingFault(bytes, declared, storage, text);
    return std::string(DeclarationIn(text));
}

std::size_t AttributesBefore(const xmlNs& declaration)
{
    return reinterpret_cast<std::uintptr_t>(declaration._private);
}

} // namespace Platform::Xml
