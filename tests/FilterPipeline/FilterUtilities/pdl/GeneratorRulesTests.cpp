// The choices that the generators make, one setting at a time.
#include "ExpectedText.h"
#include "host/CallHooks.h"
#include "host/Identity.h"
#include "pdl/PrintInstructionGenerator.h"
#include "support/DebugOutputCapture.h"
#include "support/Ghostscript.h"
#include "support/PrintInstructions.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

using namespace DataModelIds;
using namespace PrintInstructions;

namespace
{

using Row = TableFeatureAccess::Row;
using Rows = TableFeatureAccess::Rows;
using Bytes = TableFeatureAccess::Bytes;

// One job and the text that its settings add. ExpectChanges joins new header lines, new setup
// blocks and the trailer in that order, so expected must be written in the same order.
struct Case
{
    Family family;
    Rows settings;
    std::string expected;
};

// Cuts text after each occurrence of ending and keeps the ending on its piece: "a\nb\nc" gives
// "a\n" and "b\n", and the unfinished "c" is dropped. The ending must not be empty, since the
// search would then never advance.
std::vector<std::string> Split(const std::string& text, const std::string& ending)
{
    std::vector<std::string> pieces;
    for (size_t start = 0, end; (end = text.find(ending, start)) != std::string::npos; start = end + ending.size())
    {
        pieces.push_back(text.substr(start, end + ending.size() - start));
    }
    return pieces;
}

// Keeps the pieces of text that occur nowhere in usual. It is a plain substring search, so order
// and repetition are not compared, and a piece that usual has but text lacks goes unnoticed.
std::string Without(const std::string& text, const std::string& usual, const std::string& ending)
{
    std::string rest;
    for (const std::string& piece : Split(text, ending))
    {
        rest += usual.find(piece) == std::string::npos ? piece : "";
    }
    return rest;
}

// Compares the lines, and then the blocks, that a job has and a job without settings has not.
void ExpectChanges(const std::vector<Case>& cases, Device&& device = Device())
{
    for (const Case& row : cases)
    {
        // The baseline comes from the same device and family, so what these write without settings
        // cancels out. The trailer is not reduced by the baseline: a row that expects none passes
        // only if the trailer is empty.
        const Output usual = device.Generate(row.family, Rows());
        const Output output = device.Generate(row.family, row.settings);
        EXPECT_EQ(Without(output.header, usual.header, "\n") + Without(output.setup, usual.setup, "}featurecleanup\n") +
                      output.trailer,
                  row.expected)
            << "case " << &row - cases.data();
    }
}

// Builds the three-part key of a value nested in the save information of the save disposition.
Row Saved(tagFeatureEnum member, const TableFeatureAccess::Value& value)
{
    return {{FEAT_JOB_SAVE_DISPOSITION, FEAT_SAVE_INFO, member}, value};
}

Row AccountingSystem(tagValueEnum system)
{
    return {{FEAT_DEV_INSTALLABLE_OPTIONS, FEAT_DEV_INSTALLABLE_JOB_ACCT_SYSTEM_ACTUAL}, system};
}

// The line end is a parameter because the families differ: the Quillon and Brastow rows expect
// "\r\n", the KorvelPcl6 rows a bare "\n".
std::string Accounting(const std::string& pair, const std::string& lineEnd = "\r\n")
{
    return "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"" + pair + "\";" + lineEnd;
}

// Device capabilities that mark one feature as carried by the job ticket. Passed as the second
// argument of Device, they change what the generator writes for that feature.
std::string InJobTicket(const std::string& feature)
{
    return "<DeviceCapabilities><Feature name='" + feature + "' jobTicket='true'/></DeviceCapabilities>";
}

TEST(JobTypeLines, AsAttributes)
{
    const Row saved{FEAT_JOB_TYPE, VAL_JOB_TYPE_SAVED_PRINT};
    const std::string proof = "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PROOF_PRINT;\n";
    const std::string secure = "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;\n";
    // One character short of the 40 that a save name may have, so that the next character decides
    // what is cut.
    const std::string x39(39, 'x');

    // Saving without printing drops the location and the secure print lines, while print-and-save
    // keeps both. An empty save name falls back to the job name: its 41 characters stay whole in
    // the job name line but are cut to 40, ending in "y", in the save name. In the last row the
    // picture character needs two UTF-16 units, 39 + 2 = 41, so it is dropped as a whole rather
    // than split. A secure print without a password still gets the line, with empty quotes.
    ExpectChanges({
        {Quillon, {{FEAT_JOB_TYPE, VAL_JOB_TYPE_PROOF_PRINT}}, proof},
        {Brastow, {{FEAT_JOB_TYPE, VAL_JOB_TYPE_PROOF_PRINT_WITH_JOB_NAME}}, proof},
        {Quillon, {{FEAT_JOB_TYPE, SimpleOptionValue(false, VAL_JOB_TYPE_PROOF_PRINT)}}, ""},
        {Quillon, {{FEAT_JOB_TYPE, VAL_JOB_TYPE_DELAYED_PRINT}}, ""},
        {KorvelPcl6,
         {{FEAT_JOB_TYPE, VAL_JOB_TYPE_SECURE_PRINT}},
         secure + "@PJL COMMENT OID_ATT_JOB_PASSWORD \"\";\r\n"},
        {Quillon,
         {saved,
          {{FEAT_JOB_SAVE_DISPOSITION, FEAT_SAVE_DISPOSITION}, VAL_SAVE_DISPOSITION_PRINT_SAVE},
          Saved(FEAT_SAVE_LOCATION, kAnySaveLocation),
          Saved(FEAT_SAVE_LOCATION, L"Team"),
          Saved(FEAT_SAVE_NAME, L"Forms"),
          Saved(FEAT_SAVE_PASSWORD_TYPE, SimpleOptionValue(false, VAL_SAVE_PASSWORD_ON)),
          Saved(FEAT_SAVE_PASSWORD, Bytes{"1234"})},
         "@PJL COMMENT OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_PRINT_SAVE;\n"
         "@PJL COMMENT OID_ATT_SAVE_LOCATION \"Team\";\n"
         "@PJL COMMENT OID_ATT_SAVE_NAME \"Forms\";\n" +
             secure + "@PJL COMMENT OID_ATT_JOB_PASSWORD \"IKBNLJFO\";\r\n"},
        {Brastow,
         {saved,
          {{FEAT_JOB_SAVE_DISPOSITION, FEAT_SAVE_DISPOSITION}, VAL_SAVE_DISPOSITION_SAVE_ONLY},
          Saved(FEAT_SAVE_LOCATION, L"Team"),
          Saved(FEAT_SAVE_NAME, L""),
          {FEAT_JOB_NAME, (x39 + "yz").c_str()}},
         "@PJL COMMENT OID_ATT_JOB_NAME \"" + x39 +
             "yz\";\n"
             "@PJL COMMENT OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_SAVE_ONLY;\n"
             "@PJL COMMENT OID_ATT_SAVE_NAME \"" +
             x39 + "y\";\n"},
        {KorvelPcl6,
         {saved, Saved(FEAT_SAVE_NAME, (x39 + "\U0001F4C4").c_str())},
         "@PJL COMMENT OID_ATT_SAVE_NAME \"" + x39 + "\";\n"},
    });

    for (const Family family : {Quillon, Brastow, KorvelPcl6, KorvelPostScript})
    {
        // The whole header is searched instead of its difference from a usual job, because
        // ExpectChanges would hide a line that both contain.
        const std::string header = Device().Generate(family, {{FEAT_JOB_TYPE, VAL_JOB_TYPE_HOLD}}).header;
        EXPECT_EQ(header.find("PRINT"), std::string::npos) << header;
    }
}

TEST(JobTypeLines, AsCommands)
{
    // The job type alone does not settle the command: the rows below pair it with a save name and
    // a passcode type, and without either nothing is written.
    const Row personal{FEAT_JOB_TYPE, VAL_JOB_TYPE_PERSONAL_SAVED_PRINT};
    const Row name = Saved(FEAT_SAVE_NAME, L"Forms");
    const Row withPasscode = Saved(FEAT_SAVE_PASSWORD_TYPE, VAL_SAVE_PASSWORD_ON);

    // With the passcode off and a name given, the personal job becomes XSAVEDJOB and carries its
    // name twice. With the passcode on it becomes XPERSONALSAVEDJOB, and the password line follows
    // only when there are bytes for it. Here the bytes "77" appear as they are, unlike in the
    // attribute form. A proof print ignores the save name.
    ExpectChanges({
        {Tessaly, {{FEAT_JOB_TYPE, VAL_JOB_TYPE_PROOF_PRINT}, name}, "@PJL XPROOFJOB\n"},
        {KorvelPostScript, {{FEAT_JOB_TYPE, VAL_JOB_TYPE_PROOF_PRINT_WITH_JOB_NAME}}, "@PJL XPROOFJOB\n"},
        {Tessaly, {{FEAT_JOB_TYPE, VAL_JOB_TYPE_SECURE_PRINT}}, "@PJL XSECUREJOB\n@PJL XJOBPASSWORD = \r\n"},
        {Tessaly,
         {personal, name, Saved(FEAT_SAVE_PASSWORD_TYPE, VAL_SAVE_PASSWORD_OFF)},
         "@PJL XSAVEDJOB\n@PJL JOB NAME = \"Forms\"\r\n@PJL COMMENT OID_ATT_JOB_NAME \"Forms\"\r\n"},
        {Tessaly, {personal}, ""},
        {Tessaly, {personal, withPasscode}, "@PJL XPERSONALSAVEDJOB\n"},
        {KorvelPostScript,
         {personal, withPasscode, Saved(FEAT_SAVE_PASSWORD, Bytes{"77"})},
         "@PJL XPERSONALSAVEDJOB\n@PJL XJOBPASSWORD = 77\r\n"},
    });
}

TEST(HeldJob, GetsARandomPasscodeOfFourDigitsOrNone)
{
    // The order matters, since later checks pick single settings by index: 0 is the secure print,
    // 1 the user's own password, 2 the hold for authentication.
    const Rows held = {{FEAT_JOB_TYPE, VAL_JOB_TYPE_SECURE_PRINT},
                       {FEAT_JOB_PASSWORD, Bytes{"1234"}},
                       {FEAT_HOLD_FOR_AUTHENTICATION, VAL_HOLD_FOR_AUTHENTICATION_USER_ID}};
    // Returns what stands between the quotes of the password line. The settings must describe a
    // secure print: without the searched start, the result would be an unrelated part of the
    // header.
    const auto passcode = [](Device& device, const Rows& settings) {
        const std::string start = "SECURE_PRINT;\n@PJL COMMENT OID_ATT_JOB_PASSWORD \"";
        std::string header = device.Generate(Brastow, settings).header;
        header.erase(0, header.find(start) + start.size());
        return header.substr(0, header.find("\";\r\n"));
    };
    // Only this device declares the hold, so the same settings can be tried with and without the
    // capability.
    Device holding({}, InJobTicket("hold-for-authentication"));
    Device other;

    // Listens during all the jobs, because a passcode must not show up in the debug output.
    const DebugOutputCapture trace;
    std::set<int> firstDigits;
    int draws = 0;
    constexpr int kJobs = 1000;
    {
        // Counts the draws and answers S_OK, which lets the real call go on and fill in the random
        // number. The inner block removes the hook before the checks.
        const PlatformHost::ScopedCallHook counter("BCryptGenRandom", [&draws] { return ++draws, S_OK; });
        for (int job = 0; job < kJobs; ++job)
        {
            // Text that is not a number makes stoi throw. A leading zero would be lost here,
            // "0123" becoming 123, and is then caught by the lower bound of 1000.
            const int number = std::stoi(passcode(holding, held));
            ASSERT_TRUE(number >= 1000 && number <= 9999) << number;
            firstDigits.insert(number / 1000);
        }
    }
    // All the digits 1 to 9 must have led a passcode. With 1000 even draws, the chance that one of
    // them is missing is negligible, so the test does not fail at random.
    EXPECT_EQ(firstDigits.size(), 9u);
    // About one draw in 26 would be biased, and is repeated.
    EXPECT_GT(draws, kJobs);
    EXPECT_TRUE(trace.Messages().empty());

    // Without the capability, or without the hold setting, the user's password "1234" is written
    // in its usual form. The hold setting alone, without a secure print, changes nothing in the
    // header.
    EXPECT_EQ(passcode(other, held), "IKBNLJFO");
    EXPECT_EQ(passcode(holding, {held[0], held[1]}), "IKBNLJFO");
    EXPECT_EQ(holding.Generate(Brastow, {held[2]}).header, holding.Generate(Brastow, Rows()).header);

    // When no random number can be had, the job fails with that code instead of going out with
    // some other passcode.
    const PlatformHost::ScopedCallFailure failure("BCryptGenRandom", E_FAIL);
    EXPECT_EQ(THROWN_HR(holding.Generate(Brastow, held)), E_FAIL);
}

TEST(AccountingLines, DependOnTheSystemTheTypeOfAccountAndTheFamily)
{
    const Row standard = AccountingSystem(VAL_JOB_ACCT_SYSTEM_STANDARD);
    const Row network = AccountingSystem(VAL_JOB_ACCT_SYSTEM_NETWORK);
    const Row billing = AccountingSystem(VAL_JOB_ACCT_SYSTEM_STANDARD_ABMS);
    // Marks the prompt for accounting data as optional, which lets a job without a user ID go out
    // with no accounting lines in some families.
    const Row optional{{FEAT_DEV_INSTALLABLE_OPTIONS, FEAT_DEV_INSTALLABLE_JOB_ACCT_PROMPT}, VAL_ACCT_PROMPT_OPTIONAL};
    const Row user{FEAT_JOB_ACCOUNTING_USER_ID, L"u"};
    const Row account{FEAT_JOB_ACCOUNT_ID, L"a"};
    const Row group{FEAT_JOB_GROUP_ACCOUNT_ID, L"g"};
    const Row groupType{FEAT_JOB_ACCOUNT_TYPE, VAL_ACCT_GROUP_ACCOUNT};
    // Values set on the device rather than on the job. Brastow falls back to them, whereas
    // Quillon's first row ignores the device user and writes an empty one.
    const Row deviceUser{FEAT_DEV_ACCT_USER_ID, L"du"};
    const Row deviceAccount{FEAT_DEV_ACCT_ACCOUNT_ID, L"da"};

    // For a group account, Quillon takes the number from the account ID ("a") and Brastow from the
    // group ID ("g"). Brastow uses a device value only where the job has none: an empty job user
    // is kept as empty, although the device offers "du". With an optional prompt and no job user,
    // Quillon and Brastow write nothing, but KorvelPcl6 still writes an empty user under the
    // standard system. KorvelPcl6 adds the group only under that system, and also names the user
    // for the billing system, where Quillon stays silent.
    ExpectChanges({
        {Quillon, {standard, account, deviceUser}, Accounting("NRV_USERID,")},
        {Quillon,
         {standard, user, account, group, groupType},
         Accounting("NRV_USERID,u") + Accounting("NRV_GROUPACCT,a")},
        {Quillon, {network, optional, user, account}, Accounting("NRV_USERID,u") + Accounting("NRV_ACCTID,a")},
        {Quillon, {network, optional, account}, ""},
        {Quillon, {billing, user}, ""},
        {Brastow, {network, deviceUser, deviceAccount}, Accounting("NRV_USERID,du") + Accounting("NRV_ACCTID,da")},
        {Brastow,
         {network, {FEAT_JOB_ACCOUNTING_USER_ID, L""}, account, deviceUser, deviceAccount},
         Accounting("NRV_USERID,") + Accounting("NRV_ACCTID,a")},
        {Brastow, {network, optional, deviceUser}, ""},
        {Brastow,
         {standard, user, account, group, {FEAT_DEV_ACCT_ACCOUNT_TYPE, VAL_ACCT_GROUP_ACCOUNT}},
         Accounting("NRV_USERID,u") + Accounting("NRV_GROUPACCT,g")},
        {KorvelPcl6,
         {standard, optional, group, groupType},
         Accounting("NRV_USERID,", "\n") + Accounting("NRV_GROUPACCT,g", "\n")},
        {KorvelPcl6, {network, user, account, groupType}, Accounting("NRV_USERID,u", "\n")},
        {KorvelPcl6, {billing, user, groupType}, Accounting("NRV_USERID,u", "\n")},
        {KorvelPcl6, {AccountingSystem(VAL_JOB_ACCT_SYSTEM_NONE), user}, ""},
    });
}

TEST(SettingLines, FollowTheirValues)
{
    // The start of the sheet line, to which the rows add the kind. A separator page wins over the
    // banner setting and gives USER.
    const std::string sheet = "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_";
    // Density is offset by 4 and written unsigned, so INT_MIN gives 2147483648 + 4 = 2147483652.
    // An identification value that belongs to another feature counts as no sheet. A collation of
    // false with a known value is still written, but an unspecified one is not. A creator version
    // without a name writes nothing, and a fax number alone turns the job into a fax. In some
    // Block titles the text runs on after a line break with "<<", because there the dictionary
    // opens before the indented code.
    ExpectChanges({
        {Quillon,
         {{FEAT_MS_SEPARATOR_PAGE, true}, {FEAT_JOB_IDENTIFICATION, VAL_PRINT_ID_ON_BANNER_SHEET}},
         sheet + "USER;\n"},
        {Quillon,
         {{FEAT_MS_SEPARATOR_PAGE, false}, {FEAT_JOB_IDENTIFICATION, VAL_PRINT_ID_CUSTOM_BANNER_SHEET}},
         sheet + "FULL;\n"},
        {Brastow, {{FEAT_JOB_IDENTIFICATION, VAL_BOOKLET_OFF}}, sheet + "NONE;\n"},
        {Brastow,
         {{FEAT_DENSITY, INT_MIN}, {FEAT_OUTPUT_FACE_UP, VAL_OUTPUT_FACE_DOWN}},
         "@PJL SET DENSITY=2147483652\n@PJL COMMENT OID_ATT_OUTPUT_FACE_UP FALSE;\n"},
        {Brastow,
         {{FEAT_JOB_OFFSET_API, VAL_JOB_OFFSET_NONE}},
         "@PJL SET JOBOFFSET = OFF\n" + Block("job-offset None", "<< /Jog 0 >> setpagedevice")},
        {Quillon,
         {{FEAT_JOB_OFFSET_API, VAL_JOB_OFFSET_NONE}},
         Block("job-offset none\n<<", "/Jog 0\n>> setpagedevice")},
        {Brastow,
         {{{FEAT_FAX_OUT_COL, FEAT_FAX_RECIPIENTS, 0, FEAT_FAX_RECIPIENT_PHONE}, L"555"}},
         "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_FAX_SEND;\n"
         "@PJL COMMENT OID_ATT_FAX_DESTINATION_PHONE \"555\";\r\n"},
        {KorvelPostScript,
         {{FEAT_TONER_SAVER, VAL_TONER_SAVER_OFF}, {FEAT_PRINT_QUALITY_LEVEL, VAL_QUALITY_STANDARD}},
         "@PJL SET ECONOMODE = OFF\n@PJL SET DARKENTEXT = OFF\n@PJL SET RESOLUTION = 600\n"},
        {KorvelPcl6,
         {{FEAT_COLLATION, VAL_COLLATION_COLLATED}, {FEAT_FINISHING_STAPLE, VAL_FINISHING_1_STAPLE}},
         "@PJL COMMENT NRVSTAPLE=PORTRAIT\n"},
        {KorvelPcl6, {{FEAT_FINISHING_STAPLE, VAL_FINISHING_2_STAPLES}}, ""},
        {KorvelPcl6,
         {{FEAT_COLLATION, SimpleOptionValue(false, VAL_COLLATION_UNCOLLATED)}},
         "@PJL COMMENT OID_ATT_OUTPUT OID_VAL_OUTPUT_NO_PAGE_COLLATE;\n"},
        {KorvelPcl6, {{FEAT_COLLATION, SimpleOptionValue(false, VAL_UNSPECIFIED)}}, ""},
        {LowEndPcl6,
         {{FEAT_COLLATION, SimpleOptionValue(false, VAL_COLLATION_UNCOLLATED)}},
         "@PJL SET LCOLLATION=OFF\n"},
        {LowEndPclm,
         {{FEAT_COLLATION, SimpleOptionValue(false, VAL_COLLATION_UNCOLLATED)}},
         "@PJL SET LCOLLATION=OFF\n"},
        {LowEndPclm, {{FEAT_COLLATION, SimpleOptionValue(false, VAL_UNSPECIFIED)}}, ""},
        {Quillon,
         {{FEAT_CREATOR_NAME_PDL, L"writer"}, {FEAT_CREATOR_VERSION_ATTRIBUTES, L""}},
         "%%NrvPrintingApp: writer\n"},
        {Quillon, {{FEAT_TRAPPING, VAL_TRAPPING_ON}}, ""},
        {Quillon,
         {{FEAT_TRAPPING, VAL_TRAPPING_OFF}},
         Block("Trapping OFF\n<<",
               "/PostRenderingEnhance currentpagedevice 1 index get 1 dict copy dup /Type 33 put dup /ColorTrapping "
               "false put\n    /PostRenderingEnhance currentpagedevice 1 index get 1 dict copy dup /Type 33 put dup "
               "/BlackTrapping false put\n>> setpagedevice")},
        {Quillon, {{FEAT_CREATOR_NAME_PDL, L""}, {FEAT_CREATOR_VERSION_PDL, L"16"}}, ""},
    });
}

TEST(FinishingBlocks, FollowTheirValues)
{
    // The option names the feature and the location goes into the dictionary. They are separate
    // because the spellings differ, as in "Dual-Landscape" and "DualLandscape".
    const auto staple = [](const std::string& option, const std::string& location) {
        return Block("Stapling " + option,
                     "<< /Staple 3 /StapleDetails << /Type 1 /StapleLocation (" + location + ") >> >> setpagedevice");
    };
    // The number of holes appears both in the title and in the code. A punch that is merely
    // switched on, without a number, is expected as 3 holes.
    const auto punch = [](const std::string& holes) {
        return Block("Punching " + holes + "-Hole",
                     "(<<) cvx exec /Punch 4 /PunchDetails (<<) cvx exec /Type 6 /NumHoles " + holes +
                         " (>>) cvx exec (>>) cvx exec setpagedevice");
    };
    // Shared by two settings: a booklet fold without staples and a bi-fold of several sheets must
    // yield the same code under different titles.
    const std::string booklet =
        "(<<)cvx exec /Booklet true (>>) cvx exec setpagedevice (<<) cvx exec /BookletDetails "
        "(<<) cvx exec /Type 2 /Staples 0 (>>) cvx exec /LeadingEdge 2 (>>) cvx exec setpagedevice";
    // Stops before the fold method with two dictionaries still open, so each row adds the number
    // and closes them. The plain Z fold also sets a leading edge, which the half-sheet one does
    // not.
    const std::string fold = "<</Fold 3>> setpagedevice << /FoldDetails << /Type 5 /FoldMethod ";

    ExpectChanges({
        {Quillon, {{FEAT_FINISHING_STAPLE, VAL_FINISHING_1_STAPLE}}, staple("Single-Portrait", "SinglePortrait")},
        {Quillon, {{FEAT_FINISHING_STAPLE, VAL_FINISHING_2_STAPLES}}, staple("Dual-Landscape", "DualLandscape")},
        {Quillon, {{FEAT_FINISHING_STAPLE, VAL_FINISHING_3_STAPLES}}, staple("Multiple", "Multiple")},
        {Quillon, {{FEAT_FINISHING_HOLE_PUNCH, VAL_FINISHING_2_HOLE_PUNCH}}, punch("2")},
        {Quillon, {{FEAT_FINISHING_HOLE_PUNCH, VAL_FINISHING_HOLE_PUNCH_ON}}, punch("3")},
        {Quillon,
         {{FEAT_FINISHING_BOOKLET, VAL_FINISHING_BOOKLET_FOLD_NO_STAPLE}},
         Block("Booklet Fold, No Staple", booklet)},
        {Quillon, {{FEAT_FINISHING_BOOKLET, SimpleOptionValue(false, VAL_FINISHING_BOOKLET_FOLD_STAPLE)}}, ""},
        {Quillon,
         {{FEAT_FINISHING_FOLD, VAL_FINISHING_BI_FOLD_MULTI_PO}},
         Block("Fold Bi-Fold Multiple Sheets", booklet)},
        {Quillon,
         {{FEAT_FINISHING_FOLD, VAL_FINISHING_Z_FOLD_PI}},
         Block("Fold Z Fold", fold + "2 >> >> setpagedevice << /LeadingEdge 0 >> setpagedevice")},
        {Quillon,
         {{FEAT_FINISHING_FOLD, VAL_FINISHING_Z_FOLD_HALFSHEET_RB}},
         Block("Fold Z Fold (Halfsheet)", fold + "3 >> >> setpagedevice")},
    });
}

TEST(QuillonColor, EachKindOfSourceTakesOnlyItsOwnIntents)
{
    // A source writes two blocks, text first and then images. The text block sets the transform
    // for graphics, so the feature's name and the transform's name differ on purpose.
    const auto pair = [](const std::string& feature, const std::string& option, const std::string& kind,
                         const std::string& intent) {
        return Block(feature + "Text " + option, "norav$" + kind + "GraphicsTransform /Intent /" + intent + " put") +
               Block(feature + "Images " + option, "norav$" + kind + "ImagesTransform /Intent /" + intent + " put");
    };
    const Row custom{FEAT_DISPLAY_COLOR_CORRECTION, VAL_CUSTOM_COLOR_CORRECTION};
    const std::string mode = "@PJL COMMENT OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_AUTOMATIC;\n";
    const std::string cmyk = pair("PressMatch", "Commercial", "CMYK", "Commerical-Coated");
    const std::string rgb = pair("OfficeColor", "sRGB-Display", "RGB", "Display-sRGB");
    // Written out because pair() cannot produce it: the images block has two spaces before
    // /Intent, and the comparison is exact.
    const std::string monoGray =
        Block("GrayText Black-and-White", "norav$GrayGraphicsTransform /Intent /Mono-Graphic put") +
        Block("GrayImages Black-and-White", "norav$GrayImagesTransform  /Intent /Mono-Graphic put");
    // Takes the sources in the order in which their blocks are expected: CMYK, gray, RGB, spot.
    // The custom correction is always included, and the rows that use a direct correction get by
    // without any source.
    const auto sources = [&custom](tagValueEnum cmykSource, tagValueEnum gray, tagValueEnum rgbSource,
                                   tagValueEnum spot) {
        return Rows{custom,
                    {FEAT_CUSTOM_COLOR_CMYK, cmykSource},
                    {FEAT_CUSTOM_COLOR_GRAY, gray},
                    {FEAT_CUSTOM_COLOR_RGB, rgbSource},
                    {FEAT_CUSTOM_COLOR_SPOT, spot}};
    };
    // One value serves all four sources, yet each answers with its own intent: Gray for CMYK and
    // RGB, Mono-Graphic for gray, Mono-Image for spot.
    constexpr tagValueEnum kBlack = VAL_SOURCE_RGB_BLACK_AND_WHITE;

    // Gray can borrow another source's settings, in which case that source's pair appears twice:
    // CMYK, CMYK, RGB in one row and CMYK, RGB, RGB in the next. In the row with swapped values,
    // an RGB value for CMYK, a CMYK value for RGB and a gray value for spot write nothing, so only
    // the gray pair remains. Custom correction without any source still writes the black-and-white
    // gray blocks.
    ExpectChanges({
        {Quillon, {{FEAT_DISPLAY_COLOR_CORRECTION, VAL_SOURCE_RGB_SRGB}}, mode},
        {Quillon,
         {{FEAT_DISPLAY_COLOR_CORRECTION, VAL_SOURCE_RGB_NONE}},
         "@PJL COMMENT OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_NONE;\n" +
             Block("Color-Correction None", "norav$VirtualColorDevice /ColorTransform /None put")},
        {Quillon,
         {{FEAT_DISPLAY_COLOR_CORRECTION, VAL_ADJUST_COLOR_VIVID}},
         mode +
             Block("Color-Correction Vivid-Color",
                   "norav$VirtualColorDevice /ColorTransform /Automatic put\n userdict /norav$BaseSaturation 0.4 put")},
        {Quillon,
         sources(VAL_SOURCE_CMYK_COMMERCIAL, VAL_BLACK_CONFIG_USE_CMYK_COLOR_SETTINGS, VAL_SOURCE_RGB_SRGB,
                 VAL_UNSPECIFIED),
         mode + cmyk + cmyk + rgb},
        {Quillon,
         sources(VAL_SOURCE_CMYK_COMMERCIAL, VAL_BLACK_CONFIG_USE_RGB_COLOR_SETTINGS, VAL_SOURCE_RGB_SRGB,
                 VAL_UNSPECIFIED),
         mode + cmyk + rgb + rgb},
        {Quillon, sources(kBlack, kBlack, kBlack, kBlack),
         mode + pair("PressMatch", "Black-and-White", "CMYK", "Gray") + monoGray +
             pair("OfficeColor", "Black-and-White", "RGB", "Gray") +
             pair("SpotColor", "Black-and-White", "Spot", "Mono-Image")},
        {Quillon,
         sources(VAL_SOURCE_RGB_LCD, VAL_SOURCEG_GRAY_MONOCHROME_IMAGES, VAL_SOURCE_CMYK_SWOP,
                 VAL_SOURCEG_GRAY_MONOCHROME_IMAGES),
         mode + pair("Gray", "Black-and-White", "Gray", "Mono-Image")},
        {Quillon,
         {custom,
          {FEAT_CUSTOM_COLOR_RENDERING_INTENT, VAL_OUTPUT_RENDERING_RELATIVE_COLORIMETRIC},
          {FEAT_APPLY_EMBEDDED_PROFILES, VAL_APPLY_EMBEDDED_PROFILES_NEVER}},
         mode + monoGray + pair("CIEColor", "Colorimetric", "CIE", "CIE-Colorimetric") +
             Block("CIEApplyEmbeddedProfiles Never", " userdict /norav$automaticCIE1Limit 1e30 put\n"
                                                     " userdict /norav$automaticCIE3Limit 1e30 put\n"
                                                     " userdict /norav$automaticCIE4Limit 1e30 put")},
    });
}

TEST(TessalyColor, ComesFromTheProductOrFromTheCustomSources)
{
    const auto correction = [](tagValueEnum value) { return Row{FEAT_DISPLAY_COLOR_CORRECTION, value}; };
    // The product supplies the PostScript for a correction by element name. SRGB and grayscale
    // have no element here, so their blocks keep the title and have empty code.
    const std::string product =
        "<ndrv-color-output-correction><automatic PS=\"auto\"/><lcd-rgb PS=\"lcd\"/></ndrv-color-output-correction>";
    // Checked directly because this family writes the block even without settings, and
    // ExpectChanges would remove it as part of the baseline.
    EXPECT_EQ(Device(product).Generate(TessalyWithAutomaticColor, Rows()).setup,
              Block("Color Correction Automatic", "auto"));

    // A vivid correction falls back to the automatic one. For the family with automatic colour,
    // the LCD row expects no change, meaning that the automatic block stays and no LCD block joins
    // it. With custom sources, a spot source sets intents 5 and 6 and a CMYK source 3 and 4, spot
    // first. The RGB source holds a CMYK value and adds nothing.
    ExpectChanges(
        {
            {Tessaly, {correction(VAL_SOURCE_RGB_LCD)}, Block("Color Correction RGB_LCD", "lcd")},
            {Tessaly, {correction(VAL_SOURCE_RGB_SRGB)}, Block("Color Correction SRGB", "")},
            {Tessaly, {correction(VAL_ADJUST_COLOR_VIVID)}, Block("Color Correction Automatic", "auto")},
            {Tessaly, {{FEAT_PRINT_QUALITY_LEVEL, VAL_QUALITY_TONER_SAVER}}, ""},
            {TessalyWithAutomaticColor, {correction(VAL_SOURCE_RGB_LCD)}, ""},
            {TessalyWithAutomaticColor,
             {{FEAT_COLOR_EFFECTS, VAL_COLOR_EFFECTS_GRAYSCALE}},
             Block("Color Correction Grayscale", "")},
            {Tessaly,
             {correction(VAL_CUSTOM_COLOR_CORRECTION),
              {FEAT_CUSTOM_COLOR_SPOT, VAL_SOURCE_CMYK_COMMERCIAL},
              {FEAT_CUSTOM_COLOR_RGB, VAL_SOURCE_CMYK_SWOP},
              {FEAT_CUSTOM_COLOR_CMYK, VAL_SOURCE_RGB_NONE}},
             Block("Spot Text and Graphics Color Correction ", "norav$Intent 5 (Commercial-Coated) put") +
                 Block("Spot Images Correction ", "norav$Intent 6 (Commercial-Coated) put") +
                 Block("CMYK Text and Graphics Color Correction ", "norav$Intent 3 (VokCMYK) put") +
                 Block("CMYK Images Color Correction ", "norav$Intent 4 (VokCMYK) put")},
        },
        Device(product));
}

TEST(Covers, AreWrittenUnlessTheJobTicketCarriesThem)
{
    const auto covers = [](tagValueEnum value) { return Row{FEAT_COVER_OPTIONS, value}; };
    // Four lines for one cover, all with the same start. The size is given as width and height in
    // whole millimetres, separated by a space.
    const auto lines = [](const std::string& pages, const std::string& type, const std::string& color,
                          const std::string& size) {
        const std::string start = "@PJL COMMENT OID_ATT_" + pages + "_PAGE_";
        return start + "IMAGED TRUE;\r\n" + start + "MEDIA_TYPE \"" + type + "\";\r\n" + start + "MEDIA_COLOR \"" +
               color + "\";\r\n" + start + "MEDIA_SIZE \"" + size + "\";\r\n";
    };
    // The source written even when the front cover asks for tray 2 or the manual tray, as two rows
    // below do.
    const std::string tray1 = Block("NRVCoverPageSource Tray1", "userdict /norav$CoverPageSource 0 put");
    const std::string call = "\nnorav$CoverPageSource\n/RRCustomProcs /ProcSet findresource /setcoverpages get exec ";
    const std::string first = tray1 + Block("NRVCoverPage First", "1" + call);
    // Leaves the choice to the printer: the code picks 2 for a booklet job and 3 otherwise, at the
    // time the job runs.
    const std::string firstLast = tray1 + Block("NRVCoverPage FirstLast", "norav$booklet_job {2}{3} ifelse" + call);
    const auto frontTray = [](tagValueEnum tray) {
        return Row{{FEAT_FRONT_COVER, FEAT_MEDIA_COL, FEAT_INPUT_TRAY}, tray};
    };

    // For Tessaly, a back cover alone is treated like both covers, and the booklet making type
    // reduces two different covers to the first, while the plain booklet setting does not.
    // KorvelPcl6 reads the cover's own media: red belongs to the job's general media and is not
    // used, so the colour stays "Unspecified". 210000 micrometres and 297 millimetres become "210
    // 297", and without a size "216 279" is written.
    ExpectChanges({
        {Tessaly, {covers(VAL_COVER_OPTION_NONE), frontTray(VAL_INPUT_TRAY_2)}, tray1 + Block("NRVCoverPage None", "")},
        {Tessaly, {covers(VAL_COVER_FRONT_ONLY), frontTray(VAL_INPUT_TRAY_MANUAL)}, first},
        {Tessaly, {covers(VAL_COVER_BOTH_DIFFERENT)}, firstLast},
        {Tessaly,
         {covers(VAL_COVER_BOTH_DIFFERENT),
          {{FEAT_FINISHINGS_COLLECTION, FEAT_BOOKLET_MAKING, FEAT_BOOKLET_MAKING_TYPE}, VAL_BOOKLET_MAKING_ON}},
         first},
        {Tessaly, {covers(VAL_COVER_BACK_ONLY), {FEAT_BOOKLET, VAL_BOOKLET_ON}}, firstLast},
        {KorvelPcl6, {covers(VAL_COVER_OPTION_NONE)}, ""},
        {KorvelPcl6,
         {covers(VAL_COVER_BOTH_SAME), {{FEAT_BACK_COVER, FEAT_COVER_TYPE}, VAL_COVER_TYPE_BLANK}},
         lines("FIRSTLAST", "Unspecified", "Unspecified", "216 279")},
        {KorvelPcl6,
         {covers(VAL_COVER_BACK_ONLY),
          {{FEAT_BACK_COVER, FEAT_MEDIA_COL, FEAT_EFFECTIVE_MEDIA_TYPE}, VAL_MEDIA_TYPE_TEXTURED},
          {{FEAT_BACK_COVER, FEAT_MEDIA_COL, FEAT_MEDIA_COLOR}, VAL_MEDIA_COLOR_USE_READY},
          {{FEAT_MEDIA_COL, FEAT_MEDIA_COLOR}, VAL_MEDIA_COLOR_RED},
          {FEAT_BACK_COVER, TableFeatureAccess::Size{{210000, Dimension::Micrometre}, {297, Dimension::Millimetre}}}},
         lines("LAST", "System-Default", "Unspecified", "210 297")},
    });
    // The same front cover setting that gives blocks above gives nothing once the job ticket
    // carries the covers.
    ExpectChanges({{Tessaly, {covers(VAL_COVER_FRONT_ONLY)}, ""}, {KorvelPcl6, {covers(VAL_COVER_FRONT_ONLY)}, ""}},
                  Device({}, InJobTicket("cover-options-api")));
}

TEST(BrastowResolution, IsSetByAnInterpreter)
{
    const Output output = Device().Generate(Brastow, {{FEAT_RESOLUTION, VAL_RESOLUTION_600X600}});
    // Runs the setup and prints the resulting page device entry, so the test depends on the effect
    // and not on the wording of the block. cvi makes the two values whole numbers before they are
    // printed.
    EXPECT_EQ(RunPostScript(output.setup + "currentpagedevice /HWResolution get {cvi =} forall").output, "600\n600\n");
}

TEST(JobText, CannotLeaveItsField)
{
    // Quotes, line ends, an escape sequence, other control characters and a format specifier in
    // one value. The zero is appended as a character because a C string would end there, and "%s"
    // comes after it to show that nothing is cut off or expanded.
    const std::string hostile = std::string("\"\r\n@PJL X\033%-12345X\f\x7F") + '\0' + "%s";
    // Both lists fill the same jobs in the same order, so an index stands for one job with two
    // different texts.
    std::vector<TableFeatureAccess> harmless = JobsFilledWith("x");
    std::vector<TableFeatureAccess> jobs = JobsFilledWith(hostile);
    Device device;
    for (const Family family : kFamilies)
    {
        for (size_t index = 0; index < jobs.size(); ++index)
        {
            // The expected structure comes from the harmless text and the default computer name.
            // The name is changed only for the job under test and then cleared, or it would leak
            // into the expectation of the next round.
            const std::string expected = Structure(device.Generate(family, harmless[index]));
            PlatformHost::SetComputerName(L"desk\"\n");
            EXPECT_EQ(Structure(device.Generate(family, jobs[index])), expected) << family << ' ' << index;
            PlatformHost::SetComputerName({});
        }
    }

    // Quotes are changed only where they would end the field.
    const Output output = device.Generate(Tessaly, jobs[0]);
    // Control characters become one space each: two for "\r\n", one for the escape, three for
    // "\f", 0x7F and the zero. The password has no quotes around it, so its own quote may stay,
    // while the one in the quoted job name below turns into an apostrophe.
    EXPECT_EQ(Split(output.header, "\n")[1], "@PJL XJOBPASSWORD = \"  @PJL X %-12345X   %s\r\n");
    EXPECT_EQ(Split(output.header, "\n")[2], "@PJL JOB NAME = \"'  @PJL X %-12345X   %s\"\r\n");
    EXPECT_EQ(Split(output.trailer, "\n")[0], "%%NoravVersion: \"  @PJL X %-12345X   %s\n");
}

TEST(CreatorName, IsGuessedByTheFirstRuleThatFits)
{
    // Null means that no rule fits. The Word title wins over the .xlsx ending of the same name,
    // and the Notepad ending over .xls. Matching is exact: capital letters in the extension or a
    // space before the title defeat it, but an extension with nothing before it is enough.
    constexpr std::pair<const wchar_t*, const wchar_t*> kCases[] = {
        {L"Microsoft Word - a.xlsx", L"winword"},
        {L"Microsoft Outlook - Memo", L"outlook"},
        {L"Microsoft PowerPoint - ", L"powerpnt"},
        {L"a.xls - Notepad", L"notepad"},
        {L"a.xlsx", L"excel"},
        {L".xls", L"excel"},
        {L"a.XLSX", nullptr},
        {L" Microsoft Word - a", nullptr},
        {L"", nullptr},
    };
    for (const auto& [document, expected] : kCases)
    {
        // Starts with old text to show that the result is overwritten even when no rule fits; the
        // caller then gets "unknown-application" along with false.
        CXString creator = L"stale";
        EXPECT_EQ(PrintInstructionGenerator::GuessCreatorNamePdlFromDocumentName(document, creator),
                  expected != nullptr);
        EXPECT_EQ(creator, expected ? expected : L"unknown-application");
    }
}

TEST(CpssFinishings, AreGatheredFromTheFirstFeatureThatIsSpecified)
{
    const Row oneStaple{FEAT_FINISHING_STAPLE, VAL_FINISHING_1_STAPLE};
    const Row dualTop{FEAT_FINISHING_2_STAPLES, VAL_FINISHING_2_STAPLES_TOP};
    const Row center{FEAT_FINISHING_CENTER_STAPLE, VAL_FINISHING_CENTER_STAPLES_RIGHT};
    const Row threeHolesTop{FEAT_FINISHING_3_HOLE_PUNCH, VAL_FINISHING_HOLE_PUNCH_PTLR};
    const Row twoHoles{FEAT_FINISHING_HOLE_PUNCH, VAL_FINISHING_2_HOLE_PUNCH};

    // A job without finishings yields the single value 6250, but an explicit unspecified setting
    // yields an empty list even beside a staple. Within a group the first specified feature wins:
    // one staple over two at the top, and those over the centre staples; two holes over three, and
    // three over four. So two holes give 6270 with or without three holes beside them. The last
    // row combines different groups, which all contribute.
    const std::pair<Rows, std::vector<int>> cases[] = {
        {{}, {6250}},
        {{oneStaple, {FEAT_FINISHING_UNSPECIFIED, VAL_FINISHING_UNSPECIFIED_ON}}, {}},
        {{oneStaple, dualTop, twoHoles, threeHolesTop}, {6254, 6266, 6270}},
        {{dualTop, center, threeHolesTop, {FEAT_FINISHING_4_HOLE_PUNCH, VAL_FINISHING_HOLE_PUNCH_PLLT}},
         {6259, 6267, 6271}},
        {{center, twoHoles, {FEAT_SIDES_IMAGED, VAL_SIDES_TWO_SIDED_FLIP_SHORT_EDGE}}, {6264, 6267, 6270}},
        {{twoHoles,
          {FEAT_FINISHING_BINDING_EDGE, VAL_FINISHING_BINDING_EDGE_SHORT},
          {FEAT_FINISHING_FOLD, VAL_FINISHING_C_FOLD_PO},
          {FEAT_FINISHING_BIND, VAL_FINISHING_BIND_LEFT},
          {FEAT_FINISHING_BOOKLET, VAL_FINISHING_BOOKLET_FOLD_STAPLE},
          {FEAT_FINISHING_COIL_PUNCH, VAL_FINISHING_COIL_PUNCH_PRLB}},
         {6267, 6270, 6283, 6275, 6277, 6290}},
    };
    for (const auto& [settings, expected] : cases)
    {
        TableFeatureAccess job(settings);
        const auto values = PrintInstructionGenerator::CalculateCppsFinishingsValuesFromIFilterFeatureAccess(job);
        // Compared as a sequence, so the order counts too: in the last row 6283 comes before 6275,
        // which means the values are not sorted.
        EXPECT_EQ(std::vector<int>(values.begin(), values.end()), expected);
    }
}

} // namespace
