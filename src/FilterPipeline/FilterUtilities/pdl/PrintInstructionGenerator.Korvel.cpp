#include "pdl/PrintInstructionGenerator.h"

#include "Device/NoravDriverPropertyBag.h"
#include "pdl/PdlText.h"
#include "pdl/PjlLines.h"

using namespace DataModelIds;
using namespace Pdl;

namespace
{

constexpr OptionText kDarkenTextLines[] = {
    {L"@PJL SET DARKENTEXT = ON\n", VAL_TONER_SAVER_ON},
    {L"@PJL SET DARKENTEXT = OFF\n", VAL_TONER_SAVER_OFF},
};

constexpr OptionText kPrintQualityLines[] = {
    {L"@PJL SET IMAGEQUALITY = 2\n@PJL SET RESOLUTION = 1200\n", VAL_QUALITY_ENHANCED},
    {L"@PJL SET RESOLUTION = 600\n", VAL_QUALITY_STANDARD},
};

constexpr OptionText kStapleComments[] = {
    {L"@PJL COMMENT NRVSTAPLE=PORTRAIT\n", VAL_CPSS_FINISHING_STAPLE_TOP_LEFT},
    {L"@PJL COMMENT NRVSTAPLE=LANDSCAPE\n", VAL_CPSS_FINISHING_STAPLE_BOTTOM_LEFT},
};

constexpr OptionText kCoverPrefixes[] = {
    {L"@PJL COMMENT OID_ATT_FIRST_PAGE_", VAL_COVER_FRONT_ONLY},
    {L"@PJL COMMENT OID_ATT_LAST_PAGE_", VAL_COVER_BACK_ONLY},
    {L"@PJL COMMENT OID_ATT_FIRSTLAST_PAGE_", VAL_COVER_BOTH_SAME},
    {L"@PJL COMMENT OID_ATT_FIRSTLAST_PAGE_", VAL_COVER_BOTH_DIFFERENT},
};

constexpr OptionText kMediaTypes[] = {
    {L"Unspecified", VAL_UNSPECIFIED},
    {L"System-Default", VAL_MEDIA_TYPE_SYSTEM_DEFAULT},
    {L"Standard", VAL_MEDIA_TYPE_PLAIN},
    {L"Transparency", VAL_MEDIA_TYPE_TRANSPARENCY},
    {L"Labels", VAL_MEDIA_TYPE_LABEL},
    {L"Drilled", VAL_MEDIA_TYPE_STATIONERY_PRE_PUNCHED},
    {L"PrePrinted", VAL_MEDIA_TYPE_STATIONERY_PRE_PRINTED},
    {L"Envelopes", VAL_MEDIA_TYPE_ENVELOPE_PLAIN},
    {L"Archive", VAL_MEDIA_TYPE_ARCHIVAL},
    {L"Heavyweight", VAL_MEDIA_TYPE_CARDSTOCK_LIGHTWEIGHT},
    {L"Heavyweight Reloaded", VAL_MEDIA_TYPE_CARDSTOCK_LIGHTWEIGHT_RELOADED},
    {L"Extra Heavyweight", VAL_MEDIA_TYPE_CARDSTOCK},
    {L"Extra Heavyweight Reloaded", VAL_MEDIA_TYPE_CARDSTOCK_RELOADED},
    {L"Extra Heavyweight Plus", VAL_MEDIA_TYPE_CARDSTOCK_HEAVYWEIGHT},
    {L"Extra Heavyweight Plus Reloaded", VAL_MEDIA_TYPE_CARDSTOCK_HEAVYWEIGHT_RELOADED},
    {L"Heavyweight Labels", VAL_MEDIA_TYPE_LABELS_HEAVYWEIGHT},
    {L"Extra Heavyweight Labels", VAL_MEDIA_TYPE_LABELS_EXTRA_HEAVYWEIGHT},
    {L"Gloss", VAL_MEDIA_TYPE_CARDSTOCK_LIGHTWEIGHT_GLOSSY},
    {L"Gloss Reloaded", VAL_MEDIA_TYPE_CARDSTOCK_LIGHTWEIGHT_GLOSSY_RELOADED},
    {L"Heavyweight Gloss", VAL_MEDIA_TYPE_CARDSTOCK_GLOSSY},
    {L"Heavyweight Gloss Reloaded", VAL_MEDIA_TYPE_CARDSTOCK_GLOSSY_RELOADED},
    {L"Extra Heavyweight Gloss", VAL_MEDIA_TYPE_CARDSTOCK_HEAVYWEIGHT_GLOSSY},
    {L"Extra Heavyweight Gloss Reloaded", VAL_MEDIA_TYPE_CARDSTOCK_HEAVYWEIGHT_GLOSSY_RELOADED},
    {L"Bond", VAL_MEDIA_TYPE_BOND},
    {L"Tabs", VAL_MEDIA_TYPE_TAB_STOCK},
    {L"PrecutTabs", VAL_MEDIA_TYPE_TAB_STOCK_PRE_CUT},
    {L"Letterhead", VAL_MEDIA_TYPE_STATIONERY_LETTERHEAD},
    {L"Recycled", VAL_MEDIA_TYPE_STATIONERY_RECYCLED},
    {L"Rough", VAL_MEDIA_TYPE_STATIONERY_ROUGH_SURFACE},
    {L"Postcard", VAL_MEDIA_TYPE_CARDSTOCK_POSTCARD},
    {L"Other", VAL_MEDIA_TYPE_OTHER},
    {L"Custom1", VAL_MEDIA_TYPE_CUSTOM_1},
    {L"Custom2", VAL_MEDIA_TYPE_CUSTOM_2},
    {L"Custom3", VAL_MEDIA_TYPE_CUSTOM_3},
    {L"Custom4", VAL_MEDIA_TYPE_CUSTOM_4},
    {L"Custom5", VAL_MEDIA_TYPE_CUSTOM_5},
    {L"Custom6", VAL_MEDIA_TYPE_CUSTOM_6},
    {L"Custom7", VAL_MEDIA_TYPE_CUSTOM_7},
};

constexpr OptionText kMediaColors[] = {
    {L"Unspecified", VAL_UNSPECIFIED},      {L"System-Default", VAL_MEDIA_COLOR_SYSTEM_DEFAULT},
    {L"Clear", VAL_MEDIA_COLOR_NO_COLOR},   {L"Yellow", VAL_MEDIA_COLOR_YELLOW},
    {L"Green", VAL_MEDIA_COLOR_GREEN},      {L"Buff", VAL_MEDIA_COLOR_BUFF},
    {L"White", VAL_MEDIA_COLOR_WHITE},      {L"Red", VAL_MEDIA_COLOR_RED},
    {L"Ivory", VAL_MEDIA_COLOR_IVORY},      {L"Gray", VAL_MEDIA_COLOR_GRAY},
    {L"Pink", VAL_MEDIA_COLOR_PINK},        {L"Goldenrod", VAL_MEDIA_COLOR_GOLDENROD},
    {L"Orange", VAL_MEDIA_COLOR_ORANGE},    {L"Blue", VAL_MEDIA_COLOR_BLUE},
    {L"Other", VAL_MEDIA_COLOR_OTHER},      {L"Custom1", VAL_MEDIA_COLOR_CUSTOM_1},
    {L"Custom2", VAL_MEDIA_COLOR_CUSTOM_2}, {L"Custom3", VAL_MEDIA_COLOR_CUSTOM_3},
    {L"Custom4", VAL_MEDIA_COLOR_CUSTOM_4}, {L"Custom5", VAL_MEDIA_COLOR_CUSTOM_5},
    {L"Custom6", VAL_MEDIA_COLOR_CUSTOM_6}, {L"Custom7", VAL_MEDIA_COLOR_CUSTOM_7},
};

CXString NormalPrintComment(const JobSettings& job)
{
    const tagValueEnum jobType = job.Option(FEAT_JOB_TYPE);
    return jobType == VAL_UNSPECIFIED || jobType == VAL_JOB_TYPE_NORMAL_PRINT ? L"@PJL COMMENT NORMAL PRINT\n" : L"";
}

CXString CollationLine(const JobSettings& job)
{
    return job.IsCollated() ? L"@PJL COMMENT OID_ATT_OUTPUT OID_VAL_OUTPUT_PAGE_COLLATE;\n"
                            : L"@PJL COMMENT OID_ATT_OUTPUT OID_VAL_OUTPUT_NO_PAGE_COLLATE;\n";
}

// Unlike the other families, this one names the user under any system, and the account under the standard one only.
CXString KorvelAccountingLines(const JobSettings& job)
{
    const tagValueEnum system = job.AccountingSystem();
    if (system == VAL_UNSPECIFIED || system == VAL_JOB_ACCT_SYSTEM_NONE)
    {
        return {};
    }

    const Account account{.userId = job.Text(FEAT_JOB_ACCOUNTING_USER_ID),
                          .type = job.Option(FEAT_JOB_ACCOUNT_TYPE),
                          .networkId = {},
                          .generalId = job.Text(FEAT_JOB_GENERAL_ACCOUNT_ID),
                          .groupId = job.Text(FEAT_JOB_GROUP_ACCOUNT_ID)};
    CXString lines = AccountingUserLine(account, L"\n");
    if (system == VAL_JOB_ACCT_SYSTEM_STANDARD)
    {
        lines += StandardAccountLine(account, L"\n");
    }
    return lines;
}

// The media of a cover is the job's, as far as the cover does not name its own.
tagValueEnum CoverMedia(const JobSettings& job, tagFeatureEnum cover, tagFeatureEnum property)
{
    const tagValueEnum value = job.Option(cover, FEAT_MEDIA_COL, property);
    return value != VAL_UNSPECIFIED ? value : job.Option(FEAT_MEDIA_COL, property);
}

CXString WholeMillimetres(const Dimension& length)
{
    return length.GetStringValue(Dimension::Millimetre, 0, Number::kRoundingBias, false, true);
}

CXString CoverLines(const JobSettings& job)
{
    const tagValueEnum covers = job.PrintedCovers();
    const CXString prefix = TextFor(kCoverPrefixes, covers);
    if (prefix.IsEmpty())
    {
        return {};
    }

    const tagFeatureEnum cover = covers == VAL_COVER_BACK_ONLY ? FEAT_BACK_COVER : FEAT_FRONT_COVER;
    const bool isBlank = job.StoredOption(cover, FEAT_COVER_TYPE) == VAL_COVER_TYPE_BLANK;
    const CXString type = TextFor(kMediaTypes, CoverMedia(job, cover, FEAT_EFFECTIVE_MEDIA_TYPE), L"System-Default");
    const CXString color = TextFor(kMediaColors, CoverMedia(job, cover, FEAT_MEDIA_COLOR), L"Unspecified");
    Dimension width;
    Dimension height;
    job.GetCoverSize(cover, width, height);

    CXString lines = FormatLine("%sIMAGED %s;\r\n", prefix, isBlank ? L"FALSE" : L"TRUE");
    lines += FormatLine("%sMEDIA_TYPE \"%s\";\r\n", prefix, type);
    lines += FormatLine("%sMEDIA_COLOR \"%s\";\r\n", prefix, color);
    lines += FormatLine("%sMEDIA_SIZE \"%s %s\";\r\n", prefix, WholeMillimetres(width), WholeMillimetres(height));
    return lines;
}

// A list holds one staple at most, and holds it first.
CXString StapleComment(const std::vector<tagValueEnum>& finishings)
{
    return finishings.empty() ? CXString() : TextFor(kStapleComments, finishings.front());
}

} // namespace

