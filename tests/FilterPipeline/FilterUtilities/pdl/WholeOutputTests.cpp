// Each family's whole output, to the byte, for a job without settings and for one with as many as it can have.
#include "ExpectedText.h"
#include "host/Clock.h"
#include "host/Identity.h"
#include "host/Locale.h"
#include "support/PrintInstructions.h"

#include <gtest/gtest.h>

using namespace DataModelIds;
using namespace PrintInstructions;

namespace
{

using Rows = TableFeatureAccess::Rows;
using Bytes = TableFeatureAccess::Bytes;

constexpr char kProductData[] = R"(<Product>
  <print-quality-level>
    <standard PS="wrong"/>
    <enhanced PCL6="wrong" PS="@PJL SET QUALITY=%&quot;BEST%&quot;\n"/>
  </print-quality-level>
  <ndrv-color-output-correction>
    <monochrome-grayscale PS="&lt;&lt; /Gray true &gt;&gt; setpagedevice"/>
  </ndrv-color-output-correction>
</Product>)";

TableFeatureAccess LoadedJob(const Rows& more = {})
{
    TableFeatureAccess job({
        {FEAT_JOB_NAME, L"Bücher €"},
        {FEAT_JOB_TYPE, VAL_JOB_TYPE_SECURE_PRINT},
        {FEAT_JOB_PASSWORD, Bytes{"1234"}},
        {FEAT_JOB_IDENTIFICATION, VAL_PRINT_ID_ON_BANNER_SHEET},
        {{FEAT_DEV_INSTALLABLE_OPTIONS, FEAT_DEV_INSTALLABLE_JOB_ACCT_SYSTEM_ACTUAL}, VAL_JOB_ACCT_SYSTEM_STANDARD},
        {FEAT_JOB_ACCOUNT_TYPE, VAL_ACCT_GENERAL_ACCOUNT},
        {FEAT_JOB_ACCOUNTING_USER_ID, L"u17"},
        {FEAT_JOB_ACCOUNT_ID, L"account"},
        {FEAT_JOB_GENERAL_ACCOUNT_ID, L"general"},
        {FEAT_JOB_GROUP_ACCOUNT_ID, L"group"},
        {FEAT_CREATOR_VERSION_ATTRIBUTES, L"5.1"},
        {FEAT_CREATOR_NAME_PDL, L"writer"},
        {FEAT_CREATOR_VERSION_PDL, L"16.0"},
        {FEAT_COPIES, 3},
        {FEAT_COLLATION, VAL_COLLATION_UNCOLLATED},
        {FEAT_PAGE_LAYOUT, VAL_PAGE_LAYOUT_NUP_6},
        {FEAT_SIDES_IMAGED, VAL_SIDES_TWO_SIDED_FLIP_LONG_EDGE},
        {{FEAT_MEDIA_COL, FEAT_EFFECTIVE_MEDIA_TYPE}, VAL_MEDIA_TYPE_CUSTOM_1},
        {{FEAT_MEDIA_COL, FEAT_MEDIA_COLOR}, VAL_MEDIA_COLOR_BUFF},
        {{FEAT_MEDIA_COL, FEAT_INPUT_TRAY}, VAL_INPUT_TRAY_2},
        {FEAT_COVER_OPTIONS, VAL_COVER_BOTH_SAME},
        {{FEAT_FRONT_COVER, FEAT_COVER_TYPE}, VAL_COVER_TYPE_BLANK},
        {{FEAT_FRONT_COVER, FEAT_MEDIA_COL, FEAT_EFFECTIVE_MEDIA_TYPE}, VAL_MEDIA_TYPE_LABELS_EXTRA_HEAVYWEIGHT},
        {{FEAT_FRONT_COVER, FEAT_MEDIA_COL, FEAT_INPUT_TRAY}, VAL_INPUT_TRAY_3},
        {FEAT_FINISHING_STAPLE, VAL_FINISHING_1_STAPLE},
        {FEAT_FINISHING_HOLE_PUNCH, VAL_FINISHING_4_HOLE_PUNCH},
        {FEAT_FINISHING_BOOKLET, VAL_FINISHING_BOOKLET_FOLD_STAPLE},
        {FEAT_FINISHING_FOLD, VAL_FINISHING_C_FOLD_PI},
        {FEAT_JOB_OFFSET_API, VAL_JOB_OFFSET_SET},
        {FEAT_OUTPUT_FACE_UP, VAL_OUTPUT_FACE_UP},
        {FEAT_PRINT_QUALITY_LEVEL, VAL_QUALITY_ENHANCED},
        {FEAT_RESOLUTION, VAL_RESOLUTION_1200X1200},
        {FEAT_TONER_SAVER, VAL_TONER_SAVER_ON},
        {FEAT_DENSITY, 6},
        {FEAT_TRAPPING, VAL_TRAPPING_BLACK_ONLY},
        {FEAT_COLOR_EFFECTS, VAL_COLOR_EFFECTS_GRAYSCALE},
        {FEAT_DISPLAY_COLOR_CORRECTION, VAL_ADJUST_COLOR_VIVID},
        {FEAT_NEUTRAL_GRAY_BLACK, VAL_NEUTRAL_GRAY_PURE_BLACK},
        {FEAT_LIGHTNESS, -20},
        {FEAT_CONTRAST, 0},
        {FEAT_SATURATION, 300},
        {FEAT_COLORBALANCE_CYAN_RED, 4},
        {FEAT_COLORBALANCE_MAGENTA_GREEN, 5},
        {FEAT_COLORBALANCE_YELLOW_BLUE, 6},
    });
    job.orientation = VAL_MS_ORIENTATION_LANDSCAPE;
    return job.Add(more);
}

