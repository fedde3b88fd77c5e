/*
 * Runs the programs print-job and stamp-xps from a shell and checks the exit status, the error
 * text and the package job.xps that they leave. The helpers at the top build settings as XML,
 * which go into a print ticket; the ticket is either a file for the command line or a part of an
 * XPS job. The fixture gives a test a temporary folder, where it writes in.xps, runs a command and
 * reads the result back as text, rendered pixels or ZIP entries. A later command in a test meets
 * the files of the earlier ones, so the order of the steps matters wherever a name is used again.
 */
#include "kernel/Unicode.h"
#include "support/CarriedSettings.h"
#include "support/Files.h"
#include "support/Pictures.h"
#include "support/SchemaXml.h"
#include "support/XpsJob.h"
#include "support/XpsReaders.h"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>

using namespace SchemaXml;

namespace
{

using Texts = std::vector<std::string>;

// One element of the public settings, from its members without their "-api".
std::string Annotation(std::initializer_list<std::pair<std::string, std::string>> members)
{
    // The pair {"type", "type-text"} becomes <type-api>type-text</type-api> within one <value>.
    // Values go in as they are, without escaping, so a caller must pass text that is already fit
    // for XML.
    std::string xml;
    for (const auto& [name, value] : members)
    {
        xml += "<" + name + "-api>" + value + "</" + name + "-api>";
    }
    return "<value>" + xml + "</value>";
}

// Takes one or more results of Annotation() joined into one string: each <value> is one element of
// the same collection, and their order in the string is kept.
std::string AnnotationSettings(const std::string& annotations)
{
    return CarriedSettings::PublicSettings("<annotation-col-api><annotation-element-col-api>" + annotations +
                                           "</annotation-element-col-api></annotation-col-api>");
}

// The job has its ticket but no page yet, so a caller still adds a document and a page before
// writing it.
XpsJob AnnotatedJob(const std::string& annotations)
{
    return XpsJob().Part("/Job.xml", Ticket(AnnotationSettings(annotations))).JobTicket("/Job.xml");
}

std::string PictureAnnotation(const std::string& file)
{
    return Annotation({{"type", "type-picture"}, {"text", file}});
}

// The same picture in the attribute bytes.
std::string PictureSettingsBytes(const std::string& file)
{
    using namespace DataModelIds;
    // The elements are an indexed list even for a single annotation, and that list is itself
    // wrapped as a collection below, to give the same nesting as the two elements in
    // AnnotationSettings().
    AttributeBytesIndexedList elements;
    elements.Append(FEAT_ANNOTATION_ELEMENT_COL,
                    AttributeBytesValue::Collection(
                        {{FEAT_ANNOTATION_TYPE, AttributeBytesValue::Option(VAL_ANNOTATION_TYPE_PICTURE)},
                         {FEAT_ANNOTATION_TEXT, AttributeBytesValue::String(Platform::FromUtf8(file))}}));
    return CarriedSettings::CompleteSettings(
        {{FEAT_ANNOTATION_COL, AttributeBytesValue::Collection(
                                   {{FEAT_ANNOTATION_ELEMENT_COL, AttributeBytesValue::Collection(elements)}})}});
}

// Settings whose parameter has another prefix, or none, and these attributes besides its name.
std::string Respelled(const std::string& settings, const std::string& prefix, const std::string& attributes = {})
{
    // Works on the text of the settings, so they must begin with exactly this, prefix included;
    // what follows "nk:" is kept unchanged.
    const std::string start = "<psf:ParameterInit name=\"nk:";
    EXPECT_TRUE(settings.starts_with(start));
    // With the prefix "mine" and a declaration as the attributes, the start becomes
    // <psf:ParameterInit xmlns:mine="..." name="mine: and the old rest follows. Without a prefix
    // the colon goes too, so that the name has no empty prefix.
    return "<psf:ParameterInit" + attributes + " name=\"" + (prefix.empty() ? "" : prefix + ":") +
           settings.substr(start.size());
}

// ` name="value"`
std::string Attribute(const std::string& name, std::wstring_view value)
{
    // The leading space lets the result follow an element's name, or another attribute, directly.
    return " " + name + "=\"" + Platform::ToUtf8(value) + "\"";
}

// Readers blend the neighbouring pixels of a picture.
testing::AssertionResult IsNear(const std::string& color, const std::string& expected)
{
    // Starts behind the "#" and takes two hexadecimal digits at a time, so red, green and blue are
    // compared separately. Against "#00FF00", "#18FF00" still passes with a difference of 24, and
    // "#19FF00" fails with 25.
    for (size_t digit = 1; digit < color.size(); digit += 2)
    {
        if (std::abs(std::stoi(color.substr(digit, 2), nullptr, 16) -
                     std::stoi(expected.substr(digit, 2), nullptr, 16)) > 24)
        {
            return testing::AssertionFailure() << color << " is not " << expected;
        }
    }
    return testing::AssertionSuccess();
}

// GoogleTest makes a new object of the fixture for every test, so no test sees the folder of
// another.
class Stamping : public testing::Test
{
protected:
    // Runs an example in the test's folder.
    CommandResult Run(const std::string& command, const std::string& preparation = {})
    {
        // The command follows the closing quote without a space, so its first word completes the
        // program's path and the shell splits the rest into arguments. The preparation stands
        // right before that path: it must end with its own separator, or be a prefix such as
        // "timeout 600 " that takes the program as its argument.
        return RunCommand("cd '" + m_folder.Path().string() + "'; " + preparation + "'" NV_PROGRAMS "'" + command);
    }

