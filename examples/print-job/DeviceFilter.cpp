/*
 * Turns the merged print tickets into the text that the device reads, in the order in which the
 * base class calls the handlers. The sequence yields the header and the setup, each page of a
 * PostScript job its media commands, and the finalizer the closing text. Tickets are merged level
 * by level, so a page's snapshot builds on what the sequence and its document laid down before.
 * The closing text depends on the header, so it is composed at the start and kept in m_endOfJob.
 */
#include "print-job/DeviceFilter.h"

#include "Device/NoravDriverPropertyBag.h"
#include "LowLevelFacilities/InternalNoravCP.h"
#include "LowLevelFacilities/Throw.h"
#include "featureaccess/DataModelLessFeatureAccess.h"
#include "featureaccess/NativeComPrintTicketAccess.h"
#include "featureaccess/NativeXmlConfigurationFilterUtilities.h"
#include "filters/PrintTicketManager.h"
#include "filters/XpsFilterPrintTicket.h"
#include "printschema/WideToUtf8.h"

using InternalNoravCP::formatToCXString;

namespace
{

// Hands the device back to PJL, from whatever language it is reading.
constexpr wchar_t kUniversalExit[] = L"\x1B%-12345X";

constexpr wchar_t kPostScriptStart[] = LR"(@PJL ENTER LANGUAGE=POSTSCRIPT
%!PS
% An interpreter that is not the device skips the tray and the features that it cannot run.
/featurebegin where {pop} {
  /featurebegin {userdict /operandsBeforeFeature count 2 sub put} def
  /featurecleanup {stopped pop count operandsBeforeFeature sub {pop} repeat} def
  /norav$MediaInputTray {pop} def
} ifelse
)";

// In the order of the getter's enumeration.
constexpr const char* kSides[] = {"one-sided", "two-sided-long-edge", "two-sided-short-edge"};

// The low-end families' headers bring the exit with them.
CXString StartOfJob(const CXString& pjlHeader)
{
    return pjlHeader.View().starts_with(kUniversalExit) ? pjlHeader : kUniversalExit + pjlHeader;
}

// A header with a JOB command needs its EOJ. No text of the job can pass for one, as none can start a line.
CXString EndOfJob(const CXString& start)
{
    const CXString exit = kUniversalExit;
    // JOB opens a job only where a PJL command can begin, which is straight after an exit or on a
    // new line, hence two searches. The first exit of the answer leaves the page language so that
    // EOJ is read as PJL, and the second ends the job.
    const bool opensPjlJob = start.Find(exit + L"@PJL JOB") >= 0 || start.Find(L"\n@PJL JOB") >= 0;
    return opensPjlJob ? exit + L"@PJL EOJ\n" + exit : exit;
}

// Empty when no ticket has the feature.
CXString OptionOf(const XpsFilterPrintTicket& ticket, LPCWSTR feature)
{
    CComBSTR option;
    ticket.XpsFilterGetFeatureOption(ticket.GetKeywordsNsPrefix(), feature, &option);
    return option;
}

// The library skips a setting that has no value.
std::vector<CXString> MediaSettingsOf(const XpsFilterPrintTicket& page)
{
    using namespace PrintSchema;

    OutputPaperSize::OutputPaperSizeData size;
    page.GetOutputPaperSizeSettings(size);
    JobDuplexAllDocumentsContiguously::EDuplexOption sides{};
    // Compared with S_OK rather than tested for success, so S_FALSE also leaves the value empty,
    // and kSides is indexed only by an option that the getter has answered.
    const bool hasSides = page.GetDuplexSetting(sides) == S_OK && page.IsSidesImagedSpecified();
    const CXString pageTray = OptionOf(page, PageInputBin::FEATURE);

    // The size is in micrometres, so A4 gives media-size=210000,297000. The page's own tray goes
    // before the job's, which counts only where the page names none.
    return {
        formatToCXString("media-size=%d,%d", size.width, size.height),
        L"effective-media-type=" + OptionOf(page, PageMediaType::FEATURE),
        L"media-color=" + OptionOf(page, PageMediaColor::FEATURE),
        L"sides-imaged=" + CXString(hasSides ? kSides[sides] : ""),
        L"input-tray=" + (pageTray.IsEmpty() ? OptionOf(page, JobInputBin::FEATURE) : pageTray),
    };
}

} // namespace

// Has to succeed before any ticket is merged, as MergeTicket dereferences m_configuration without
// a test.
HRESULT DeviceFilter::OnInitializeFilter()
{
    m_configuration =
        NativeXmlConfigurationFilterUtilities::CreateNativeXmlConfigurationFeatureSetFromPipelineProperties(
            *GetIPrintPipelinePropertyBagPtr(), GetPrinterName());

    const NoravDriverPropertyBag* driver = GetOrCreateNoravDriverPropertyBagOnFirstUse();
    RETURN_HR_IF(E_UNEXPECTED, !driver);
    if (const CPString productData = driver->GetProductPdlDataXml(); !productData.isEmptyOrOnlyWhitespace())
    {
        // If the parser throws, the flag stays set, and HasBadProductData() can tell the caller
        // that this step was the one that failed. Blank data skips the parse and leaves
        // m_pageCommands as it was constructed.
        m_hasBadProductData = true; // until it has been parsed
        m_pageCommands = PostScriptPageLevelPDLHelper(productData);
        m_hasBadProductData = false;
    }
    return S_OK;
}

