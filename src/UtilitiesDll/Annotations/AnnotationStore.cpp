#include "Annotations/AnnotationStore.h"

#include "LowLevelFacilities/Throw.h"
#include "Xml/MicrosoftXmlParser.h"

namespace
{

constexpr const wchar_t* kRootElement = L"AnnotationStore";
constexpr const wchar_t* kEntryElement = L"Definition";
constexpr const wchar_t* kNameAttribute = L"name";
constexpr const wchar_t* kDefinitionElement = L"annotation-col-api";

XmlDomDocument Parse(const CXString& xml)
{
    MicrosoftXmlParser parser(L"annotation store", false);
    parser.parse(xml);
    return parser.getDocument();
}

// Invalid unless the text is well formed and its root has that name.
XmlDomNode TryParseElement(const CXString& xml, const CXString& name)
{
    try
    {
        const XmlDomNode root = Parse(xml).GetRootElement();
        return root.GetName() == name ? root : XmlDomNode();
    }
    catch (const CPComException&)
    {
        return {};
    }
}

} // namespace

AnnotationStore::AnnotationStore(const CXString& xml, bool throwIfDamaged)
{
    const XmlDomNode root = TryParseElement(xml, kRootElement);
    THROW_HR_IF(E_FAIL, throwIfDamaged && !root.IsValid(), "The text is not an annotation store.");

    for (const XmlDomNode& entry : root.GetChildElements())
    {
        if (entry.GetName() == kEntryElement)
        {
            AddOrReplaceAnnotationDefinition({entry.GetAttributeValue(kNameAttribute),
                                              entry.FindNamedChildElementNode(kDefinitionElement).GetXml()});
        }
    }
}

AnnotationDefinition AnnotationStore::GetAnnotationDefinitionByName(const CXString& name) const
{
    const auto entry = m_xmlByName.find(name);
    return entry != m_xmlByName.end() ? AnnotationDefinition{name, entry->second} : AnnotationDefinition();
}

XmlDomNode AnnotationStore::GetAnnotationDefinitionByNameAsXmlDomNode(const CXString& name) const
{
    const auto entry = m_xmlByName.find(name);
    return entry != m_xmlByName.end() ? Parse(entry->second).GetRootElement() : XmlDomNode();
}

bool AnnotationStore::AddOrReplaceAnnotationDefinition(const AnnotationDefinition& definition)
{
    if (definition.name.IsBlank() || !TryParseElement(definition.xml, kDefinitionElement).IsValid())
    {
        return false;
    }
    m_xmlByName.insert_or_assign(definition.name, definition.xml);
    return true;
}

CXString AnnotationStore::GetAnnotationStoreXml() const
{
    const XmlDomDocument document = Parse(InternalNoravCP::formatToCXString("<%s/>", kRootElement));
    XmlDomNode root = document.GetRootElement();
    for (const auto& [name, xml] : m_xmlByName)
    {
        XmlDomNode entry = document.CreateElement(kEntryElement);
        entry.SetAttribute(kNameAttribute, name);
        entry.AppendChild(Parse(xml).GetRootElement());
        root.AppendChild(entry);
    }
    return root.GetXml();
}
