/*
 * Drives the package wrapper from reading or creating an XPS file, through adding pages, text,
 * pictures and tickets, to writing it, and then inspects the written file. The fixture owns a
 * temporary folder and one wrapper; stamps gather in that wrapper until Written saves them and
 * returns the parts by name. Separate readers confirm that the files open and show the right text.
 * A package has to be read or created before anything can be added, and creating one is refused
 * when there is one already.
 */
#include "annotations/XpsObjectModelWrapper.h"
#include "fonts/Gdi.h"
#include "host/CallHooks.h"
#include "support/Files.h"
#include "support/Pictures.h"
#include "support/SchemaXml.h"
#include "support/Thrown.h"
#include "support/XpsJob.h"
#include "support/XpsReaders.h"

#include <gtest/gtest.h>

using namespace SchemaXml;

namespace
{

constexpr XPS_RECT kOutline = {0, 0, 300, 500};

using Texts = std::vector<std::string>;

bool Contains(const std::string& text, const std::string& piece)
{
    return text.find(piece) != std::string::npos;
}

class PackageWrapper : public testing::Test
{
protected:
    // A failed assertion ends this helper but not the test that called it.
    void Read(const XpsJob& job) { ASSERT_EQ(wrapper.ReadPackageFromFile(job.WriteTo(input).wstring()), S_OK); }

    // Can be called repeatedly, as writing leaves the package open for further stamps.
    ZipEntries Written()
    {
        EXPECT_TRUE(wrapper.WritePackageToFile(output.wstring()));
        return ReadZip(output);
    }

    // Returns the number in the new page's name, or 0 on failure.
    int AddPage()
    {
        CComPtr<IXpsOMPage> page;
        return wrapper.AddEmptyPage(&page, L"en-US", 816, 1056);
    }

    bool AddText(const CXString& text, bool firstPageOnly = false)
    {
        return wrapper.AddTextToPages(L"/Fonts/00112233-4455-6677-8899-AABBCCDDEEFF.odttf", text, {300, 400},
                                      {XPS_COLOR_TYPE_SRGB, {.sRGB = {255, 200, 0, 0}}}, L"Liberation Sans",
                                      DEFAULT_CHARSET, 10, firstPageOnly);
    }

    const TemporaryFolder folder;
    const std::filesystem::path input = folder / "in.xps";
    const std::filesystem::path output = folder / "out.xps";
    // Declared last and so destroyed first, before the folder that holds its files is removed.
    XpsObjectModelWrapper wrapper;
};

} // namespace

TEST_F(PackageWrapper, WithoutAPackageEverythingFails)
{
    WriteFile(input, "not a package");
    EXPECT_TRUE(FAILED(wrapper.ReadPackageFromFile(input.wstring())));
    // A package without a document is refused as well.
    EXPECT_TRUE(FAILED(wrapper.ReadPackageFromFile(XpsJob().WriteTo(input).wstring())));
    EXPECT_EQ(wrapper.TryToGetPtrToJobLevelPrintTicket(), nullptr);
    EXPECT_EQ(wrapper.TryToGetUniquePtrToPageLevelPrintTicket(0), nullptr);
    EXPECT_EQ(AddPage(), 0);
    EXPECT_FALSE(AddText(L"text"));
    EXPECT_FALSE(wrapper.WritePackageToFile(output.wstring()));

    const PlatformHost::ScopedCallFailure noFactory("CoCreateInstance", REGDB_E_CLASSNOTREG);
    EXPECT_EQ(XpsObjectModelWrapper().ReadPackageFromFile(input.wstring()), E_FAIL);
    EXPECT_FALSE(XpsObjectModelWrapper().CreateEmptyPackage());
}

