#include "print-job/JobFilter.h"

#include "featureaccess/NativeXmlConfigurationFilterUtilities.h"
#include "filters/PrintTicketEditor.h"
#include "filters/XpsFilterPrintTicket.h"
#include "kernel/Unicode.h"
#include "opc/Package.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>

namespace
{

std::string TicketLimit()
{
    return std::to_string(Platform::kMaxTicketSize >> 20) + " MiB";
}

// Why a document that failed to load holds no XML that the DOM could read, where its bytes are not in the encoding
// that it declares or are too long once read: the DOM's own reason, as a line says it. Empty where the file is no XML.
std::string WhyNotReadable(IXMLDOMDocument& document)
{
    constexpr HRESULT kFaultsOfTheBytes[] = {
        HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION),
        HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE),
    };
    CComPtr<IXMLDOMParseError> error;
    LONG code = 0;
    CComBSTR reason;
    if (FAILED(document.get_parseError(&error)) || FAILED(error->get_errorCode(&code)) ||
        std::ranges::find(kFaultsOfTheBytes, code) == std::end(kFaultsOfTheBytes) || error->get_reason(&reason) != S_OK)
    {
        return {};
    }
    std::string line = Platform::ToUtf8(reason.View());
    line.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(line.front())));
    return line;
}

// Of a file, or of the markup of a document.
HRESULT SizeOf(IUnknown* content, ULONGLONG& size)
{
    CComPtr<IStream> stream;
    RETURN_IF_FAILED(content->QueryInterface(IID_PPV_ARGS(&stream)));
    STATSTG statistics{};
    RETURN_IF_FAILED(stream->Stat(&statistics, STATFLAG_NONAME));
    size = statistics.cbSize.QuadPart;
    return S_OK;
}

} // namespace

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
    // The annotations come from --ticket, which takes the place of the job's ticket, or else from the job's ticket if
    // it has any, or else from the printer's default ticket. Any picture may be one that the job carries, but a file
    // only where --ticket or the printer's default ticket names it, and names it in just the same way.
    CComPtr<IXMLDOMDocument2> userTicket;
    if (!m_options.ticket.empty() || !m_options.stamp.empty())
    {
        RETURN_IF_FAILED(EditJobTicket(sequence, userTicket));
    }
    RETURN_IF_FAILED(MergeTicket(sequence, JobTicketFile(), "the job"));

    m_suspect.emplace(JobTicketFile(), "the annotations of the job cannot be read");
    PictureSource pictures{m_options.job};
    if (userTicket)
    {
        pictures.files = PicturesNamedBy(userTicket);
    }
    m_annotations.emplace(*GetPTManagerPtr(), GetPrinterHandle(), GetPrintJobId(), std::move(pictures));
    m_suspect.reset();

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

    RETURN_IF_FAILED(DrawAnnotations(*page));
    return GetConsumer()->SendFixedPage(page);
}

HRESULT JobFilter::EditJobTicket(IFixedDocumentSequence* sequence, CComPtr<IXMLDOMDocument2>& userTicket)
{
    m_suspect.emplace(m_options.job, "the print ticket of the job is not valid");
    PrintTicketEditor editor(GetConsumer(), sequence, GetPTManagerPtr());
    PrintTicketXmlDocument* ticket = nullptr;
    RETURN_IF_FAILED(editor.DoesPartHaveExistingPrintTicket()
                         ? editor.TryToGetPrintTicketXmlDocumentToEdit(&ticket)
                         : editor.GetPointerToNewEmptyPrintTicketXmlDocument(&ticket));
    if (!m_options.ticket.empty())
    {
        RETURN_IF_FAILED(LoadTicketFile(*ticket));
        userTicket = ticket->GetDomDocument();
    }
    if (!m_options.stamp.empty())
    {
        m_suspect.emplace("--stamp", "too long for the job's settings, or holds a character that XML does not allow");
        AddTextAnnotation(ticket->GetDomDocument(), CXString(m_options.stamp));
    }

    // Markup can grow as it is written out, and the next filter would refuse a ticket that has outgrown the limit.
    m_suspect.emplace(JobTicketFile(), "larger than " + TicketLimit() + " once written into the job");
    ULONGLONG size = 0;
    RETURN_IF_FAILED(SizeOf(ticket->GetDomDocument(), size));
    RETURN_HR_IF(E_FAIL, size > Platform::kMaxTicketSize);
    return editor.CommitPrintTicketChangesToDocumentPart();
}

HRESULT JobFilter::LoadTicketFile(PrintTicketXmlDocument& ticket)
{
    m_suspect.emplace(m_options.ticket, "cannot be opened");
    CComPtr<IStream> file;
    RETURN_IF_FAILED(SHCreateStreamOnFileW(CXString(m_options.ticket.c_str()).GetString(), STGM_READ, &file));

    // The load reads the file where it seeks to, as a pipe cannot be read.
    m_suspect.emplace(m_options.ticket, "not a regular file");
    std::error_code ignored;
    RETURN_HR_IF(E_FAIL, !is_regular_file(m_options.ticket, ignored));

    // The next filter reads the ticket from the job, within this limit.
    m_suspect.emplace(m_options.ticket, "larger than the " + TicketLimit() + " that a job's ticket may have");
    ULONGLONG size = 0;
    RETURN_IF_FAILED(SizeOf(file, size));
    RETURN_HR_IF(E_FAIL, size > Platform::kMaxTicketSize);

    m_suspect.emplace(m_options.ticket, "not an XML document");
    VARIANT_BOOL isLoaded = VARIANT_FALSE;
    IXMLDOMDocument2* const document = ticket.GetDomDocument();
    if (const HRESULT loading = document->load(CComVariant(file.p), &isLoaded); FAILED(loading))
    {
        // A load fails, rather than answering false, where the file could not be read, which says nothing of it.
        m_suspect.emplace(m_options.ticket, "cannot be read");
        return loading;
    }
    if (const std::string why = isLoaded ? "" : WhyNotReadable(*document); !why.empty())
    {
        m_suspect.emplace(m_options.ticket, why);
    }
    return isLoaded ? S_OK : E_FAIL;
}

HRESULT JobFilter::DrawAnnotations(IFixedPage& page)
try
{
    const std::string pageNumber = "page " + std::to_string(GetFixedPageCount());
    if (m_options.job.empty() && m_options.ticket.empty())
    {
        m_suspect.emplace("", pageNumber + " of the built-in job cannot be stamped");
    }
    else
    {
        m_suspect.emplace(m_options.job.empty() ? m_options.ticket : m_options.job, pageNumber + " cannot be stamped");
    }
    m_annotations->DrawOn(page, GetFixedPageCount(), *GetConsumer(), GetResourceCache());
    m_suspect.reset();
    return S_OK;
}
catch (const FileError& picture)
{
    m_suspect = picture;
    return E_FAIL;
}

const std::filesystem::path& JobFilter::JobTicketFile() const
{
    return m_options.ticket.empty() ? m_options.job : m_options.ticket;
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
