#include "pdl/PostScriptPageLevelPDLHelper.h"

#include "support/Ghostscript.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{

using Helper = PostScriptPageLevelPDLHelper;
using Settings = std::vector<CXString>;
using Generator = CXString (Helper::*)(const Settings&) const;

constexpr Generator kPlain = &Helper::GenerateJCPTBasedPageLevelPostScript;
constexpr Generator kWithProductRetries = &Helper::GenerateJCPTAndProductSpecificPDLPageLevelPostScript;
constexpr Generator kFromProductData = &Helper::GeneratePDLFromProductData;

constexpr char kProductData[] = R"xml(<Product><Media>
  <media-type-api><bond PS=" "/><stationery PS="/MediaType (Plain)"/><stationery PS="second"/></media-type-api>
  <media-color><blue PS="/MediaColor (Azure)"/><red/></media-color>
  <duplex><one-sided PS="/Simplex true"/></duplex>
  <input-tray><AutoSelect PS="/Tray (unmapped)"/><automatic PS="/Tray (mapped)"/></input-tray>
</Media></Product>)xml";

const std::string kTitle = "\n%% *Page-Level Media Commands\n";
const std::string kMiddle =
    ">> setpagedevice\n} stopped { cleartomark\n(setpagedevice failed, retrying one value at a time.) =";
const std::string kClosing = "}\n{pop} ifelse\n%% *Page-Level Media Commands\n";

std::string Generate(Generator generator, const Settings& settings, const char* productData = kProductData)
{
    return CPString((Helper(productData).*generator)(settings)).utf8Bytes();
}

Settings Loaded()
{
    return {L"media-size=215900,279400", L" effective-media-type = Plain ", L"media-color=Blue",
            L"sides-imaged=one-sided", L"input-tray=AutoSelect"};
}

TEST(PageLevelPostScript, AsksForAllValuesAtOnceAndThenForEach)
{
    EXPECT_EQ(Generate(kPlain, Loaded()),
              kTitle +
                  "%%BeginFeature: *PageSize Letter\n%%EndFeature\n"
                  "mark {\n<<\n"
                  "\t/PageSize [612 792]\n"
                  "\t/MediaType (stationery)\n"
                  "\t/MediaColor (blue)\n"
                  "\t/Duplex false /Tumble false\n"
                  "\t(automatic) norav$MediaInputTray\n" +
                  kMiddle +
                  "\n\tfeaturebegin{<< /PageSize [612 792] >> setpagedevice}featurecleanup"
                  "\n\tfeaturebegin{<< /MediaType (stationery) >> setpagedevice}featurecleanup"
                  "\n\tfeaturebegin{<< /MediaColor (blue) >> setpagedevice}featurecleanup"
                  "\n\tfeaturebegin{<< /Duplex false /Tumble false >> setpagedevice}featurecleanup"
                  "\n\tfeaturebegin{<< (automatic) norav$MediaInputTray >> setpagedevice}featurecleanup" +
                  kClosing);

    // The first size decides the comment, and this one has no keyword.
    EXPECT_EQ(
        Generate(kPlain, {L"media-size=100000,150000", L"effective-media-type=media-type-api-unspecified",
                          L"media-color=media-color-unspecified", L"media-size=210000,297000,1"}),
        kTitle + "\nmark {\n<<\n\t/PageSize [283 425]\n\t/MediaType null\n\t/MediaColor null\n\t/PageSize [595 842]\n" +
            kMiddle +
            "\n\tfeaturebegin{<< /PageSize [283 425] >> setpagedevice}featurecleanup"
            "\n\tfeaturebegin{<< /MediaType null >> setpagedevice}featurecleanup"
            "\n\tfeaturebegin{<< /MediaColor null >> setpagedevice}featurecleanup"
            "\n\tfeaturebegin{<< /PageSize [595 842] >> setpagedevice}featurecleanup" +
            kClosing);
}

TEST(PageLevelPostScript, RetriesWithTheProductsCommandsAndTheTrayFirst)
{
    EXPECT_EQ(Generate(kWithProductRetries, Loaded()),
              kTitle +
                  "mark {\n<<\n"
                  "\t(automatic) norav$MediaInputTray\n"
                  "\t/PageSize [612 792]\n"
                  "\t/MediaType (stationery)\n"
                  "\t/MediaColor (blue)\n"
                  "\t/Duplex false /Tumble false\n" +
                  kMiddle +
                  "\n\tfeaturebegin{ /Tray (unmapped) }featurecleanup"
                  "\n\tfeaturebegin{<< /PageSize [612 792] >> setpagedevice }featurecleanup"
                  "\n\tfeaturebegin{/MediaType (Plain)} featurecleanup"
                  "\n\tfeaturebegin{/MediaColor (Azure)} featurecleanup"
                  "\n\tfeaturebegin{<< /Duplex false /Tumble false >> setpagedevice}featurecleanup\n" +
                  kClosing);

    EXPECT_EQ(Generate(kWithProductRetries,
                       {L"media-size=216000,279400", L"effective-media-type=Bond", L"media-color=Custom"}),
              kTitle + "mark {\n<<\n\t/PageSize [612 792]\n\t/MediaType (bond)\n\t/MediaColor (Custom)\n" + kMiddle +
                  "\n\tfeaturebegin{<< /UniversalDetails << /Type 99 /PageSize [612 792] >> >> "
                  "setpagedevice }featurecleanup\n" +
                  kClosing);
}