TEST_F(PackageWrapper, ANewPackageOpensInOtherReaders)
{
    ASSERT_TRUE(wrapper.CreateEmptyPackage());
    EXPECT_FALSE(wrapper.CreateEmptyPackage());
    // Even a first-page stamp fails while there is no page.
    EXPECT_FALSE(AddText(L"no page", true));
    EXPECT_EQ(AddPage(), 1);
    // A null pointer gives 0 but still uses up the number 2, so the next page is number 3.
    EXPECT_EQ(wrapper.AddEmptyPage(nullptr, L"en-US", 816, 1056), 0);
    EXPECT_EQ(AddPage(), 3);
    EXPECT_EQ(wrapper.GetTotalNumberOfPages(), 0U);

    PrintTicketXmlDocument* ticket = nullptr;
    // The plain getter doesn't create a ticket. Once one is added, the creating getter returns
    // that same object and a second addition is refused.
    EXPECT_EQ(wrapper.TryToGetPtrToJobLevelPrintTicket(), nullptr);
    EXPECT_TRUE(wrapper.AddEmptyJobLevelPrintTicket(&ticket));
    EXPECT_EQ(wrapper.TryToGetPtrToOrCreateJobLevelPrintTicket(), ticket);
    EXPECT_FALSE(wrapper.AddEmptyJobLevelPrintTicket(&ticket));
    EXPECT_TRUE(AddText(L"{Größe} <&>"));
    EXPECT_TRUE(wrapper.AddImageToPages(L"/Logo", PicturePath("alpha.png").wstring(), kOutline, kOutline, 1, true));

    Texts names;
    for (const auto& [name, content] : Written())
    {
        names.push_back(name);
    }
    EXPECT_EQ(names, (Texts{"Documents/1/FixedDocument.fdoc", "Documents/1/Pages/Page_1.fpage",
                            "Documents/1/Pages/Page_3.fpage", "Documents/1/Pages/_rels/Page_1.fpage.rels",
                            "Documents/1/Pages/_rels/Page_3.fpage.rels", "FixedDocumentSequence.fdseq",
                            "Fonts/00112233-4455-6677-8899-AABBCCDDEEFF.odttf", "Job_PT.xml", "Logo.png",
                            "[Content_Types].xml", "_rels/.rels", "_rels/FixedDocumentSequence.fdseq.rels"}));
    EXPECT_EQ(ComplaintsAbout(output), "");
    // An opening brace at the start of an XPS text attribute needs an escape, as do the XML
    // characters; all must come back as typed.
    EXPECT_EQ(JoinedTextOfPages(output), (Texts{"{Größe} <&>", "{Größe} <&>"}));
}

TEST_F(PackageWrapper, AFirstPageStampChangesNothingElse)
{
    XpsJob job(Platform::kOpenXps);
    job.Part("/Extra.bin", "kept").Document().Page().Page().Document().Page();
    Read(job);
    // There are three pages in two documents; the count covers the first document.
    EXPECT_EQ(wrapper.GetTotalNumberOfPages(), 2U);
    ASSERT_TRUE(AddText(L"DRAFT", true));

    ZipEntries written = Written();
    for (const auto& [name, content] : job.Entries())
    {
        // Being changed and being expected to change must agree: only the stamped page and the
        // content types may differ.
        EXPECT_EQ(written[name] != content, name == "Documents/1/Pages/1.fpage" || name == "[Content_Types].xml")
            << name;
    }
    EXPECT_TRUE(Contains(written["Documents/1/Pages/1.fpage"], "FontRenderingEmSize=\"13.33333"));
    EXPECT_TRUE(Contains(written["Documents/1/Pages/_rels/1.fpage.rels"], "oxps/v1.0/required-resource"));
    EXPECT_TRUE(Contains(written["[Content_Types].xml"], "application/vnd.ms-package.obfuscated-opentype"));
    EXPECT_EQ(ComplaintsAbout(output), "");
    EXPECT_EQ(JoinedTextOfPages(output), (Texts{"DRAFT", "", ""}));

    // The text starts at x 300 with its baseline at y 400. A size of 10 points is 13.33 units,
    // whose capitals rise about 10, hence the top at 390.
    const RenderedPage::Area changed = RenderedPage(output, 1).DifferenceFrom(RenderedPage(input, 1));
    EXPECT_NEAR(changed.left, 300, 2);
    EXPECT_NEAR(changed.top, 390, 2);
    EXPECT_NEAR(changed.right, 344, 2);
    EXPECT_NEAR(changed.bottom, 400, 2);
}

TEST_F(PackageWrapper, APageThatCannotBeStampedFailsTheStampButNotTheOtherPages)
{
    // The second of three pages has broken markup. The stamp reports failure but still goes on to
    // the third.
    Read(XpsJob().Document().Page().Page({}, {}, "<Unclosed>").Page());
    EXPECT_FALSE(AddText(L"DRAFT"));
    EXPECT_FALSE(wrapper.AddImageToPages(L"/Logo", PicturePath("24.bmp").wstring(), kOutline, kOutline, 1, false));

    ZipEntries written = Written();
    EXPECT_FALSE(Contains(written["Documents/1/Pages/2.fpage"], "DRAFT"));
    EXPECT_TRUE(Contains(written["Documents/1/Pages/3.fpage"], "DRAFT"));
}

