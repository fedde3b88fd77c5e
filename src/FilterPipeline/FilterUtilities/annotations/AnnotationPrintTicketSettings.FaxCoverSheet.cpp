// The text of the fax cover sheet: sender, recipients and notes, wrapped to the page, one element for each line.
#include "annotations/AnnotationPrintTicketSettings.h"

#include "AttributeBytes/AttributeBytesIndexedList.h"
#include "Strings/NoravUtilities.h"
#include "annotations/XpsUnits.h"
#include "kernel/Unicode.h"

#include <algorithm>
#include <utility>

using namespace DataModelIds;

namespace
{

// Composes the fax cover sheet as one string and places it line by line. The sender, recipient and
// notes sections are built from the job's attributes, each with a heading and a blank line after
// it. The string is then split at line feeds, and the number of a line gives its height on the
// page. Only the notes are wrapped: FormatLine measures them word by word against the page width,
// so m_pageSize must be set before the text is built.
constexpr const wchar_t* kFaceName = L"Arial";
constexpr int kFontSize = 20;
constexpr int kMargin = kXpsUnitsPerInch;
// With the 96 XPS units of an inch, lines are 32 units apart.
constexpr int kLineHeight = kXpsUnitsPerInch / 3;

// These are positions in the comma-separated list of headings that comes with the job.
constexpr int kSenderHeading = 0;
constexpr int kRecipientHeading = 1;
constexpr int kNotesHeading = 2;

constexpr tagFeatureEnum kSenderLines[] = {
    FEAT_FAX_COVER_SENDER_LINE_1, FEAT_FAX_COVER_SENDER_LINE_2, FEAT_FAX_COVER_SENDER_LINE_3,
    FEAT_FAX_COVER_SENDER_LINE_4, FEAT_FAX_COVER_SENDER_LINE_5,
};

// Cannot be mistaken for a real candidate, which is the position after a space and so at least 1.
constexpr int kEndOfLine = -1;

// A missing collection at any level acts as an empty one, so the callers can ask for settings
// without testing for null.
const AttributeBytesIndexedList& Transmission(const AttributeBytesIndexedList* attributes)
{
    return OrEmpty(OrEmpty(attributes).GetCollection(FEAT_FAX_OUT_COL));
}

const AttributeBytesIndexedList& CoverSheet(const AttributeBytesIndexedList* attributes)
{
    return OrEmpty(Transmission(attributes).GetCollection(FEAT_FAX_COVER_SHEET_COL));
}

CXString SpecifiedText(const AttributeBytesIndexedList& list, tagFeatureEnum feature)
{
    return list.IsSpecified(feature) ? list.GetStringValue(feature) : CXString();
}

std::vector<CXString> Split(const CXString& text, wchar_t separator)
{
    // Empty pieces matter: they are the blank lines between sections, and they hold the place of a
    // missing heading. Spaces are kept so that notes retain their indentation.
    const bool trimPieces = false;
    const bool dropEmptyPieces = false;
    return NoravUtilities::parseCharacterSeparatedStrings(text, separator, trimPieces, dropEmptyPieces);
}

CXString LineUnlessEmpty(const CXString& text)
{
    return text.IsEmpty() ? text : text + L"\n";
}

CXString Section(const CXString& heading, const CXString& lines)
{
    // The lines end with their own line feed, so the last one here makes the blank line: "From"
    // and "Ann\n" give "From\nAnn\n\n".
    return heading + L"\n" + lines + L"\n";
}

CXString SectionUnlessEmpty(const CXString& heading, const CXString& lines)
{
    return lines.IsEmpty() ? lines : Section(heading, lines);
}

// Moves past a whole code point, so that a break does not split a surrogate pair. Started on the
// second half of a pair, it still ends behind that pair.
int EndOfCharacter(const CXString& text, int start)
{
    size_t position = start;
    Platform::NextCodePoint(text.View(), position);
    return static_cast<int>(position);
}

} // namespace