std::string NoFinishing()
{
    return "\nfeaturebegin{\n%%BeginFeature: *Stapling None\n"
           "\t<< /Staple 0 >> setpagedevice\n%%EndFeature\n}featurecleanup\n"
           "\nfeaturebegin{\n%%BeginFeature: *Punching None\n\t%% Punch Off\n%%EndFeature\n}featurecleanup\n";
}

std::string LoadedFinishing()
{
    return Block("Stapling Single-Landscape",
                 "<< /Staple 3 /StapleDetails << /Type 1 /StapleLocation (SingleLandscape) >> >> setpagedevice") +
           Block("Punching 4-Hole",
                 "(<<) cvx exec /Punch 4 /PunchDetails (<<) cvx exec /Type 6 /NumHoles 4 (>>) cvx exec (>>) "
                 "cvx exec setpagedevice") +
           Block("Booklet Fold, Staple",
                 "(<<)cvx exec /Booklet true (>>) cvx exec setpagedevice (<<) cvx exec /BookletDetails "
                 "(<<) cvx exec /Type 2 /Staples 2 (>>) cvx exec /LeadingEdge 2 (>>) cvx exec setpagedevice") +
           Block("Fold C Fold",
                 "<</Fold 3>> setpagedevice << /FoldDetails << /Type 5 /FoldMethod 1 >> >> setpagedevice "
                 "<< /LeadingEdge 0 >> setpagedevice");
}

constexpr char kLoadedTrailer[] = "%%NoravVersion: 5.1\n%%NrvPrintingApp: writer 16.0\n";

std::string LowEndOpening(const std::string& jobName)
{
    return "\033%-12345X@PJL JOB\n"
           "@PJL SET STRINGCODESET=UTF8\n"
           "@PJL SET USERNAME=\"ada\"\n"
           "@PJL SET JOBNAME=\"" +
           jobName +
           "\"\n"
           "@PJL SET LHOSTID=\"desk.example\"\n";
}

class WholeOutput : public testing::Test
{
protected:
    WholeOutput()
    {
        PlatformHost::SetComputerName(L"desk.example");
        PlatformHost::SetSystemTime(SYSTEMTIME{2031, 12, 3, 31, 20, 0, 0, 0});
    }

    ~WholeOutput() override
    {
        PlatformHost::SetComputerName({});
        PlatformHost::SetSystemTime(std::nullopt);
    }

    void Expect(Family family, TableFeatureAccess job, const std::string& header, const std::string& setup = {},
                const std::string& trailer = {})
    {
        const Output output = Device(kProductData).Generate(family, job);
        EXPECT_EQ(output.header, header);
        EXPECT_EQ(output.setup, setup);
        EXPECT_EQ(output.trailer, trailer);
    }

private:
    PlatformHost::ScopedTimeZone m_timeZone{"Europe/Berlin"};
};

