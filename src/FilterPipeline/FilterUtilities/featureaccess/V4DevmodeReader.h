// Turns a DEVMODE, given or kept by the spooler with a job, into a job ticket through the printer's provider, and
// offers the vendor settings that the ticket carries. For programs outside the pipeline.
//
// What the accessors answer stays the reader's, until its next Init. It is made, used and destroyed on one thread,
// whose single-threaded apartment it enters if it can.
#pragma once

#include "Strings/ByteBuffer.h"
#include "Windows/SafeCoInitialize.h"
#include "featureaccess/PrintTicketAttributeBytesReaderWriter.h"
#include "printschema/PrintTicketXmlDocument.h"
#include "spooler/DevMode.h"

#include <memory>

class NV_FILTER_UTILITIES_API V4DevmodeReader
{
public:
    V4DevmodeReader() = default;
    V4DevmodeReader(const CXString& printerName, const DEVMODEW* devmode,
                    const IAttributeBytesDebugDisplayHelper& displayHelper);
    V4DevmodeReader(const CXString& printerName, HANDLE printer, DWORD jobId,
                    const IAttributeBytesDebugDisplayHelper& displayHelper);
    virtual ~V4DevmodeReader() = default;

    // A failure leaves the reader uninitialised.
    bool Init(const CXString& printerName, const DEVMODEW* devmode,
              const IAttributeBytesDebugDisplayHelper& displayHelper);
    // A job that is unknown or has no DEVMODE leaves the reader as it was.
    bool Init(const CXString& printerName, HANDLE printer, DWORD jobId,
              const IAttributeBytesDebugDisplayHelper& displayHelper);

    bool IsInitialized() const { return m_initialized; }

    // Null unless initialised.
    const DEVMODEW* GetConstPtrToDevmode() const;
    const PrintTicketAttributeBytesReaderWriter* GetConstPtrToAttributeBytesReaderWriter() const;

    // The public and the private part together; 0 for a null DEVMODE or one without a size.
    static DWORD GetDevmodeSize(const DEVMODEW* devmode);
    static DWORD GetDevmodeSizeNoAssert(const DEVMODEW* devmode);

protected:
    // Fills the DEVMODE copy and the DOM.
    HRESULT ConvertDevmodeToPrintTicketInXmlDom(const CXString& printerName, const DEVMODEW* devmode);

    // First, so that the apartment is left only when everything made in it is gone.
    SafeCoInitialize m_apartment;
    bool m_initialized = false;
    ByteBuffer m_devmode;
    CComPtr<IXMLDOMDocument> m_dom;
    std::unique_ptr<PrintTicketXmlDocument> m_ticket;
    std::unique_ptr<PrintTicketAttributeBytesReaderWriter> m_attributeBytes;
};
