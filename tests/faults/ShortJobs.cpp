/*
 * Prepares the input of two small print jobs in a temporary folder, runs them in this process and
 * collects what they leave in a form that can be compared between runs. A constructor writes the
 * package, and for the printed job the printer's folder too, before Run may be called. Run puts
 * its result in the output folder, and TakeOutput reads that folder, blanks the random names and
 * empties it for the next run.
 */
#include "faults/ShortJobs.h"

#include "annotations/XpsObjectModelWrapper.h"
#include "fonts/Gdi.h"
#include "print-job/PrintJob.h"
#include "support/CarriedSettings.h"
#include "support/Pictures.h"
#include "support/QueueBag.h"
#include "support/SchemaXml.h"
#include "support/XpsJob.h"

#include <regex>
#include <sstream>

using namespace DataModelIds;
using namespace SchemaXml;
namespace fs = std::filesystem;

namespace
{

std::string Choice(const std::string& feature, const std::vector<std::string>& options)
{
    std::string body;
    for (const std::string& option : options)
    {
        body += Option(option);
    }
    return Feature(feature, body);
}

std::string TextParameter(const std::string& name)
{
    return ParameterDef(name, Property("psf:DataType", Value("xsd:string", "QName")));
}

// The time of a sweep grows with the square of the allocations, so the printer has only what the job uses.
void WriteSmallPrinter(const fs::path& folder)
{
    // Media sizes are in microns, so 215900 by 279400 is 215.9 by 279.4 mm, or 8.5 by 11 inches.
    const std::string letter = Option("psk:NorthAmericaLetter", MediaSize(215900, 279400));
    const std::string a4 = Option("psk:ISOA4", MediaSize(210000, 297000));

    create_directory(folder);
    WriteFile(folder / "PrintCapabilities.xml",
              Capabilities(Feature("psk:PageMediaSize", letter + a4) + Choice("psk:PageMediaType", {"psk:Bond"}) +
                           Choice("psk:JobDuplexAllDocumentsContiguously", {"psk:OneSided", "psk:TwoSidedLongEdge"}) +
                           Choice("psk11:JobPasscode", {"psk:Off", "psk:On"}) +
                           TextParameter("psk11:JobPasscodeString")));
    // The default is Letter while the document ticket of PrintedJob asks for A4, so the job's own
    // choice differs from the default.
    WriteFile(folder / "DefaultPrintTicket.xml", Ticket(Feature("psk:PageMediaSize", letter)));
    WriteFile(folder / "DeviceCapabilities.xml", R"(<DeviceCapabilities>
        <Feature name="job-type-api" default="normal-print" required="true"><Value name="secure-print"/></Feature>
        <Feature name="print-quality-level" default="standard" required="true"><Value name="standard"/></Feature>
        </DeviceCapabilities>)");
    // In a raw string \n stays a backslash and an n, so the file gets these two characters and no
    // line break.
    WriteFile(folder / "ProductPdlData.xml", R"(<ProductPdlData>
        <print-quality-level><standard PS="@PJL COMMENT STANDARD QUALITY\n"/></print-quality-level>
        <media-type-api><bond PS="% bond paper"/></media-type-api>
        </ProductPdlData>)");
    WriteFile(folder / "QueueProperties.xml",
              QueueConfiguring(Configured("2-SidedPrinting", "TwoSidedLongEdge", "EnforcedSetting")));
}

// print-job names its fonts at random, and a font's name is the key that hides its first bytes.
void BlankRandomNames(ShortJob::Output& output, const std::string& name, std::string content)
{
    constexpr size_t kObfuscatedBytes = 32;
    // Matches the first 14 characters of a name such as 0123ABCD-0000-..., and only with capital
    // hexadecimal digits. Other parts refer to fonts by name, so the same pattern is also taken
    // out of the content of what is no font.
    static const std::regex random("[0-9A-F]{8}-0000-");
    const bool isFont = name.ends_with(".odttf");
    output[std::regex_replace(name, random, "")] =
        isFont ? content.erase(0, kObfuscatedBytes) : std::regex_replace(content, random, "");
}

} // namespace