    // Looks at job.xps whatever the command says, so use it only for commands that write there:
    // stamp-xps with that name as its output, or print-job with "--out .".
    void ExpectSuccess(const std::string& command)
    {
        const CommandResult result = Run(command);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.errors, "");
        // Checked after the status, and also when that was wrong, since the expectations here do
        // not end the test.
        EXPECT_EQ(ComplaintsAbout(m_output), "");
    }

    size_t CountParts(std::string_view extension) const
    {
        const ZipEntries entries = ReadZip(m_output);
        // Compares the ends of the part names by their exact letters, so the extension is given
        // with its dot and in the case that the package uses.
        return size_t(std::count_if(entries.begin(), entries.end(),
                                    [&](const auto& entry) { return entry.first.ends_with(extension); }));
    }

    // Declared before the two paths, because members are initialised in this order and both paths
    // are made from the folder.
    const TemporaryFolder m_folder;
    const std::filesystem::path m_input = m_folder / "in.xps";
    const std::filesystem::path m_output = m_folder / "job.xps";
};

} // namespace

TEST_F(Stamping, StampXpsStampsThePagesMeantAndCanStampItsOwnOutput)
{
    XpsJob::WithPages(2).WriteTo(m_input);
    ExpectSuccess("stamp-xps in.xps job.xps --first-page --picture '" + PicturePath("interlaced.gif").string() + "'");

    // 3 by 5 pixels, fitted into an inch.
    const RenderedPage first(m_output, 1);
    // The area is where the stamped page differs from the same page of the input. An inch is 96
    // units, so 5 pixels in height make 19.2 units each and 3 in width make 57.6: from 48 to 105.6
    // across, and from 60 to 156 down.
    const RenderedPage::Area picture = first.DifferenceFrom(RenderedPage(m_input, 1));
    EXPECT_NEAR(picture.left, 48, 2);
    EXPECT_NEAR(picture.top, 60, 2);
    EXPECT_NEAR(picture.right, 106, 2);
    EXPECT_NEAR(picture.bottom, 156, 2);
    // The middle of that area, (76.8, 108), lies in the picture's middle pixel, which is green.
    EXPECT_TRUE(IsNear(first.ColorAt(76, 108), "#00FF00"));
    // RenderPages() counts from 0, so this is the second page, which --first-page must leave as it
    // was.
    EXPECT_EQ(RenderPages(m_output).at(1), RenderPages(m_input).at(1));

    // libgxps paints black where a brush reaches beyond an opaque picture. At 12 dots an inch, this is (136, 104).
    RunCommand("cd '" + m_folder.Path().string() + "'; xpstopng -r 12 job.xps page");
    std::istringstream pixels(DecodePicture(ReadFile(m_folder / "page-1.png")).pixels);
    // The pixels are text, one letter for each and one word for each row, so this is row 13,
    // column 17. A dot is 96 / 12 = 8 units wide, which puts it at x = 136, to the right of the
    // picture's edge at 106, where the page must still be white.
    EXPECT_EQ(Texts(std::istream_iterator<std::string>(pixels), {}).at(13).at(17), 'W');

    // Input and output are the same file here, so the program has to read the job completely
    // enough before it replaces it. The second stamp then goes onto the result of the first, and
    // onto page 1 alone.
    ExpectSuccess("stamp-xps job.xps job.xps --text Draft");
    ExpectSuccess("stamp-xps job.xps job.xps --text 草稿 --first-page");
    EXPECT_EQ(JoinedTextOfPages(m_output), (Texts{"Draft草稿", "Draft"}));
}

