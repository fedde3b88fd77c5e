// Reads from a printer's capabilities the range of its custom media sizes and the imageable size and area of a page.
// All lengths are micrometres.
#pragma once

#include "printschema/PrintSchemaRecords.h"
#include "xml/XmlDom.h"

class XpsFilterPrintTicket;

class NV_FILTER_UTILITIES_API CPageImageablePCHandler
{
public:
    // The ticket view stays the caller's, and may be null.
    explicit CPageImageablePCHandler(XpsFilterPrintTicket* printTicket);
    CPageImageablePCHandler(const CPageImageablePCHandler&) = default;
    CPageImageablePCHandler& operator=(const CPageImageablePCHandler&) = default;
    virtual ~CPageImageablePCHandler();

    // Reads the four limits in their order, then the record. The first value that the capabilities lack ends the
    // reading with HRESULT_FROM_WIN32(ERROR_NOT_FOUND), and those before it stay stored. Other failures are thrown.
    HRESULT GetData(IXMLDOMDocument2* printCapabilities, PrintSchema::PageImageableSize::PageImageableData* data,
                    int& maxCustomWidth, int& minCustomWidth, int& maxCustomHeight, int& minCustomHeight) const;

private:
    XpsFilterPrintTicket* m_printTicket;
};
