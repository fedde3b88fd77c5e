/*
 * Checks how the annotation settings of a print job are read from its two carried forms, measured,
 * dated, and passed from client to server. Tests that need a job build an AnnotatedJob, mostly
 * call Initialize and then FillTimestamps, and compare the texts or a one-line description of an
 * element. The fixture pins the clock, the locale and the time zone, because texts and default
 * fonts depend on them. Date and time separators stay fixed for the whole process once a job that
 * shows a time has run. The fixture therefore fixes them in SetUp, and the last test runs its jobs
 * in child processes.
 */
#include "AnnotatedJob.h"
#include "Annotations/AnnotationStore.h"
#include "Annotations/ClientJobData2ReaderWriter.h"
#include "annotations/GDIPlus.h"
#include "annotations/XpsObjectModelWrapper.h"
#include "annotations/XpsUnits.h"
#include "host/CallHooks.h"
#include "host/Clock.h"
#include "host/Locale.h"
#include "support/Files.h"
#include "support/Pictures.h"
#include "support/Streams.h"
#include "support/XpsJob.h"
#include "support/XpsReaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>

using namespace DataModelIds;
using namespace PlatformHost;
using Value = AttributeBytesValue;
using Texts = std::vector<CXString>;

namespace
{

// Friday 1 December, midnight in UTC. Berlin then has standard time, while kJulyNoon falls in its
// summer time.
constexpr SYSTEMTIME kDecember{2023, 12, 5, 1};

// The separators belong to the process: in this one, a first job makes them "-" and ":".
class Annotations : public testing::Test
{
protected:
    // Runs before each test of the fixture, but only the first run in the process decides the
    // separators. The job asks for the job identification because a job that shows no time leaves
    // them open, which PrintFirstTimestamp relies on. No time separator is given, so ":" comes
    // from the en-US locale.
    void SetUp() override
    {
        AnnotatedJob(Member("date-separator-api", "-")).Initialize(VAL_PRINT_ID_ON_ALL_PAGES);
        SetSystemTime(kJulyNoon);
    }

    // The clock has no scoped object to undo it as the locale and the zone have. This also covers
    // the tests that move the clock themselves.
    void TearDown() override { SetSystemTime(std::nullopt); }

