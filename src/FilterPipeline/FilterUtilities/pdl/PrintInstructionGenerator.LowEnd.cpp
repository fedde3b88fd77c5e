#include "pdl/PrintInstructionGenerator.h"

#include "System/OperatingSystem.h"
#include "featureaccess/NUpLayouts.h"
#include "pdl/PdlText.h"
#include "pdl/PjlLines.h"

using namespace DataModelIds;
using namespace Pdl;

namespace
{

constexpr OptionText kMediaTypes[] = {
    {L"auto", VAL_UNSPECIFIED},
    {L"plain", VAL_MEDIA_TYPE_PLAIN},
    {L"labels", VAL_MEDIA_TYPE_LABEL},
    {L"envelope-plain", VAL_MEDIA_TYPE_ENVELOPE_PLAIN},
    {L"heavy", VAL_MEDIA_TYPE_STATIONERY_HEAVYWEIGHT},
    {L"bond", VAL_MEDIA_TYPE_BOND},
    {L"auto", VAL_MEDIA_TYPE_SYSTEM_DEFAULT},
    {L"auto", VAL_MEDIA_TYPE_USE_READY},
    {L"stationery-letterhead", VAL_MEDIA_TYPE_STATIONERY_LETTERHEAD},
    {L"cardstock", VAL_MEDIA_TYPE_CARDSTOCK},
    {L"color-paper", VAL_MEDIA_TYPE_STATIONERY_COLORED},
    {L"light", VAL_MEDIA_TYPE_STATIONERY_LIGHTWEIGHT},
    {L"stationery-preprinted", VAL_MEDIA_TYPE_STATIONERY_PRE_PRINTED},
    {L"recycled", VAL_MEDIA_TYPE_STATIONERY_RECYCLED},
    {L"custom-pmk1", VAL_MEDIA_TYPE_CUSTOM_1},
    {L"custom-pmk2", VAL_MEDIA_TYPE_CUSTOM_2},
    {L"custom-pmk3", VAL_MEDIA_TYPE_CUSTOM_3},
    {L"custom-pmk4", VAL_MEDIA_TYPE_CUSTOM_4},
    {L"custom-pmk5", VAL_MEDIA_TYPE_CUSTOM_5},
    {L"custom-pmk6", VAL_MEDIA_TYPE_CUSTOM_6},
    {L"custom-pmk7", VAL_MEDIA_TYPE_CUSTOM_7},
    {L"vinyl", VAL_MEDIA_TYPE_LABELS_PLASTIC},
    {L"rough", VAL_MEDIA_TYPE_ROUGH},
    {L"photographic-glossy", VAL_MEDIA_TYPE_STATIONERY_GLOSSY},
};

constexpr OptionText kMediaSources[] = {
    {L"tray-1", VAL_INPUT_TRAY_1},  {L"tray-2", VAL_INPUT_TRAY_2},      {L"tray-3", VAL_INPUT_TRAY_3},
    {L"auto", VAL_INPUT_TRAY_AUTO}, {L"manual", VAL_INPUT_TRAY_MANUAL},
};

constexpr OptionText kSides[] = {
    {L"one-sided", VAL_SIDES_ONE_SIDED},
    {L"two-sided-long-edge", VAL_SIDES_TWO_SIDED_FLIP_LONG_EDGE},
    {L"two-sided-short-edge", VAL_SIDES_TWO_SIDED_FLIP_SHORT_EDGE},
};

CXString OpeningLines(const JobSettings& job)
{
    CXString lines = L"\x1B%-12345X@PJL JOB\n";
    lines += L"@PJL SET STRINGCODESET=UTF8\n";
    lines += FormatLine("@PJL SET USERNAME=\"%s\"\n", job.UserName());
    lines += FormatLine("@PJL SET JOBNAME=\"%s\"\n", job.JobName());
    lines += FormatLine("@PJL SET LHOSTID=\"%s\"\n", OperatingSystem::GetFullComputerName());
    return lines;
}

CXString CopiesLines(const JobSettings& job)
{
    return FormatLine("@PJL SET COPIES=%d\n", job.FindInteger(FEAT_COPIES).value_or(1)) +
           (job.IsCollated() ? L"@PJL SET LCOLLATION=ON\n" : L"@PJL SET LCOLLATION=OFF\n");
}

// The driver lays the pages out, so the device is only told of it.
CXString NUpLines(const JobSettings& job)
{
    const NUpLayout* layout = FindRow(kNUpLayouts, job.Option(FEAT_PAGE_LAYOUT));
    return FormatLine("@PJL COMMENT \"NUP = %d\"\r\n", layout ? layout->pagesPerSheet : 1) +
           L"@PJL SET LMULTIPAGEPRINT=OFF\r\n";
}

CXString ColorLines(const JobSettings& job)
{
    return (job.IsGrayscale() ? L"@PJL SET LCOLORMODEL=BLACK\n" : L"@PJL SET LCOLORMODEL=CMYK\n") + RenderModeLine(job);
}

CXString PageTicket(const JobSettings& job)
{
    return formatToCXString("%%PemHBP-1.0\n"
                            "%%  PemHBP-Page-Ticket\n"
                            "%%      page-ticket-version: 1.0\n"
                            "%%    MediaHandlingSection\n"
                            "%%      media-type: %s\n"
                            "%%      media-source: %s\n"
                            "%%      sides: %s\n"
                            "%%      output-bin: auto\n"
                            "%%  PemHBP-Page-Ticket-End\n",
                            TextFor(kMediaTypes, job.Option(FEAT_MEDIA_COL, FEAT_EFFECTIVE_MEDIA_TYPE)),
                            TextFor(kMediaSources, job.Option(FEAT_MEDIA_COL, FEAT_INPUT_TRAY)),
                            TextFor(kSides, job.Option(FEAT_SIDES_IMAGED)));
}

} // namespace

void PrintInstructionGenerator::GenerateSpecialLowEndPCL6(CXString& pjlHeader, CXString& setup, CXString& trailer)
{
    EmptyAll(pjlHeader, setup, trailer);
    const JobSettings job(m_featureAccess);

    pjlHeader += OpeningLines(job) + CopiesLines(job) + ColorLines(job);
}

void PrintInstructionGenerator::GenerateSpecialLowEndPS(CXString& pjlHeader, CXString& setup, CXString& trailer)
{
    EmptyAll(pjlHeader, setup, trailer);
    const JobSettings job(m_featureAccess);

    pjlHeader += OpeningLines(job) + NUpLines(job) + ColorLines(job);
}

void PrintInstructionGenerator::GenerateSpecialLowEndPCLm(CXString& pjlHeader, CXString& pageTicket)
{
    EmptyAll(pjlHeader, pageTicket);
    const JobSettings job(m_featureAccess);

    pjlHeader += OpeningLines(job) + CopiesLines(job) + ColorLines(job);
    pageTicket += PageTicket(job);
}