TEST_F(Stamping, StampXpsGivesStatusTwoForAWrongCommandLine)
{
    // No in.xps is written in this test, so these messages also show that the command line is
    // judged before the input is missed. The shell turns '' into an empty argument, which is
    // different from an absent one.
    const std::pair<const char*, const char*> cases[] = {
        {"in.xps", "OUT is required"},
        {"'' out.xps", "IN: an empty name names no file"},
        {"in.xps ''", "OUT: an empty name names no file"},
        {"in.xps out.xps --picture ''", "--picture: an empty name names no file"},
        {"in.xps out.xps", "At least 1 option from [--text,--picture] is required"},
        {"in.xps out.xps --first-page", "At least 1 option from [--text,--picture] is required"},
        {"in.xps out.xps --text ''", "--text: an empty text stamps nothing"},
    };
    for (const auto& [arguments, message] : cases)
    {
        const CommandResult result = Run(std::string("stamp-xps ") + arguments);
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_EQ(result.errors, std::string("stamp-xps: ") + message + " (see --help)\n");
    }
    EXPECT_FALSE(std::filesystem::exists(m_folder / "out.xps"));
}

TEST_F(Stamping, TheBuiltInJobCarriesItsAnnotationsAndTheStampBesideThem)
{
    // Without --in, print-job prints its built-in job. The stamp's braces must come out as they
    // were typed, not be filled in as a field.
    ExpectSuccess("print-job --out . --user ada --job-name Tour --stamp '{Copy}'");
    const Texts pages = JoinedTextOfPages(m_output);
    ASSERT_EQ(pages.size(), 3U);
    for (size_t page = 0; page < pages.size(); ++page)
    {
        for (const char* text : {"ada,", "Tour", "{Copy}"})
        {
            EXPECT_NE(pages[page].find(text), std::string::npos) << pages[page];
        }
        // Compares two truths, so it fails both when the first page lacks the word and when
        // another page has it.
        EXPECT_EQ(pages[page].find("APPROVED") != std::string::npos, page == 0);
    }
    EXPECT_TRUE(IsNear(RenderedPage(m_output, 1).ColorAt(540, 948), "#12968A")); // the seal's disc
}

TEST_F(Stamping, PrintJobDrawsWhatTheTicketDefinesAndWritesEachResourceOnce)
{
    // The offset of 1000 moves the picture by an inch, or 96 units, and the scale of 5000 makes
    // each of its pixels 50 units wide. It is drawn in the background, so the page's own content
    // must cover it.
    const std::string picture = Annotation({{"type", "type-picture"},
                                            {"text", PicturePath("interlaced.gif").string()},
                                            {"drawmode", "print-in-background"},
                                            {"transparency", "0"},
                                            {"angle", "90"},
                                            {"x-offset", "1000"},
                                            {"picture-scale", "5000"}});
    const std::string text = Annotation({{"type", "type-text"},
                                         {"text", "First"},
                                         {"firstpage", "pages-first-only"},
                                         {"justify", "5"},
                                         {"angle", "0"}});
    const std::string number =
        Annotation({{"type", "type-page-numbers"}, {"text", "No."}, {"angle", "0"}, {"y-offset", "4000"}});
    // A square of 20 units from (494, 518) to (514, 538), around the picture's centre at (504,
    // 528), to show which of the two lies on top.
    const std::string square = "<Path Fill='#336699' Data='M 494,518 h 20 v 20 h -20 z'/>";
    // Two documents of one page each: "First" must appear once in the whole job rather than once
    // in each document, and the page numbers must run on from 1 to 2 across them.
    XpsJob().Document().Page({}, {}, square).Document().Page().WriteTo(m_input);
    WriteFile(m_folder / "ticket.xml", Ticket(AnnotationSettings(picture + text + number)));

    ExpectSuccess("print-job --in in.xps --ticket ticket.xml --out .");
    EXPECT_EQ(JoinedTextOfPages(m_output), (Texts{"FirstNo.1", "No.2"}));
    // Two annotations set text, on two pages, yet they share one font part; the GIF likewise ends
    // up as a single PNG part.
    EXPECT_EQ(CountParts(".odttf"), 1U);
    EXPECT_EQ(CountParts(".png"), 1U);

    // 150 by 250 units at 96 dpi, an inch right of the centre, and turned so that its top left pixel is at the top
    // right: "KBGWR RWGKG WKGRB", from (379, 453) to (629, 603).
    const RenderedPage first(m_output, 1);
    // The square's colour, so the picture lies beneath it. The next point, at y = 546, is below
    // the square's edge at 538 but still in the picture's middle pixel, which reaches from 503 to
    // 553.
    EXPECT_EQ(first.ColorAt(504, 528), "#336699");
    EXPECT_TRUE(IsNear(first.ColorAt(504, 546), "#00FF00"));
    // The turned picture is 5 pixels wide and 3 high, at 50 units each. The middle of column 4,
    // row 0 is (379 + 225, 453 + 25) = (604, 478), the "R" that ends the first word above; the two
    // points after it are column 0, row 0 and column 4, row 2.
    EXPECT_TRUE(IsNear(first.ColorAt(604, 478), "#FF0000"));
    EXPECT_TRUE(IsNear(first.ColorAt(404, 478), "#000000"));
    EXPECT_TRUE(IsNear(first.ColorAt(604, 578), "#0000FF"));
    // Just past the right edge at 629, so the picture is not wider than meant.
    EXPECT_EQ(first.ColorAt(640, 478), "#FFFFFF");

    // libgxps leaves out what it cannot draw, without a word.
    RunCommand("cd '" + m_folder.Path().string() + "'; xpstopng -r 24 job.xps page");
    EXPECT_NE(DecodePicture(ReadFile(m_folder / "page-1.png"), 64).pixels.find('G'), std::string::npos);
}

