/*
 * Tests print-job from its command line to the two files that it writes, job.xps and job.prn. A
 * test builds a package with XpsJob and tickets with SchemaXml in a temporary folder, runs the
 * program there through the fixture's PrintJob, and checks the exit status, the summary or error
 * line, and what lies in out. The package is judged by its text, its rendered pages or a second
 * run that reads it, and the instructions by searching them or running them as PostScript. The
 * test of read faults calls RunPrintJob in its own process instead, where hooks on the platform's
 * calls take effect.
 */
#include "common/FileError.h"
#include "host/CallHooks.h"
#include "print-job/PrintJob.h"
#include "support/Files.h"
#include "support/Ghostscript.h"
#include "support/SchemaXml.h"
#include "support/XpsJob.h"
#include "support/XpsReaders.h"

#include <gtest/gtest.h>

using namespace SchemaXml;
namespace fs = std::filesystem;

namespace
{

std::string Orientation(const std::string& option)
{
    return Feature("psk:PageOrientation", Option("psk:" + option));
}

std::string Sides(const std::string& option)
{
    return Feature("psk:JobDuplexAllDocumentsContiguously", Option("psk:" + option));
}

// GoogleTest makes a new fixture for each test, so no test sees another's files, but runs within
// one test share the folder out.
class PrintJobTest : public testing::Test
{
protected:
    // Runs in the test's folder, after some shell commands.
    CommandResult PrintJob(const std::string& arguments, const std::string& preparation = {})
    {
        // The folder is the working directory, so relative names come back in messages as they
        // were given. The shell parses the arguments, so a caller quotes what has spaces or quotes
        // in it. A preparation brings its own separator: after "&&" the program runs only if the
        // preparation succeeded.
        return RunCommand("cd '" + m_folder.Path().string() + "'; " + preparation + "'" NV_PROGRAMS "print-job' " +
                          arguments);
    }

    // The summary's lines about the pages.
    std::string SettingsOfPages(const std::string& arguments)
    {
        const CommandResult result = PrintJob(arguments + " --out out");
        EXPECT_EQ(result.errors, "");
        std::istringstream summary(result.output);
        std::string settings;
        for (std::string line; std::getline(summary, line);)
        {
            // The lines about pages are the indented ones; "Documents  2" and the like start at
            // the margin and are dropped. getline takes the line's end away, so it is put back.
            settings += line.starts_with("  ") ? line + "\n" : "";
        }
        return settings;
    }

    void CopyPrinter(const std::string& name) { fs::copy(NV_EXAMPLES "printer", m_folder / name); }

    // A folder that was made but left empty counts as nothing written.
    bool WroteNothing() const { return !exists(m_folder / "out") || is_empty(m_folder / "out"); }

    // Must stay the first member: the paths below are built from it, and members are initialized
    // in the order of their declaration.
    const TemporaryFolder m_folder;
    const fs::path m_input = m_folder / "in.xps";
    const fs::path m_output = m_folder / "out" / "job.xps";
    const fs::path m_instructions = m_folder / "out" / "job.prn";
};

} // namespace

TEST_F(PrintJobTest, PrintsTheBuiltInJob)
{
    const CommandResult result = PrintJob("--out out --user ada --job-name 'Caf\xC3\xA9'");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "Job        Caf\xC3\xA9, for ada, on Example Printer\n"
                             "Documents  2\n"
                             "Pages      3\n"
                             "  1-2      215.9 x 279.4 mm, portrait, two-sided (long edge), 1-up\n"
                             "  3        215.9 x 279.4 mm, landscape, two-sided (long edge), 1-up\n"
                             "Wrote      out/job.xps and out/job.prn (quillon)\n");
    EXPECT_EQ(ComplaintsAbout(m_output), "");
    // The third page is the landscape one of the summary above; at() throws if the package holds
    // fewer pages.
    EXPECT_NE(TextOfPages(m_output).at(2).find("Test sheet"), std::string::npos);
    // Any file under another name, such as a temporary one left behind, fails here.
    for (const fs::directory_entry& file : fs::directory_iterator(m_folder / "out"))
    {
        EXPECT_EQ(file.path().stem(), "job");
    }
}