HRESULT DeviceFilter::OnFixedDocumentSequence(IFixedDocumentSequence* sequence)
{
    CXString pjlHeader;
    CXString setup;
    CXString trailer;
    RETURN_IF_FAILED(MergeTicket(sequence));
    // Works from the manager's merged ticket, so it must come after the merge.
    RETURN_IF_FAILED(GenerateJobInstructions(pjlHeader, setup, trailer));

    const CXString start = StartOfJob(pjlHeader);
    // The trailer belongs to the page language, so it goes ahead of the exit that leaves that
    // language.
    m_endOfJob = trailer + EndOfJob(start);
    return Write(m_family.speaksPostScript ? start + kPostScriptStart + setup : start);
}

// Writes nothing, but the pages that follow inherit the settings merged here.
HRESULT DeviceFilter::OnFixedDocument(IFixedDocument* document)
{
    return MergeTicket(document);
}

HRESULT DeviceFilter::OnFixedPage(IFixedPage* page)
{
    // Without PostScript nothing is written for a page, so its ticket need not be merged either.
    if (!m_family.speaksPostScript)
    {
        return S_OK;
    }

    XpsFilterPrintTicket ticket(GetPTManagerPtr(), NullAttributeBytesDebugDisplayHelper());
    RETURN_IF_FAILED(MergeTicket(page));
    RETURN_IF_FAILED(GetPTManagerPtr()->GetSnapshotOfCurrentMergedPartPrintTicket(kPTPageScope, ticket));
    // The showpage is sent even when there are no media commands, so each fixed page still yields
    // a page.
    return Write(m_pageCommands.GenerateJCPTAndProductSpecificPDLPageLevelPostScript(MediaSettingsOf(ticket)) +
                 L"showpage\n");
}

HRESULT DeviceFilter::OnFinalize()
{
    // A failure that is only answered from here would not fail the job.
    THROW_IF_FAILED(Write(m_endOfJob));
    return S_OK;
}

// Takes a snapshot of the job's ticket, pairs it with the printer's capabilities, and lets the
// family's function fill the three texts from both.
HRESULT DeviceFilter::GenerateJobInstructions(CXString& pjlHeader, CXString& setup, CXString& trailer)
{
    PrintTicketManager& manager = *GetPTManagerPtr();
    XpsFilterPrintTicket view(&manager, NullAttributeBytesDebugDisplayHelper());
    RETURN_IF_FAILED(manager.GetSnapshotOfCurrentMergedPartPrintTicket(kPTJobScope, view));
    PrintTicketXmlDocument& ticket = *view.GetCopyOfPtrToPrintTicketXmlDocumentForReading(view.kJobScope);

    CComPtr<IXMLDOMDocument2> capabilitiesDom;
    // The capabilities are asked for with this ticket, as what a printer offers can depend on the
    // settings already chosen.
    RETURN_IF_FAILED(manager.GetCapabilities(ticket.GetDomDocument(), &capabilitiesDom));
    PrintCapabilitiesXmlDocument capabilities(capabilitiesDom);
    NativeComPrintTicketAccess ticketAccess(ticket, capabilities);

    // A job prints all the same without a name or a user.
    CXString name;
    CXString user;
    CXString domain;
    manager.GetJobNameUserNameAndDomainName(GetPrintJobId(), GetPrinterHandle(), name, user, domain);
    PrintSchema::OutputPaperSize::OutputPaperSizeData size;
    view.GetOutputPaperSizeSettings(size);

    // OnInitializeFilter has already failed the job if there is no bag, so the pointer is not
    // tested again.
    NoravDriverPropertyBag& driver = *GetOrCreateNoravDriverPropertyBagOnFirstUse();
    DataModelLessFeatureAccess settings(
        name, user, domain, GetPrinterHandle(), Dimension(size.width, Dimension::Micrometre),
        Dimension(size.height, Dimension::Micrometre), *driver.GetSimpleDcapParser(), ticketAccess, view);
    PrintInstructionGenerator generator(settings, driver);
    m_family.generate(generator, pjlHeader, setup, trailer);
    return S_OK;
}

HRESULT DeviceFilter::Write(const CXString& text)
{
    // An empty text counts as written and leaves the stream alone.
    return text.IsEmpty() ? S_OK : CWideToUTF8::WriteToPrintStream(&text, GetWriteStream());
}

// What the queue enforces is not written into the job, so every filter applies it anew.
template <typename Part>
HRESULT DeviceFilter::MergeTicket(Part* part)
{
    return GetPTManagerPtr()->MergeAndValidatePartPrintTicketAndSanitizeFromXmlConfig(part, &*m_configuration, true);
}