TEST_F(Stamping, PrintJobStampsAJobThatHasNoTicket)
{
    XpsJob(Platform::kOpenXps).Document().Page().Page().WriteTo(m_input);
    // The ampersand and the angle brackets have a meaning in XML, so they come back unchanged only
    // if the stamp is escaped as it goes into the page's markup.
    ExpectSuccess("print-job --in in.xps --out . --stamp 'R&D <草稿>'");
    EXPECT_EQ(JoinedTextOfPages(m_output), (Texts{"R&D <草稿>", "R&D <草稿>"}));
}

// As ICU and Windows read Shift_JIS, where the C library reads a yen sign and an overline.
TEST_F(Stamping, PrintJobStampsATicketsTextAsItsEncodingHasIt)
{
    // The bytes 82 A0 are one letter in Shift_JIS and are not valid UTF-8, so the declared
    // encoding has to be changed with them. The backslash and the tilde are the two characters on
    // which readers of Shift_JIS differ.
    std::string ticket = Ticket(AnnotationSettings(Annotation({{"type", "type-text"}, {"text", "C:\\\x82\xA0~1"}})));
    ticket.replace(ticket.find("UTF-8"), 5, "Shift_JIS");
    WriteFile(m_folder / "ticket.xml", ticket);
    XpsJob().Document().Page().WriteTo(m_input);

    ExpectSuccess("print-job --in in.xps --ticket ticket.xml --out .");
    EXPECT_EQ(JoinedTextOfPages(m_output), (Texts{"C:\\あ~1"}));
}

TEST_F(Stamping, ACharacterSetCostsATextNoGlyphs)
{
    // For Chinese, an absent face is mapped to a font that lacks this letter.
    const auto render = [&](const std::string& charset) {
        // The two runs differ in the character set alone. Each overwrites in.xps and job.xps, so
        // the pages are rendered before the next run starts.
        const std::string text = Annotation({{"type", "type-text"}, {"text", "ḃ"}, {"font-char-set", charset}});
        AnnotatedJob(text).Document().Page().WriteTo(m_input);
        EXPECT_EQ(Run("print-job --in in.xps --out .").status, 0);
        return RenderPages(m_output);
    };
    EXPECT_TRUE(render("134") == render("1"));
}

