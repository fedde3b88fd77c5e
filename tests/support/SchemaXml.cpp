/*
 * Builds print-schema XML by joining strings from the inside out: the functions for single
 * elements return text that becomes the body of the next one, and Document puts the root around
 * it. Element and Attribute decide the exact form, leaving out what is empty. LoadTicket and
 * LoadCapabilities make a document of such text, and BodyOf takes a document back to the text
 * inside its root, ready to compare with what the same functions write.
 */
#include "support/SchemaXml.h"

#include "kernel/Unicode.h"

namespace SchemaXml
{
namespace
{

// The value goes in as it stands, so it must not hold a double quote, "<" or "&". The leading
// space lets attributes be joined directly.
std::string Attribute(const std::string& name, const std::string& value)
{
    return value.empty() ? "" : " " + name + "=\"" + value + "\"";
}

// An empty body gives a single self-closed tag, as for Value("").
std::string Element(const std::string& name, const std::string& attributes, const std::string& body)
{
    const std::string start = "<psf:" + name + attributes;
    return body.empty() ? start + "/>" : start + ">" + body + "</psf:" + name + ">";
}

std::string Escape(const std::string& text)
{
    std::string escaped;
    for (const char c : text)
    {
        // Works on one character at a time, so an ampersand that was just written is not escaped
        // again: "a<&" becomes "a&lt;&amp;". Text that comes in already escaped is escaped once
        // more.
        escaped += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
    }
    return escaped;
}

// The declarations must bind psf, the prefix that Element gives the root.
std::string Document(const std::string& root, const std::string& declarations, const std::string& body)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>)" + Element(root, declarations + Attribute("version", "1"), body);
}

} // namespace

std::string Declaration(const std::string& prefix, const wchar_t* uri)
{
    return Attribute("xmlns:" + prefix, Platform::ToUtf8(uri));
}

std::string PublicDeclarations()
{
    return Declaration("psf", PrintSchema::FRAMEWORK_URI) + Declaration("psk", PrintSchema::KEYWORDS_URI) +
           Declaration("xsi", PrintSchema::SCHEMA_INST_URI) + Declaration("xsd", PrintSchema::SCHEMA_DEF_URI);
}

std::string AllDeclarations()
{
    return PublicDeclarations() + Declaration("psk11", PrintSchema::KEYWORDSV11_URI) +
           Declaration("nk", PrintSchema::USER_KEYWORDS_URI);
}

std::string Ticket(const std::string& body, const std::string& declarations)
{
    return Document("PrintTicket", declarations, body);
}

std::string Capabilities(const std::string& body, const std::string& declarations)
{
    return Document("PrintCapabilities", declarations, body);
}

PrintTicketXmlDocument LoadTicket(const std::string& body, const std::string& declarations)
{
    return PrintTicketXmlDocument(CXString(Ticket(body, declarations).c_str()));
}

PrintCapabilitiesXmlDocument LoadCapabilities(const std::string& body, const std::string& declarations)
{
    return PrintCapabilitiesXmlDocument(CXString(Capabilities(body, declarations).c_str()));
}

std::string Feature(const std::string& name, const std::string& body)
{
    return Element("Feature", Attribute("name", name), body);
}

std::string Option(const std::string& name, const std::string& body)
{
    return Element("Option", Attribute("name", name), body);
}

// With an empty constraint this gives the same text as Option.
std::string ConstrainedOption(const std::string& name, const std::string& constraint, const std::string& body)
{
    return Element("Option", Attribute("name", name) + Attribute("constrained", constraint), body);
}

std::string Property(const std::string& name, const std::string& body)
{
    return Element("Property", Attribute("name", name), body);
}

std::string ScoredProperty(const std::string& name, const std::string& body)
{
    return Element("ScoredProperty", Attribute("name", name), body);
}

std::string ParameterDef(const std::string& name, const std::string& body)
{
    return Element("ParameterDef", Attribute("name", name), body);
}

std::string ParameterInit(const std::string& name, const std::string& body)
{
    return Element("ParameterInit", Attribute("name", name), body);
}

std::string ParameterRef(const std::string& name)
{
    return Element("ParameterRef", Attribute("name", name), "");
}

std::string Value(const std::string& text, const std::string& type)
{
    return Element("Value", Attribute("xsi:type", "xsd:" + type), Escape(text));
}

std::string Value(int number)
{
    return Value(std::to_string(number), "integer");
}

std::string DisplayName(const std::string& text)
{
    return Property("psk:DisplayName", Value(text));
}

std::string MediaSize(int width, int height)
{
    return ScoredProperty("psk:MediaSizeWidth", Value(width)) + ScoredProperty("psk:MediaSizeHeight", Value(height));
}

// The option refers to the size by parameter name, so the names in the references and in the two
// ParameterInit elements must match. The numbers stand only in the latter.
std::string CustomMediaSize(int width, int height)
{
    const std::string references =
        ScoredProperty("psk:MediaSizeWidth", ParameterRef("psk:PageMediaSizeMediaSizeWidth")) +
        ScoredProperty("psk:MediaSizeHeight", ParameterRef("psk:PageMediaSizeMediaSizeHeight"));
    return ParameterInit("psk:PageMediaSizeMediaSizeWidth", Value(width)) +
           ParameterInit("psk:PageMediaSizeMediaSizeHeight", Value(height)) +
           Feature("psk:PageMediaSize", Option("psk:CustomMediaSize", references));
}

std::string BodyOf(const PrintSchemaXmlDocument& document)
{
    CComBSTR root;
    document.GetRootNode()->get_xml(&root);
    const std::string xml = Platform::ToUtf8(root.m_str);
    // The first ">" ends the root's start tag and the last "<" begins its end tag. For "<a>xy</a>"
    // start is 3 and the last "<" is at 5, so 2 characters are taken. A self-closed root ends at
    // its first ">", which puts start at the end of the text.
    const size_t start = xml.find('>') + 1;
    return start == xml.size() ? "" : xml.substr(start, xml.rfind('<') - start);
}

} // namespace SchemaXml