TEST_F(WholeOutput, QuillonPlain)
{
    Expect(
        Quillon, TableFeatureAccess(),
        "@PJL COMMENT NRVbegin\n"
        "@PJL COMMENT OID_ATT_JOB_OWNER \"ada\";\n"
        "@PJL COMMENT OID_ATT_JOB_NAME \"\";\n"
        "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n"
        "@PJL COMMENT OID_ATT_CONTENT_ORIENTATION OID_VAL_CONTENT_ORIENTATION_PORTRAIT;\n"
        "@PJL COMMENT NRVend\n",
        NoFinishing() +
            Block("Trapping ON\n<<",
                  "/PostRenderingEnhance true /PostRenderingEnhanceDetails currentpagedevice 1 index get 1 dict copy "
                  "dup /Type 33 put dup /ColorTrapping true put\n"
                  "    /PostRenderingEnhance true /PostRenderingEnhanceDetails currentpagedevice 1 index get 1 dict "
                  "copy dup /Type 33 put dup /BlackTrapping true put\n>> setpagedevice") +
            Block("Color-Correction Automatic", "norav$VirtualColorDevice /ColorTransform /Automatic put"));
}

TEST_F(WholeOutput, QuillonLoaded)
{
    Expect(Quillon, LoadedJob(),
           "@PJL COMMENT NRVbegin\n"
           "@PJL COMMENT OID_ATT_JOB_OWNER \"ada\";\n"
           "@PJL COMMENT OID_ATT_JOB_NAME \"Bücher €\";\n"
           "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;\n"
           "@PJL COMMENT OID_ATT_JOB_PASSWORD \"IKBNLJFO\";\r\n"
           "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n"
           "@PJL COMMENT OID_ATT_CONTENT_ORIENTATION OID_VAL_CONTENT_ORIENTATION_LANDSCAPE;\n"
           "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"NRV_USERID,u17\";\r\n"
           "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"NRV_GENERALACCT,account\";\r\n"
           "@PJL SET QUALITY=\"BEST\"\n"
           "@PJL COMMENT OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;\n"
           "@PJL COMMENT NRVend\n",
           LoadedFinishing() +
               Block("Trapping BLACK_ONLY\n<<",
                     "/PostRenderingEnhance currentpagedevice 1 index get 1 dict copy dup /Type 33 put dup "
                     "/ColorTrapping false put\n"
                     "    /PostRenderingEnhance true /PostRenderingEnhanceDetails currentpagedevice 1 index get 1 dict "
                     "copy dup /Type 33 put dup /BlackTrapping true put\n>> setpagedevice") +
               Block("job-offset offset-set\n<<", "/Jog 3\n>> setpagedevice") +
               Block("Color-Correction Black-and-White",
                     "norav$VirtualColorDevice /ColorTransform /Gray put\n norav$VirtualColorDevice /Type 1 put") +
               Block("NRVLightness  -20", "norav$Transform /Lightness -20 100 div put") +
               Block("NRVContrast  0", "norav$Transform /Contrast 0 100 div put") +
               Block("NRVSaturation  300", "norav$Transform /Saturation 300 100 div put") +
               Block("NRVCyanRed  4", "norav$Transform /CastCyan 4 -100 div put") +
               Block("NRVMagentaGreen  5", "norav$Transform /CastMagenta 5 -100 div put") +
               Block("NRVYellowBlue  6", "norav$Transform /CastYellow 6 -100 div put"),
           kLoadedTrailer);
}

TEST_F(WholeOutput, BrastowPlain)
{
    Expect(Brastow, TableFeatureAccess(),
           "@PJL COMMENT NRVbegin\n"
           "@PJL COMMENT OID_ATT_JOB_OWNER \"ada\";\n"
           "@PJL COMMENT OID_ATT_JOB_OWNER_DOMAIN \"LAB\";\n"
           "@PJL COMMENT OID_ATT_JOB_NAME \"\";\n"
           "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n"
           "@PJL COMMENT OID_ATT_CONTENT_ORIENTATION OID_VAL_CONTENT_ORIENTATION_PORTRAIT;\r\n"
           "@PJL COMMENT NRVend\n",
           NoFinishing());
}