TEST_F(Stamping, PrintJobNamesAPictureThatItCannotRead)
{
    // Nobody will ever write to the pipe. A picture of the job is named after the job.
    const std::string broken = "/Resources/Annotations/broken.png";
    // The options decide whose ticket names the picture. In the last case they are empty:
    // ticket.xml is still written, but not used, and the job's own ticket counts.
    const struct
    {
        std::string picture;
        XpsJob job;
        std::string options;
        std::string blamed;
    } cases[] = {
        {"missing.png", XpsJob::WithPages(1), "--ticket ticket.xml", "missing.png"},
        {"pipe", XpsJob::WithPages(1), "--ticket ticket.xml", "pipe"},
        {broken, AnnotatedJob(PictureAnnotation(broken)).Part(broken, "not a picture").Document().Page({}, {broken}),
         "", "in.xps: " + broken},
    };
    for (const auto& [picture, job, options, blamed] : cases)
    {
        SCOPED_TRACE(picture);
        WriteFile(m_folder / "ticket.xml", Ticket(AnnotationSettings(PictureAnnotation(picture))));
        job.WriteTo(m_input);
        // The folder is the same for all three cases, so the pipe is made only once. Opening a
        // pipe without a writer would block; timeout would then end the program with status 124
        // instead of 1, and the test would fail rather than hang.
        const CommandResult result =
            Run("print-job --in in.xps --out . " + options, "[ -p pipe ] || mkfifo pipe; timeout 600 ");
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.errors, "print-job: " + blamed + ": cannot be read as a single picture\n");
    }
    EXPECT_FALSE(exists(m_output));
}

