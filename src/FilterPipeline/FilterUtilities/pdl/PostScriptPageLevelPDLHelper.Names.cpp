/*
 * Translates names and sizes into the words that the devices and the page-size comments use,
 * through constant tables. Media types and colours are looked up by name and fall back to the text
 * that was given, so a word that is already the device's passes through. Page sizes are found by
 * comparing both sides instead and have no such fallback: a size without a row gives an empty
 * text.
 */
#include "pdl/PostScriptPageLevelPDLHelper.h"

#include "LowLevelFacilities/Keyword.h"

#include <cstdint>
#include <cstdlib>

namespace
{

// The devices' words for the names of the Print Schema.
constexpr Keyword<const wchar_t*> kMediaTypes[] = {
    {L"Bond", L"bond"},
    {L"CardStock", L"cardstock"},
    {L"EnvelopePlain", L"envelope"},
    {L"TShirtTransfer", L"fabric-transfer"},
    {L"TabStockFull", L"full-cut-tabs"},
    {L"Label", L"labels"},
    {L"Photographic", L"photographic"},
    {L"TabStockPreCut", L"pre-cut-tabs"},
    {L"Plain", L"stationery"},
    {L"Transparency", L"transparency"},
};

constexpr Keyword<const wchar_t*> kMediaColors[] = {
    {L"Blue", L"blue"},   {L"GoldenRod", L"goldenrod"}, {L"Gray", L"gray"},     {L"Green", L"green"},
    {L"Ivory", L"ivory"}, {L"NoColor", L"no-color"},    {L"Orange", L"orange"}, {L"Pink", L"pink"},
    {L"White", L"white"}, {L"Yellow", L"yellow"},       {L"Red", L"red"},
};

struct PageSize
{
    // 64 bits wide, so that the subtraction in GetPageSizeKeywordFromPoints cannot overflow,
    // whatever int the caller passes.
    std::int64_t width;
    std::int64_t height;
    const wchar_t* keyword;
};

// The first match wins. No two rows lie within two points of each other on both sides, so a
// request matches one row at most; a new row that comes closer would make the order matter.
constexpr PageSize kPageSizesInPoints[] = {
    {612, 792, L"Letter"},
    {595, 842, L"A4"},
    {792, 1224, L"Tabloid"},
    {612, 1008, L"Legal"},
    {396, 612, L"Statement"},
    {522, 756, L"Executive"},
    {842, 1191, L"A3"},
    {420, 595, L"A5"},
    {728, 1032, L"B4"},
    {516, 728, L"B5"},
    {612, 936, L"FanFoldGermanLegal"},
    {459, 649, L"EnvC5"},
    {649, 918, L"EnvC4"},
    {709, 1001, L"ISOB4"},
    {283, 420, L"Postcard"},
    {648, 792, L"9x11"},
    {864, 1296, L"TabloidExtra"},
    {298, 420, L"A6"},
    {420, 567, L"DoublePostcardRotated"},
    {363, 516, L"B6"},
    {907, 1276, L"SRA3"},
    {632, 842, L"223x297mm"},
    {360, 504, L"5x7"},
    {576, 720, L"8x10"},
    {288, 432, L"4x6Postcard"},
    {432, 648, L"6x9"},
    {576, 936, L"8x13"},
    {792, 1080, L"11x15"},
    {864, 1368, L"12x19"},
    {900, 1332, L"12.5x18.5"},
    {907, 1382, L"12.6x19.2"},
    {936, 1296, L"13x18"},
    {936, 1368, L"13x19"},
    {609, 893, L"SpanishXE"},
    {757, 1100, L"KAI8"},
    {765, 1106, L"8K"},
    {550, 757, L"KAI16"},
    {553, 765, L"16K"},
    {641, 879, L"226x310mm"},
    {879, 1225, L"310x432mm"},
    {930, 1284, L"328x453mm"},
    {680, 941, L"jp-240x332-envelope-kakugata-2-gou"},
    {340, 666, L"EnvChou3"},
    {1001, 1417, L"ISOB3"},
    {666, 846, L"Binfold"},
};

} // namespace

CXString PostScriptPageLevelPDLHelper::GetCPSSMediaTypeStringFromPrintTicketName(const CXString& name)
{
    const auto word = FindValue(kMediaTypes, name.View());
    return word ? CXString(*word) : name;
}

CXString PostScriptPageLevelPDLHelper::GetCPSSMediaColorStringFromPrintTicketName(const CXString& name)
{
    const auto word = FindValue(kMediaColors, name.View());
    return word ? CXString(*word) : name;
}

CXString GetPageSizeKeywordFromPoints(int width, int height)
{
    for (const PageSize& size : kPageSizesInPoints)
    {
        // One point of slack per side absorbs rounding: 594 by 843 is still A4, whereas 597 by 842
        // matches no row.
        if (std::abs(size.width - width) <= 1 && std::abs(size.height - height) <= 1)
        {
            return size.keyword;
        }
    }
    return {};
}
