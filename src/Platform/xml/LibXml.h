// libxml2 as the platform's own services use it: safe parsing, saving, owners and a few tree helpers.
// Internal to nv-Platform. All text is UTF-8, and an allocation that fails throws std::bad_alloc.
#pragma once

#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Xml
{

// Every tag and every attribute counts as a node, and takes a few hundred bytes. Only pages need millions.
constexpr std::size_t kMaxPageNodes = 8'000'000;
constexpr std::size_t kMaxSettingsNodes = 500'000;

constexpr std::string_view kWhiteSpace = " \t\r\n";
constexpr std::string_view kSpecialInText = "<>&\r";
constexpr std::string_view kSpecialInAttribute = "<>&\"\t\r\n";

template <auto Free>
struct Deleter
{
    void operator()(auto* object) const noexcept { Free(object); }
};

void FreeMemory(void* memory);

template <class T>
using MemoryPtr = std::unique_ptr<T, Deleter<FreeMemory>>;
using DocumentPtr = std::unique_ptr<xmlDoc, Deleter<xmlFreeDoc>>;
using NodePtr = std::unique_ptr<xmlNode, Deleter<xmlFreeNode>>;

// Stands around calls of libxml2, and keeps it from printing on this thread.
class CallScope
{
public:
    CallScope();
    ~CallScope();

    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

    // libxml2 gets over many a failed allocation by leaving something out. This throws if there has been one.
    void CheckMemory() const;

private:
    xmlGenericErrorFunc m_handler;
    void* m_context;
    std::size_t m_earlierShortages;
};

// Bytes are UTF-16 where their first two bytes show it, and UTF-8 where they start with its byte-order mark. Else they
// are in the encoding that the XML declaration names, as ICU takes the name, or UTF-8 without one. ICU's converter
// reads them: each byte must convert to a character, and none to a lone surrogate. A name that ICU does not know is a
// fault of the encoding; one that XML would not take for a name leaves the declaration for the parser to refuse.
enum class DeclaredEncoding
{
    Follow,
    // Package markup is UTF-8 or UTF-16. It may declare another encoding only where that reads its bytes alike.
    Utf8OrUtf16,
    // A text that was a string before it was bytes is UTF-8 or UTF-16, whatever it declares.
    Ignore,
};

// Why Parse refused bytes, in a line.
struct ParseFault
{
    enum class Kind
    {
        Markup,   // the text is not well-formed XML, or passes a limit of its structure
        Encoding, // the bytes are not in the encoding that they are read in, or it is not known
        Length,   // the text is too long, as read or once converted to UTF-8
    };

    Kind kind = Kind::Markup;
    std::string reason;
};

// The text that Parse reads from package markup: UTF-8 without a byte-order mark; empty if the bytes are not in their
// encoding. `storage` holds it if it had to be converted.
std::string_view Decode(std::string_view bytes, std::string& storage);

// Parses untrusted bytes. The document must be in its encoding, namespace-well-formed, without a DTD, and within
// limits that keep the time in proportion to its length: no more than `maxLength` bytes as UTF-8, which a conversion
// stops at. Nothing is fetched or printed, and white space is kept. A failure answers null, and why in `fault`.
DocumentPtr Parse(std::string_view bytes, ParseFault* fault = nullptr, std::size_t maxNodes = kMaxPageNodes,
                  DeclaredEncoding declared = DeclaredEncoding::Follow, std::size_t maxLength = INT_MAX);

// The document as UTF-8 with an XML declaration, not indented.
std::string Save(xmlDoc& document);

// What stands between "<?xml" and "?>" at the start of a document that Parse accepts, read as Parse read it with
// `declared`; empty without a declaration.
std::string DeclarationOf(std::string_view bytes, DeclaredEncoding declared);

// How many ordinary attributes stood before this declaration in the start tag that Parse read it from.
std::size_t AttributesBefore(const xmlNs& declaration);

// Text made fit for element content and for an attribute value in double quotes.
std::string Escape(std::string_view text);

// Appends `text` with each of its characters that is in `special` written as a reference.
void AppendEscaped(std::string& output, std::string_view text, std::string_view special);

// False when the text holds a character that XML does not allow.
bool IsLegalText(std::string_view text);

std::string_view Trim(std::string_view text);

// The value of "encoding" in the text of an XML declaration, as in "version='1.0' encoding='UTF-8'"; empty without one.
std::string_view EncodingIn(std::string_view declaration);

// The declaration naming UTF-8, as a document is saved, where it names another encoding.
std::string WithUtf8Encoding(std::string declaration);

// Must precede the first use of libxml2; the functions here that make a document see to it.
void Initialize();

inline std::string_view View(const xmlChar* text)
{
    return text ? reinterpret_cast<const char*>(text) : "";
}

inline const xmlChar* Chars(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

inline const xmlChar* Chars(const std::string& text)
{
    return Chars(text.c_str());
}

template <class T>
T* Allocated(T* result)
{
    if (!result)
    {
        throw std::bad_alloc();
    }
    return result;
}

// Empty for a node in no namespace.
std::string_view NamespaceOf(const xmlNode& node);
bool IsElement(const xmlNode& node, std::string_view namespaceUri, std::string_view localName);
std::vector<xmlNode*> ChildElements(const xmlNode& parent);

// Whether `node` is `top` or lies below it.
bool Contains(const xmlNode& top, const xmlNode& node);

// The value of an attribute in no namespace.
std::optional<std::string> Attribute(const xmlNode& element, std::string_view name);

// All the text in and below a node, untrimmed.
std::string Text(const xmlNode& node);

} // namespace Platform::Xml