TEST_F(PackageWrapper, APictureIsEmbeddedAsWhatItIsWhateverItIsCalled)
{
    // The format is taken from the content, not the file name: a PNG called c.jpg becomes C.png.
    // JPEG, TIFF and PNG go in byte for byte, while BMP and GIF are converted to PNG.
    const struct
    {
        const char* picture;
        const char* calledAs;
        std::string part;
        bool isConverted;
    } cases[] = {
        {"progressive.jpg", "a.jpeg", "A.jpg", false}, {"fax.tif", "b.tif", "B.tif", false},
        {"alpha.png", "c.jpg", "C.png", false},        {"24.bmp", "d.BMP", "D.png", true},
        {"transparent.gif", "e", "E.png", true},
    };
    Read(XpsJob::WithPages(1));
    for (const auto& [picture, calledAs, part, isConverted] : cases)
    {
        const std::string original = ReadFile(PicturePath(picture));
        // The name has no extension; the wrapper adds the one that fits the embedded format.
        const CXString name = ("/" + part.substr(0, 1)).c_str();
        WriteFile(folder / calledAs, original);
        ASSERT_TRUE(wrapper.AddImageToPages(name, (folder / calledAs).wstring(), kOutline, kOutline, 1, false));

        const std::string embedded = Written()[part];
        EXPECT_EQ(embedded != original, isConverted) << part;
        EXPECT_EQ(DecodePicture(embedded).pixels, DecodePicture(original).pixels) << part;
    }
    const std::string contentTypes = Written()["[Content_Types].xml"];
    EXPECT_TRUE(Contains(contentTypes, "image/jpeg") && Contains(contentTypes, "image/tiff"));
    EXPECT_EQ(ComplaintsAbout(output), "");

    WriteFile(folder / "text.png", "not a picture");
    // The cut file starts as a real JPEG, so a look at its first bytes isn't enough to accept it.
    WriteFile(folder / "cut.jpg", ReadFile(PicturePath("progressive.jpg")).substr(0, 600));
    for (const char* file : {"text.png", "cut.jpg", "missing.png"})
    {
        EXPECT_FALSE(wrapper.AddImageToPages(L"/F", (folder / file).wstring(), kOutline, kOutline, 1, false)) << file;
    }
}

TEST_F(PackageWrapper, APictureShowsItsOutlineInTheViewport)
{
    Read(XpsJob::WithPages(1));
    // These are x 10, y 20, width 100 and height 50, so the figure's corners are (10,20), (10,70),
    // (110,70) and (110,20). The outline also serves as the viewbox; the rectangle passed after it
    // becomes the viewport.
    const XPS_RECT outline = {10, 20, 100, 50};
    ASSERT_TRUE(wrapper.AddImageToPages(L"/A", PicturePath("24.bmp").wstring(), outline, {1, 2, 3, 4}, 0.5F, false));
    const std::string page = Written()["Documents/1/Pages/1.fpage"];
    EXPECT_TRUE(page.ends_with(
        "<Path><Path.Fill><ImageBrush ImageSource=\"/A.png\" Viewbox=\"10,20,100,50\" ViewboxUnits=\"Absolute\" "
        "Viewport=\"1,2,3,4\" ViewportUnits=\"Absolute\" TileMode=\"None\" Opacity=\"0.5\"/></Path.Fill><Path.Data>"
        "<PathGeometry><PathFigure StartPoint=\"10,20\" IsClosed=\"true\" IsFilled=\"true\">"
        "<PolyLineSegment Points=\"10,70\" IsStroked=\"true\"/><PolyLineSegment Points=\"110,70\" IsStroked=\"true\"/>"
        "<PolyLineSegment Points=\"110,20\" IsStroked=\"true\"/></PathFigure></PathGeometry></Path.Data></Path>"
        "</FixedPage>"))
        << page;
}