ShortJob::ShortJob()
{
    // Until a run writes something, TakeOutput finds this folder empty and answers an empty map.
    // m_input is only a path here, and the derived constructor writes the package to it.
    create_directory(m_outputFolder);
}

ShortJob::Output ShortJob::TakeOutput() const
{
    Output output;
    for (const fs::path& file : fs::directory_iterator(m_outputFolder))
    {
        const bool isPackage = file.extension() == ".xps";
        // A plain file is wrapped as a list of one entry, so it takes the same loop as the entries
        // of a package. Entries are keyed by their own names, without the name of the package.
        for (const auto& [name, content] : isPackage ? ReadZip(file) : ZipEntries{{file.filename(), ReadFile(file)}})
        {
            BlankRandomNames(output, name, content);
        }
        // Removed only after its bytes are taken, so the next run's output holds nothing of this
        // one.
        remove(file);
    }
    return output;
}

PrintedJob::PrintedJob()
    : m_options{.job = m_input, .printer = m_folder / "printer", .outputFolder = m_outputFolder, .stamp = "Draft"}
{
    WriteSmallPrinter(m_options.printer);

    XpsJob job;
    // Both carried parameters are present: the job type as a public XML element, and the booklet
    // option inside the binary settings.
    job.Part("/Job.xml",
             Ticket(Choice("psk:JobDuplexAllDocumentsContiguously", {"psk:OneSided"}) +
                    Choice("psk11:JobPasscode", {"psk:On"}) + ParameterInit("psk11:JobPasscodeString", Value("2468")) +
                    CarriedSettings::PublicSettings("<job-type-api>secure-print</job-type-api>") +
                    CarriedSettings::CompleteSettings({{FEAT_BOOKLET, AttributeBytesValue::Option(VAL_BOOKLET_OFF)}})));
    job.Part("/Document.xml", Ticket(Feature("psk:PageMediaSize", Option("psk:ISOA4"))));
    job.Part("/Page.xml", Ticket(Choice("psk:PageMediaType", {"psk:Bond"})));
    job.JobTicket("/Job.xml").Document("/Document.xml").Page("/Page.xml").WriteTo(m_input);
}

bool PrintedJob::Run()
{
    std::ostringstream summary;
    RunPrintJob(m_options, summary);
    // The answer is constant and the summary is dropped, so this job can tell of a failure only by
    // an exception.
    return true;
}

StampedJob::StampedJob()
{
    // The job ticket is empty but has to be there, because Run edits it and answers false when it
    // finds none.
    XpsJob().Part("/Job.xml", Ticket()).JobTicket("/Job.xml").Document().Page().WriteTo(m_input);
}

bool StampedJob::Run()
{
    // The sRGB bytes are alpha, red, green and blue, so this is opaque black. XPS units are 1/96
    // inch, which makes the square below one inch wide.
    constexpr XPS_COLOR kBlack = {XPS_COLOR_TYPE_SRGB, {.sRGB = {0xFF, 0, 0, 0}}};
    constexpr XPS_RECT kSquare = {0, 0, 96, 96};

    XpsObjectModelWrapper package;
    if (FAILED(package.ReadPackageFromFile(CXString(m_input.native()))))
    {
        return false;
    }
    PrintTicketXmlDocument* ticket = package.TryToGetPtrToJobLevelPrintTicket();
    if (!ticket)
    {
        return false;
    }
    ticket->AppendIntegerParameterInit(ticket->GetKeywordsNsPrefix(), L"JobCopiesAllDocuments", 2);
    // The steps run from left to right and the first failure ends them, so a package is written
    // only after both stamps succeeded. The font's name is fixed and has 89AB where the random
    // pattern wants 0000, so BlankRandomNames keeps it whole.
    return package.AddTextToPages(L"/01234567-89AB-CDEF-0123-456789ABCDEF.odttf", L"Draft", {48, 48}, kBlack, L"Arial",
                                  DEFAULT_CHARSET, 18, false) &&
           package.AddImageToPages(L"/Seal", CXString(PicturePath("24.bmp").native()), kSquare, kSquare, 1, false) &&
           package.WritePackageToFile(CXString((m_outputFolder / "job.xps").native()));
}
