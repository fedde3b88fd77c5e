// Owns a printer's print-ticket provider and calls it as the job's user.
//
// The provider is open from construction to destruction. The token stays its creator's and must outlive the object.
// Every failure is thrown as CPComException; a refused ticket's message carries the provider's reason.
#pragma once

#include "com/CComPtr.h"
#include "foundation/Export.h"
#include "tickets/PrintTicketProvider.h"

class NV_FILTER_UTILITIES_API MsSafeHPTProvider
{
public:
    MsSafeHPTProvider(const wchar_t* printerName, void* userToken);
    virtual ~MsSafeHPTProvider();

    MsSafeHPTProvider(const MsSafeHPTProvider&) = delete;
    MsSafeHPTProvider& operator=(const MsSafeHPTProvider&) = delete;

    void PTMergeAndValidatePrintTicket_throws(const CComPtr<IStream>& baseTicket, const CComPtr<IStream>& deltaTicket,
                                              EPrintTicketScope scope, CComPtr<IStream>& result);

    // A null ticket stands for the default one. `initialErrorText` is reported if the provider fails without a reason.
    void PTGetPrintCapabilities_throws(const CComPtr<IStream>& ticket, CComPtr<IStream>& capabilities,
                                       const wchar_t* initialErrorText = nullptr);

private:
    HPTPROVIDER m_provider = nullptr;
    void* m_userToken;
};
