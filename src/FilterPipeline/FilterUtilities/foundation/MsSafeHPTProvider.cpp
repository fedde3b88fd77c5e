#include "foundation/MsSafeHPTProvider.h"

#include "LowLevelFacilities/Throw.h"
#include "Windows/SetThreadTokenWrapper.h"
#include "foundation/Diagnostics.h"

namespace
{

const wchar_t* DetailsOf(const wchar_t* errorText)
{
    return errorText ? errorText : L"(None)";
}

} // namespace

MsSafeHPTProvider::MsSafeHPTProvider(const wchar_t* printerName, void* userToken) : m_userToken(userToken)
{
    const SetThreadTokenWrapper asUser(m_userToken);

    DWORD highestVersion = 0;
    DWORD usedVersion = 0;
    THROW_IF_FAILED(PTQuerySchemaVersionSupport(printerName, &highestVersion));
    THROW_IF_FAILED(PTOpenProviderEx(printerName, highestVersion, highestVersion, &m_provider, &usedVersion));
}

MsSafeHPTProvider::~MsSafeHPTProvider()
{
    PTCloseProvider(m_provider);
}

void MsSafeHPTProvider::PTMergeAndValidatePrintTicket_throws(const CComPtr<IStream>& baseTicket,
                                                             const CComPtr<IStream>& deltaTicket,
                                                             EPrintTicketScope scope, CComPtr<IStream>& result)
{
    const SetThreadTokenWrapper asUser(m_userToken);

    CComBSTR errorText;
    const HRESULT hr = PTMergeAndValidatePrintTicket(m_provider, baseTicket, deltaTicket, scope, result, &errorText);
    if (FAILED(hr))
    {
        TraceFailedHRESULT(hr, __FILE_NAME__, __LINE__, errorText);
        THROW_HR(hr, "Error details: %s.", DetailsOf(errorText));
    }
}

void MsSafeHPTProvider::PTGetPrintCapabilities_throws(const CComPtr<IStream>& ticket, CComPtr<IStream>& capabilities,
                                                      const wchar_t* initialErrorText)
{
    const SetThreadTokenWrapper asUser(m_userToken);

    CComBSTR providerText;
    const HRESULT hr = PTGetPrintCapabilities(m_provider, ticket, capabilities, &providerText);
    if (FAILED(hr))
    {
        const wchar_t* errorText = providerText ? providerText.m_str : initialErrorText;
        TraceFailedHRESULT(hr, __FILE_NAME__, __LINE__, errorText);
        THROW_HR(hr, "Error details: %s.", DetailsOf(errorText));
    }
}