TEST_F(WholeOutput, BrastowLoadedAsAPrintJobAndAsAFax)
{
    const std::string opening = "@PJL COMMENT NRVbegin\n"
                                "@PJL COMMENT OID_ATT_JOB_OWNER \"ada\";\n"
                                "@PJL COMMENT OID_ATT_JOB_OWNER_DOMAIN \"LAB\";\n"
                                "@PJL COMMENT OID_ATT_JOB_NAME \"Bücher €\";\n";
    const std::string closing = "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n"
                                "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"NRV_USERID,u17\";\r\n"
                                "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"NRV_GENERALACCT,general\";\r\n"
                                "@PJL COMMENT OID_ATT_CONTENT_ORIENTATION OID_VAL_CONTENT_ORIENTATION_LANDSCAPE;\r\n"
                                "@PJL COMMENT NRVend\n";
    const std::string setup =
        LoadedFinishing() + Block("job-offset offset-set", "<< /Jog 3 >> setpagedevice") +
        Block("Resolution DPI_1200_X_1200",
              "(<<) cvx exec /DeviceRenderingInfo (<<) cvx exec /Type 4 /ValuesPerColorComponent 2 (>>) cvx exec (>>) "
              "cvx exec setpagedevice(<< ) cvx exec /HWResolution[1200 1200](>> ) cvx exec setpagedevice");

    const std::string printLines = "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;\n"
                                   "@PJL COMMENT OID_ATT_JOB_PASSWORD \"IKBNLJFO\";\r\n"
                                   "@PJL SET ECONOMODE = ON\n"
                                   "@PJL SET DENSITY=-2\n"
                                   "@PJL COMMENT OID_ATT_OUTPUT_FACE_UP TRUE;\n"
                                   "@PJL SET JOBOFFSET = ON\n";
    Expect(Brastow, LoadedJob(), opening + printLines + closing, setup, kLoadedTrailer);

    const Rows fax = {
        {{FEAT_FAX_OUT_COL, FEAT_FAX_DIALING_PREFIX}, L"9"},
        {{FEAT_FAX_OUT_COL, FEAT_FAX_RECIPIENTS, 0, FEAT_FAX_RECIPIENT_PHONE}, L"555-0100"},
        {{FEAT_FAX_OUT_COL, FEAT_FAX_RECIPIENTS, 1, FEAT_FAX_RECIPIENT_PHONE}, L"555-0101"},
        {{FEAT_FAX_OUT_COL, FEAT_FAX_RECIPIENTS, 1, FEAT_FAX_RECIPIENT_MAILBOX}, 12},
        {{FEAT_FAX_OUT_COL, FEAT_FAX_RECIPIENTS, 3, FEAT_FAX_RECIPIENT_PHONE}, L"after a gap"},
        {{FEAT_FAX_OUT_COL, FEAT_FAX_BILLING, FEAT_FAX_CREDIT_CARD}, Bytes{"0000 1111"}},
        {{FEAT_FAX_OUT_COL, FEAT_FAX_RESOLUTION}, SimpleOptionValue(false, VAL_FAX_RESOLUTION_2)},
        {{FEAT_FAX_OUT_COL, FEAT_FAX_TYPE}, VAL_FAX_TYPE_G3_14400},
        {{FEAT_FAX_OUT_COL, FEAT_FAX_SEND_TIME}, VAL_FAX_SEND_DELAYED},
        {{FEAT_FAX_OUT_COL, FEAT_DELAYED_TIME}, UtcTime({2020, 2, 1, 3, 6, 5, 4, 0})},
        {{FEAT_FAX_OUT_COL, FEAT_FAX_CONFIRMATION_SHEET}, VAL_FAX_CONFIRMATION_ON},
    };
    const std::string faxLines = "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_FAX_SEND;\n"
                                 "@PJL COMMENT OID_ATT_FAX_DESTINATION_PHONE \"9,555-0100\";\r\n"
                                 "@PJL COMMENT OID_ATT_FAX_DESTINATION_PHONE \"9,555-0101\";\r\n"
                                 "@PJL COMMENT OID_ATT_FAX_MAILBOX \"12\";\r\n"
                                 "@PJL COMMENT OID_ATT_CREDIT_CARD \"0000 1111\";\r\n"
                                 "@PJL COMMENT OID_ATT_FAX_RESOLUTION 2\r\n"
                                 "@PJL COMMENT OID_ATT_FAX_TYPE OID_VAL_FAX_TYPE_G3_14400\r\n"
                                 "@PJL COMMENT OID_ATT_JOB_FAX_AFTER \"20320101070504\";\n"
                                 "@PJL COMMENT OID_ATT_FAX_CONFIRMATION_SHEET TRUE\r\n";
    Expect(Brastow, LoadedJob(fax), opening + faxLines + closing, setup, kLoadedTrailer);
}

