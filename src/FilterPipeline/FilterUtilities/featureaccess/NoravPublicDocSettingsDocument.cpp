/*
 * Reads and edits settings in an XML text that a derived class fetches, through a DOM that is
 * parsed on first use. The operations that answer an HRESULT end up in WithRoot, which obtains the
 * parser, hands the root element to a lambda and turns exceptions into a result. Entries of a
 * collection are reached through FindCollectionEntry, which keeps the child nodes of the last
 * collection in m_lastCollection. An edit that can change what this snapshot holds must drop it
 * first. The derived class's text setter is called only to seed a blank text.
 */
#include "featureaccess/NoravPublicDocSettingsDocument.h"

#include "LowLevelFacilities/Throw.h"
#include "LowLevelFacilities/UtilitiesLibraryHost.h"
#include "Xml/MicrosoftXmlParser.h"
#include "printschema/PrintSchemaKeywords.h"
#include "printschema/SchemaText.h"

namespace
{

constexpr char kEmptyDocument[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<NoravPublicDocSettings cpss-version=\"2.07\" version=\"2.0\" xml:lang=\"en-US\" "
                                  "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"> </NoravPublicDocSettings>";

// The one attribute text that marks a setting as unspecified. A missing attribute, "true" or even
// "0" all read as specified.
constexpr wchar_t kNotSpecified[] = L"false";

// The element is returned detached; WriteSetting attaches it once it is filled.
XmlDomNode CreateSetting(const XmlDomDocument& document, const CXString& name, const CXString& syntax)
{
    XmlDomNode element = document.CreateElement(name);
    if (!syntax.IsEmpty())
    {
        element.SetAttribute(L"syntax", syntax);
    }
    // Blanks can be significant in names and free text, and xml:space="preserve" asks XML
    // processors to keep them.
    if (syntax == L"name" || syntax == L"text")
    {
        element.SetAttribute(L"xml:space", L"preserve");
    }
    return element;
}

// S_FALSE tells the caller that the default was used. With a default of 5, the text "12" gives 12
// and S_OK when specified, but 5 and S_FALSE when unspecified or when the text is blank.
HRESULT ToInteger(const CXString& text, bool specified, int& value, int defaultValue)
{
    const bool hasValue = specified && !text.IsBlank();
    value = hasValue ? text.GetAsInt() : defaultValue;
    return hasValue ? S_OK : S_FALSE;
}

} // namespace

// A snapshot of one collection, replaced whenever another name is asked for. The entries are nodes
// of the live document, so a write through one of them changes the document itself.
struct NoravPublicDocSettingsDocument::Collection
{
    CXString name;
    bool specified;
    std::vector<XmlDomNode> entries;
};

NoravPublicDocSettingsDocument::NoravPublicDocSettingsDocument() = default;

// Defined here because the unique_ptr members can delete their objects only where Collection and
// MicrosoftXmlParser are complete types.
NoravPublicDocSettingsDocument::~NoravPublicDocSettingsDocument() = default;

void NoravPublicDocSettingsDocument::Dump(DumpArgs) const {}

MicrosoftXmlParser* NoravPublicDocSettingsDocument::GetDomWithNoravPublicDocSettingsInitOnFirstUse() const
{
    if (!m_parser)
    {
        InitializeNoravPublicDocSettingsInitOnFirstUse();
    }
    return m_parser.get();
}

void NoravPublicDocSettingsDocument::InitializeNoravPublicDocSettingsInitOnFirstUse() const
{
    CPString xml;
    GetJobNoravPublicDocSettingsXml(xml);
    if (xml.isEmptyOrOnlyWhitespace())
    {
        // The seed goes through the derived class and is read back, so that what gets parsed is
        // the text the ticket really holds. The result of the store is not consulted; the check of
        // the text below decides whether there is anything to parse.
        SetJobNoravPublicDocSettingsXml(kEmptyDocument);
        GetJobNoravPublicDocSettingsXml(xml);
    }
    if (xml.isEmptyOrOnlyWhitespace())
    {
        return;
    }

    try
    {
        m_parser = std::make_unique<MicrosoftXmlParser>(L"Don't Know", false);
        m_parser->parse(xml);
    }
    catch (...)
    {
        // The member was assigned before parse ran. Without this reset, a parser that holds no
        // usable document would count as initialised, and later calls would not try again.
        m_parser.reset();
    }
}

CXString NoravPublicDocSettingsDocument::GetAttributeAsString(const XmlDomNode* element, const wchar_t* attribute)
{
    return element ? element->GetAttributeValue(attribute) : CXString();
}

bool NoravPublicDocSettingsDocument::IsSpecified(const XmlDomNode* element)
{
    return GetAttributeAsString(element, PrintSchema::SPECIFIED_ATTRIBUTE_NAME) != kNotSpecified;
}

// An invalid element leaves both outputs alone, so callers preset them. An unspecified setting
// still yields its text.
HRESULT NoravPublicDocSettingsDocument::ReadSetting(const XmlDomNode& element, bool& specified, CXString& value)
{
    if (!element.IsValid())
    {
        return S_FALSE;
    }
    specified = IsSpecified(&element);
    value = element.GetTextValue();
    return S_OK;
}

// Changes the element of that name below `parent`, or appends one.
void NoravPublicDocSettingsDocument::WriteSetting(XmlDomNode& parent, const CXString& name, const CXString& syntax,
                                                  bool specified, const CXString& value)
{
    // The search covers all depths below the parent, so an element of that name nested further
    // down is changed in place and no second one is added.
    XmlDomNode element = parent.FindNamedChildElementNodeRecursive(name);
    const bool isNew = !element.IsValid();
    if (isNew)
    {
        // The parser cannot be null here, because both callers run inside WithRoot, which has
        // already checked it.
        element = CreateSetting(m_parser->getDocument(), name, syntax);
    }
    element.SetTextValue(value);
    // A missing attribute already means specified, so a specified setting needs no mark of its
    // own: only an existing "false" has to be taken away.
    if (!specified)
    {
        element.SetAttribute(PrintSchema::SPECIFIED_ATTRIBUTE_NAME, kNotSpecified);
    }
    else if (!IsSpecified(&element))
    {
        element.RemoveAttribute(PrintSchema::SPECIFIED_ATTRIBUTE_NAME);
    }
    if (isNew)
    {
        // Appending comes last, so an exception while the element is being filled leaves no
        // half-built setting in the document.
        parent.AppendChild(element);
    }
}

// S_OK with the entry, S_FALSE without one, E_INVALIDARG for a collection that is not specified.
HRESULT NoravPublicDocSettingsDocument::FindCollectionEntry(const XmlDomNode& root, const CXString& name,
                                                            unsigned int index, XmlDomNode& entry) const
{
    // A caller that handed the collection in as a node can have added entries through it since.
    if (!m_lastCollection || m_lastCollection->name != name || index >= m_lastCollection->entries.size())
    {
        // Walks the document again. With three entries, indexes 0 to 2 are served by one walk;
        // index 3 causes a second one, in case entries were added, and then answers S_FALSE.
        const XmlDomNode element = root.FindNamedChildElementNodeRecursive(name);
        m_lastCollection =
            std::make_unique<Collection>(Collection{name, IsSpecified(&element), element.GetChildElements()});
    }
    // Tested before the index, so an unspecified collection answers E_INVALIDARG even for an index
    // beyond its end.
    if (!m_lastCollection->specified)
    {
        return E_INVALIDARG;
    }
    if (index >= m_lastCollection->entries.size())
    {
        return S_FALSE;
    }
    entry = m_lastCollection->entries[index];
    return S_OK;
}

// Runs one query or edit of the setting `name` on the root element, and turns what it throws into its answer.
template <typename Operation>
HRESULT NoravPublicDocSettingsDocument::WithRoot(const CXString& name, Operation operation) const
{
    const MicrosoftXmlParser* parser = GetDomWithNoravPublicDocSettingsInitOnFirstUse();
    if (!parser)
    {
        // The operation does not run, so the caller's outputs keep whatever they were preset to.
        return S_FALSE;
    }
    try
    {
        XmlDomNode root = parser->getDocument().GetRootElement();
        return operation(root);
    }
    catch (...)
    {
        // The lambdas can therefore use throwing DOM calls without handlers of their own; the
        // helper's result becomes the answer of the whole operation.
        return UtilitiesLibraryHost::CatchPossibleComErrorExceptionAndAssertUnreachable(
            InternalNoravCP::formatToCPString(
                "while parsing while parsing PrintTicket's JobNoravPublicDocSettings for %s", name));
    }
}

// Without a document the answer is false. This lookup and the next one do not go through WithRoot,
// so an exception from the DOM reaches the caller.
bool NoravPublicDocSettingsDocument::IsNoravPublicDocSettingsFeaturePresent(const CXString& name) const
{
    const MicrosoftXmlParser* parser = GetDomWithNoravPublicDocSettingsInitOnFirstUse();
    return parser && parser->getDocument().GetRootElement().FindNamedChildElementNodeRecursive(name).IsValid();
}

bool NoravPublicDocSettingsDocument::IsNoravPublicDocSettingsFeaturePresentAtJobLevel(const CXString& name) const
{
    const MicrosoftXmlParser* parser = GetDomWithNoravPublicDocSettingsInitOnFirstUse();
    return parser && parser->getDocument().GetRootElement().FindNamedChildElementNode(name).IsValid();
}

HRESULT NoravPublicDocSettingsDocument::GetCurrentValueAsStringForNoravPublicDocSettingsFeature(const CXString& name,
                                                                                                bool& specified,
                                                                                                CXString& value) const
{
    // Preset before WithRoot, because a document that cannot be parsed or a setting that is absent
    // returns without writing either output.
    specified = false;
    value.Empty();
    return WithRoot(name, [&](const XmlDomNode& root) {
        return ReadSetting(root.FindNamedChildElementNodeRecursive(name), specified, value);
    });
}

HRESULT NoravPublicDocSettingsDocument::GetCurrentValueAsStringForJobLevelNoravPublicDocSettingsFeature(
    const CXString& name, bool& specified, CXString& value) const
{
    specified = false;
    value.Empty();
    return WithRoot(name, [&](const XmlDomNode& root) {
        return ReadSetting(root.FindNamedChildElementNode(name), specified, value);
    });
}

// Only S_OK writes the count; otherwise it stays as the caller left it. An unspecified collection
// still answers S_OK with the number of its child elements, so callers have to look at both
// outputs.
HRESULT NoravPublicDocSettingsDocument::GetNumberOfChildrenForNoravPublicDocSettingsFeature(const CXString& name,
                                                                                            bool& specified,
                                                                                            unsigned int& count) const
{
    specified = false;
    return WithRoot(name, [&](const XmlDomNode& root) {
        const XmlDomNode collection = root.FindNamedChildElementNodeRecursive(name);
        if (!collection.IsValid())
        {
            return S_FALSE;
        }
        specified = IsSpecified(&collection);
        count = static_cast<unsigned int>(collection.GetChildElements().size());
        return S_OK;
    });
}

HRESULT NoravPublicDocSettingsDocument::GetCurrentValueAsStringForNoravPublicDocSettingsFeature(
    const CXString& name, unsigned int index, const CXString& member, bool& specified, CXString& value) const
{
    // Only this output is preset. The value keeps the caller's text unless the member is found and
    // specified.
    specified = false;
    return WithRoot(name, [&](const XmlDomNode& root) {
        XmlDomNode entry;
        if (const HRESULT hr = FindCollectionEntry(root, name, index, entry); hr != S_OK)
        {
            return hr;
        }
        const XmlDomNode element = entry.FindNamedChildElementNodeRecursive(member);
        // An unspecified member is treated like a missing one, unlike in the getter without an
        // index, which returns the text of an unspecified setting too.
        return IsSpecified(&element) ? ReadSetting(element, specified, value) : S_FALSE;
    });
}

HRESULT NoravPublicDocSettingsDocument::GetCurrentValueAsIntForNoravPublicDocSettingsFeature(const CXString& name,
                                                                                             bool& specified,
                                                                                             int& value,
                                                                                             int defaultValue) const
{
    CXString text;
    const HRESULT hr = GetCurrentValueAsStringForNoravPublicDocSettingsFeature(name, specified, text);
    return hr == S_OK ? ToInteger(text, specified, value, defaultValue) : hr;
}

HRESULT NoravPublicDocSettingsDocument::GetCurrentValueAsIntForNoravPublicDocSettingsFeature(
    const CXString& name, unsigned int index, const CXString& member, bool& specified, int& value,
    int defaultValue) const
{
    CXString text;
    const HRESULT hr = GetCurrentValueAsStringForNoravPublicDocSettingsFeature(name, index, member, specified, text);
    return hr == S_OK ? ToInteger(text, specified, value, defaultValue) : hr;
}

HRESULT NoravPublicDocSettingsDocument::SetCurrentValueAsStringForNoravPublicDocSettingsFeature(const CXString& name,
                                                                                                const CXString& syntax,
                                                                                                bool specified,
                                                                                                const CXString& value)
{
    return WithRoot(name, [&](XmlDomNode& root) {
        // The write may change the very collection that the snapshot describes, including its
        // specified mark, so the next indexed access has to read it anew.
        m_lastCollection.reset();
        WriteSetting(root, name, syntax, specified, value);
        return S_OK;
    });
}

HRESULT NoravPublicDocSettingsDocument::SetCurrentValueAsIntForNoravPublicDocSettingsFeature(const CXString& name,
                                                                                             const CXString& syntax,
                                                                                             bool specified, int value)
{
    return SetCurrentValueAsStringForNoravPublicDocSettingsFeature(name, syntax, specified,
                                                                   SchemaText::FromUnsigned(value));
}

HRESULT NoravPublicDocSettingsDocument::SetCurrentValueAsStringForNoravPublicDocSettingsFeature(
    const CXString& name, unsigned int index, const CXString& member, const CXString& syntax, bool specified,
    const CXString& value)
{
    return WithRoot(name, [&](const XmlDomNode& root) {
        XmlDomNode entry;
        const HRESULT hr = FindCollectionEntry(root, name, index, entry);
        if (hr == S_OK)
        {
            // The snapshot can stay: this write changes what is below an entry, but neither the
            // list of entries nor the collection's specified mark. Filling a collection member by
            // member thus needs no new walk for each member.
            WriteSetting(entry, member, syntax, specified, value);
        }
        return hr;
    });
}

HRESULT NoravPublicDocSettingsDocument::SetCurrentValueAsInitForNoravPublicDocSettingsFeature(
    const CXString& name, unsigned int index, const CXString& member, const CXString& syntax, bool specified, int value)
{
    return SetCurrentValueAsStringForNoravPublicDocSettingsFeature(name, index, member, syntax, specified,
                                                                   SchemaText::FromUnsigned(value));
}

HRESULT
NoravPublicDocSettingsDocument::SetCurrentValueForNoravPublicDocSettingsFeatureWithXmlDomNode(const CXString& name,
                                                                                              const XmlDomNode* node)
{
    return WithRoot(name, [&](XmlDomNode& root) {
        // Checked before anything is removed, so a null or invalid node leaves the present setting
        // in place.
        if (!node || !node->IsValid())
        {
            return E_POINTER;
        }
        m_lastCollection.reset();
        // The old element goes before the new one is appended, so that a lookup by name does not
        // meet it first. S_FALSE from this call only means that there was nothing to replace. It
        // enters WithRoot a second time, on the same parsed document.
        DeleteNoravPublicDocSettingsFeature(name);
        root.AppendChild(*node);
        return S_OK;
    });
}

HRESULT NoravPublicDocSettingsDocument::DeleteNoravPublicDocSettingsFeature(const CXString& name)
{
    return WithRoot(name, [&](XmlDomNode& root) {
        m_lastCollection.reset();
        // The search is limited to direct children because RemoveChild on the root can only remove
        // a child of the root.
        const XmlDomNode setting = root.FindNamedChildElementNode(name);
        return setting.IsValid() && root.RemoveChild(setting).IsValid() ? S_OK : S_FALSE;
    });
}