void AnnotationPrintTicketSettings::AddAndInitializeFaxCoverSheetInfoAnnotationElement()
{
    CXString text = BuildFaxInfoString();
    text.Replace(L"\r", L"");

    int lineIndex = 0;
    for (const CXString& line : Split(text, L'\n'))
    {
        // The index also advances for empty lines. They get no element, but the gap they leave is
        // what parts the sections.
        InitFaxTextAnnotationElement(line, lineIndex++);
    }
}

void AnnotationPrintTicketSettings::InitFaxTextAnnotationElement(const CXString& text, int lineIndex)
{
    if (!text.IsEmpty())
    {
        Element& element = AddMarginText(kFaceName, kFontSize, kMargin, kMargin + kLineHeight * lineIndex);
        element.text = text;
        element.firstPageOnly = true;
    }
}

CXString AnnotationPrintTicketSettings::BuildFaxInfoString()
{
    return GetFaxSenderInfo() + GetFaxRecipients() + GetFaxNotes();
}

CXString AnnotationPrintTicketSettings::GetFaxSenderInfo() const
{
    CXString lines;
    for (const tagFeatureEnum feature : kSenderLines)
    {
        lines += LineUnlessEmpty(SpecifiedText(CoverSheet(m_attributes), feature));
    }
    return SectionUnlessEmpty(GetLocalizedString(kSenderHeading), lines);
}

CXString AnnotationPrintTicketSettings::GetFaxRecipients() const
{
    bool found = false;
    const tagValueEnum kind = Transmission(m_attributes).GetOptionValue(FEAT_FAX_COVER_RECIPIENT_KIND, &found);
    // A job that does not name the kind is treated like one that asks for no recipients.
    if (!found || kind == VAL_FAX_COVER_RECIPIENTS_NONE)
    {
        return {};
    }

    const CXString heading = GetLocalizedString(kRecipientHeading);
    // Any kind other than the list shows the single name from the cover sheet, and no section at
    // all if that name is empty.
    if (kind != VAL_FAX_COVER_RECIPIENTS_LIST)
    {
        const CXString name = SpecifiedText(CoverSheet(m_attributes), FEAT_FAX_COVER_RECIPIENT_NAME);
        return SectionUnlessEmpty(heading, LineUnlessEmpty(name));
    }

    CXString lines;
    const AttributeBytesIndexedList& recipients =
        OrEmpty(Transmission(m_attributes).GetCollection(FEAT_FAX_RECIPIENTS));
    for (unsigned int index = 0; index < recipients.GetNumberOfAttributeBytes(); ++index)
    {
        // A recipient without a name still takes up a line, unlike an empty sender line. The
        // section likewise appears even for an empty list, as a heading alone.
        lines += SpecifiedText(OrEmpty(recipients.GetCollectionByIndex(index)), FEAT_FAX_RECIPIENT_NAME) + L"\n";
    }
    return Section(heading, lines);
}

CXString AnnotationPrintTicketSettings::GetFaxNotes()
{
    CXString lines;
    for (const CXString& paragraph : Split(SpecifiedText(CoverSheet(m_attributes), FEAT_FAX_COVER_NOTES), L'\n'))
    {
        // An empty paragraph yields nothing, so "a\n\nb" becomes "a\nb\n".
        lines += WrapLineIfNecessary(paragraph);
    }
    return SectionUnlessEmpty(GetLocalizedString(kNotesHeading), lines);
}

// A heading that the list lacks is empty.
CXString AnnotationPrintTicketSettings::GetLocalizedString(int index) const
{
    const std::vector<CXString> headings = Split(SpecifiedText(OrEmpty(m_attributes), FEAT_FAX_COVER_HEADINGS), L',');
    if (index >= std::ssize(headings))
    {
        return {};
    }
    // The notes take the last piece rather than the third. The two are the same for a list of
    // three; of "A,B,C,D" the notes get "D".
    return index == kNotesHeading ? headings.back() : headings[index];
}