void PrintInstructionGenerator::GenerateLegacyKorvelPostScript(CXString& pjlHeader, CXString& setup, CXString& trailer,
                                                               bool /*automaticColorOnly*/)
{
    EmptyAll(pjlHeader, setup, trailer);
    const JobSettings job(m_featureAccess);

    pjlHeader += NormalPrintComment(job);
    pjlHeader += JobCommandLines(job);
    pjlHeader += EconomyModeLine(job);
    pjlHeader += TextFor(kDarkenTextLines, job.Option(FEAT_TONER_SAVER));
    pjlHeader += TextFor(kPrintQualityLines, job.Option(FEAT_PRINT_QUALITY_LEVEL));

    trailer += GenerateSPARInformationComments(POSTSCRIPT_COMMENT);
}

void PrintInstructionGenerator::GenerateLegacyKorvelPCL6(CXString& pjlHeader, CXString& setup, CXString& trailer)
{
    EmptyAll(pjlHeader, setup, trailer);
    const JobSettings job(m_featureAccess);

    pjlHeader += GenerateSPARInformationComments(PJL_COMMENT);
    pjlHeader += kAttributesBegin;
    pjlHeader += FormatLine("@PJL COMMENT OID_ATT_JOB_OWNER \"%s\"\n", job.UserName());
    pjlHeader += FormatLine("@PJL COMMENT OID_ATT_JOB_NAME \"%s\"\n", job.JobName());
    pjlHeader += CollationLine(job);
    pjlHeader += JobTypeOrDelayLines(job);
    pjlHeader += KorvelAccountingLines(job);
    pjlHeader += RenderModeLine(job);
    pjlHeader += EconomyModeLine(job);
    if (!m_driverPropertyBag.AreCoversSupportedAndOutputInJtif())
    {
        pjlHeader += CoverLines(job);
    }
    pjlHeader += StapleComment(CalculateCppsFinishingsValuesFromIFilterFeatureAccess(m_featureAccess));
    pjlHeader += kAttributesEnd;
}
