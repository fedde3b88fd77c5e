/*
 * Builds PJL header text from a job's settings, in two styles. JobTypeLines and its neighbours
 * write attributes as PJL comments, while JobCommandLines writes commands such as XSECUREJOB and
 * XJOBPASSWORD. Both pick a case by the job's type and leave secure and saved jobs to helpers. An
 * empty text means that there is nothing to write, so callers can append the answers without
 * checking them. No state is kept between calls, and the order of the lines is the order in which
 * the caller appends them.
 */
#include "pdl/PjlLines.h"

#include "Strings/DataEncrypter.h"
#include "kernel/Unicode.h"
#include "pdl/PdlText.h"

#include <ctime>

using namespace DataModelIds;

namespace Pdl
{
namespace
{

constexpr OptionText kSaveDispositions[] = {
    {L"@PJL COMMENT OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_SAVE_ONLY;\n", VAL_SAVE_DISPOSITION_SAVE_ONLY},
    {L"@PJL COMMENT OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_PRINT_SAVE;\n", VAL_SAVE_DISPOSITION_PRINT_SAVE},
};

constexpr OptionText kEconomyModes[] = {
    {L"@PJL SET ECONOMODE = ON\n", VAL_TONER_SAVER_ON},
    {L"@PJL SET ECONOMODE = OFF\n", VAL_TONER_SAVER_OFF},
};

CXString ScrambledPasscodeLines(const CXString& passcode)
{
    return SecurePrintLines(DataEncrypter::EncryptStringWithNoravSimple1(passcode).getAsCXStringFromUtf8Buffer());
}

// Counts UTF-16 units. When the unit just past the limit is a low surrogate, the cut would leave
// half a character, so it moves one unit back: a pair at indexes 39 and 40 gives 39 units, not 40.
// The length test must stay first, since name[40] is a character only in longer names.
CXString ShortenSaveName(const CXString& name)
{
    constexpr int kMaxLength = 40;

    const bool cutSplitsCharacter = name.GetLength() > kMaxLength && Platform::IsLowSurrogate(name[kMaxLength]);
    return name.Left(cutSplitsCharacter ? kMaxLength - 1 : kMaxLength);
}

CXString SavedJobLines(const JobSettings& job)
{
    CXString lines = TextFor(kSaveDispositions, job.StoredOption(FEAT_JOB_SAVE_DISPOSITION, FEAT_SAVE_DISPOSITION));
    if (job.Option(FEAT_JOB_SAVE_DISPOSITION, FEAT_SAVE_INFO, FEAT_SAVE_LOCATION) != VAL_UNSPECIFIED)
    {
        lines += FormatLine("@PJL COMMENT OID_ATT_SAVE_LOCATION \"%s\";\n",
                            job.Text(FEAT_JOB_SAVE_DISPOSITION, FEAT_SAVE_INFO, FEAT_SAVE_LOCATION));
    }
    lines += FormatLine("@PJL COMMENT OID_ATT_SAVE_NAME \"%s\";\n", ShortenSaveName(job.SaveName()));
    // With a password, the saved job also gets the secure-print type and password lines after its
    // save attributes. A passcode that is not found is scrambled as an empty text, so both lines
    // still appear.
    if (job.SavePasswordType() == VAL_SAVE_PASSWORD_ON)
    {
        lines += ScrambledPasscodeLines(job.FindSavePasscode().value_or(CXString()));
    }
    return lines;
}

CXString AccountingLine(const wchar_t* key, const CXString& id, const wchar_t* lineEnd)
{
    return FormatLine("@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"%s,%s\";", key, id) + lineEnd;
}

CXString PasscodeCommand(const CXString& passcode)
{
    return FormatLine("@PJL XJOBPASSWORD = %s\r\n", passcode);
}

// A job with a password but no stored passcode still becomes a personal saved job, just without
// the XJOBPASSWORD command. An unknown password type gives no command at all.
CXString SavedJobCommands(const JobSettings& job)
{
    switch (job.SavePasswordType())
    {
    case VAL_SAVE_PASSWORD_OFF:
        return L"@PJL XSAVEDJOB\n";
    case VAL_SAVE_PASSWORD_ON:
    {
        const std::optional<CXString> passcode = job.FindSavePasscode();
        return L"@PJL XPERSONALSAVEDJOB\n" + (passcode ? PasscodeCommand(*passcode) : CXString());
    }
    default:
        return {};
    }
}

CXString JobTypeCommands(const JobSettings& job, tagValueEnum jobType)
{
    switch (jobType)
    {
    case VAL_JOB_TYPE_SECURE_PRINT:
        return L"@PJL XSECUREJOB\n" + PasscodeCommand(job.Passcode(FEAT_JOB_PASSWORD));
    case VAL_JOB_TYPE_PERSONAL_SAVED_PRINT:
        return SavedJobCommands(job);
    case VAL_JOB_TYPE_PROOF_PRINT:
    case VAL_JOB_TYPE_PROOF_PRINT_WITH_JOB_NAME:
        return L"@PJL XPROOFJOB\n";
    default:
        return {};
    }
}

} // namespace

CXString JobOwnerLine(const JobSettings& job)
{
    return FormatLine("@PJL COMMENT OID_ATT_JOB_OWNER \"%s\";\n", job.UserName());
}

CXString JobNameLine(const JobSettings& job)
{
    return FormatLine("@PJL COMMENT OID_ATT_JOB_NAME \"%s\";\n", job.JobName());
}

// An unspecified type counts as normal print. Types that have no case here, delayed print among
// them, give no line, so a caller that must support delays goes through JobTypeOrDelayLines.
CXString JobTypeLines(const JobSettings& job)
{
    switch (job.Option(FEAT_JOB_TYPE))
    {
    case VAL_UNSPECIFIED:
    case VAL_JOB_TYPE_NORMAL_PRINT:
        return L"@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n";
    case VAL_JOB_TYPE_SECURE_PRINT:
        return ScrambledPasscodeLines(job.Passcode(FEAT_JOB_PASSWORD));
    case VAL_JOB_TYPE_PROOF_PRINT:
    case VAL_JOB_TYPE_PROOF_PRINT_WITH_JOB_NAME:
        return L"@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PROOF_PRINT;\n";
    case VAL_JOB_TYPE_SAVED_PRINT:
        return SavedJobLines(job);
    default:
        return {};
    }
}

CXString JobTypeOrDelayLines(const JobSettings& job)
{
    if (job.Option(FEAT_JOB_TYPE) == VAL_JOB_TYPE_DELAYED_PRINT)
    {
        return FormatLine("@PJL COMMENT OID_ATT_JOB_PRINT_AFTER \"%s\";\n", DelayTime(job.Time(FEAT_DELAYED_TIME)));
    }
    return JobTypeLines(job);
}

CXString SecurePrintLines(const CXString& passcode)
{
    return L"@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;\n" +
           FormatLine("@PJL COMMENT OID_ATT_JOB_PASSWORD \"%s\";\r\n", passcode);
}

CXString DelayTime(UtcTime time)
{
    constexpr int kBaseYear = 1900;

    // Changes only the by-value copy, and must precede the conversion so that the date written is
    // that of the adjusted time.
    time.EnsureTimeIsWithinOneDayAfterCurrentTime();
    const std::tm local = time.GetTimeInCurrentTimeZone();
    // tm_year counts from 1900 and tm_mon from 0, so 131 and 2 stand for March 2031; with day 5
    // and 07:08:09 the answer is 20310305070809.
    return formatToCXString("%04d%02d%02d%02d%02d%02d", local.tm_year + kBaseYear, local.tm_mon + 1, local.tm_mday,
                            local.tm_hour, local.tm_min, local.tm_sec);
}

CXString StartSheetLine(const JobSettings& job)
{
    // A separator page takes precedence: the job identification is not looked at then.
    if (job.HasSeparatorPage())
    {
        return L"@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_USER;\n";
    }
    switch (job.Option(FEAT_JOB_IDENTIFICATION))
    {
    // No setting gives no line, whereas a setting other than the two banner choices asks expressly
    // for no sheet.
    case VAL_UNSPECIFIED:
        return {};
    case VAL_PRINT_ID_ON_BANNER_SHEET:
    case VAL_PRINT_ID_CUSTOM_BANNER_SHEET:
        return L"@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n";
    default:
        return L"@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_NONE;\n";
    }
}

CXString OrientationLine(const JobSettings& job, const wchar_t* lineEnd)
{
    const CXString line = job.IsPortrait()
                              ? L"@PJL COMMENT OID_ATT_CONTENT_ORIENTATION OID_VAL_CONTENT_ORIENTATION_PORTRAIT;"
                              : L"@PJL COMMENT OID_ATT_CONTENT_ORIENTATION OID_VAL_CONTENT_ORIENTATION_LANDSCAPE;";
    return line + lineEnd;
}

CXString AccountingLines(const JobSettings& job, const Account& account)
{
    constexpr wchar_t kLineEnd[] = L"\r\n";

    const tagValueEnum prompt = job.Option(FEAT_DEV_INSTALLABLE_OPTIONS, FEAT_DEV_INSTALLABLE_JOB_ACCT_PROMPT);
    // Tests the job itself and not account.userId, since the caller may have filled that from the
    // device's defaults, as ReadAccount does. Under an optional prompt, a job without its own user
    // ID thus gets no accounting lines.
    if (prompt == VAL_ACCT_PROMPT_OPTIONAL && !job.FindText(FEAT_JOB_ACCOUNTING_USER_ID))
    {
        return {};
    }
    switch (job.AccountingSystem())
    {
    case VAL_JOB_ACCT_SYSTEM_STANDARD:
        return AccountingUserLine(account, kLineEnd) + StandardAccountLine(account, kLineEnd);
    case VAL_JOB_ACCT_SYSTEM_NETWORK:
        return AccountingUserLine(account, kLineEnd) + AccountingLine(L"NRV_ACCTID", account.networkId, kLineEnd);
    default:
        return {};
    }
}

CXString AccountingUserLine(const Account& account, const wchar_t* lineEnd)
{
    return AccountingLine(L"NRV_USERID", account.userId, lineEnd);
}

CXString StandardAccountLine(const Account& account, const wchar_t* lineEnd)
{
    // Only the ID that fits the account's type is written. For another type the answer is empty,
    // and AccountingLines then writes the user's line alone.
    switch (account.type)
    {
    case VAL_ACCT_GENERAL_ACCOUNT:
        return AccountingLine(L"NRV_GENERALACCT", account.generalId, lineEnd);
    case VAL_ACCT_GROUP_ACCOUNT:
        return AccountingLine(L"NRV_GROUPACCT", account.groupId, lineEnd);
    default:
        return {};
    }
}

CXString JobCommandLines(const JobSettings& job)
{
    const tagValueEnum jobType = job.Option(FEAT_JOB_TYPE);
    // The chosen name goes into both the JOB NAME command and the name comment below, at full
    // length; only SavedJobLines shortens a save name.
    const CXString name = jobType == VAL_JOB_TYPE_PERSONAL_SAVED_PRINT ? job.SaveName() : job.JobName();

    CXString lines = JobTypeCommands(job, jobType);
    lines += FormatLine("@PJL JOB NAME = \"%s\"\r\n", name);
    lines += FormatLine("@PJL XJAUSERNAME = \"%s\"\r\n", job.UserName());
    lines += FormatLine("@PJL COMMENT OID_ATT_JOB_NAME \"%s\"\r\n", name);
    return lines;
}

CXString EconomyModeLine(const JobSettings& job)
{
    return TextFor(kEconomyModes, job.Option(FEAT_TONER_SAVER));
}

CXString RenderModeLine(const JobSettings& job)
{
    return job.IsGrayscale() ? L"@PJL SET RENDERMODE=GRAYSCALE\n" : L"@PJL SET RENDERMODE=COLOR\n";
}

} // namespace Pdl
