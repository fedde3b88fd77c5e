/*
 * Builds fax jobs from feature lists, runs them through the annotation settings and reads back the
 * resulting text elements, one per cover sheet line. The first tests check which lines appear, in
 * what order and at what height; the rest drive the line wrapping directly with a chosen width.
 * The fax switch is set before Initialize, since the cover sheet replaces the job's usual
 * annotations.
 */
#include "AnnotatedJob.h"
#include "host/CallHooks.h"
#include "kernel/Unicode.h"

#include <gtest/gtest.h>

using namespace DataModelIds;
using List = AttributeBytesIndexedList;
using Value = AttributeBytesValue;

namespace
{

// Each element as "y text".
std::vector<CXString> CoverSheet(const List& sheet, List transmission = {}, const CXString& headings = L"From,To,Notes")
{
    transmission.SetValue(FEAT_FAX_COVER_SHEET_COL, Value::Collection(sheet));
    AnnotatedJob job(
        {}, {{FEAT_FAX_OUT_COL, Value::Collection(transmission)}, {FEAT_FAX_COVER_HEADINGS, Value::String(headings)}});
    job.settings.SetFaxAnnotationSettings(true);
    job.Initialize();

    std::vector<CXString> lines = job.Texts();
    for (int index = 0; index < std::ssize(lines); ++index)
    {
        lines[index].Format(L"%d %s", job.Select(index).GetJustificationYOffsetInXpsUnits(), lines[index]);
    }
    return lines;
}

float WidthOf(const CXString& text)
{
    return GdiDeviceContext().GetTextDimensionsInXpsUnits(L"Arial", DEFAULT_CHARSET, 20, text).Width;
}

// The page is 192 units wider than the text may be, which leaves 96 for the margin on either side.
CXString Wrap(const CXString& line, float availableWidth)
{
    AnnotatedJob job;
    job.pageWidth = availableWidth + 192;
    job.Initialize();
    return job.settings.WrapLineIfNecessary(line);
}

TEST(FaxCoverSheet, ListsSenderRecipientsAndNotesLineByLine)
{
    using Lines = std::vector<CXString>;
    const auto kind = [](tagValueEnum value) { return List{{FEAT_FAX_COVER_RECIPIENT_KIND, Value::Option(value)}}; };
    const auto recipient = [](const CXString& name) {
        return Value::Collection({{FEAT_FAX_RECIPIENT_NAME, Value::String(name)}});
    };
    // Third comes out ahead of Fourth although it follows in this list and has the higher id, so
    // the position depends on the feature itself. A value that is not specified gives no line.
    const List sheet{
        {AttributeBytesFeatureId(294), Value::String(L"Fourth")},
        {AttributeBytesFeatureId(296), Value::String(L"Third")},
        {AttributeBytesFeatureId(292), Value::String(L"Hidden").WithSpecified(false)},
        {FEAT_FAX_COVER_RECIPIENT_NAME, Value::String(L"Bob")},
    };
    const tagValueEnum single = static_cast<tagValueEnum>(8362);

    // Lines are 32 units apart and a section is set off by one empty line: Fourth is at 160, so To
    // is at 160 + 64 = 224.
    EXPECT_EQ(CoverSheet(sheet, kind(single)), (Lines{L"96 From", L"128 Third", L"160 Fourth", L"224 To", L"256 Bob"}));
    // A missing heading leaves its line blank, so Bob stays at 256.
    EXPECT_EQ(CoverSheet(sheet, kind(single), L"Von"), (Lines{L"96 Von", L"128 Third", L"160 Fourth", L"256 Bob"}));
    EXPECT_EQ(CoverSheet(sheet, kind(VAL_FAX_COVER_RECIPIENTS_NONE)), (Lines{L"96 From", L"128 Third", L"160 Fourth"}));
    EXPECT_EQ(CoverSheet({}, kind(single)), Lines{});

    List list = kind(VAL_FAX_COVER_RECIPIENTS_LIST);
    list.SetValue(FEAT_FAX_RECIPIENTS, Value::Collection({{FEAT_FAX_RECIPIENTS, recipient(L"Ann")},
                                                          {FEAT_FAX_RECIPIENTS, Value::Collection({})},
                                                          {FEAT_FAX_RECIPIENTS, recipient(L"Cy")}}));
    // The notes take the fourth heading. The nameless recipient keeps its line at 160, so Cy
    // stands at 192, and the empty line in the notes puts Two at 352.
    EXPECT_EQ(CoverSheet({{FEAT_FAX_COVER_NOTES, Value::String(L"One\r\n\r\nTwo\n")}}, list, L"a,To,c,Notes"),
              (Lines{L"96 To", L"128 Ann", L"192 Cy", L"256 Notes", L"288 One", L"352 Two"}));
}

TEST(FaxCoverSheet, ComesBeforeItsOwnAnnotationsAndIgnoresTheJobs)
{
    const auto text = [](const CXString& content) {
        return DefinitionBytes({{{FEAT_ANNOTATION_TYPE, Value::Option(VAL_ANNOTATION_TYPE_TEXT)},
                                 {FEAT_ANNOTATION_FIRST_PAGE, Value::Option(VAL_ANNOTATION_PAGES_ALL)},
                                 {FEAT_ANNOTATION_TEXT, Value::String(content)}}});
    };
    const List sheet{{FEAT_FAX_COVER_NOTES, Value::String(L"Hello")}};
    // Of these three texts, only the one from the cover sheet's own collection may join the notes.
    AnnotatedJob job(Definition({TextElement("Public")}),
                     {{FEAT_FAX_OUT_COL, Value::Collection({{FEAT_FAX_COVER_SHEET_COL, Value::Collection(sheet)}})},
                      {FEAT_ANNOTATION_COL, text(L"Job")},
                      {FEAT_FAX_COVER_ANNOTATION_COL, text(L"Urgent")}});
    job.settings.SetFaxAnnotationSettings(true);
    job.Initialize();

    EXPECT_EQ(job.Texts(), (std::vector<CXString>{L"Hello", L"Urgent"}));
    EXPECT_EQ(job.settings.GetCountOfTextBasedElements(), 2);
    EXPECT_TRUE(job.Select(1).GetFirstPageOnly());
    const AnnotationPrintTicketSettings& line = job.Select(0);
    EXPECT_TRUE(line.GetFirstPageOnly());
    EXPECT_EQ(line.GetRenderOrder(), VAL_ANNOTATION_PRE_IMPOSITION);
    EXPECT_EQ(line.GetJustificationXOffsetInXpsUnits(), 96);
    EXPECT_EQ(line.GetFaceName(), L"Arial");
    EXPECT_EQ(line.GetFontSizeInPoints(), 20);
}

TEST(Wrapping, BreaksAfterSpacesAndInsideWordsThatAreTooWide)
{
    // A digit is 14.5 units wide and a space 7.2, so a line holds four digits and a space.
    const std::pair<CXString, CXString> cases[] = {
        {L"", L""},
        {L"12 3", L"12 3\n"},
        {L"12 34 5 6789 ", L"12 \n34 5 \n6789 \n"},
        {L"1 234567890 1 23", L"1 \n2345\n6789\n0 1 \n23\n"},
        {L"12345678", L"1234\n5678\n"},
    };
    // At 66 units, "34 5 " takes about 58 and the next word would pass the limit, so the line ends
    // there. A word too wide for a whole line starts on a new one and is cut after four digits.
    for (const auto& [line, wrapped] : cases)
    {
        EXPECT_EQ(Wrap(line, 66), wrapped);
    }
    EXPECT_EQ(Wrap(L"1234 5", 58), L"1234\n 5\n") << "the word fits only without its space";
}

TEST(Wrapping, EndsAtAnyWidthWithEveryCharacterOnceOnALineThatFits)
{
    const CXString text = L" Wide WWWWWWWWWWWWWWWW  words, 😀😁😂😀😁😂😀 and i l i l 机密文件 ";
    // Below the width of a character a line still takes one, otherwise wrapping would not end.
    for (const float width : {-500.F, 0.F, 7.F, 24.F, 25.F, 49.F, 60.F, 100.F, 250.F, 624.F})
    {
        SCOPED_TRACE(width);
        CXString joined;
        for (const CXString& line : Wrap(text, width).Tokenize(L"\n"))
        {
            size_t firstCharacterLength = 0;
            Platform::NextCodePoint(line.View(), firstCharacterLength);
            // A line may be too wide only if it is a single character, which is two units long for
            // a surrogate pair.
            EXPECT_TRUE(WidthOf(line) <= width || line.View().size() == firstCharacterLength) << line;
            EXPECT_FALSE(Platform::IsLowSurrogate(line[0]));
            joined += line;
        }
        // The text has no line break of its own, so the joined pieces must give it back exactly.
        EXPECT_EQ(joined, text);
    }
}

TEST(Wrapping, DoesNotMeasureALongWordOnceForEachCharacter)
{
    int measurements = 0;
    const PlatformHost::ScopedCallHook counter("GetTextExtentPoint32W", [&] {
        ++measurements;
        return S_OK;
    });

    // Combining accents take no room, so any number of them fit on a line.
    const CXString accents = std::wstring(5000, L'\u0301');
    EXPECT_TRUE(Wrap(L"1" + accents + L"23456", 66) == L"1" + accents + L"234\n56\n");
    // The text has 5006 characters; a measurement for each would far exceed this bound.
    EXPECT_LT(measurements, 100);
}

} // namespace
