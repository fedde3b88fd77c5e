// Reading what a printer offers, and renaming it.

#include "printschema/PrintCapabilitiesXmlDocument.h"

#include "LowLevelFacilities/Throw.h"
#include "System/OperatingSystem.h"
#include "printschema/DomNodes.h"
#include "printschema/PrintSchemaRecords.h"
#include "printschema/PrintTicketQueryBuilder.h"
#include "printschema/PrintTicketXmlDocument.h"
#include "printschema/SchemaText.h"

using namespace PrintSchema;

namespace
{

// XPath for the context node. A query that starts from it stays below the node it is run on, so
// that a feature or option is searched instead of the document.
constexpr LPCWSTR kFromThisNode = L".";

// Serves the two text getters below. A missing node and an empty text both end in E_FAIL, so a
// caller cannot tell them apart.
CXString RequiredText(IXMLDOMNode* context, const PrintTicketQueryBuilder& query)
{
    const CComPtr<IXMLDOMNode> node = DomNodes::SelectNode(context, query.GetQuery());
    THROW_HR_IF(E_FAIL, !node);

    const CComBSTR text = DomNodes::TextOf(node);
    THROW_HR_IF(E_FAIL, IsEmpty(text));
    return text;
}

// Width and height are input as well as output: unless the ticket selects the custom size, the
// values passed in stay and go through the zero check at the end.
void GetCustomMediaSize(const PrintTicketXmlDocument& ticket, int& width, int& height)
{
    using namespace PageMediaSize;

    CComBSTR selected;
    // A result other than S_OK is no error here, but once the custom size is selected both of its
    // sides must be readable, or the calls below throw.
    if (ticket.GetFeatureOption(ticket.GetKeywordsNsPrefix(), FEATURE, &selected) == S_OK &&
        selected == CustomMediaSize)
    {
        THROW_IF_FAILED(ticket.GetScoredPropertyValue(FEATURE, true, MEDIASIZEWIDTH_PROP, &width));
        THROW_IF_FAILED(ticket.GetScoredPropertyValue(FEATURE, true, MEDIASIZEHEIGHT_PROP, &height));
    }
    // One missing side replaces both, so a passed-in 210000 by 0 becomes the complete default size
    // and not a mix of two sizes.
    if (width == 0 || height == 0)
    {
        const bool useLetter = OperatingSystem::UseEnglishPaperSizes();
        width = useLetter ? kLetterWidth : kA4Width;
        height = useLetter ? kLetterHeight : kA4Height;
    }
}

} // namespace

PrintCapabilitiesXmlDocument::PrintCapabilitiesXmlDocument(IXMLDOMDocument2* dom)
    : PrintSchemaXmlDocument(PRINTCAPABILITIES_NAME, dom)
{}

PrintCapabilitiesXmlDocument::PrintCapabilitiesXmlDocument(IStream* stream)
    : PrintSchemaXmlDocument(PRINTCAPABILITIES_NAME, stream)
{}

PrintCapabilitiesXmlDocument::PrintCapabilitiesXmlDocument(const CXString& xml)
    : PrintSchemaXmlDocument(PRINTCAPABILITIES_NAME, xml)
{}

void PrintCapabilitiesXmlDocument::DebugDumpXmlToFileInTempDirectory(const CXString& /*fileName*/) const {}

// A null node throws, whereas a missing display name is an ordinary answer that the caller has to
// check for.
HRESULT PrintCapabilitiesXmlDocument::ReplaceDisplayNamePropertyValue(IXMLDOMNode* node, LPCWSTR displayName)
{
    THROW_HR_IF(E_INVALIDARG, !node);

    PrintTicketQueryBuilder query = NewQuery(kFromThisNode);
    query.AddChildPropertyValue(m_keywordsPrefix, DISPLAYNAME_VALUE_NAME);
    const CComPtr<IXMLDOMNode> value = DomNodes::SelectNode(node, query.GetQuery());
    RETURN_HR_IF(E_ELEMENT_NOT_FOUND, !value);

    THROW_IF_FAILED(value->put_text(CComBSTR(displayName)));
    return S_OK;
}

// Finds the option under the feature by prefix and name, then renames it. An empty display name is
// rejected here, though ReplaceDisplayNamePropertyValue itself takes one.
HRESULT PrintCapabilitiesXmlDocument::ReplaceOptionDisplayNamePropertyValue(IXMLDOMNode* feature, LPCWSTR namePrefix,
                                                                            LPCWSTR optionName, LPCWSTR displayName)
{
    THROW_HR_IF(E_INVALIDARG, IsEmpty(namePrefix) || IsEmpty(optionName) || IsEmpty(displayName));
    THROW_HR_IF(E_POINTER, !feature);

    CComPtr<IXMLDOMNode> option;
    RETURN_HR_IF(S_FALSE, GetChildOptionNodeIfExists(feature, namePrefix, optionName, &option) != S_OK);

    ReplaceDisplayNamePropertyValue(option, displayName);
    return S_OK;
}