TEST(PageLevelPostScript, BuildsOneRequestFromTheProductsCommandsOrTheirFallBacks)
{
    EXPECT_EQ(Generate(kFromProductData, Loaded()),
              "<<\n\t/PageSize [612 792]\n\t/MediaType (Plain)\n\t/MediaColor (Azure)\n"
              "\t/Simplex true\n\t/Tray (mapped)\n>> setpagedevice\n");
    EXPECT_EQ(Generate(kFromProductData,
                       {L"effective-media-type=Bond", L"media-color=Red", L"media-color=NoColor", L"media-color=mauve",
                        L"sides-imaged=two-sided-short-edge", L"sides-imaged=three", L"input-tray=tray-9"}),
              "<<\n\t/MediaColor (Red)\n\t/MediaColor (Clear)\n\t/Duplex true /Tumble true\n\t\n>> setpagedevice\n");
    EXPECT_EQ(Generate(kFromProductData, {L"media-size=wide,high"}, "<Product><job-patch-file/></Product>"),
              "<<\n\t/PageSize [0 0]\n>> norav$pagedevice copy norav$setpagedevice\n");
}

TEST(PageLevelPostScript, SkipsWhatItCannotUse)
{
    const Settings unusable = {L"media-size",
                               L"media-size=",
                               L"media-size=215900",
                               L"media-size=1,2=3",
                               L"old-media-size=1,2",
                               L"copies=2",
                               L"=",
                               L""};
    for (const Generator generator : {kPlain, kWithProductRetries, kFromProductData})
    {
        EXPECT_EQ(Generate(generator, unusable), Generate(generator, {}));
    }
    EXPECT_EQ(Generate(kPlain, {L"sides-imaged=three"}), kTitle + "mark {\n<<\n" + kMiddle + kClosing);
}

TEST(PageLevelPostScript, ACopyTakesTheProductsCommandsFromItsSource)
{
    const Settings plain = {L"effective-media-type=Plain"};
    const CXString with = L"<<\n\t/MediaType (Plain)\n>> setpagedevice\n";
    const CXString without = L"<<\n>> setpagedevice\n";

    Helper source{CPString(kProductData)};
    Helper copy(source);
    EXPECT_EQ(copy.GeneratePDLFromProductData(plain), with);
    EXPECT_EQ(source.GeneratePDLFromProductData(plain), without);

    source = copy;
    EXPECT_EQ(source.GeneratePDLFromProductData(plain), with);
    EXPECT_EQ(copy.GeneratePDLFromProductData(plain), without);

    EXPECT_EQ(THROWN_HR(Helper(CPString("<Product>"))), E_FAIL);
}

TEST(PageLevelPostScript, APageSizeKeywordAllowsOnePoint)
{
    EXPECT_EQ(GetPageSizeKeywordFromPoints(611, 793), L"Letter");
    EXPECT_EQ(GetPageSizeKeywordFromPoints(666, 846), L"Binfold");
    EXPECT_EQ(GetPageSizeKeywordFromPoints(610, 792), L"");
    EXPECT_EQ(GetPageSizeKeywordFromPoints(792, 612), L"");
    EXPECT_EQ(GetPageSizeKeywordFromPoints(INT_MIN, INT_MIN), L"");
}

constexpr char kReportPageSize[] = "currentpagedevice /PageSize get {cvi =} forall count =\n";

TEST(PageLevelPostScript, AnInterpreterTakesThePageSize)
{
    Settings settings = Loaded();
    settings.front() = L"media-size=148000,210000";
    for (const Generator generator : {kPlain, kWithProductRetries, kFromProductData})
    {
        EXPECT_EQ(RunPostScript(Generate(generator, settings) + kReportPageSize).output, "420\n595\n0\n");
    }
}

TEST(PageLevelPostScript, AnInterpreterThatRefusesTheTrayStillTakesThePageSize)
{
    const std::string noTrays =
        "/setpagedevice {dup /MediaInputTray known {stop} if systemdict /setpagedevice get exec} def\n";
    const Settings settings = {L"media-size=297000,420000", L"input-tray=tray-9"};
    const std::string retrying = "setpagedevice failed, retrying one value at a time.\n";

    EXPECT_EQ(RunPostScript(noTrays + Generate(kPlain, settings) + kReportPageSize).output,
              retrying + "feature failed\n842\n1191\n0\n");
    EXPECT_EQ(RunPostScript(noTrays + Generate(kWithProductRetries, settings) + kReportPageSize).output,
              retrying + "842\n1191\n0\n");
}

TEST(PageLevelPostScript, AnInterpreterReadsAHostileNameAsTheStringThatItIs)
{
    const std::string name = std::string(") quit (\\) \r\n%\t\b\f\004") + '\0' + "7\x7F é DSCCOMMENT_PLACE_HOLDER(";
    const CXString value{std::string_view(name)};
    const Settings settings = {L"effective-media-type=" + value, L"media-color=" + value, L"input-tray=" + value,
                               L"media-size=148000,210000"};
    const std::string report = "tray print currentpagedevice dup /MediaType get print /MediaColor get print\n";

    for (const Generator generator : {kPlain, kWithProductRetries})
    {
        EXPECT_EQ(RunPostScript(Generate(generator, settings) + report + kReportPageSize).output,
                  name + name + name + "420\n595\n0\n");
    }
    EXPECT_EQ(Generate(kFromProductData, settings), "<<\n\t/PageSize [420 595]\n>> setpagedevice\n");
}

} // namespace
