#include "filters/XpsFilterPrintTicketBase.h"

#include "LowLevelFacilities/Throw.h"

using PublicSettings = PrintTicketNoravPublicDocSettingsReaderWriter;

namespace
{

// Null for a ticket that is not given or has no stream. Too little memory must not pass for that.
CComPtr<IStream> StreamOf(IXMLDOMDocument2* ticket)
{
    CComPtr<IStream> stream;
    THROW_HR_IF(E_OUTOFMEMORY, ticket && ticket->QueryInterface(IID_PPV_ARGS(&stream)) == E_OUTOFMEMORY);
    return stream;
}

} // namespace

XpsFilterPrintTicketBase::XpsFilterPrintTicketBase(PrintTicketManager* manager,
                                                   const IAttributeBytesDebugDisplayHelper& displayHelper)
    : PrintTicketAttributeBytesReaderWriter(displayHelper), m_publicSettings(std::make_unique<PublicSettings>(nullptr)),
      m_manager(manager)
{}

XpsFilterPrintTicketBase::~XpsFilterPrintTicketBase() = default;

void XpsFilterPrintTicketBase::Initialize(EPrintTicketScope scope, IXMLDOMDocument2* base, IXMLDOMDocument2* job,
                                          IXMLDOMDocument2* document, IXMLDOMDocument2* page,
                                          const CXString& printerName, void* userToken)
{
    m_changeCounter.Increment();
    SetScope(scope);
    m_printerName = printerName;
    m_userToken = userToken;

    // The reader lets go of the old job copy first, in case one of the new copies fails.
    m_publicSettings = std::make_unique<PublicSettings>(nullptr);
    m_tickets = {};

    IXMLDOMDocument2* const sources[] = {base, job, document, page};
    for (size_t level = 0; level < m_tickets.size(); ++level)
    {
        if (const CComPtr<IStream> stream = StreamOf(sources[level]))
        {
            m_tickets[level] = std::make_unique<PrintTicketXmlDocument>(stream.p);
        }
    }
    m_publicSettings = std::make_unique<PublicSettings>(m_tickets[kJobScope].get());
}

void XpsFilterPrintTicketBase::SetScope(EPrintTicketScope scope)
{
    m_scope = scope;
    m_filterScope = MsEPrintTicketScopeToEFilterPtScope(scope);
}

XpsFilterPrintTicketBase::EFilterPtScope
XpsFilterPrintTicketBase::MsEPrintTicketScopeToEFilterPtScope(EPrintTicketScope scope)
{
    constexpr EFilterPtScope kScopes[] = {kPageScope, kDocumentScope, kJobScope};
    return size_t(scope) < std::size(kScopes) ? kScopes[scope] : kBaseScope;
}

XpsFilterPrintTicketBase::EFilterPtScope XpsFilterPrintTicketBase::GetFeatureScopeFromName(const CXString& featureName)
{
    const std::wstring_view name = featureName.View();
    return name.starts_with(L"Page") ? kPageScope : name.starts_with(L"Document") ? kDocumentScope : kJobScope;
}

PrintTicketXmlDocument*
XpsFilterPrintTicketBase::GetCopyOfPtrToPrintTicketXmlDocumentForReading(EFilterPtScope scope) const
{
    return size_t(scope) < m_tickets.size() ? m_tickets[scope].get() : nullptr;
}

PublicSettings& XpsFilterPrintTicketBase::GetNoravPublicDocSettingsReaderWriterRef() const
{
    return *m_publicSettings;
}

CComBSTR XpsFilterPrintTicketBase::PrefixOfBaseCopy(CComBSTR (PrintSchemaXmlDocument::*getter)() const) const
{
    return m_tickets[kBaseScope] ? (*m_tickets[kBaseScope].*getter)() : CComBSTR();
}

CComBSTR XpsFilterPrintTicketBase::GetFrameworkNsPrefix() const
{
    return PrefixOfBaseCopy(&PrintSchemaXmlDocument::GetFrameworkNsPrefix);
}

CComBSTR XpsFilterPrintTicketBase::GetKeywordsNsPrefix() const
{
    return PrefixOfBaseCopy(&PrintSchemaXmlDocument::GetKeywordsNsPrefix);
}

CComBSTR XpsFilterPrintTicketBase::GetKeywordsV11NsPrefix() const
{
    return PrefixOfBaseCopy(&PrintSchemaXmlDocument::GetKeywordsV11NsPrefix);
}

CComBSTR XpsFilterPrintTicketBase::GetUserKeywordsNsPrefix() const
{
    return PrefixOfBaseCopy(&PrintSchemaXmlDocument::GetUserKeywordsNsPrefix);
}

template <typename Lookup>
HRESULT XpsFilterPrintTicketBase::Cascade(LPCWSTR featureName, Lookup lookup) const
try
{
    HRESULT hr = E_ELEMENT_NOT_FOUND;
    for (int level = GetFeatureScopeFromName(featureName); level >= kBaseScope && FAILED(hr); --level)
    {
        if (const auto& ticket = m_tickets[size_t(level)])
        {
            hr = lookup(*ticket);
        }
    }
    return hr;
}
catch (const CPComException& failure)
{
    return failure.GetHresult();
}

HRESULT XpsFilterPrintTicketBase::XpsFilterGetFeatureOption(LPCWSTR featurePrefix, LPCWSTR featureName,
                                                            BSTR* optionName, BSTR* optionPrefix) const
{
    return Cascade(featureName, [&](const PrintTicketXmlDocument& ticket) {
        return ticket.GetFeatureOption(featurePrefix, featureName, optionName, optionPrefix);
    });
}

HRESULT XpsFilterPrintTicketBase::XpsFilterGetScoredPropertyValue(LPCWSTR featureName, bool featureIsPublic,
                                                                  LPCWSTR propertyName, int* value) const
{
    return Cascade(featureName, [&](const PrintTicketXmlDocument& ticket) {
        return ticket.GetScoredPropertyValue(featureName, featureIsPublic, propertyName, value);
    });
}

void XpsFilterPrintTicketBase::TakeCarriedSettings()
{
    ClearCachedIndexedList();
    for (const EFilterPtScope level : {kJobScope, kBaseScope})
    {
        ByteBuffer blob;
        if (m_tickets[level] && m_tickets[level]->GetNoravCompleteDocSettingsFromPrintTicket(blob) == S_OK)
        {
            return SetNoravCompleteDocSettings(blob);
        }
    }
}

AttributeBytesIndexedList& XpsFilterPrintTicketBase::GetAttributeBytesIndexedListRef()
{
    if (m_listCounter != m_changeCounter)
    {
        TakeCarriedSettings();
    }
    AttributeBytesIndexedList& list =
        GetAttributeBytesIndexedListRef(PersistentAttributes::GetDataModelDocPropNameSpaceId());
    m_listCounter = m_changeCounter;
    return list;
}

void XpsFilterPrintTicketBase::Dump(DumpArgs /*args*/) const {}

HRESULT XpsFilterPrintTicketBase::DebugDumpToBstr(BSTR* /*dump*/) const
{
    return S_OK;
}