// A feature without options still gives S_OK, with a list of length 0. The caller releases the
// list.
HRESULT PrintCapabilitiesXmlDocument::GetChildOptionNodes(IXMLDOMNode* feature, IXMLDOMNodeList** options) const
{
    THROW_HR_IF(E_POINTER, !feature || !options);

    PrintTicketQueryBuilder query = NewQuery(kFromThisNode);
    query.AddOption();
    THROW_IF_FAILED(feature->selectNodes(query.GetQuery(), options));
    return S_OK;
}

// The caller receives a reference that it must release. The out pointer is overwritten without a
// release, so it should be empty on entry; it is null when the answer is S_FALSE.
HRESULT PrintCapabilitiesXmlDocument::GetChildOptionNodeIfExists(IXMLDOMNode* feature, LPCWSTR namePrefix,
                                                                 LPCWSTR optionName, IXMLDOMNode** option) const
{
    THROW_HR_IF(E_POINTER, !feature || !option);

    PrintTicketQueryBuilder query = NewQuery(kFromThisNode);
    query.AddChildOptionName(namePrefix, optionName);
    *option = DomNodes::SelectNode(feature, query.GetQuery()).Detach();
    return *option ? S_OK : S_FALSE;
}

// Needs no context node, because its query is built without the relative start and is run on the
// document itself.
HRESULT PrintCapabilitiesXmlDocument::GetParameterDefNodeIfExists(LPCWSTR namePrefix, LPCWSTR name,
                                                                  IXMLDOMNode** definition) const
{
    PrintTicketQueryBuilder query = NewQuery();
    query.AddParameterDef(namePrefix, name);
    return GetNode(query.GetQuery(), definition);
}

// Any lookup result but S_OK becomes S_FALSE; otherwise the answer is that of DeleteNode.
HRESULT PrintCapabilitiesXmlDocument::DeleteParameterDefNodeIfExists(LPCWSTR namePrefix, LPCWSTR name)
{
    CComPtr<IXMLDOMNode> definition;
    return GetParameterDefNodeIfExists(namePrefix, name, &definition) == S_OK ? DeleteNode(definition) : S_FALSE;
}

CXString PrintCapabilitiesXmlDocument::GetChildScoredPropertyValueAsString(IXMLDOMNode* node,
                                                                           LPCWSTR propertyName) const
{
    PrintTicketQueryBuilder query = NewQuery(kFromThisNode);
    query.AddScoredProperty(m_keywordsPrefix, propertyName);
    return RequiredText(node, query);
}

// The string getter throws before the conversion is reached, so ToInteger does not see an empty
// text.
int PrintCapabilitiesXmlDocument::GetChildScoredPropertyValueAsInteger(IXMLDOMNode* node, LPCWSTR propertyName) const
{
    return SchemaText::ToInteger(GetChildScoredPropertyValueAsString(node, propertyName).GetString());
}

// On a feature without a display name of its own this can find the one of an option further down,
// unlike ReplaceDisplayNamePropertyValue, which keeps to the node's own.
CXString PrintCapabilitiesXmlDocument::GetChildDisplayNamePropertyValue(IXMLDOMNode* node) const
{
    PrintTicketQueryBuilder query = NewQuery(kFromThisNode);
    query.AddProperty(m_keywordsPrefix, DISPLAYNAME_VALUE_NAME);
    return RequiredText(node, query);
}

void PrintCapabilitiesXmlDocument::GetWidthAndLengthPropertyValues(const PrintTicketXmlDocument* ticket,
                                                                   IXMLDOMNode* option, int& width, int& height) const
{
    CComBSTR attribute;
    GetAttributeValue(option, NAME_ATTRIBUTE_NAME, &attribute);
    const CXString name(attribute);

    // Compares what follows the colon, so the prefix does not matter: in psk:CustomMediaSize the
    // colon is at 3 and the name begins at 4.
    if (name.Mid(name.Find(L':') + 1) == PageMediaSize::CustomMediaSize)
    {
        // The ticket is needed for the custom size alone; for other options it may be null.
        THROW_HR_IF(E_POINTER, !ticket);
        GetCustomMediaSize(*ticket, width, height);
        return;
    }
    // The sides are assigned one after the other, so if the height is missing, the width has
    // already changed when the exception leaves.
    width = GetChildScoredPropertyValueAsInteger(option, PageMediaSize::MEDIASIZEWIDTH_PROP);
    height = GetChildScoredPropertyValueAsInteger(option, PageMediaSize::MEDIASIZEHEIGHT_PROP);
}
