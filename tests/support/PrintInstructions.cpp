/*
 * Runs one print-instruction generator on a job's settings and hands back its three strings as
 * UTF-8. A Device keeps its documents in the property bag, so several jobs can run against it,
 * while every run builds a new generator. JobsFilledWith makes jobs that carry a given text, and
 * Structure strips an output down so that outputs for different texts can be compared.
 */
#include "support/PrintInstructions.h"

#include "host/Spooler.h"
#include "kernel/Unicode.h"
#include "pdl/PrintInstructionGenerator.h"

#include <sstream>

using namespace DataModelIds;

namespace PrintInstructions
{

Device::Device(const std::string& productPdlData, const std::string& deviceCapabilities)
    : m_bag(PlatformHost::CreatePrinterPropertyBag()),
      m_bagAccess(*m_bag, NativeComPrinterPropertyBagAccess::NEVER_ASSERT), m_driverBag(m_bagAccess)
{
    m_bagAccess.SetPrinterPropertyBagStreamBuffer(NoravDriverPropertyBag::kProductPdlDataKey,
                                                  ByteBuffer(Platform::AsBytes(productPdlData)));
    m_bagAccess.SetPrinterPropertyBagStreamBuffer(NoravDriverPropertyBag::kDeviceCapabilitiesKey,
                                                  ByteBuffer(Platform::AsBytes(deviceCapabilities)));
}

Output Device::Generate(Family family, IFilterFeatureAccess& job)
{
    // Text that a generator fails to overwrite stays visible as "stale" in the Output.
    CXString header = L"stale";
    CXString setup = L"stale";
    CXString trailer = L"stale";

    PrintInstructionGenerator generator(job, m_driverBag);
    switch (family)
    {
    case Quillon:
        generator.GenerateLegacyQuillonPostScript(header, setup, trailer);
        break;
    case Brastow:
        generator.GenerateLegacyBrastowPostScript(header, setup, trailer);
        break;
    case Tessaly:
    case TessalyWithAutomaticColor:
        generator.GenerateLegacyTessalyPostScript(header, setup, trailer, family == TessalyWithAutomaticColor);
        break;
    case KorvelPostScript:
        generator.GenerateLegacyKorvelPostScript(header, setup, trailer, false);
        break;
    case KorvelPcl6:
        generator.GenerateLegacyKorvelPCL6(header, setup, trailer);
        break;
    case LowEndPcl6:
        generator.GenerateSpecialLowEndPCL6(header, setup, trailer);
        break;
    case LowEndPclm:
        generator.GenerateSpecialLowEndPCLm(header, setup);
        // This generator takes no trailer, so the string is emptied here; otherwise "stale" would
        // be returned as one.
        trailer.Empty();
        break;
    case LowEndPostScript:
        generator.GenerateSpecialLowEndPS(header, setup, trailer);
        break;
    }
    return {Platform::ToUtf8(header.View()), Platform::ToUtf8(setup.View()), Platform::ToUtf8(trailer.View())};
}

Output Device::Generate(Family family, const TableFeatureAccess::Rows& settings)
{
    // The other overload needs an object it can change, so the rows are copied into one. Settings
    // that a generator writes back go into this copy and end with it.
    TableFeatureAccess job(settings);
    return Generate(family, job);
}

std::vector<TableFeatureAccess> JobsFilledWith(const std::string& text)
{
    const CXString wide{std::string_view(text)};
    const TableFeatureAccess::Bytes bytes{text};

    // The save location has two rows on one path: a getter matches the type too, so
    // GetOptionValueWithContext finds the enum and GetStringValue the text.
    TableFeatureAccess common({
        {{FEAT_JOB_SAVE_DISPOSITION, FEAT_SAVE_INFO, FEAT_SAVE_NAME}, wide},
        {{FEAT_JOB_SAVE_DISPOSITION, FEAT_SAVE_INFO, FEAT_SAVE_LOCATION}, kAnySaveLocation},
        {{FEAT_JOB_SAVE_DISPOSITION, FEAT_SAVE_INFO, FEAT_SAVE_LOCATION}, wide},
        {{FEAT_JOB_SAVE_DISPOSITION, FEAT_SAVE_INFO, FEAT_SAVE_PASSWORD_TYPE}, VAL_SAVE_PASSWORD_ON},
        {{FEAT_JOB_SAVE_DISPOSITION, FEAT_SAVE_INFO, FEAT_SAVE_PASSWORD}, bytes},
        {{FEAT_DEV_INSTALLABLE_OPTIONS, FEAT_DEV_INSTALLABLE_JOB_ACCT_SYSTEM_ACTUAL}, VAL_JOB_ACCT_SYSTEM_STANDARD},
        {FEAT_JOB_PASSWORD, bytes},
    });
    for (const tagFeatureEnum feature :
         {FEAT_JOB_NAME, FEAT_JOB_ACCOUNTING_USER_ID, FEAT_JOB_ACCOUNT_ID, FEAT_JOB_GENERAL_ACCOUNT_ID,
          FEAT_JOB_GROUP_ACCOUNT_ID, FEAT_CREATOR_VERSION_ATTRIBUTES, FEAT_CREATOR_NAME_PDL, FEAT_CREATOR_VERSION_PDL})
    {
        common.Add({{feature, wide}});
    }
    common.userName = common.domainName = wide;

    // Copies common, so that no job sees another's rows. Added rows win over earlier ones of the
    // same path and type: the third job gets VAL_JOB_ACCT_SYSTEM_NETWORK, not the standard system.
    // The result is returned by value, since Add's reference is to a temporary.
    const auto with = [&common](const TableFeatureAccess::Rows& rows) { return TableFeatureAccess(common).Add(rows); };
    return {
        with({{FEAT_JOB_TYPE, VAL_JOB_TYPE_SECURE_PRINT}, {FEAT_JOB_ACCOUNT_TYPE, VAL_ACCT_GENERAL_ACCOUNT}}),
        with({{FEAT_JOB_TYPE, VAL_JOB_TYPE_SAVED_PRINT}, {FEAT_JOB_ACCOUNT_TYPE, VAL_ACCT_GROUP_ACCOUNT}}),
        with(
            {{FEAT_JOB_TYPE, VAL_JOB_TYPE_PERSONAL_SAVED_PRINT},
             {{FEAT_DEV_INSTALLABLE_OPTIONS, FEAT_DEV_INSTALLABLE_JOB_ACCT_SYSTEM_ACTUAL}, VAL_JOB_ACCT_SYSTEM_NETWORK},
             {{FEAT_FAX_OUT_COL, FEAT_FAX_DIALING_PREFIX}, wide},
             {{FEAT_FAX_OUT_COL, FEAT_FAX_RECIPIENTS, 0, FEAT_FAX_RECIPIENT_PHONE}, wide},
             {{FEAT_FAX_OUT_COL, FEAT_FAX_BILLING, FEAT_FAX_CREDIT_CARD}, bytes}}),
    };
}

std::string Structure(const Output& output)
{
    std::string structure;
    std::istringstream text(output.header + output.setup + output.trailer);
    // "A\r\nB" gives "\r\n\n": getline drops the line break, and the loop step puts one back for
    // every line, the last included.
    for (std::string line; std::getline(text, line); structure += '\n')
    {
        // The quotes of these lines are left out: %%Title: "a" yields just a line break, while
        // @PJL SET X="a" yields two quotes and a line break.
        const bool isUnquoted = line.starts_with("@PJL XJOBPASSWORD") || line.starts_with("%%") ||
                                line.starts_with("@PJL COMMENT NoravVersion") ||
                                line.starts_with("@PJL COMMENT NrvPrintingApp");
        for (const char character : line)
        {
            // Without the cast, bytes of UTF-8 letters such as 0xC3 would be negative where char
            // is signed, and pass for control characters. 0x7F lies above the space and is tested
            // by itself.
            if (static_cast<unsigned char>(character) < ' ' || character == '\x7F' || (character == '"' && !isUnquoted))
            {
                structure += character;
            }
        }
    }
    return structure;
}

} // namespace PrintInstructions