// A job's own ticket may name only the pictures that the job carries. A file of the machine that prints it may be named
// only by the user's ticket or by the printer's, and the job may name only such a file, in just the same way.
TEST_F(Stamping, APictureIsAFileOnlyWhereTheUserOrThePrinterNamesIt)
{
    // A copy under a name of its own, so that the file has both a full name and a short one in the
    // folder where the program runs.
    WriteFile(m_folder / "private.gif", ReadFile(PicturePath("interlaced.gif")));
    const std::string file = (m_folder / "private.gif").string();
    WriteFile(m_folder / "ticket.xml", Ticket(AnnotationSettings(PictureAnnotation(file))));
    WriteFile(m_folder / "bytes.xml", Ticket(PictureSettingsBytes(file)));
    WriteFile(m_folder / "spelled.xml",
              Ticket(Respelled(AnnotationSettings(PictureAnnotation(file)), "q"),
                     PublicDeclarations() + Declaration("q", PrintSchema::USER_KEYWORDS_URI)));
    std::filesystem::copy(NV_EXAMPLES "printer", m_folder / "printer");
    std::string defaults = ReadFile(m_folder / "printer" / "DefaultPrintTicket.xml");
    // Goes in before the last closing tag, so the settings become the last child of the ticket's
    // root. The printer's folder was copied first, which leaves the example itself unchanged.
    defaults.insert(defaults.rfind("</psf:PrintTicket>"), AnnotationSettings(PictureAnnotation(file)));
    WriteFile(m_folder / "printer" / "DefaultPrintTicket.xml", defaults);

    const auto annotated = [](const std::string& picture) { return AnnotatedJob(PictureAnnotation(picture)); };
    const XpsJob unannotated = XpsJob().Part("/Job.xml", Ticket()).JobTicket("/Job.xml");
    // A case has one of three outcomes: a name in "refused" means status 1 and no output;
    // otherwise the run succeeds, and "isEmbedded" says whether the picture is in the package once
    // or not at all.
    struct Case
    {
        std::string whose;
        XpsJob job;
        std::string options;
        std::string refused; // the picture named, when the job is refused
        bool isEmbedded = false;
    };
    std::vector<Case> cases = {
        {"the job's, by a full name", annotated(file), "", file},
        {"the job's, by a name in the working folder", annotated("private.gif"), "", "private.gif"},
        {"the job's, over the printer's", annotated("private.gif"), "--printer printer", "private.gif"},
        {"the user's", XpsJob(), "--ticket ticket.xml", "", true},
        {"the user's, in the attribute bytes", XpsJob(), "--ticket bytes.xml", "", true},
        {"the user's, under a prefix of the parameter's own", XpsJob(), "--ticket spelled.xml", "", true},
        {"the user's, in place of the job's", annotated("/Resources/Annotations/Seal.png"), "--ticket ticket.xml", "",
         true},
        {"the printer's", XpsJob(), "--printer printer", "", true},
        {"the printer's, below a job's without annotations", unannotated, "--printer printer", "", true},
        {"the printer's, named by the job as the printer names it", annotated(file), "--printer printer", "", true},
        {"the printer's, named by the job between spaces, which the reader drops", annotated(" " + file + " "),
         "--printer printer", "", true},
    };

    // The printer names the file by its full name; the job names it otherwise.
    const std::string folder = m_folder.Path().string();
    // Other ways to write the path, or a name close to it. The printer's permission holds for the
    // name as the printer writes it, so each of these is refused, and the message repeats it as
    // the job spelled it.
    const std::string names[] = {folder + "/./private.gif", folder + "//private.gif", folder + "/Private.gif",
                                 folder + "/private%2Egif", "file://" + file,         "./private.gif"};
    for (const std::string& name : names)
    {
        cases.push_back(
            {"the job's, over the printer's, as '" + name + "'", annotated(name), "--printer printer", name});
    }

    // However a ticket of the job spells the parameters, and wherever it is, its files stay out of the job.
    const wchar_t* const uri = PrintSchema::USER_KEYWORDS_URI;
    // In these the parameter's name leads to the same namespace by a different route: a
    // declaration on the root, one on the parameter itself, one that overrides the root's, or the
    // default namespace. A check that only looked for the text "nk:" would miss some of them.
    const struct
    {
        const char* how;
        std::string declarations; // of the root
        std::string prefix;       // on the parameter
        std::string attributes;   // of the parameter
    } spellings[] = {
        {"under the root's prefix", AllDeclarations(), "nk", ""},
        {"declared on the parameter", PublicDeclarations(), "nk", Declaration("nk", uri)},
        {"under a second prefix of the root", AllDeclarations() + Declaration("mine", uri), "mine", ""},
        {"under a prefix of the parameter's own", AllDeclarations(), "mine", Declaration("mine", uri)},
        {"under the root's prefix of another namespace, rebound on the parameter",
         PublicDeclarations() + Declaration("nk", L"urn:elsewhere") + Declaration("ns0000", uri), "nk",
         Declaration("nk", uri)},
        {"in the default namespace of the parameter", AllDeclarations(), "", Attribute("xmlns", uri)},
    };
    const struct
    {
        const char* name;
        std::string settings;
    } carriers[] = {
        {"public settings", AnnotationSettings(PictureAnnotation(file))},
        {"attribute bytes", PictureSettingsBytes(file)},
    };
    // Six spellings, two carriers and three places for the ticket add 36 cases.
    for (const auto& [how, declarations, prefix, attributes] : spellings)
    {
        for (const auto& [carrier, settings] : carriers)
        {
            const std::string ticket = Ticket(Respelled(settings, prefix, attributes), declarations);
            const std::string whose = std::string(carrier) + " " + how + ", in the ticket of the ";
            const XpsJob job = XpsJob().Part("/T.xml", ticket);
            // Only the job's ticket gets the run refused. In the ticket of a document or a page
            // the same settings let the run succeed, but the picture must not be in the output.
            // The job is copied each time so that the three start alike.
            cases.push_back({whose + "job", XpsJob(job).JobTicket("/T.xml").Document().Page(), "", file});
            cases.push_back({whose + "document", XpsJob(job).Document("/T.xml").Page(), ""});
            cases.push_back({whose + "page", XpsJob(job).Document().Page("/T.xml"), ""});
        }
    }

    for (const auto& [whose, job, options, refused, isEmbedded] : cases)
    {
        SCOPED_TRACE(whose);
        // Otherwise the output of an earlier case could pass for this one's, or make a refused run
        // look as if it had written something.
        std::filesystem::remove(m_output);
        // Adds a page to every job, since many of the cases above have none; those that already
        // have a document get a second one.
        XpsJob(job).Document().Page().WriteTo(m_input);
        const CommandResult result = Run("print-job --in in.xps --out . " + options);
        if (!refused.empty())
        {
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.errors, "print-job: " + refused +
                                         ": is not a picture of the job, and the job's ticket may name no other\n");
            EXPECT_FALSE(exists(m_output));
            continue;
        }
        EXPECT_EQ(result.errors, "");
        if (result.status != 0)
        {
            // Without a successful run there may be no package to read, so the case is reported
            // here and the loop goes on to the next.
            ADD_FAILURE() << "status " << result.status;
            continue;
        }
        const ZipEntries parts = ReadZip(m_output);
        // Finds the picture by its decoded pixels rather than by its part's name or bytes, because
        // the GIF is stored as a PNG. Other pictures in the package do not count.
        EXPECT_EQ(std::count_if(parts.begin(), parts.end(),
                                [](const auto& part) {
                                    return part.first.ends_with(".png") &&
                                           DecodePicture(part.second).pixels == kColorPixels;
                                }),
                  isEmbedded ? 1 : 0);
    }
}