TEST_F(WholeOutput, TessalyPlain)
{
    Expect(Tessaly, TableFeatureAccess(),
           "@PJL JOB NAME = \"\"\r\n"
           "@PJL XJAUSERNAME = \"ada\"\r\n"
           "@PJL COMMENT OID_ATT_JOB_NAME \"\"\r\n",
           Block("Spot Text and Graphics Color Correction ", "norav$Intent 5 (Automatic) put") +
               Block("Spot Images Correction ", "norav$Intent 6 (Automatic) put") +
               Block("RGB Text and Graphics Color Correction ", "norav$Intent 1 (Automatic) put") +
               Block("RGB Images Correction ", "norav$Intent 2 (Automatic) put") +
               Block("CMYK Text and Graphics Color Correction ", "norav$Intent 3 (Automatic) put") +
               Block("CMYK Images Correction ", "norav$Intent 4 (Automatic) put"));
}

TEST_F(WholeOutput, TessalyLoaded)
{
    Expect(Tessaly, LoadedJob(),
           "@PJL XSECUREJOB\n"
           "@PJL XJOBPASSWORD = 1234\r\n"
           "@PJL JOB NAME = \"Bücher €\"\r\n"
           "@PJL XJAUSERNAME = \"ada\"\r\n"
           "@PJL COMMENT OID_ATT_JOB_NAME \"Bücher €\"\r\n"
           "@PJL SET ECONOMODE = ON\n",
           Block("Print Quality Enhanced", "@PJL SET QUALITY=\"BEST\"\n") +
               Block("Color Correction Grayscale", "<< /Gray true >> setpagedevice") +
               Block("Job Level - Lightness ", "norav$Lightness 0 -20 put") +
               Block("Job Level - Contrast ", "norav$Contrast 0 0 put") +
               Block("Job Level - Saturation ", "norav$Saturation 0 300 put") +
               Block("Job Level - CyanRed ", "norav$CyanRed 0 4 put") +
               Block("Job Level - MagentaGreen ", "norav$MagentaGreen 0 5 put") +
               Block("Job Level - YellowBlue ", "norav$YellowBlue 0 6 put") +
               Block("SRGBNeutralGray Pure Black", " userdict /norav$grayline /PureBlack put\n"
                                                   " userdict /norav$VCDOptions << /Grayline /PureBlack >> put") +
               Block("NRVCoverPageSource Tray3", "userdict /norav$CoverPageSource 2 put") +
               Block("NRVCoverPage First",
                     "1\nnorav$CoverPageSource\n/RRCustomProcs /ProcSet findresource /setcoverpages get exec "),
           kLoadedTrailer);
}

TEST_F(WholeOutput, KorvelPostScript)
{
    Expect(KorvelPostScript, TableFeatureAccess(),
           "@PJL COMMENT NORMAL PRINT\n"
           "@PJL JOB NAME = \"\"\r\n"
           "@PJL XJAUSERNAME = \"ada\"\r\n"
           "@PJL COMMENT OID_ATT_JOB_NAME \"\"\r\n");
    Expect(KorvelPostScript, LoadedJob(),
           "@PJL XSECUREJOB\n"
           "@PJL XJOBPASSWORD = 1234\r\n"
           "@PJL JOB NAME = \"Bücher €\"\r\n"
           "@PJL XJAUSERNAME = \"ada\"\r\n"
           "@PJL COMMENT OID_ATT_JOB_NAME \"Bücher €\"\r\n"
           "@PJL SET ECONOMODE = ON\n"
           "@PJL SET DARKENTEXT = ON\n"
           "@PJL SET IMAGEQUALITY = 2\n"
           "@PJL SET RESOLUTION = 1200\n",
           "", kLoadedTrailer);
}