    // Members are constructed before SetUp runs, so the first job already sees this locale.
    ScopedUserLocale m_locale{"en-US"};
    ScopedTimeZone m_zone{"Europe/Berlin"};
};

// The letter of kColorPixels for a colour of a rendered page, which may blend a little with the next pixel.
char LetterOfColor(const std::string& color)
{
    // The largest difference for each channel. #F00A00 is 15 and 10 away from red and still gives
    // R, while #EE0000 is 17 away and gives a question mark.
    constexpr int kTolerance = 16;
    constexpr std::pair<unsigned, char> kLetters[] = {
        {0xFF0000, 'R'}, {0x00FF00, 'G'}, {0x0000FF, 'B'}, {0xFFFFFF, 'W'}, {0x000000, 'K'},
    };
    // Drops the leading mark of a colour such as #FF0000. Only the low 24 bits are compared
    // afterwards.
    const unsigned rgb = std::stoul(color.substr(1), nullptr, 16);
    const auto isNear = [&](unsigned other) {
        for (int shift = 0; shift < 24; shift += 8)
        {
            // The channels become int before the subtraction, since an unsigned difference below
            // zero would wrap to a huge value.
            if (std::abs(int(rgb >> shift & 0xFF) - int(other >> shift & 0xFF)) > kTolerance)
            {
                return false;
            }
        }
        return true;
    };
    const auto found = std::find_if(std::begin(kLetters), std::end(kLetters),
                                    [&](const auto& letter) { return isNear(letter.first); });
    return found == std::end(kLetters) ? '?' : found->second;
}

// Puts an element on one line, so that one comparison covers its members and a failure shows them
// side by side. Options appear as their numbers. Of the font resource id only the length is shown:
// 36 where there is one, 0 for a picture. An element must be selected, because the pointer from
// GetSelected is dereferenced unchecked.
std::string Describe(const AnnotationPrintTicketSettings& element)
{
    const auto& fields = *element.GetSelected();
    std::ostringstream text;
    text << element.GetType() << " first=" << element.GetFirstPageOnly() << " draw=" << element.GetDrawMode()
         << " order=" << element.GetRenderOrder() << " opacity=" << element.GetOpacityAsString()
         << " angle=" << element.GetAngle() << " centre=" << element.GetOffsetFromCenter().X << ","
         << element.GetOffsetFromCenter().Y << " justify=" << element.GetJustificationFlags() << ","
         << element.GetJustificationXOffsetInXpsUnits() << "," << element.GetJustificationYOffsetInXpsUnits()
         << " text=" << element.GetText() << " font=" << element.GetFaceName() << "," << element.GetCharset() << ","
         << element.GetFontSizeInPoints() << "," << element.GetFontHexColorString()
         << " id=" << fields.fontResourceId.GetLength() << " time=" << fields.timestampFormat << ","
         << fields.timestampDateOrder << "," << fields.timestampTimeFormat << "," << fields.timestampHourFormat
         << " image=" << element.GetImageFileName() << "," << element.GetScaling();
    return text.str();
}

TEST_F(Annotations, BothCarriedFormsGiveTheSameElements)
{
    // The field list holds a blank, an empty entry and a second format, "date"; all are tolerated,
    // and the first format, "day-date", wins. The y offset 4294966796 is 2^32 - 500, the unsigned
    // spelling of the -500 in the attribute bytes. The picture scale on the timestamp and the font
    // name on the picture belong to another kind of element and must leave no trace in the
    // descriptions.
    AnnotatedJob inPublic(Definition({
        TimestampElement("day-date, dmy,hour-24,,date,hm-zone") + Member("firstpage-api", "pages-first-only") +
            Member("drawmode-api", "print-in-foreground") + Member("render-order-api", "post-imposition") +
            Member("transparency-api", "20") + Member("text-api", "Ünï") + Member("angle-api", "45") +
            Member("x-offset-api", "250") + Member("y-offset-api", "4294966796") + Member("justify-api", "6") +
            Member("x-offset-inches-api", "150") + Member("y-offset-inches-api", "-299") +
            Member("font-name-api", "Arial") + Member("font-char-set-api", "134") + Member("font-size-api", "10") +
            Member("rgb-api", "#FF0000") + Member("picture-scale-api", "7"),
        Member("type-api", "type-picture") + Member("firstpage-api", "pages-all") +
            Member("drawmode-api", "print-in-background") + Member("render-order-api", "pre-imposition") +
            Member("text-api", "/logo.png") + Member("picture-scale-api", "50") + Member("font-name-api", "Arial"),
    }));
    const AttributeBytesIndexedList timestamp{
        {FEAT_ANNOTATION_TYPE, Value::Option(VAL_ANNOTATION_TYPE_TIMESTAMP)},
        {FEAT_ANNOTATION_TIMESTAMP_FORMAT, Value::Option(VAL_TIMESTAMP_FORMAT_DAY_DATE)},
        {FEAT_ANNOTATION_TIMESTAMP_DATE_ORDER, Value::Option(VAL_TIMESTAMP_DATE_DMY)},
        {FEAT_ANNOTATION_TIMESTAMP_TIME_FORMAT, Value::Option(VAL_TIMESTAMP_TIME_HM_ZONE)},
        {FEAT_ANNOTATION_TIMESTAMP_HOUR_FORMAT, Value::Option(VAL_TIMESTAMP_HOUR_24)},
        {FEAT_ANNOTATION_FIRST_PAGE, Value::Option(VAL_ANNOTATION_PAGES_FIRST_ONLY)},
        {FEAT_ANNOTATION_DRAW_MODE, Value::Option(VAL_ANNOTATION_PRINT_IN_FOREGROUND)},
        {FEAT_ANNOTATION_RENDER_ORDER, Value::Option(VAL_ANNOTATION_POST_IMPOSITION)},
        {FEAT_ANNOTATION_TRANSPARENCY, Value::Integer(20)},
        {FEAT_ANNOTATION_TEXT, Value::String(L"Ünï")},
        {FEAT_ANNOTATION_ANGLE, Value::Integer(45)},
        {FEAT_ANNOTATION_X_OFFSET, Value::Integer(250)},
        {FEAT_ANNOTATION_Y_OFFSET, Value::Integer(-500)},
        {FEAT_ANNOTATION_JUSTIFY, Value::Integer(6)},
        {FEAT_ANNOTATION_X_OFFSET_INCHES, Value::Integer(150)},
        {FEAT_ANNOTATION_Y_OFFSET_INCHES, Value::Integer(-299)},
        {FEAT_ANNOTATION_FONT_NAME, Value::String(L"Arial")},
        {FEAT_ANNOTATION_FONT_CHAR_SET, Value::Integer(134)},
        {FEAT_ANNOTATION_FONT_SIZE, Value::Integer(10)},
        {FEAT_ANNOTATION_RGB, Value::String(L"#FF0000")},
    };
    // The angle of 90 is marked as not specified, so it must count as absent and the description
    // shows 315. The first-page option is missing here, yet gives the same as "pages-all" in the
    // public form.
    const AttributeBytesIndexedList picture{
        {FEAT_ANNOTATION_TYPE, Value::Option(VAL_ANNOTATION_TYPE_PICTURE)},
        {FEAT_ANNOTATION_DRAW_MODE, Value::Option(VAL_ANNOTATION_PRINT_IN_BACKGROUND)},
        {FEAT_ANNOTATION_RENDER_ORDER, Value::Option(VAL_ANNOTATION_PRE_IMPOSITION)},
        {FEAT_ANNOTATION_TEXT, Value::String(L"/logo.png")},
        {FEAT_ANNOTATION_PICTURE_SCALE, Value::Integer(50)},
        {FEAT_ANNOTATION_ANGLE, Value::Integer(90).WithSpecified(false)},
    };
    AnnotatedJob inBytes({}, {{FEAT_ANNOTATION_COL, DefinitionBytes({timestamp, picture})}});

    for (AnnotatedJob* job : {&inPublic, &inBytes})
    {
        ASSERT_EQ(job->Initialize(), S_OK);
        EXPECT_EQ(job->settings.GetNumberOfAnnotationElements(), 2);
        EXPECT_EQ(job->settings.GetCountOfTextBasedElements(), 1);
        EXPECT_EQ(job->settings.GetCountOfTimestampElements(), 1);
        EXPECT_EQ(job->settings.GetCountOfBitmapElements(), 1);
        // Transparency 20 turns into opacity 1 - 0.20 = 0.8, and offsets of 250 and -500
        // thousandths into 0.25 and -0.5. The justification offsets count whole hundreds only, at
        // 96 units each: 150 gives 96, and -299 gives -192, cut toward zero.
        EXPECT_EQ(Describe(job->Select(0)),
                  "7204 first=1 draw=10857 order=10897 opacity=0.800000 angle=45 centre=0.25,-0.5 justify=6,96,-192 "
                  "text=Ünï font=Arial,134,10,#FF0000 id=36 time=10839,10846,10849,10851 image=,100");
        // Still the element that Select(0) chose. Its 10 points are 10 * 96 / 72 = 13.33 units,
        // given as the whole number 13.
        EXPECT_EQ(job->settings.GetFontRenderingEmSizeAsString(), L"13");
        // A picture's text member is its file name, so it appears under image and the text stays
        // empty.
        EXPECT_EQ(Describe(job->Select(1)),
                  "7205 first=0 draw=10854 order=10896 opacity=0.500000 angle=315 centre=0,0 justify=0,0,0 "
                  "text= font=,1,72, id=0 time=0,0,0,0 image=/logo.png,50");
    }
}

TEST_F(Annotations, MembersThatAreAbsentBlankOrOutOfRangeGetSoundValues)
{
    // The first element has a blank number, a keyword in capitals and a colour marked as not
    // specified. None of them counts: opacity is 0.5, the draw mode is not the 10857 of the
    // lowercase keyword, and the colour is #808080. The second has the extremes of a 32-bit
    // integer, and the third has no type.
    AnnotatedJob job(Definition({
        Member("type-api", "type-bates-stamp") + Member("transparency-api", " ") +
            Member("drawmode-api", "PRINT-IN-FOREGROUND") + "<rgb-api specified='false'>#FF0000</rgb-api>",
        Member("type-api", "type-page-numbers") + Member("transparency-api", "-2147483648") +
            Member("font-size-api", "2147483647"),
        Member("transparency-api", "150"),
    }));
    ASSERT_EQ(job.Initialize(), S_OK);
    EXPECT_EQ(job.settings.GetCountOfTextBasedElements(), 2);
    EXPECT_EQ(Describe(job.Select(0)),
              "7206 first=0 draw=5001 order=10896 opacity=0.500000 angle=315 centre=0,0 justify=0,0,0 "
              "text= font=Segoe UI,1,72,#808080 id=36 time=0,0,0,0 image=,100");
    // A transparency below the range is held at 0, which gives opacity 1. Subtracting -2147483648
    // from 100 in 32 bits would overflow.
    EXPECT_EQ(job.Select(1).GetOpacity(), 1);
    // 2147483647 * 96 / 72 is 2863311529.33, beyond the range of a signed 32-bit integer, so
    // neither the product nor the result may be computed in one.
    EXPECT_EQ(job.Select(1).GetFontRenderingEmSizeAsString(), L"2863311529");
    // A transparency of 150 is held at 100, so the opacity is 0 and not -0.5.
    EXPECT_EQ(job.Select(2).GetOpacity(), 0);
    EXPECT_FALSE(job.Select(2).IsAnAnnotationSpecified());
}

TEST_F(Annotations, ThePublicDefinitionHidesThatOfTheAttributeBytes)
{
    const AttributeBytesIndexedList attributes{
        {FEAT_ANNOTATION_COL, DefinitionBytes({{{FEAT_ANNOTATION_TYPE, Value::Option(VAL_ANNOTATION_TYPE_TEXT)},
                                                {FEAT_ANNOTATION_TEXT, Value::String(L"bytes")}}})}};
    // Each case pairs the public elements with the texts expected. The bytes count only where the
    // public form has no definition at all. One nested below another element is found, and one
    // that is empty or marked as not specified still hides the bytes and leaves no elements.
    const std::pair<std::string, Texts> cases[] = {
        {"", {L"bytes"}},
        {Member("nested", Definition({TextElement("public")})), {L"public"}},
        {"<annotation-col-api/>", {}},
        {Member("annotation-col-api", "<annotation-element-col-api specified='false'>" +
                                          Member("value", TextElement("off")) + "</annotation-element-col-api>"),
         {}},
    };
    for (const auto& [publicElements, texts] : cases)
    {
        AnnotatedJob job(publicElements, attributes);
        // Identification on a banner sheet adds no element to the pages, so a job without a
        // definition reports S_FALSE. Even then there is a selected element, as the next check
        // shows.
        EXPECT_EQ(job.Initialize(VAL_PRINT_ID_ON_BANNER_SHEET), texts.empty() ? S_FALSE : S_OK) << publicElements;
        EXPECT_NE(job.settings.GetSelected(), nullptr);
        EXPECT_EQ(job.Texts(), texts);
    }
}

TEST_F(Annotations, AFaxIsStampedOnItsFirstPageOnlyAndWithoutJobIdentification)
{
    // The fax collection is empty: its presence alone makes the job a fax. That overrides
    // "pages-all" and drops the job identification, which would otherwise be a second text.
    AnnotatedJob job(Definition({TextElement("A") + Member("firstpage-api", "pages-all")}),
                     {{FEAT_FAX_OUT_COL, Value::Collection({})}});
    job.Initialize(VAL_PRINT_ID_ON_ALL_PAGES);
    EXPECT_EQ(job.Texts(), Texts{L"A"});
    // Reads the element that Texts left selected, which is the only one.
    EXPECT_TRUE(job.settings.GetFirstPageOnly());
}

TEST_F(Annotations, TheListKeepsItsSelectionAndAnswersBeforeItHasElements)
{
    // Until an element is added there is no selection, so each of these calls has to answer
    // without one: getters with a neutral value, the parser with an error.
    AnnotationPrintTicketSettings settings;
    settings.SetImageFileName(L"nowhere.png");
    EXPECT_EQ(settings.GetSelected(), nullptr);
    EXPECT_EQ(settings.GetType(), VAL_UNSPECIFIED);
    EXPECT_EQ(settings.GetImageWidthInXpsUnits(), 0);
    EXPECT_EQ(settings.ParseImageFile(), E_INVALIDARG);
    EXPECT_FALSE(settings.SelectAnnotationElement(0));

    // Adding returns the new count and selects the new element. The selection saved next is
    // therefore the first element, and the type set further down goes to the second.
    EXPECT_EQ(settings.AddNewAnnotationElement(), 1);
    settings.SaveAnnotationElementSelection();
    EXPECT_EQ(settings.AddNewAnnotationElement(), 2);
    settings.GetSelected()->type = VAL_ANNOTATION_TYPE_TEXT;
    // An index outside 0 to 1 is refused and the selection stays on the second element, as the
    // text type below proves.
    EXPECT_FALSE(settings.SelectAnnotationElement(-1));
    EXPECT_FALSE(settings.SelectAnnotationElement(2));
    EXPECT_TRUE(settings.IsTextBasedAnnotationType());
    EXPECT_EQ(settings.GetNumberOfAnnotationElements(), 0) << "the first element has no type";

    // This call must not disturb the saved selection. The restore has to lead back to the first
    // element, which has no type; a return to the second, a text, would fail the last check.
    settings.GetCumulativeListOfUniqueCharactersRequiredFromThisFont(L"");
    settings.RestoreAnnotationElementSelection();
    EXPECT_FALSE(settings.IsAnAnnotationSpecified());
}

TEST_F(Annotations, AFontNeedsEachCharacterOfItsTextsOnce)
{
    const std::string arial = Member("font-name-api", "Arial");
    // In UTF-16 both emoji start with the same unit, D83D, so removing duplicates unit by unit
    // would break the second one. Characters are kept whole, in the order in which they first
    // appear. The middle text names no font, so its x, y and z are left out.
    AnnotatedJob job(Definition({TextElement("abc😀") + arial, TextElement("xyz"), TextElement("cab d😁😀") + arial}));
    job.Initialize();
    EXPECT_EQ(job.settings.GetCumulativeListOfUniqueCharactersRequiredFromThisFont(L"Arial"), L"abc😀 d😁");
    // The font name is compared with regard to case.
    EXPECT_EQ(job.settings.GetCumulativeListOfUniqueCharactersRequiredFromThisFont(L"arial"), L"");
}

TEST_F(Annotations, ResourceNamesHoldTheSeedAndTheHashes)
{
    // FNV-1a over UTF-16LE gives 2B24D044 for "a" and 9D2C3F7F for "b".
    AnnotatedJob job(Definition({TextElement("A")}));
    job.Initialize();
    // 2A is the seed 42 that AnnotatedJob::Initialize hands over, and the last group is the hash
    // of the name.
    EXPECT_EQ(job.settings.GenerateFontResourceUriWitExtension(L"a"),
              L"/Resources/Annotations/Fonts/0000002A-0000-0000-0000-00002B24D044.odttf");
    EXPECT_EQ(job.settings.GetFontURI(), L"/Resources/Fonts/" + job.settings.GetSelected()->fontResourceId + L".odttf");
    job.settings.SetFaxAnnotationSettings(true);
    // The parts before and after the backslash are hashed separately, which gives two groups after
    // the seed. The fax setting made above changes the folder.
    EXPECT_EQ(job.settings.GenerateImageResourceUriWithoutExtension(L"a\\b"),
              L"/Resources/FaxCoverSheet/Annotations/Bitmaps/A0000002A-2B24D044-9D2C3F7F");
}

TEST_F(Annotations, TheDefaultFontFollowsTheUsersLanguage)
{
    // For Chinese the region decides as well: zh-SG shares the font of zh-CN, while zh-HK gets
    // another. German has no entry of its own and gets the general font.
    const std::pair<const char*, CXString> cases[] = {
        {"zh-CN", L"Microsoft YaHei UI"}, {"zh-SG", L"Microsoft YaHei UI"}, {"zh-HK", L"Microsoft JhengHei UI"},
        {"ja-JP", L"Meiryo UI"},          {"ko-KR", L"Malgun Gothic"},      {"de-DE", L"Segoe UI"},
    };
    for (const auto& [tag, face] : cases)
    {
        const ScopedUserLocale locale(tag);
        EXPECT_EQ(AnnotationPrintTicketSettings::GetDefaultFontNameBasedOnDefaultLocale(), face) << tag;
    }
}

TEST_F(Annotations, PicturesAreMeasuredOnDemandWhileGdiPlusRuns)
{
    AnnotationPrintTicketSettings picture;
    picture.AddNewAnnotationElement();
    const CComPtr<IStream> withoutResolution = MakeStream(ReadFile(PicturePath("interlaced.gif")));
    // GDI+ is not running yet, so the parse fails. The same stream is accepted further down, once
    // it runs.
    EXPECT_EQ(picture.ParseImageFile(withoutResolution), E_INVALIDARG);

    // 3 by 5 pixels at 200 by 100 dots per inch.
    const CXString file = PicturePath("24.bmp").c_str();
    picture.SetImageFileName(file);
    // Measuring fails here too, but the failure is not kept: the same file name gives its size
    // below without being set again.
    EXPECT_EQ(picture.GetHResolution(), 0);

    std::optional<GDIPlus> original(std::in_place);
    // A copy has to hold GDI+ by itself. After the original is gone, the measurements below work
    // only because the copy still keeps it running.
    std::optional<GDIPlus> copy = original;
    original.reset();
    EXPECT_EQ(copy->GetGDIPlusStartStatus(), Gdiplus::Ok);
    // 3 pixels at 200 per inch are 3 * 96 / 200 = 1.44 units, and 5 pixels at 100 per inch are 5 *
    // 96 / 100 = 4.8.
    EXPECT_FLOAT_EQ(picture.GetImageWidthInXpsUnits(), 1.44F);
    EXPECT_FLOAT_EQ(picture.GetImageHeightInXpsUnits(), 4.8F);

    // As on Windows, a picture that names no resolution has 96 dots per inch.
    EXPECT_EQ(picture.ParseImageFile(withoutResolution), S_OK);
    EXPECT_EQ(picture.GetVResolution(), 96);
    EXPECT_FLOAT_EQ(picture.GetImageWidthInXpsUnits(), 3);

    // A new file name drops the earlier measurement, so an unreadable file reports its error
    // instead of the old size. Setting the good name again measures afresh and gives 100, not the
    // stream's 96.
    picture.SetImageFileName(L"/no/such/picture.png");
    EXPECT_EQ(picture.ParseImageFile(), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    picture.SetImageFileName(file);
    EXPECT_EQ(picture.GetVResolution(), 100);

    // With the last holder gone, parsing fails even for a picture that was measured before.
    copy.reset();
    EXPECT_EQ(picture.ParseImageFile(), E_FAIL);
    // Makes the start of GDI+ itself fail. The constructor does not throw, so the status is where
    // a caller learns of it.
    const ScopedCallFailure failure("GdiplusStartup", E_OUTOFMEMORY);
    EXPECT_EQ(GDIPlus().GetGDIPlusStartStatus(), Gdiplus::OutOfMemory);
}

// The settings measure a picture that names no resolution as the reader of the page does, so an outline made from them
// holds all of it.
TEST_F(Annotations, APictureStampMadeFromTheSettingsShowsTheWholePicture)
{
    const TemporaryFolder folder;
    // 7874 by 3937 pixels per metre would be 200 by 100 per inch, but with unit 0 a PNG states
    // only the shape of a pixel. All three pictures therefore lack a usable resolution.
    const std::pair<std::string, std::string> cases[] = {
        {"interlaced.gif", ReadFile(PicturePath("interlaced.gif"))},
        {"unknown-unit.png", WithPngResolution(ReadFile(PicturePath("palette-transparent.png")), 7874, 3937, 0)},
        {"no-resolution.png", ReadFile(PicturePath("palette-transparent.png"))},
    };
    // Must live through the loop, because the sizes in it are measured on demand and then used as
    // divisors.
    const GDIPlus gdiPlus;
    for (const auto& [name, bytes] : cases)
    {
        SCOPED_TRACE(name);
        WriteFile(folder / name, bytes);
        AnnotationPrintTicketSettings settings;
        settings.AddNewAnnotationElement();
        settings.SetImageFileName((folder / name).c_str());

        // Each of the picture's 3 by 5 pixels is to be an inch square, from an inch off the page's corner. The wrapper
        // fills the outline, as drawn on the page, with the outline's numbers as the picture's own, so it reaches from
        // the page's corner to the stamp's far corner.
        constexpr float kInch = kXpsUnitsPerInch;
        // Scales the measured size up to one inch for each pixel. At 96 dots per inch the 3 by 5
        // pixels measure 3 by 5 units, so both factors are 96. A wrong measurement would shift or
        // cut the picture on the page.
        const float across = 3 * kInch / settings.GetImageWidthInXpsUnits();
        const float down = 5 * kInch / settings.GetImageHeightInXpsUnits();
        const XPS_RECT outline = {0, 0, kInch + 3 * kInch, kInch + 5 * kInch};
        // Enlarging the outline's own size by the factors keeps the picture's scale exact,
        // although the viewport then reaches far beyond the outline, which clips it.
        const XPS_RECT viewport = {kInch, kInch, outline.width * across, outline.height * down};
        XpsObjectModelWrapper package;
        ASSERT_EQ(package.ReadPackageFromFile(XpsJob::WithPages(1).WriteTo(folder / "in.xps").wstring()), S_OK);
        ASSERT_TRUE(package.AddImageToPages(L"/Stamp", (folder / name).c_str(), outline, viewport, 1, false));
        ASSERT_TRUE(package.WritePackageToFile((folder / "out.xps").wstring()));

        const RenderedPage page(folder / "out.xps", 1);
        std::string shown;
        for (int row = 0; row < 5; ++row)
        {
            // A blank parts the rows, as in the decoded pixels that this string is compared with.
            shown += row > 0 ? " " : "";
            for (int column = 0; column < 3; ++column)
            {
                // Takes the middle of each square, where neighbouring colours blend least: the
                // first column is read at 96 + 48 = 144.
                const int x = kXpsUnitsPerInch * (1 + column) + kXpsUnitsPerInch / 2;
                const int y = kXpsUnitsPerInch * (1 + row) + kXpsUnitsPerInch / 2;
                shown += LetterOfColor(page.ColorAt(x, y));
            }
        }
        std::string pixels = DecodePicture(bytes).pixels;
        std::replace(pixels.begin(), pixels.end(), '.', 'W'); // the page shows through
        EXPECT_EQ(shown, pixels);
    }
}

TEST_F(Annotations, TimestampsFollowTheirFieldsAndTheSeparatorsOfTheFirstJob)
{
    // Noon in UTC is 14:05:09 in Berlin. Without fields the text has date and time, month first,
    // on a 12-hour clock. The zone is named only where a time is shown, so "day-date" with
    // "hm-zone" has none. The unknown word in the last case is ignored and leaves the defaults.
    const std::pair<const char*, CXString> cases[] = {
        {"", L"7-4-2023 2:05:09 PM"},
        {"date,ymd", L"2023-7-4"},
        {"time,hour-24", L"14:05:09"},
        {"day-date,dmy,hm-zone", L"Tue 4-7-2023"},
        {"day-date-time,dmy,hm-zone,hour-24", L"Tue 4-7-2023 14:05:09 Central European Summer Time"},
        {"day-date-time-zone", L"7-4-2023 2:05:09 PM"},
    };
    for (const auto& [fields, text] : cases)
    {
        // The "+" must have no effect, since the process already has "-" from SetUp.
        AnnotatedJob job(Definition({TimestampElement(fields)}) + Member("date-separator-api", "+"));
        job.Initialize();
        EXPECT_EQ(job.FillTimestamps(kJulyNoon), S_OK);
        EXPECT_EQ(job.settings.GetText(), text);
    }

    AnnotatedJob job(Definition({TimestampElement()}));
    job.Initialize();
    // If the time cannot be formatted, the date and the blank after it remain.
    const ScopedCallFailure failure("GetTimeFormatEx", E_FAIL);
    job.FillTimestamps(kJulyNoon);
    EXPECT_EQ(job.settings.GetText(), L"7-4-2023 ");
}

TEST_F(Annotations, TimestampsAreRightInGermanAcrossTheChangeToSummerTime)
{
    // Day and zone names change with the locale, but the separators stay those of the first job.
    const ScopedUserLocale locale("de-DE");
    // Summer time began at 1:00 UTC on this Sunday. One second earlier it is 1:59:59 standard
    // time, and at the hour itself 3:00:00 summer time. The last case also crosses midnight, so
    // both the weekday and the date have to move on.
    const std::pair<SYSTEMTIME, CXString> cases[] = {
        {{2023, 3, 0, 26, 0, 59, 59}, L"So 26-3-2023 1:59:59 Mitteleuropäische Normalzeit"},
        {{2023, 3, 0, 26, 1, 0, 0}, L"So 26-3-2023 3:00:00 Mitteleuropäische Sommerzeit"},
        {{2023, 3, 0, 26, 22, 0, 0}, L"Mo 27-3-2023 0:00:00 Mitteleuropäische Sommerzeit"},
    };
    for (const auto& [submitted, text] : cases)
    {
        // Printing in summer and in winter must give the same text: offset and zone name follow
        // the time of submission, not the present.
        for (const SYSTEMTIME& printed : {kJulyNoon, kDecember})
        {
            SetSystemTime(printed);
            AnnotatedJob job(Definition({TimestampElement("day-date-time,dmy,hm-zone,hour-24")}));
            job.Initialize();
            job.FillTimestamps(submitted);
            EXPECT_EQ(job.settings.GetText(), text);
        }
    }
}

TEST_F(Annotations, ALocalTimeThatADerivedClassGivesTakesThePresentZoneName)
{
    // Using declarations make members public that only a derived class can reach.
    struct : AnnotationPrintTicketSettings
    {
        using AnnotationPrintTicketSettings::ApplyTimstampAnnotationText;
        using AnnotationPrintTicketSettings::SetJobSubmitTimeInLocalTime;
    } settings;
    EXPECT_EQ(settings.ApplyTimstampAnnotationText(), E_INVALIDARG);

    settings.AddNewAnnotationElement();
    *settings.GetSelected() = {.type = VAL_ANNOTATION_TYPE_TIMESTAMP,
                               .timestampTimeFormat = VAL_TIMESTAMP_TIME_HM_ZONE};
    // The time counts as local already, so 12:05:09 is not shifted to 14:05:09. The zone name
    // comes from the clock, which is moved to December next. That is why a July date appears with
    // standard time.
    settings.SetJobSubmitTimeInLocalTime(kJulyNoon);
    SetSystemTime(kDecember);
    EXPECT_EQ(settings.ApplyTimstampAnnotationText(), S_OK);
    EXPECT_EQ(settings.GetText(), L"7-4-2023 12:05:09 Central European Standard Time");
}

TEST_F(Annotations, TheJobIdentificationStandsInTheMarginInAFontThatCoversIt)
{
    AnnotatedJob job;
    ASSERT_EQ(job.Initialize(VAL_PRINT_ID_ON_FIRST_PAGE), S_OK);
    EXPECT_EQ(job.FillTimestamps(kJulyNoon, true, L""), S_OK);
    EXPECT_EQ(job.settings.GetText(), L"") << "a refresh waits for both texts";
    // This call brings both texts, so the stamp is filled at last. S_FALSE tells that the new time
    // was not taken, and the text below still shows July 2023.
    EXPECT_EQ(job.FillTimestamps({2024, 1, 0, 1}), S_FALSE) << "the time is read once";
    EXPECT_TRUE(job.settings.IsJobIDAnnotationType());
    EXPECT_EQ(Describe(job.settings),
              "7203 first=1 draw=10857 order=10897 opacity=1.000000 angle=0 centre=0,0 justify=5,22,22 "
              "text=ann,  7-4-2023 2:05:09 PM,  report.txt font=Segoe UI,1,9,#000000 id=36 time=0,0,0,10850 "
              "image=,100");

    // Puts in two Chinese characters by hand. The refresh has to leave the font name alone; after
    // the call without a refresh the text must still stand and the font must be able to draw it.
    job.settings.GetSelected()->text = L"机密";
    job.FillTimestamps(kJulyNoon, true);
    EXPECT_EQ(job.settings.GetFaceName(), L"Segoe UI");
    job.FillTimestamps(kJulyNoon, false);
    EXPECT_EQ(job.settings.GetText(), L"机密");
    EXPECT_TRUE(GdiDeviceContext().CanFontDisplayString(L"机密", job.settings.GetFaceName()));
}

TEST_F(Annotations, ATimestampKeepsItsTextUnlessARefreshFindsTheJob)
{
    AnnotatedJob job(Definition({TimestampElement("date") + Member("text-api", "old"), TextElement("A")}));
    job.Initialize();
    // Succeeds without touching the text, because the stamp already has one and no refresh is
    // asked for.
    EXPECT_EQ(job.FillTimestamps(kJulyNoon), S_OK);
    // A refresh that cannot find the job must fail without erasing the old text.
    EXPECT_EQ(job.settings.InitializeAllTimeStampAnnotationElementsBasedOnJobStartTime(nullptr, 1, true, L"", L""),
              E_FAIL);
    EXPECT_EQ(job.Texts(), (Texts{L"old", L"A"}));

    EXPECT_EQ(job.FillTimestamps(kJulyNoon, true), S_OK);
    // Texts left the second element selected. Filling the first one must not move that selection.
    EXPECT_EQ(job.settings.GetText(), L"A") << "the selection stays";
    EXPECT_EQ(job.Texts(), (Texts{L"7-4-2023", L"A"}));
}

TEST_F(Annotations, TheClientsTextsReachThePrintingSide)
{
    const std::string definition = Definition({TextElement("A"), TimestampElement("time"), TextElement("B")});
    AnnotatedJob client(definition);
    client.Initialize(VAL_PRINT_ID_ON_ALL_PAGES);
    // The emoji as user name shows that text outside the basic plane survives the transfer.
    client.FillTimestamps(kJulyNoon, true, L"😀");
    ClientJobData2ReaderWriter sent;
    EXPECT_EQ(client.settings.SetClientGeneratedTimestampTextInClientJobData2(nullptr), E_FAIL);
    EXPECT_EQ(client.settings.SetClientGeneratedTimestampTextInClientJobData2(&sent), S_OK);
    // Each entry is an element's index, a colon, the encoded text and a semicolon. Only elements
    // that show a time are sent: 1 is the timestamp and 3 the job identification, which follows
    // the three defined elements. The first 33 characters are 2 + 28 + 1 of the first entry and
    // the 2 that open the next.
    EXPECT_EQ(sent.GetStringFromParameterList(ClientJobData2ReaderWriter::ANNOTATION_TIMESTAMP_TEXTS).Left(33),
              L"1:MgA6ADAANQA6ADAAOQAgAFAATQA=;3:");

    // In Tokyo the server would itself write 9:05:09 PM, and the default user would be "ann". The
    // client's time and user in the last check show that received texts are not overwritten.
    const ScopedTimeZone serverZone("Asia/Tokyo");
    AnnotatedJob server(definition);
    server.Initialize(VAL_PRINT_ID_ON_ALL_PAGES);
    // Built from the bytes alone, so the texts really pass through the serialized form.
    const ClientJobData2ReaderWriter received(sent.GetBytes());
    EXPECT_EQ(server.settings.ReadClientGeneratedTimestampTextFromClientJobData2(nullptr), E_FAIL);
    EXPECT_EQ(server.settings.ReadClientGeneratedTimestampTextFromClientJobData2(&received), S_OK);
    server.FillTimestamps(kJulyNoon);
    EXPECT_EQ(server.Texts(), (Texts{L"A", L"2:05:09 PM", L"B", L"😀,  7-4-2023 2:05:09 PM,  report.txt"}));
}

TEST_F(Annotations, ClientEntriesThatNameNoTimestampAreIgnored)
{
    AnnotatedJob job(Definition({TimestampElement(), TextElement("A"), TimestampElement()}));
    job.Initialize();
    ClientJobData2ReaderWriter data;
    data.AddOrReplaceStringInParameterList(
        ClientJobData2ReaderWriter::ANNOTATION_TIMESTAMP_TEXTS,
        L"2:WgA=;;3:WAA=;1:WAA=;-1:WAA=;x:WAA=;:WAA=;0x:WAA=;4294967296:WAA=;4294967295:WAA=;2;WAA=");
    // Fax texts travel under a parameter of their own. They are read only after the fax setting is
    // on; then the first timestamp gets its text and the third keeps the one it has.
    data.AddOrReplaceStringInParameterList(ClientJobData2ReaderWriter::FAX_COVER_SHEET_TIMESTAMP_TEXTS, L"0:RgA=;");
    EXPECT_EQ(job.settings.ReadClientGeneratedTimestampTextFromClientJobData2(&data), S_OK);
    EXPECT_EQ(job.Texts(), (Texts{L"", L"A", L"Z"}));

    job.settings.SetFaxAnnotationSettings(true);
    job.settings.ReadClientGeneratedTimestampTextFromClientJobData2(&data);
    EXPECT_EQ(job.Texts(), (Texts{L"F", L"A", L"Z"}));
}

TEST_F(Annotations, ADefinitionsNameIsFoundInEitherForm)
{
    const AttributeBytesIndexedList named{{FEAT_ANNOTATION_NAME, Value::NewOption(L"Bytes")}};
    const struct
    {
        std::string publicElements;
        AttributeBytesIndexedList attributes;
        CXString name;
    } cases[] = {
        {Member("annotation-name-api", "Public") + Definition({}), named, L"Public"},
        {"<annotation-name-api specified='false'>Off</annotation-name-api>", named, L""},
        {Member("annotation-col-api", Member("annotation-name-api", "Inner")), named, L""},
        {"", named, L"Bytes"},
        {"", {}, L""},
    };
    for (const auto& [publicElements, attributes, name] : cases)
    {
        AnnotatedJob job(publicElements, attributes);
        // Works without Initialize, as both carried forms are passed in.
        EXPECT_EQ(job.settings.GetAnnotationDefinitionNameFromPrintTicket(job.publicSettings, job.attributes), name);
    }
}

TEST_F(Annotations, ANameIsExpandedIntoTheTicketFromTheClientsStore)
{
    AnnotationStore store;
    store.AddOrReplaceAnnotationDefinition({L"Entwurf", Definition({TextElement("Nur für uns")}).c_str()});
    store.AddOrReplaceAnnotationDefinition({L"Other", Definition({TextElement("Not sent")}).c_str()});
    ClientJobData2ReaderWriter data;

    // The separators written into the ticket come from this locale, so they can be told from the
    // "-" that the process keeps.
    const ScopedUserLocale locale("de-DE");
    AnnotatedJob job(Member("annotation-name-api", "Entwurf") + Definition({TextElement("Stale")}));
    const auto expand = [&](const CXString& name, const ClientJobData2ReaderWriter* from) {
        return job.settings.ExpandNameOnlyAnnotationDefinitionInPrintTicketUsingCjd2(name, from, job.publicSettings);
    };
    const std::string before = SchemaXml::BodyOf(job.ticket);
    EXPECT_EQ(expand(L"Entwurf", nullptr), E_FAIL);
    EXPECT_EQ(expand(L"Entwurf", &data), E_FAIL);
    EXPECT_EQ(job.settings.SetAnnotationDefinitionInClientJobData2(L" ", &store, &data), E_FAIL);
    EXPECT_EQ(job.settings.SetAnnotationDefinitionInClientJobData2(L"Entwurf", &store, &data), S_OK);
    EXPECT_EQ(expand(L" ", &data), E_FAIL);
    // A name the client did not send is no error, but nothing may change: the flag stays false and
    // the ticket keeps its content.
    EXPECT_EQ(expand(L"Other", &data), S_OK);
    EXPECT_FALSE(job.settings.WasNameOnlyDefinitionExpandedInPrintTicket());
    EXPECT_EQ(SchemaXml::BodyOf(job.ticket), before);

    EXPECT_EQ(expand(L"Entwurf", &data), S_OK);
    EXPECT_TRUE(job.settings.WasNameOnlyDefinitionExpandedInPrintTicket());
    // A new reader on the same ticket sees what the expansion wrote there. The name has to be
    // gone, since the full definition now stands in its place.
    PrintTicketNoravPublicDocSettingsReaderWriter committed(&job.ticket);
    EXPECT_EQ(job.settings.GetAnnotationDefinitionNameFromPrintTicket(committed, job.attributes), L"");
    // The definition is embedded as escaped text, hence the entities. The stored definition had no
    // separators, so the point was added from the German locale.
    EXPECT_NE(SchemaXml::BodyOf(job.ticket).find("date-separator-api&gt;.&lt;"), std::string::npos);
    // The text from the store must come back, and the "Stale" definition must have been replaced,
    // not added to.
    job.settings.Initialize({816, 1056}, committed, job.attributes, 0, false, VAL_UNSPECIFIED);
    EXPECT_EQ(job.Texts(), Texts{L"Nur für uns"});
}

TEST(Separators, AreReadFromTheLocalesPictures)
{
    // These calls follow the current locale each time, whatever the process has kept. The Korean
    // date separator includes its blank.
    const char* const cases[][3] = {
        {"en-US", "/", ":"}, {"de-DE", ".", ":"}, {"sv-SE", "-", ":"}, {"fi-FI", ".", "."}, {"ko-KR", ". ", ":"},
    };
    for (const auto& [tag, date, time] : cases)
    {
        const ScopedUserLocale locale(tag);
        EXPECT_EQ(AnnotationPrintTicketSettings::GetDateSeparatorByReverseEngineering(), date) << tag;
        EXPECT_EQ(AnnotationPrintTicketSettings::GetTimeSeparatorByReverseEngineering(), time) << tag;
    }

    // Finnish uses a point for both separators, so the "/" and ":" below can only be the fallback
    // values.
    const ScopedUserLocale locale("fi-FI");
    const ScopedCallFailure failure("GetLocaleInfoEx", E_FAIL);
    EXPECT_EQ(AnnotationPrintTicketSettings::GetDateSeparatorByReverseEngineering(), L"/");
    EXPECT_EQ(AnnotationPrintTicketSettings::GetTimeSeparatorByReverseEngineering(), L":");
}

// Meant for a child process, as it ends the program. The first job has a separator but shows no
// time, so its "!" must not be kept; the second job is the first to show one and decides. The text
// goes to the error stream, which is what the death test matches.
[[noreturn]] void PrintFirstTimestamp(const std::string& publicElements, const AttributeBytesIndexedList& attributes)
{
    const ScopedUserLocale locale("fi-FI");
    const ScopedTimeZone zone("UTC");
    AnnotatedJob(Definition({TextElement("Shows no time")}) + Member("date-separator-api", "!")).Initialize();

    AnnotatedJob job(Definition({TimestampElement("hour-24")}) + publicElements, attributes);
    job.Initialize();
    job.FillTimestamps(kJulyNoon);
    std::cerr << job.settings.GetText();
    // Leaves at once with the expected code, without running destructors or exit handlers.
    std::_Exit(0);
}

TEST(Separators, ComeFromThePublicSettingsTheAttributeBytesOrTheLocale)
{
    // This style starts the program afresh for each case.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto exits = testing::ExitedWithCode(0);
    // The public "_" goes before the "#" in the bytes. The public form names no time separator, so
    // the "h" of the bytes is taken.
    EXPECT_EXIT(
        PrintFirstTimestamp(Member("date-separator-api", "_"), {{FEAT_ANNOTATION_DATE_SEPARATOR, Value::String(L"#")},
                                                                {FEAT_ANNOTATION_TIME_SEPARATOR, Value::String(L"h")}}),
        exits, "7_4_2023 12h05h09");
    // A blank date separator in the bytes leads to "/", not to the Finnish point. The time
    // separator is missing altogether and does come from the locale. The points are escaped
    // because the text is matched as a regular expression.
    EXPECT_EXIT(PrintFirstTimestamp("", {{FEAT_ANNOTATION_DATE_SEPARATOR, Value::String(L" ")}}), exits,
                "7/4/2023 12\\.05\\.09");
}

} // namespace