TEST_F(PackageWrapper, NewPagesSkipNamesThatAreTaken)
{
    ZipEntries entries = XpsJob::WithPages(1).Document().Entries();
    // Part names are compared without regard to case, so PAGE_2 takes the name Page_2.
    entries["Documents/1/Pages/PAGE_2.fpage"] = entries["Documents/1/Pages/1.fpage"];
    // The second document refers to that page, which lies in the folder of the first.
    entries["Documents/2/Document.fdoc"] = "<FixedDocument xmlns='http://schemas.microsoft.com/xps/2005/06'>"
                                           "<PageContent Source='../1/Pages/PAGE_2.fpage'/></FixedDocument>";
    WriteFile(input, MakeZip(entries));
    ASSERT_EQ(wrapper.ReadPackageFromFile(input.wstring()), S_OK);
    EXPECT_FALSE(wrapper.CreateEmptyPackage());

    EXPECT_EQ(AddPage(), 1);
    EXPECT_EQ(AddPage(), 3);
    // One page was read and two were added; the page of the second document makes four in the
    // file.
    EXPECT_EQ(wrapper.GetTotalNumberOfPages(), 3U);
    EXPECT_EQ(Written()["Documents/1/Pages/PAGE_2.fpage"], entries["Documents/1/Pages/1.fpage"]);
    EXPECT_EQ(JoinedTextOfPages(output).size(), 4U);
}

TEST_F(PackageWrapper, TicketsAreReadAndTheJobTicketIsWrittenBack)
{
    const std::string duplex = Feature("psk:JobDuplexAllDocumentsContiguously", Option("psk:OneSided"));
    const std::string landscape = Feature("psk:PageOrientation", Option("psk:Landscape"));
    XpsJob job;
    job.Part("/Job.xml", Ticket(duplex)).Part("/Page.xml", Ticket(landscape)).Part("/Bad.xml", "<unclosed>");
    Read(job.JobTicket("/Job.xml").Document().Page("/Page.xml").Page().Page("/Bad.xml"));

    // Pages count from 0. A page without a ticket and a page number past the end both give null,
    // while a ticket that can't be parsed throws.
    EXPECT_EQ(BodyOf(*wrapper.TryToGetUniquePtrToPageLevelPrintTicket(0)), landscape);
    EXPECT_EQ(wrapper.TryToGetUniquePtrToPageLevelPrintTicket(1), nullptr);
    EXPECT_TRUE(FAILED(THROWN_HR(wrapper.TryToGetUniquePtrToPageLevelPrintTicket(2))));
    EXPECT_EQ(wrapper.TryToGetUniquePtrToPageLevelPrintTicket(3), nullptr);

    // Twice over the same file: the second time, the ticket replaces one of its own name.
    std::string expected = duplex;
    for (const std::string name : {"Größe", "Other"})
    {
        XpsObjectModelWrapper editor;
        ASSERT_EQ(editor.ReadPackageFromFile(input.wstring()), S_OK);
        // The ticket stays tied to its package, so changing it through this pointer is enough for
        // the change to be written.
        editor.TryToGetPtrToJobLevelPrintTicket()->AppendStringParameterInit(L"nk:", L"JobNote",
                                                                             CXString(name).GetString());
        ASSERT_TRUE(editor.WritePackageToFile(input.wstring()));
        // After both rounds, the ticket must hold the feature and then both notes, in the order
        // added.
        expected += ParameterInit("nk:JobNote", Value(name));
    }
    XpsObjectModelWrapper reader;
    ASSERT_EQ(reader.ReadPackageFromFile(input.wstring()), S_OK);
    EXPECT_EQ(BodyOf(*reader.TryToGetPtrToJobLevelPrintTicket()), expected);
    EXPECT_TRUE(Contains(ReadZip(input)["Job_PT.xml"], "Größe"));
}

TEST_F(PackageWrapper, ATicketThatCannotBecomeAPartLeavesTheFileAsItWas)
{
    Read(XpsJob::WithPages(1));
    const std::string original = ReadFile(input);
    // The job has no ticket, so one is made here; without it the write would have no ticket to
    // turn into a part and the failure below would not occur.
    ASSERT_NE(wrapper.TryToGetPtrToOrCreateJobLevelPrintTicket(), nullptr);
    ASSERT_TRUE(AddText(L"DRAFT"));

    const PlatformHost::ScopedCallFailure failure("IXpsOMObjectFactory::CreatePrintTicketResource", E_OUTOFMEMORY);
    EXPECT_FALSE(wrapper.WritePackageToFile(input.wstring()));
    // Source and target are one file, and it must keep its bytes although a text was added.
    EXPECT_EQ(ReadFile(input), original);
}