TEST_F(PrintJobTest, AnotherProducersPackageRendersAsBefore)
{
    // One page of text and one with a picture of 2 x 2 samples of 8 bits, hence the four bytes 00
    // 55 AA FF.
    WriteFile(m_folder / "in.ps", "/Helvetica 40 selectfont 72 700 moveto (One) show showpage\n"
                                  "72 72 translate 200 200 scale 2 2 8 [2 0 0 2 0 0] {<0055AAFF>} image showpage\n");
    const CommandResult result = PrintJob("--in in.xps --out out", "gs -q -sDEVICE=xpswrite -o in.xps in.ps && ");
    ASSERT_EQ(result.status, 0) << result.errors;

    const std::vector<std::string> pages = RenderPages(m_input);
    ASSERT_EQ(pages.size(), 2u);
    // The two pages must differ, or a renderer that gave the same blank page for everything would
    // pass.
    EXPECT_TRUE(pages[0] != pages[1] && RenderPages(m_output) == pages);
}

// The tickets of document and page are merged: pages 4-5 take A4 from their document and landscape
// from the ticket that pages 1-2 use too. A result remembered by the page's ticket alone would
// give them the 215.9 x 279.4 mm of the first document. Page numbers run on across documents.
TEST_F(PrintJobTest, PagesThatShareATicketGetTheSettingsOfTheirOwnDocument)
{
    XpsJob job;
    job.Part("/Shared.xml", Ticket(Orientation("Landscape")));
    job.Part("/A4.xml", Ticket(Feature("psk:PageMediaSize", Option("psk:ISOA4", MediaSize(210000, 297000)))));
    job.Document().Page("/Shared.xml").Page("/Shared.xml").Page();
    job.Document("/A4.xml").Page("/Shared.xml").Page("/Shared.xml").WriteTo(m_input);

    EXPECT_EQ(SettingsOfPages("--in in.xps"), "  1-2      215.9 x 279.4 mm, landscape, one-sided, 1-up\n"
                                              "  3        215.9 x 279.4 mm, portrait, one-sided, 1-up\n"
                                              "  4-5      210.0 x 297.0 mm, landscape, one-sided, 1-up\n");
}

TEST_F(PrintJobTest, TheSummaryStaysShort)
{
    XpsJob job = XpsJob().Part("/Turned.xml", Ticket(Orientation("Landscape"))).Document();
    // Neighbours differ in orientation, so no two of the 16 pages can share a line. The summary
    // lists ten, the last of them landscape, and puts pages 11-16 into one line.
    for (int sheet = 0; sheet < 8; ++sheet)
    {
        job.Page().Page("/Turned.xml");
    }
    job.WriteTo(m_input);
    EXPECT_TRUE(SettingsOfPages("--in in.xps").ends_with("landscape, one-sided, 1-up\n  11-16    not listed\n"));
}

TEST_F(PrintJobTest, ATicketFileBecomesTheJobsTicket)
{
    WriteFile(m_folder / "ticket.xml", Ticket(Sides("TwoSidedShortEdge")));
    // The second job has a ticket of its own that asks for landscape. The portrait expected for
    // both shows that the file replaces that ticket and is not merged with it.
    const XpsJob plain = XpsJob::WithPages(1);
    for (const XpsJob& job :
         {plain, XpsJob(plain).Part("/T.xml", Ticket(Orientation("Landscape"))).JobTicket("/T.xml")})
    {
        const std::string expected = "  1        215.9 x 279.4 mm, portrait, two-sided (short edge), 1-up\n";
        job.WriteTo(m_input);
        EXPECT_EQ(SettingsOfPages("--in in.xps --ticket ticket.xml"), expected);
        EXPECT_EQ(ComplaintsAbout(m_output), "");
        // Without --ticket, the settings can come only from the package that the first run wrote,
        // so the ticket must have been stored in it. This run reads and writes the same
        // out/job.xps.
        EXPECT_EQ(SettingsOfPages("--in out/job.xps"), expected);
    }
}

