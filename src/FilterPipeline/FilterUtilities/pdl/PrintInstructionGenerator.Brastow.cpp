/*
 * Fills the PJL header, the setup and the trailer of a PostScript job. The header collects
 * attribute comments between kAttributesBegin and kAttributesEnd, partly from the shared PJL
 * functions and partly from the helpers here. Fax jobs and print jobs part ways in the header: the
 * fax lines replace both the job-type lines and the device settings. The setup gets its blocks for
 * finishing, job offset and resolution whichever path was taken.
 */
#include "pdl/PrintInstructionGenerator.h"

#include "Device/NoravDriverPropertyBag.h"
#include "LowLevelFacilities/Throw.h"
#include "kernel/Random.h"
#include "pdl/FinishingBlocks.h"
#include "pdl/PdlText.h"
#include "pdl/PjlLines.h"

#include <limits>

using namespace DataModelIds;
using namespace Pdl;

namespace
{

constexpr OptionText kFaxResolutions[] = {
    {L"@PJL COMMENT OID_ATT_FAX_RESOLUTION 0\r\n", VAL_FAX_RESOLUTION_0},
    {L"@PJL COMMENT OID_ATT_FAX_RESOLUTION 1\r\n", VAL_FAX_RESOLUTION_1},
    {L"@PJL COMMENT OID_ATT_FAX_RESOLUTION 2\r\n", VAL_FAX_RESOLUTION_2},
};

constexpr OptionText kFaxTypes[] = {
    {L"@PJL COMMENT OID_ATT_FAX_TYPE OID_VAL_FAX_TYPE_G3_FORCED_4800\r\n", VAL_FAX_TYPE_G3_FORCED_4800},
    {L"@PJL COMMENT OID_ATT_FAX_TYPE OID_VAL_FAX_TYPE_G3_14400\r\n", VAL_FAX_TYPE_G3_14400},
    {L"@PJL COMMENT OID_ATT_FAX_TYPE OID_VAL_FAX_TYPE_G3_AUTO\r\n", VAL_FAX_TYPE_G3_AUTO},
};

constexpr OptionText kFaxConfirmations[] = {
    {L"@PJL COMMENT OID_ATT_FAX_CONFIRMATION_SHEET FALSE\r\n", VAL_FAX_CONFIRMATION_OFF},
    {L"@PJL COMMENT OID_ATT_FAX_CONFIRMATION_SHEET TRUE\r\n", VAL_FAX_CONFIRMATION_ON},
};

constexpr OptionText kOutputFaces[] = {
    {L"@PJL COMMENT OID_ATT_OUTPUT_FACE_UP TRUE;\n", VAL_OUTPUT_FACE_UP},
    {L"@PJL COMMENT OID_ATT_OUTPUT_FACE_UP FALSE;\n", VAL_OUTPUT_FACE_DOWN},
};

// The same option is written twice, as this PJL line for print jobs and as a block from
// kJobOffsetBlocks in the setup. A new offset value needs a row in both tables.
constexpr OptionText kJobOffsetLines[] = {
    {L"@PJL SET JOBOFFSET = OFF\n", VAL_JOB_OFFSET_NONE},
    {L"@PJL SET JOBOFFSET = ON\n", VAL_JOB_OFFSET_SET},
};

constexpr OptionBlock kJobOffsetBlocks[] = {
    {VAL_JOB_OFFSET_NONE, L"None", L"<< /Jog 0 >> setpagedevice"},
    {VAL_JOB_OFFSET_SET, L"offset-set", L"<< /Jog 3 >> setpagedevice"},
};

constexpr OptionText kDotsPerInch[] = {
    {L"600", VAL_RESOLUTION_600X600},
    {L"1200", VAL_RESOLUTION_1200X1200},
    {L"1800", VAL_RESOLUTION_1800X1800},
};

CXString FaxRecipientLines(const JobSettings& job)
{
    const CXString prefix = job.Text(FEAT_FAX_OUT_COL, FEAT_FAX_DIALING_PREFIX);

    CXString lines;
    // Recipients are read by index until one has no phone number, so a gap in the list ends it and
    // later recipients are not written.
    for (unsigned int index = 0;; ++index)
    {
        const auto number = job.FindText(FEAT_FAX_OUT_COL, FEAT_FAX_RECIPIENTS, index, FEAT_FAX_RECIPIENT_PHONE);
        if (!number)
        {
            return lines;
        }
        // A comma separates prefix and number: 9 and 5550100 give 9,5550100. Without a prefix
        // there is no leading comma.
        lines += FormatLine("@PJL COMMENT OID_ATT_FAX_DESTINATION_PHONE \"%s\";\r\n",
                            prefix.IsEmpty() ? *number : prefix + L"," + *number);
        if (const auto mailbox =
                job.FindInteger(FEAT_FAX_OUT_COL, FEAT_FAX_RECIPIENTS, index, FEAT_FAX_RECIPIENT_MAILBOX))
        {
            lines += FormatLine("@PJL COMMENT OID_ATT_FAX_MAILBOX \"%d\";\r\n", *mailbox);
        }
    }
}

CXString FaxLines(const JobSettings& job)
{
    CXString lines = L"@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_FAX_SEND;\n";
    lines += FaxRecipientLines(job);
    if (const auto card = job.FindBytesAsText(FEAT_FAX_OUT_COL, FEAT_FAX_BILLING, FEAT_FAX_CREDIT_CARD))
    {
        lines += FormatLine("@PJL COMMENT OID_ATT_CREDIT_CARD \"%s\";\r\n", *card);
    }
    lines += TextFor(kFaxResolutions, job.StoredOption(FEAT_FAX_OUT_COL, FEAT_FAX_RESOLUTION));
    lines += TextFor(kFaxTypes, job.StoredOption(FEAT_FAX_OUT_COL, FEAT_FAX_TYPE));
    if (job.StoredOption(FEAT_FAX_OUT_COL, FEAT_FAX_SEND_TIME) == VAL_FAX_SEND_DELAYED)
    {
        lines += FormatLine("@PJL COMMENT OID_ATT_JOB_FAX_AFTER \"%s\";\n",
                            DelayTime(job.Time(FEAT_FAX_OUT_COL, FEAT_DELAYED_TIME)));
    }
    lines += TextFor(kFaxConfirmations, job.StoredOption(FEAT_FAX_OUT_COL, FEAT_FAX_CONFIRMATION_SHEET));
    return lines;
}

bool IsHeldForAuthentication(const JobSettings& job, NoravDriverPropertyBag& device)
{
    // All three conditions must hold, and they are tested in this order, so the device is asked
    // about the feature only for secure jobs.
    return job.Option(FEAT_JOB_TYPE) == VAL_JOB_TYPE_SECURE_PRINT &&
           device.IsCpssFeatureSupportedAndOutputInJtif(L"hold-for-authentication") &&
           job.Option(FEAT_HOLD_FOR_AUTHENTICATION) == VAL_HOLD_FOR_AUTHENTICATION_USER_ID;
}

// A held job is released by logging in, so its passcode is one that nobody knows.
CXString DrawPasscode()
{
    constexpr unsigned int kLowest = 1000;
    constexpr unsigned int kCount = 9000;
    // A draw beyond the last whole run of kCount numbers would favour the low passcodes.
    constexpr unsigned int kFairLimit = std::numeric_limits<WORD>::max() / kCount * kCount;

    WORD draw = 0;
    // 65535 / 9000 * 9000 is 63000, so draws from 0 to 62999 are kept and each remainder has
    // exactly 7 chances; the 2536 higher values are drawn again. Without the loop, remainders 0 to
    // 2535 would have 8 chances.
    do
    {
        const NTSTATUS status =
            BCryptGenRandom(nullptr, reinterpret_cast<BYTE*>(&draw), sizeof draw, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
        // Without this check, a failed call could leave draw at 0 and the passcode at 1000.
        THROW_HR_IF(E_FAIL, !BCRYPT_SUCCESS(status), "The system's random source failed.");
    } while (draw >= kFairLimit);
    // 1000 plus a remainder from 0 to 8999 has four digits in every case.
    return formatToCXString("%d", kLowest + draw % kCount);
}

CXString DeviceSettingLines(const JobSettings& job)
{
    // The device's scale runs the other way.
    constexpr std::int64_t kDensityAtSettingZero = 4;

    CXString lines = EconomyModeLine(job);
    if (const std::optional<int> density = job.FindInteger(FEAT_DENSITY))
    {
        // A density of 0 gives 4, 3 gives 1 and -2 gives 6. The 64-bit constant widens the
        // subtraction, so it cannot overflow for any int.
        lines += FormatLine("@PJL SET DENSITY=%d\n", kDensityAtSettingZero - *density);
    }
    lines += TextFor(kOutputFaces, job.Option(FEAT_OUTPUT_FACE_UP));
    lines += TextFor(kJobOffsetLines, job.Option(FEAT_JOB_OFFSET_API));
    return lines;
}

// What the job leaves out is taken from the account that is set up for the device.
Account ReadAccount(const JobSettings& job)
{
    const tagValueEnum type = job.Option(FEAT_JOB_ACCOUNT_TYPE);
    // Each fallback applies only where the job has no value. The general and group IDs have no
    // fallback and come from the job alone.
    return {.userId = job.FindText(FEAT_JOB_ACCOUNTING_USER_ID).value_or(job.Text(FEAT_DEV_ACCT_USER_ID)),
            .type = type != VAL_UNSPECIFIED ? type : job.Option(FEAT_DEV_ACCT_ACCOUNT_TYPE),
            .networkId = job.FindText(FEAT_JOB_ACCOUNT_ID).value_or(job.Text(FEAT_DEV_ACCT_ACCOUNT_ID)),
            .generalId = job.Text(FEAT_JOB_GENERAL_ACCOUNT_ID),
            .groupId = job.Text(FEAT_JOB_GROUP_ACCOUNT_ID)};
}

CXString ResolutionBlock(const JobSettings& job)
{
    const CXString dots = TextFor(kDotsPerInch, job.Option(FEAT_RESOLUTION));
    if (dots.IsEmpty())
    {
        return {};
    }
    // One number fills both axes, so 1200 gives DPI_1200_X_1200 and /HWResolution[1200 1200]. Each
    // (<<) cvx exec makes a string executable and runs it, with the effect of a bare <<. The
    // rendering info and the resolution go into two separate setpagedevice calls, in that order.
    return GeneratePDLSnippet(
        L"Resolution", formatToCXString("DPI_%s_X_%s", dots, dots),
        formatToCXString("(<<) cvx exec /DeviceRenderingInfo (<<) cvx exec /Type 4 /ValuesPerColorComponent 2 "
                         "(>>) cvx exec (>>) cvx exec setpagedevice"
                         "(<< ) cvx exec /HWResolution[%s %s](>> ) cvx exec setpagedevice",
                         dots, dots));
}

} // namespace

void PrintInstructionGenerator::GenerateLegacyBrastowPostScript(CXString& pjlHeader, CXString& setup, CXString& trailer)
{
    // Everything below is appended, so text that the caller left in these strings would otherwise
    // end up in front.
    EmptyAll(pjlHeader, setup, trailer);
    const JobSettings job(m_featureAccess);

    pjlHeader += kAttributesBegin;
    pjlHeader += JobOwnerLine(job);
    pjlHeader +=
        FormatLine("@PJL COMMENT OID_ATT_JOB_OWNER_DOMAIN \"%s\";\n", m_featureAccess.GetPrintJobUserDomainName());
    pjlHeader += JobNameLine(job);
    if (m_featureAccess.IsCollectionSpecified(FEAT_FAX_OUT_COL))
    {
        pjlHeader += FaxLines(job);
    }
    else
    {
        // For a held job the user's own passcode is not read; a drawn one takes its place.
        pjlHeader += IsHeldForAuthentication(job, m_driverPropertyBag) ? SecurePrintLines(DrawPasscode())
                                                                       : JobTypeOrDelayLines(job);
        pjlHeader += DeviceSettingLines(job);
    }
    pjlHeader += StartSheetLine(job);
    pjlHeader += AccountingLines(job, ReadAccount(job));
    pjlHeader += OrientationLine(job, L"\r\n");
    // A new attribute has to be added before this line, since devices read the attributes between
    // the two markers.
    pjlHeader += kAttributesEnd;

    setup += FinishingBlocks(job);
    setup += BlockFor(L"job-offset", kJobOffsetBlocks, job.Option(FEAT_JOB_OFFSET_API));
    setup += ResolutionBlock(job);

    trailer += GenerateSPARInformationComments(POSTSCRIPT_COMMENT);
}