TEST_F(WholeOutput, KorvelPcl6)
{
    Expect(KorvelPcl6, TableFeatureAccess(),
           "@PJL COMMENT NRVbegin\n"
           "@PJL COMMENT OID_ATT_JOB_OWNER \"ada\"\n"
           "@PJL COMMENT OID_ATT_JOB_NAME \"\"\n"
           "@PJL COMMENT OID_ATT_OUTPUT OID_VAL_OUTPUT_PAGE_COLLATE;\n"
           "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n"
           "@PJL SET RENDERMODE=COLOR\n"
           "@PJL COMMENT NRVend\n");
    Expect(KorvelPcl6,
           LoadedJob({{FEAT_JOB_TYPE, VAL_JOB_TYPE_DELAYED_PRINT},
                      {FEAT_DELAYED_TIME, UtcTime({2040, 7, 0, 1, 21, 30, 0, 0})}}),
           "@PJL COMMENT NoravVersion: 5.1\n"
           "@PJL COMMENT NrvPrintingApp: writer 16.0\n"
           "@PJL COMMENT NRVbegin\n"
           "@PJL COMMENT OID_ATT_JOB_OWNER \"ada\"\n"
           "@PJL COMMENT OID_ATT_JOB_NAME \"Bücher €\"\n"
           "@PJL COMMENT OID_ATT_OUTPUT OID_VAL_OUTPUT_NO_PAGE_COLLATE;\n"
           "@PJL COMMENT OID_ATT_JOB_PRINT_AFTER \"20311231223000\";\n"
           "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"NRV_USERID,u17\";\n"
           "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"NRV_GENERALACCT,general\";\n"
           "@PJL SET RENDERMODE=GRAYSCALE\n"
           "@PJL SET ECONOMODE = ON\n"
           "@PJL COMMENT OID_ATT_FIRST_PAGE_IMAGED FALSE;\r\n"
           "@PJL COMMENT OID_ATT_FIRST_PAGE_MEDIA_TYPE \"Extra Heavyweight Labels\";\r\n"
           "@PJL COMMENT OID_ATT_FIRST_PAGE_MEDIA_COLOR \"Buff\";\r\n"
           "@PJL COMMENT OID_ATT_FIRST_PAGE_MEDIA_SIZE \"216 279\";\r\n"
           "@PJL COMMENT NRVSTAPLE=LANDSCAPE\n"
           "@PJL COMMENT NRVend\n");
}

TEST_F(WholeOutput, LowEndPcl6AndPclm)
{
    const auto pageTicket = [](const std::string& type, const std::string& source, const std::string& sides) {
        return "%PemHBP-1.0\n%  PemHBP-Page-Ticket\n%      page-ticket-version: 1.0\n%    MediaHandlingSection\n"
               "%      media-type: " +
               type + "\n%      media-source: " + source + "\n%      sides: " + sides +
               "\n%      output-bin: auto\n%  PemHBP-Page-Ticket-End\n";
    };

    const std::string plain = LowEndOpening("") + "@PJL SET COPIES=1\n"
                                                  "@PJL SET LCOLLATION=ON\n"
                                                  "@PJL SET LCOLORMODEL=CMYK\n"
                                                  "@PJL SET RENDERMODE=COLOR\n";
    Expect(LowEndPcl6, TableFeatureAccess(), plain);
    Expect(LowEndPclm, TableFeatureAccess(), plain, pageTicket("auto", "", ""));
    Expect(LowEndPclm,
           TableFeatureAccess({{{FEAT_MEDIA_COL, FEAT_EFFECTIVE_MEDIA_TYPE}, VAL_MEDIA_TYPE_TRANSPARENCY},
                               {{FEAT_MEDIA_COL, FEAT_INPUT_TRAY}, VAL_INPUT_TRAY_4}}),
           plain, pageTicket("", "", ""));

    const std::string loaded = LowEndOpening("Bücher €") + "@PJL SET COPIES=3\n"
                                                           "@PJL SET LCOLLATION=OFF\n"
                                                           "@PJL SET LCOLORMODEL=BLACK\n"
                                                           "@PJL SET RENDERMODE=GRAYSCALE\n";
    Expect(LowEndPcl6, LoadedJob(), loaded);
    Expect(LowEndPclm, LoadedJob(), loaded, pageTicket("custom-pmk1", "tray-2", "two-sided-long-edge"));
}

TEST_F(WholeOutput, LowEndPostScript)
{
    Expect(LowEndPostScript, TableFeatureAccess(),
           LowEndOpening("") + "@PJL COMMENT \"NUP = 1\"\r\n"
                               "@PJL SET LMULTIPAGEPRINT=OFF\r\n"
                               "@PJL SET LCOLORMODEL=CMYK\n"
                               "@PJL SET RENDERMODE=COLOR\n");
    Expect(LowEndPostScript, LoadedJob(),
           LowEndOpening("Bücher €") + "@PJL COMMENT \"NUP = 6\"\r\n"
                                       "@PJL SET LMULTIPAGEPRINT=OFF\r\n"
                                       "@PJL SET LCOLORMODEL=BLACK\n"
                                       "@PJL SET RENDERMODE=GRAYSCALE\n");
}

} // namespace