TEST_F(PrintJobTest, AQueueThatEnforcesTwoSidesHasItsWayOnEveryPage)
{
    CopyPrinter("strict");
    std::string queue = ReadFile(m_folder / "strict/QueueProperties.xml");
    const std::string lenient = R"(Name="TwoSidedLongEdge" Behavior="Default")";
    // If the queue's file no longer holds this text, find gives npos and replace throws, so the
    // test cannot go on with a queue that enforces nothing.
    queue.replace(queue.find(lenient), lenient.size(), R"(Name="TwoSidedLongEdge" Behavior="EnforcedSetting")");
    WriteFile(m_folder / "strict/QueueProperties.xml", queue);

    XpsJob job = XpsJob().Part("/One.xml", Ticket(Sides("OneSided"))).JobTicket("/One.xml");
    // One-sided is asked for by the job, the first document and its page; the second document has
    // no ticket of its own. Both pages must still come out two-sided.
    job.Document("/One.xml").Page("/One.xml").Document().Page().WriteTo(m_input);
    EXPECT_EQ(SettingsOfPages("--in in.xps --printer strict"),
              "  1-2      215.9 x 279.4 mm, portrait, two-sided (long edge), 1-up\n");
    EXPECT_EQ(ReadFile(m_instructions).find("/Duplex false"), std::string::npos);
}

TEST_F(PrintJobTest, EachFamilyGetsAWholeJobInWhichNoFeatureFails)
{
    const std::string exit = "\x1B%-12345X";
    const std::string closedJob = exit + "@PJL EOJ\n" + exit;
    const std::string page = "showpage\n";
    struct Case
    {
        std::string family;
        std::string start;
        std::string text;
        std::string end;
    };
    // The job's name holds a double quote and a line break. The quillon text shows them written as
    // a single quote and a space, so that "@PJL JOB" stays inside the quoted comment and does not
    // start a line of its own.
    const Case cases[] = {
        {"quillon", "COMMENT NRVbegin", "\"ada\";\n@PJL COMMENT OID_ATT_JOB_NAME \"Café' @PJL JOB\";\n", page + exit},
        {"brastow", "COMMENT NRVbegin", "OID_ATT_JOB_OWNER_DOMAIN", page + exit},
        {"tessaly", "JOB NAME", "*Print Quality Standard\n\t<< /OutputType (Standard) >>", page + closedJob},
        {"korvel-ps", "COMMENT NORMAL PRINT", "@PJL SET RESOLUTION = 600\n", page + closedJob},
        {"korvel-pcl6", "COMMENT NRVbegin", "OID_VAL_OUTPUT_PAGE_COLLATE;\n", "NRVend\n" + exit},
        {"lowend-pcl6", "JOB\n", "@PJL SET COPIES=1\n", "RENDERMODE=COLOR\n" + closedJob},
        {"lowend-pclm", "JOB\n", "@PJL SET COPIES=1\n", "RENDERMODE=COLOR\n" + closedJob},
        {"lowend-ps", "JOB\n", "@PJL COMMENT \"NUP = 1\"\r\n", page + closedJob},
    };
    XpsJob::WithPages(1).WriteTo(m_input);
    for (const auto& [family, start, text, end] : cases)
    {
        ASSERT_EQ(PrintJob("--in in.xps --out out --user ada --job-name 'Café\"\n@PJL JOB' --family " + family).errors,
                  "");
        const std::string instructions = ReadFile(m_instructions);
        SCOPED_TRACE(instructions);
        EXPECT_TRUE(instructions.starts_with(exit + "@PJL " + start));
        EXPECT_NE(instructions.find(text), std::string::npos);
        EXPECT_TRUE(instructions.ends_with(end));
        // An end with showpage marks the families whose instructions are PostScript; the others
        // are checked as text only.
        if (end.starts_with(page))
        {
            EXPECT_NE(instructions.find("\n@PJL ENTER LANGUAGE=POSTSCRIPT\n%!PS\n"), std::string::npos);
            // With showpage redefined to print a word, "page" once means one page, and the 0 from
            // count means that the instructions leave nothing on the operand stack.
            EXPECT_EQ(RunPostScript("/showpage {(page) =} def\n" + instructions + "\ncount =").output, "page\n0\n");
        }
    }
}