// Extends the open line, which begins at lineStart, by one word per round. pendingBreak is the end
// of the last word that was accepted on it, or 0 if there is none. If six characters fit, "aa bb
// cc" is accepted up to 3 and then 6; the third word is too much, so "aa bb " is completed and
// "cc" starts a new line. The result is "aa bb \ncc\n".
CXString AnnotationPrintTicketSettings::WrapLineIfNecessary(const CXString& line)
{
    CXString wrapped;
    int remaining = line.GetLength();
    int lineStart = 0;
    int searchPosition = 0;
    int pendingBreak = 0;
    while (remaining > 0)
    {
        const int space = line.Find(L' ', searchPosition);
        int candidate = space < 0 ? kEndOfLine : space + 1;
        const CXString segment = space < 0 ? line.Mid(lineStart) : line.Mid(lineStart, candidate - lineStart);
        wrapped += FormatLine(line, segment, remaining, lineStart, searchPosition, candidate, pendingBreak);
    }
    // The loop completes a line only when something follows it, so the last one is still open
    // here.
    return wrapped + LineUnlessEmpty(line.Mid(lineStart));
}

// Returns the lines that this round completed, often none, and moves the caller's positions
// through the references. The segment must start at lineStart, since it is measured as the whole
// open line.
CXString AnnotationPrintTicketSettings::FormatLine(const CXString& line, const CXString& segment, int& remaining,
                                                   int& lineStart, int& searchPosition, int& candidate,
                                                   int& pendingBreak)
{
    CXString completed;
    const auto breakAt = [&](int position) {
        completed += line.Mid(lineStart, position - lineStart) + L"\n";
        lineStart = position;
    };

    const bool fits = FitsCoverSheet(segment);
    if (!fits && pendingBreak > 0)
    {
        breakAt(pendingBreak);
        // The word that was too much is measured again at the start of the new line. Clearing
        // pendingBreak sends that round to the other branch, which cuts the word if it is still
        // too wide; otherwise the loop would not advance.
        searchPosition = std::exchange(pendingBreak, 0);
    }
    else
    {
        // A segment that does not fit here is a single word. Its last piece stays open for the words that follow.
        const int end = candidate == kEndOfLine ? line.GetLength() : candidate;
        int pieceEnd = fits ? end : LongestFittingEnd(line, lineStart, end);
        // If three characters fit, "abcdefgh" completes "abc" and "def", while "gh" stays open and
        // the next word may join it.
        while (pieceEnd < end)
        {
            breakAt(pieceEnd);
            pieceEnd = LongestFittingEnd(line, lineStart, end);
        }
        searchPosition = pendingBreak = end;
    }
    remaining = line.GetLength() - searchPosition;
    return completed;
}

bool AnnotationPrintTicketSettings::FitsCoverSheet(const CXString& text)
{
    const float width = m_gdi.GetTextDimensionsInXpsUnits(kFaceName, DEFAULT_CHARSET, kFontSize, text).Width;
    // The margin is taken off on both sides. A page 816 units wide leaves 624, and a text of
    // exactly that width fits.
    return width <= m_pageSize.Width - 2 * kMargin;
}

// Takes the first character whether or not it fits, so that wrapping always moves on. The stride doubles and halves,
// since any number of characters without width fit on one line.
int AnnotationPrintTicketSettings::LongestFittingEnd(const CXString& line, int start, int limit)
{
    int end = start < limit ? EndOfCharacter(line, start) : limit;
    for (int stride = 1; stride > 0 && end < limit;)
    {
        // If six of ten characters fit, end goes 1, 2, 4, then 8 is too long, the stride halves
        // and 6 fits. Tries at 10, 8 and 7 fail, the stride reaches 0 and 6 is returned.
        const int longer = EndOfCharacter(line, end + std::min(stride, limit - end) - 1);
        if (FitsCoverSheet(line.Mid(start, longer - start)))
        {
            end = longer;
            stride *= 2;
        }
        else
        {
            stride /= 2;
        }
    }
    return end;
}
