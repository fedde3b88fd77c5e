#include "print-job/JobFilter.h"

#include "featureaccess/NativeXmlConfigurationFilterUtilities.h"
#include "filters/PrintTicketEditor.h"
#include "filters/XpsFilterPrintTicket.h"

HRESULT JobFilter::OnInitializeFilter()
{
    // The printer's own files are the first that a run reads.
    m_suspect.emplace(m_options.printer, "the printer's capabilities or default ticket are not valid");
    m_configuration =
        NativeXmlConfigurationFilterUtilities::CreateNativeXmlConfigurationFeatureSetFromPipelineProperties(
            *GetIPrintPipelinePropertyBagPtr(), GetPrinterName());
    return S_OK;
}

HRESULT JobFilter::OnFixedDocumentSequence(IFixedDocumentSequence* sequence)
{
    const bool hasTicketFile = !m_options.ticket.empty();
    if (hasTicketFile)
    {
        RETURN_IF_FAILED(ReplaceJobTicket(sequence));
    }
    RETURN_IF_FAILED(MergeTicket(sequence, hasTicketFile ? m_options.ticket : m_options.job, "the job"));
    return GetConsumer()->SendFixedDocumentSequence(sequence);
}

HRESULT JobFilter::OnFixedDocument(IFixedDocument* document)
{
    RETURN_IF_FAILED(MergeTicket(document, m_options.job, "document " + std::to_string(GetFixedDocumentCount())));
    m_summary.AddDocument();
    return GetConsumer()->SendFixedDocument(document);
}

HRESULT JobFilter::OnFixedPage(IFixedPage* page)
{
    RETURN_IF_FAILED(MergeTicket(page, m_options.job, "page " + std::to_string(GetFixedPageCount())));

    XpsFilterPrintTicket settings(GetPTManagerPtr(), NullAttributeBytesDebugDisplayHelper());
    RETURN_IF_FAILED(GetPTManagerPtr()->GetSnapshotOfCurrentMergedPartPrintTicket(kPTPageScope, settings));
    m_summary.AddPage(settings);

    return GetConsumer()->SendFixedPage(page);
}

HRESULT JobFilter::ReplaceJobTicket(IFixedDocumentSequence* sequence)
{
    m_suspect.emplace(m_options.job, "the print ticket of the job is not valid");
    PrintTicketEditor editor(GetConsumer(), sequence, GetPTManagerPtr());
    PrintTicketXmlDocument* ticket = nullptr;
    RETURN_IF_FAILED(editor.DoesPartHaveExistingPrintTicket()
                         ? editor.TryToGetPrintTicketXmlDocumentToEdit(&ticket)
                         : editor.GetPointerToNewEmptyPrintTicketXmlDocument(&ticket));
    RETURN_IF_FAILED(LoadTicketFile(*ticket));
    return editor.CommitPrintTicketChangesToDocumentPart();
}

HRESULT JobFilter::LoadTicketFile(PrintTicketXmlDocument& ticket)
{
    m_suspect.emplace(m_options.ticket, "cannot be opened");
    CComPtr<IStream> file;
    RETURN_IF_FAILED(SHCreateStreamOnFileW(CXString(m_options.ticket.c_str()).GetString(), STGM_READ, &file));

    m_suspect.emplace(m_options.ticket, "not an XML document");
    VARIANT_BOOL isLoaded = VARIANT_FALSE;
    RETURN_IF_FAILED(ticket.GetDomDocument()->load(CComVariant(file.p), &isLoaded));
    return isLoaded ? S_OK : E_FAIL;
}

template <typename Part>
HRESULT JobFilter::MergeTicket(Part* part, const std::filesystem::path& file, const std::string& owner)
{
    m_suspect.emplace(file, "the print ticket of " + owner + " is not valid");
    RETURN_IF_FAILED(
        GetPTManagerPtr()->MergeAndValidatePartPrintTicketAndSanitizeFromXmlConfig(part, &*m_configuration, true));
    m_suspect.reset();
    return S_OK;
}