TEST_F(PrintJobTest, AnInterpreterPrintsEachPageOnTheMediaOfItsTicket)
{
    XpsJob job;
    // Sizes are in micrometres and come out in points: 210000 is 210 mm, or 595.3 points, and
    // 127000 is 5 inches, or 360 points.
    job.Part("/A4.xml", Ticket(Feature("psk:PageMediaSize", Option("psk:ISOA4", MediaSize(210000, 297000))) +
                               Feature("psk:PageMediaType", Option("psk:Bond")) +
                               Feature("psk:PageMediaColor", Option("psk:Blue"))));
    job.Part("/Custom.xml", Ticket(CustomMediaSize(127000, 254000)));
    job.Document().Page().Page("/A4.xml").Page("/Custom.xml").WriteTo(m_input);
    ASSERT_EQ(PrintJob("--in in.xps --out out").errors, "");

    // cvi cuts off fractions, so the 842 expected for A4's 841.9 points holds only if the size was
    // rounded before it was set.
    const std::string report = "/showpage {currentpagedevice begin (page) = PageSize {cvi =} forall "
                               "MediaType = MediaColor = end} def\n";
    const CommandResult result = RunPostScript(report + ReadFile(m_instructions));
    EXPECT_EQ(result.status, 0);
    // The third page is back to white stationery: the blue bond of the second must not carry over.
    EXPECT_EQ(result.output, "page\n612\n792\nstationery\nwhite\n"
                             "page\n595\n842\nbond\nblue\n"
                             "page\n360\n720\nstationery\nwhite\n");

    // An interpreter that knows nothing of the device prints the pages too.
    const CommandResult plain = RunCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pbmraw -r72 -o " +
                                           (m_folder / "%d.pbm").string() + " " + m_instructions.string());
    EXPECT_EQ(plain.status, 0) << plain.output;
    // At 72 dots per inch a pixel is a point, so the picture's header gives the custom size
    // itself.
    EXPECT_NE(ReadFile(m_folder / "3.pbm").find("\n360 720\n"), std::string::npos);
}

// Bad packages and a full disk are in BadInputTests.cpp.
TEST_F(PrintJobTest, ABadTicketOrPrinterGivesOneLineAndNoOutput)
{
    // The bad part does no harm until a ticket refers to it. Each copy below adds one such
    // reference: for the job, or for a second page, which is why the message names page 2.
    const XpsJob badTicket = XpsJob().Part("/Bad.xml", "<a>").Document().Page();
    WriteFile(m_folder / "other.xml", "<a/>");
    XpsJob(badTicket).JobTicket("/Bad.xml").WriteTo(m_folder / "job.xps");
    XpsJob(badTicket).Page("/Bad.xml").WriteTo(m_folder / "page.xps");
    CopyPrinter("broken");
    WriteFile(m_folder / "broken/DefaultPrintTicket.xml", "<a>");
    CopyPrinter("garbled");
    WriteFile(m_folder / "garbled/ProductPdlData.xml", "<a>");
    // ISO-8859-3 assigns no character to the byte A5. Two lines below, E9 would start a sequence
    // of three bytes in UTF-8, but "<" follows it.
    WriteFile(m_folder / "latin3.xml", "<?xml version='1.0' encoding='ISO-8859-3'?><a>\xA5</a>");
    WriteFile(m_folder / "unknown.xml", "<?xml version='1.0' encoding='no-such-encoding'?><a/>");
    WriteFile(m_folder / "latin1.xml", "<?xml version='1.0' encoding='UTF-8'?><a>\xE9</a>");
    // Within the size of a job's ticket, but three letters for two bytes, and so past the DOM's bound once converted.
    std::string gurmukhi = "<?xml version='1.0' encoding='x-iscii-pa'?><a>";
    // 15 MiB stays under the 16 MiB allowed for a ticket, yet makes some 23.6 million letters.
    while (gurmukhi.size() < (15 << 20))
    {
        gurmukhi += "\xC0\xE9";
    }
    WriteFile(m_folder / "gurmukhi.xml", gurmukhi + "</a>");

    const std::pair<std::string, std::string> cases[] = {
        {"--in job.xps", "job.xps: the print ticket of the job is not valid"},
        {"--in page.xps", "page.xps: the print ticket of page 2 is not valid"},
        {"--ticket none.xml", "none.xml: cannot be opened"},
        {"--ticket job.xps", "job.xps: not an XML document"},
        {"--ticket latin3.xml", "latin3.xml: the text is not in the encoding that it declares"},
        {"--ticket latin1.xml", "latin1.xml: the text is not UTF-8"},
        {"--ticket unknown.xml",
         "unknown.xml: the text declares the encoding \"no-such-encoding\", which is not known"},
        {"--ticket gurmukhi.xml", "gurmukhi.xml: the text is too long once converted from x-iscii-pa"},
        {"--ticket other.xml", "other.xml: the print ticket of the job is not valid"},
        {"--printer none", "none: cannot open PrintCapabilities.xml"},
        {"--printer broken", "broken: the printer's capabilities or default ticket are not valid"},
        {"--printer garbled", "garbled: the printer's product PDL data is not valid"},
    };
    for (const auto& [arguments, message] : cases)
    {
        const CommandResult result = PrintJob(arguments + " --out out");
        EXPECT_EQ(result.status, 1) << arguments;
        EXPECT_EQ(result.output + result.errors, "print-job: " + message + "\n");
        // All cases share one output folder, so a file left by any of them would fail the later
        // ones too.
        EXPECT_TRUE(WroteNothing()) << arguments;
    }
}

