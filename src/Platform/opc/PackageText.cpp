/*
 * Parses the XML of parts and builds it as text. ParsePart checks the root element, so that its
 * callers can go straight to the children with ChildrenNamed; PartMarkup wraps finished child
 * markup in a root element and uses AttributeMarkup for the namespace.
 */
#include "opc/PackageText.h"

#include "kernel/Unicode.h"
#include "opc/PackageError.h"

namespace Platform
{

Xml::DocumentPtr ParsePart(std::string_view partName, std::span<const BYTE> markup, std::string_view namespaceUri,
                           std::string_view rootName)
{
    const auto refusal = [&](const std::string& why) {
        return PackageError(OPC_E_NONCONFORMING_XML, "the part " + std::string(partName) + " " + why);
    };

    Xml::ParseFault fault;
    // A null document means that parsing failed, and `fault` then has the reason that the refusal
    // quotes.
    Xml::DocumentPtr document =
        Xml::Parse(AsText(markup), &fault, Xml::kMaxPageNodes, Xml::DeclaredEncoding::Utf8OrUtf16);
    if (!document)
    {
        throw refusal("is not well-formed XML (" + std::string(Xml::Trim(fault.reason)) + ")");
    }
    if (!Xml::IsElement(*xmlDocGetRootElement(document.get()), namespaceUri, rootName))
    {
        throw refusal("holds no " + std::string(rootName) + " element");
    }
    return document;
}

std::vector<xmlNode*> ChildrenNamed(const xmlNode& parent, std::string_view localName)
{
    std::vector<xmlNode*> children = Xml::ChildElements(parent);
    // The namespace is the parent's, so an element of the same local name from another namespace
    // is dropped. The pointers belong to the document and end with it.
    std::erase_if(children,
                  [&](const xmlNode* child) { return !Xml::IsElement(*child, Xml::NamespaceOf(parent), localName); });
    return children;
}

std::string AttributeMarkup(std::string_view name, std::string_view value)
{
    // The leading space lets several results be joined straight after an element's name.
    return value.empty() ? std::string() : " " + std::string(name) + "=\"" + Xml::Escape(value) + "\"";
}

std::vector<BYTE> PartMarkup(std::string_view namespaceUri, std::string_view rootName, std::string_view children)
{
    const std::string root(rootName);
    // The children go in as they are, so their text must be escaped already. An empty namespace
    // leaves out the xmlns attribute.
    const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?><)" + root +
                             AttributeMarkup("xmlns", namespaceUri) + ">" + std::string(children) + "</" + root + ">";
    return {text.begin(), text.end()};
}

} // namespace Platform
