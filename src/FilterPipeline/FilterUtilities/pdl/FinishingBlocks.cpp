#include "pdl/FinishingBlocks.h"

#include "pdl/PdlText.h"

using namespace DataModelIds;

namespace Pdl
{
namespace
{

CXString Staples(const wchar_t* option, const wchar_t* location)
{
    return GeneratePDLSnippet(
        L"Stapling", option,
        formatToCXString("<< /Staple 3 /StapleDetails << /Type 1 /StapleLocation (%s) >> >> setpagedevice", location));
}

CXString StapleBlock(const JobSettings& job)
{
    switch (job.Option(FEAT_FINISHING_STAPLE))
    {
    case VAL_FINISHING_1_STAPLE:
        return job.IsPortrait() ? Staples(L"Single-Portrait", L"SinglePortrait")
                                : Staples(L"Single-Landscape", L"SingleLandscape");
    case VAL_FINISHING_2_STAPLES:
        return Staples(L"Dual-Landscape", L"DualLandscape");
    case VAL_FINISHING_3_STAPLES:
    case VAL_FINISHING_4_STAPLES:
        return Staples(L"Multiple", L"Multiple");
    default:
        return GeneratePDLSnippet(L"Stapling", L"None", L"<< /Staple 0 >> setpagedevice");
    }
}

CXString Holes(int count)
{
    return GeneratePDLSnippet(L"Punching", formatToCXString("%d-Hole", count),
                              formatToCXString("(<<) cvx exec /Punch 4 /PunchDetails (<<) cvx exec /Type 6 "
                                               "/NumHoles %d (>>) cvx exec (>>) cvx exec setpagedevice",
                                               count));
}

CXString PunchBlock(const JobSettings& job)
{
    switch (job.Option(FEAT_FINISHING_HOLE_PUNCH))
    {
    case VAL_FINISHING_2_HOLE_PUNCH:
        return Holes(2);
    case VAL_FINISHING_3_HOLE_PUNCH:
    case VAL_FINISHING_HOLE_PUNCH_ON:
        return Holes(3);
    case VAL_FINISHING_4_HOLE_PUNCH:
        return Holes(4);
    default:
        return GeneratePDLSnippet(L"Punching", L"None", L"%% Punch Off");
    }
}

CXString BookletCode(int staples)
{
    return formatToCXString("(<<)cvx exec /Booklet true (>>) cvx exec setpagedevice "
                            "(<<) cvx exec /BookletDetails (<<) cvx exec /Type 2 /Staples %d (>>) cvx exec "
                            "/LeadingEdge 2 (>>) cvx exec setpagedevice",
                            staples);
}

CXString BookletBlock(const JobSettings& job)
{
    switch (job.Option(FEAT_FINISHING_BOOKLET))
    {
    case VAL_FINISHING_BOOKLET_FOLD_NO_STAPLE:
        return GeneratePDLSnippet(L"Booklet", L"Fold, No Staple", BookletCode(0));
    case VAL_FINISHING_BOOKLET_FOLD_STAPLE:
        return GeneratePDLSnippet(L"Booklet", L"Fold, Staple", BookletCode(2));
    default:
        return {};
    }
}

enum FoldMethod : int
{
    CFold = 1,
    ZFold = 2,
    HalfSheetZFold = 3,
};

CXString FoldCode(int method)
{
    return formatToCXString("<</Fold 3>> setpagedevice << /FoldDetails << /Type 5 /FoldMethod %d >> >> setpagedevice",
                            method);
}

CXString FoldBlock(const JobSettings& job)
{
    constexpr wchar_t kShortEdgeFirst[] = L" << /LeadingEdge 0 >> setpagedevice";

    switch (job.Option(FEAT_FINISHING_FOLD))
    {
    case VAL_FINISHING_C_FOLD_PI:
        return GeneratePDLSnippet(L"Fold", L"C Fold", FoldCode(CFold) + kShortEdgeFirst);
    case VAL_FINISHING_Z_FOLD_PI:
        return GeneratePDLSnippet(L"Fold", L"Z Fold", FoldCode(ZFold) + kShortEdgeFirst);
    case VAL_FINISHING_Z_FOLD_HALFSHEET_LB:
    case VAL_FINISHING_Z_FOLD_HALFSHEET_RB:
        return GeneratePDLSnippet(L"Fold", L"Z Fold (Halfsheet)", FoldCode(HalfSheetZFold));
    case VAL_FINISHING_BI_FOLD_MULTI_PO:
        return GeneratePDLSnippet(L"Fold", L"Bi-Fold Multiple Sheets", BookletCode(0));
    default:
        return {};
    }
}

} // namespace

CXString FinishingBlocks(const JobSettings& job)
{
    return StapleBlock(job) + PunchBlock(job) + BookletBlock(job) + FoldBlock(job);
}

} // namespace Pdl