// A fault of the system while the ticket or a printer's file is read says nothing of what the file holds.
TEST_F(PrintJobTest, AFileThatCannotBeReadToItsEndIsNotBlamedForWhatItHolds)
{
    XpsJob::WithPages(1).WriteTo(m_input);
    WriteFile(m_folder / "ticket.xml", Ticket());
    CopyPrinter("printer");
    const std::pair<Options, std::string> cases[] = {
        {{.job = m_input, .ticket = m_folder / "ticket.xml", .outputFolder = m_folder / "out"},
         (m_folder / "ticket.xml").string() + ": cannot be read"},
        {{.job = m_input, .printer = m_folder / "printer", .outputFolder = m_folder / "out"},
         (m_folder / "printer").string() + ": cannot read PrintCapabilities.xml"},
    };
    for (const auto& [options, message] : cases)
    {
        std::string failure;
        {
            // Reads of memory fail only for want of memory, so the fault comes once a file is open.
            bool isOpen = false;
            // S_OK lets the call go on; the hook only notes that a file was opened. The flag is
            // declared before both hooks, which refer to it, and so outlives them.
            const PlatformHost::ScopedCallHook open("SHCreateStreamOnFileW", [&] {
                isOpen = true;
                return S_OK;
            });
            const PlatformHost::ScopedCallHook readFault(
                "IStream::Read", [&] { return isOpen ? HRESULT_FROM_WIN32(ERROR_READ_FAULT) : S_OK; });
            std::ostringstream summary;
            try
            {
                RunPrintJob(options, summary);
            }
            catch (const FileError& error)
            {
                // If nothing is thrown, failure stays empty and the comparison below fails. The
                // message has the full path, as the options do.
                failure = error.what();
            }
        }
        EXPECT_EQ(failure, message);
        EXPECT_TRUE(WroteNothing()) << message;
    }
}

// Status 2 is for a command line that cannot be understood, in contrast to 1 for files that cannot
// be used. The first case has no arguments at all, which is wrong because --out is required.
TEST_F(PrintJobTest, AWrongCommandLineGivesStatusTwo)
{
    // An empty name names no file; it does not stand for what is built in.
    for (const char* arguments : {"", "--out", "--out out --colour", "--out out --family other", "--out out extra",
                                  "--out ''", "--out out --in ''", "--out out --printer ''", "--out out --ticket ''"})
    {
        const CommandResult result = PrintJob(arguments);
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_TRUE(result.errors.ends_with("(see --help)\n")) << result.errors;
    }
    EXPECT_EQ(PrintJob("--help").status, 0);
    EXPECT_TRUE(WroteNothing());
}
