/*
 * Pins down which source answers when the facade in a FeatureAccessJob is asked for an option: the
 * print ticket's own keywords, the public settings or the blob carried in the ticket, or the
 * device's factory default. Small helpers build fragments of these documents, and ExpectAnswers
 * runs tables of them, comparing the specified flag together with the value. The order of
 * precedence differs from feature to feature, and neighbouring rows show it by adding or removing
 * one source. The later tests cover values derived from several settings, and writing options
 * back.
 */
#include "support/CarriedSettings.h"
#include "support/FeatureAccessJob.h"

#include <gtest/gtest.h>

using namespace CarriedSettings;
using namespace DataModelIds;
using namespace SchemaXml;

namespace
{

// Values are given by number where the keyword tables alone tie a name to them.
using Answer = std::pair<bool, int>;
// Differs from a known value whose flag is off: outlines-on with specified="false" answers {false,
// 7610}, not kNothing.
constexpr Answer kNothing{false, VAL_UNSPECIFIED};

Answer AnswerOf(const SimpleOptionValue& value)
{
    return {value.IsSpecified(), value.GetValue()};
}

constexpr Answer Specified(int value)
{
    return {true, value};
}

// Documents are given in the order ticket, capabilities, device. A row leaves out the trailing
// ones it does not need.
struct Case
{
    FeatureAccessJob::Documents documents;
    Answer expected;
};

void ExpectAnswers(tagFeatureEnum feature, std::initializer_list<Case> cases)
{
    // Each case gets a job of its own, so nothing a facade has read or kept can affect the next
    // row.
    for (const auto& [documents, expected] : cases)
    {
        EXPECT_EQ(AnswerOf(FeatureAccessJob(documents).access.GetOptionValue(feature)), expected)
            << "feature " << feature << "\n"
            << documents.ticket << "\n"
            << documents.capabilities << "\n"
            << documents.device;
    }
}

// The feature name brings its own prefix, since some are nk: or psk11:, while the option is always
// put under psk:. The staple test also uses the result as capabilities.
std::string Selects(const std::string& feature, const std::string& option)
{
    return Feature(feature, Option("psk:" + option));
}

// A blob with a single setting. The flag is stored beside the value, so an unspecified setting
// still carries one.
std::string Blob(tagFeatureEnum feature, tagValueEnum value, bool specified = true)
{
    return CompleteSettings({{feature, AttributeBytesValue::Option(value).WithSpecified(specified)}});
}

// Writes the attribute only to turn the flag off. The tables therefore rely on a setting without
// the attribute counting as specified.
std::string Public(const std::string& name, const std::string& text, bool specified = true)
{
    return PublicSettings("<" + name + (specified ? ">" : " specified=\"false\">") + text + "</" + name + ">");
}

// The required attribute is what makes the default count: the job offset table has a row with the
// same default but without it, and that row answers nothing.
std::string Requires(const std::string& name, const std::string& factoryDefault)
{
    return "<Feature name=\"" + name + "\" required=\"true\" default=\"" + factoryDefault + "\"/>";
}

// The page count sits in a scored property, so the layout is recognised by its number and not by
// an option keyword.
std::string NUp(const std::string& feature, int pages)
{
    return Feature(feature, Option("", ScoredProperty("psk:PagesPerSheet", Value(pages))));
}

} // namespace

TEST(FeatureOptions, TicketKeywordsAnswerOnlyWhereTheCapabilitiesHaveTheFeature)
{
    // One ticket feature can feed several features: psk:JobStapleAllDocuments is read for the
    // number of staples, for a single position and for a dual one.
    const struct
    {
        tagFeatureEnum feature;
        const char* name;
        const char* option;
        int value;
    } cases[] = {
        {FEAT_MS_ORIENTATION, "psk:PageOrientation", "Landscape", 5011},
        {FEAT_COLLATION, "psk:DocumentCollate", "Uncollated", 5411},
        {FEAT_MARGINS, "nk:PageBorderless", "None", 8010},
        {FEAT_FINISHING_STAPLE, "psk:JobStapleAllDocuments", "FourStaples", 8063},
        {FEAT_FINISHING_1_STAPLE, "psk:JobStapleAllDocuments", "StapleTopRight", 8025},
        {FEAT_FINISHING_2_STAPLES, "psk:JobStapleAllDocuments", "StapleDualTop", 8032},
        {FEAT_MS_PIN_PRINTING, "psk11:JobPasscode", "On", VAL_PIN_PRINTING_ON},
        {FEAT_JOB_IDENTIFICATION, "nk:JobIdentification", "JobIdBannerOn", 10184},
    };
    for (const auto& [feature, name, option, value] : cases)
    {
        // The same ticket answers only while the capabilities list the feature, and an option
        // outside the keyword table gives nothing even then.
        ExpectAnswers(feature, {{{Selects(name, option), Feature(name)}, Specified(value)},
                                {{Selects(name, option)}, kNothing},
                                {{Selects(name, "Other"), Feature(name)}, kNothing}});
    }
}

TEST(FeatureOptions, SettingsTextsAnswerWithTheirFlagAndConsultNothingElse)
{
    const struct
    {
        tagFeatureEnum feature;
        const char* name;
        const char* text;
        int value;
    } cases[] = {
        {FEAT_OUTLINES, "outlines-api", "outlines-on", 7610},
        {FEAT_FINISHING_CENTER_STAPLE, "center-staple-api", "center-staples-r", 8029},
        {FEAT_FINISHING_4_STAPLES, "four-staples-api", "4-staples-t", 10243},
        {FEAT_FINISHING_BOOKLET, "booklet-finishing-api", "booklet-fold", 8039},
        {FEAT_FINISHING_COIL_PUNCH, "coil-punch-api", "coil-punch-pllt", 9727},
        {FEAT_FINISHING_UNSPECIFIED, "unspecified-finishing-api", "off", 10808},
        {FEAT_HOLD_FOR_AUTHENTICATION, "hold-for-authentication", "user-id", VAL_HOLD_FOR_AUTHENTICATION_USER_ID},
        {FEAT_CREATOR_NAME_ATTRIBUTES, "creator-name-attributes", "windows-psa-print", 8860},
        {FEAT_CREATOR_NAME_PDL, "creator-name-pdl", "unknown-application", 8835},
    };
    for (const auto& [feature, name, text, value] : cases)
    {
        // An unspecified text keeps its value and only loses the flag, whereas an unknown text
        // loses both. The last row puts the right value in the blob and in a required factory
        // default, and still gets nothing, because these features read the public settings alone.
        ExpectAnswers(feature, {{{Public(name, text)}, Specified(value)},
                                {{Public(name, text, false)}, {false, value}},
                                {{Public(name, "other")}, kNothing},
                                {{Public(name, "windows-pcl5c-driver")}, kNothing},
                                {{Blob(feature, tagValueEnum(value)), "", Requires(name, text)}, kNothing}});
    }
}

TEST(FeatureOptions, PublicSettingsComeBeforeTheBlobAndTheFactoryDefaultComesLast)
{
    // The public setting, the blob and the default carry three different values (offset-job, set
    // and offset-subset), so each answer tells which source it came from.
    const std::string blob = Blob(FEAT_JOB_OFFSET_API, VAL_JOB_OFFSET_SET);
    // Alone it answers {false, VAL_JOB_OFFSET_SET}. Where the device requires the feature the flag
    // is turned on, but the value stays the blob's and is not replaced by the default.
    const std::string unchosenBlob = Blob(FEAT_JOB_OFFSET_API, VAL_JOB_OFFSET_SET, false);
    const std::string required = Requires("job-offset-api", "offset-subset");
    // A public setting hides the blob even when its flag is off. A required feature then turns the
    // flag on and keeps the value found: offset-job, not the default's offset-subset. An unknown
    // text also hides the later sources here and comes out as a specified VAL_UNSPECIFIED.
    // Settings text with unclosed elements is passed over, so the blob answers. The default is
    // used only when neither carrier has the setting.
    ExpectAnswers(FEAT_JOB_OFFSET_API,
                  {
                      {{Public("job-offset-api", "offset-job") + blob, "", required}, Specified(VAL_JOB_OFFSET_JOB)},
                      {{Public("job-offset-api", "offset-job", false) + blob}, {false, VAL_JOB_OFFSET_JOB}},
                      {{Public("job-offset-api", "offset-job", false), "", required}, Specified(VAL_JOB_OFFSET_JOB)},
                      {{Public("job-offset-api", "other") + blob, "", required}, Specified(VAL_UNSPECIFIED)},
                      {{PublicSettingsText("<a><job-offset-api>offset-job") + blob}, Specified(VAL_JOB_OFFSET_SET)},
                      {{blob, "", required}, Specified(VAL_JOB_OFFSET_SET)},
                      {{unchosenBlob}, {false, VAL_JOB_OFFSET_SET}},
                      {{unchosenBlob, "", required}, Specified(VAL_JOB_OFFSET_SET)},
                      {{"", "", required}, Specified(VAL_JOB_OFFSET_SUBSET)},
                      {{"", "", R"(<Feature name="job-offset-api" default="offset-subset"/>)"}, kNothing},
                  });
    ExpectAnswers(FEAT_PRINT_QUALITY_LEVEL, {{{Public("print-quality-level", "fast-draft")}, Specified(5473)}});
}

TEST(FeatureOptions, SomeFeaturesPassOverThePublicSettings)
{
    const std::string setting = Public("color-adjustment-set", "srgb");
    // The text is ignored even with nothing else to answer, and a blob setting beside it is used
    // as if the text were absent.
    ExpectAnswers(FEAT_DISPLAY_COLOR_CORRECTION, {{{setting}, kNothing},
                                                  {{setting + Blob(FEAT_DISPLAY_COLOR_CORRECTION, VAL_SOURCE_RGB_LCD)},
                                                   Specified(VAL_SOURCE_RGB_LCD)}});
    // Only the public setting is passed over: the same name and text, given as a required factory
    // default, do answer.
    ExpectAnswers(FEAT_OUTPUT_DESTINATION, {{{Public("output-bin", "automatic")}, kNothing},
                                            {{"", "", Requires("output-bin", "automatic")}, Specified(6380)}});
}

TEST(FeatureOptions, AKnownTicketOptionComesBeforeTheCarriedSettings)
{
    const std::string color = "psk:PageOutputColor";
    const std::string gray = Blob(FEAT_COLOR_EFFECTS, VAL_COLOR_EFFECTS_GRAYSCALE);
    // An unknown ticket option lets the blob answer: Other with the grayscale blob gives 5971. The
    // public setting is not consulted for this feature, though a required default is. Without the
    // feature in the capabilities even the blob is left unread.
    ExpectAnswers(FEAT_COLOR_EFFECTS,
                  {
                      {{Selects(color, "Color") + gray, Feature(color)}, Specified(5970)},
                      {{Selects(color, "Other") + gray, Feature(color)}, Specified(5971)},
                      {{Public("color-effects-type", "color"), Feature(color)}, kNothing},
                      {{"", Feature(color), Requires("color-effects-type", "color")}, Specified(5970)},
                      {{gray}, kNothing},
                  });

    const std::string bind = "psk:JobBindAllDocuments";
    const std::string cFold = Public("fold-api", "c-fold-pi");
    // None is a known option here: it answers nothing and also hides the public c-fold, unlike a
    // ticket without the option, where c-fold gives 8040.
    ExpectAnswers(FEAT_FINISHING_FOLD, {
                                           {{Selects(bind, "FoldZ") + cFold, Feature(bind)}, Specified(8041)},
                                           {{Selects(bind, "None") + cFold, Feature(bind)}, kNothing},
                                           {{cFold, Feature(bind)}, Specified(8040)},
                                       });
}

TEST(FeatureOptions, TheJobTypeIsAlwaysSpecifiedAndFollowsPinPrinting)
{
    // PIN printing counts only where the capabilities list it. Switched on, it makes the job a
    // secure one even over a hold job in the blob. Switched off, it turns a carried secure-print
    // into a normal job, but leaves a hold job as it is.
    const std::string pin = "psk11:JobPasscode";
    const std::string secure = Public("job-type-api", "secure-print");
    const std::string held = Blob(FEAT_JOB_TYPE, VAL_JOB_TYPE_HOLD);
    // With no usable type the answer is a specified normal print, never kNothing. A public setting
    // that is present but unspecified or unknown leads there too, and keeps a required default
    // from being used: the row with an unspecified other and a hold-job default gives a normal
    // print.
    ExpectAnswers(FEAT_JOB_TYPE,
                  {
                      {{Selects(pin, "ON") + held, Feature(pin)}, Specified(VAL_JOB_TYPE_SECURE_PRINT)},
                      {{Selects(pin, "Off") + secure, Feature(pin)}, Specified(VAL_JOB_TYPE_NORMAL_PRINT)},
                      {{Selects(pin, "Off") + secure}, Specified(VAL_JOB_TYPE_SECURE_PRINT)},
                      {{Selects(pin, "Off") + held, Feature(pin)}, Specified(VAL_JOB_TYPE_HOLD)},
                      {{Public("job-type-api", "none")}, Specified(VAL_JOB_TYPE_NORMAL_PRINT)},
                      {{Public("job-type-api", "secure-print", false)}, Specified(VAL_JOB_TYPE_NORMAL_PRINT)},
                      {{Public("job-type-api", "other", false), "", Requires("job-type-api", "hold-job")},
                       Specified(VAL_JOB_TYPE_NORMAL_PRINT)},
                      {{"", "", Requires("job-type-api", "hold-job")}, Specified(VAL_JOB_TYPE_HOLD)},
                      {{"", "", Requires("job-type-api", "other")}, Specified(VAL_JOB_TYPE_NORMAL_PRINT)},
                      {{}, Specified(VAL_JOB_TYPE_NORMAL_PRINT)},
                  });
}

TEST(FeatureOptions, AnUnspecifiedSidesSettingOverrulesTheTicket)
{
    const std::string duplex = "psk:JobDuplexAllDocumentsContiguously";
    const std::string longEdge = Selects(duplex, "TwoSidedLongEdge");
    const std::string shortEdge = Public("sides", "two-sided-short-edge");
    // The specified ticket option beats a specified public setting, but a public setting with its
    // flag off makes the answer nothing, whatever the ticket selects. An unknown ticket option
    // does not fall back on the public setting; only a ticket without the option does, giving
    // 5422. Without the feature in the capabilities no source counts.
    ExpectAnswers(FEAT_SIDES_IMAGED, {
                                         {{longEdge + shortEdge, Feature(duplex)}, Specified(5421)},
                                         {{longEdge + Public("sides", "one-sided", false), Feature(duplex)}, kNothing},
                                         {{shortEdge, Feature(duplex)}, Specified(5422)},
                                         {{Selects(duplex, "Other") + shortEdge, Feature(duplex)}, kNothing},
                                         {{longEdge + shortEdge}, kNothing},
                                     });
}

TEST(FeatureOptions, CoversAndLayoutHaveValuesOfTheirOwnToFallBackOn)
{
    // An unspecified or unknown text ends in a specified VAL_COVER_OPTION_NONE, so the flag does
    // not tell whether the user chose it.
    ExpectAnswers(FEAT_COVER_OPTIONS,
                  {
                      {{Public("cover-options-api", "cover-back-only")}, Specified(VAL_COVER_BACK_ONLY)},
                      {{Public("cover-options-api", "cover-back-only", false)}, Specified(VAL_COVER_OPTION_NONE)},
                      {{Public("cover-options-api", "other")}, Specified(VAL_COVER_OPTION_NONE)},
                  });

    const std::string job = "psk:JobNUpAllDocumentsContiguously";
    const std::string document = "psk:DocumentNUp";
    const std::string both = NUp(job, 4) + NUp(document, 9);
    // The job's layout comes before the document's, but only if the capabilities list it: with
    // both in the ticket the answer is 4 pages, or 9 when just the document feature is offered.
    // Five pages is not a known layout and becomes a specified single page. With neither feature
    // offered the value is still a single page, but unspecified.
    ExpectAnswers(FEAT_PAGE_LAYOUT, {
                                        {{both, Feature(job) + Feature(document)}, Specified(VAL_PAGE_LAYOUT_NUP_4)},
                                        {{both, Feature(document)}, Specified(VAL_PAGE_LAYOUT_NUP_9)},
                                        {{NUp(job, 5), Feature(job)}, Specified(VAL_PAGE_LAYOUT_NUP_1)},
                                        {{both}, {false, VAL_PAGE_LAYOUT_NUP_1}},
                                    });
}

TEST(FeatureOptions, StaplesAreACountUnlessTheCapabilitiesOfferPositions)
{
    const std::string staple = "psk:JobStapleAllDocuments";
    const std::string topLeft = Selects(staple, "StapleTopLeft");
    // Two different positions to choose from. With them StapleTopLeft is a position, answered as
    // 8023 by the single-staple feature and not at all by the count. Where the capabilities offer
    // StapleTopLeft alone, the count answers 8061.
    const std::string positions = Feature(staple, Option("psk:StapleTopLeft") + Option("psk:StapleTopRight"));
    ExpectAnswers(FEAT_FINISHING_STAPLE, {{{topLeft, topLeft}, Specified(8061)}, {{topLeft, positions}, kNothing}});
    ExpectAnswers(FEAT_FINISHING_1_STAPLE, {{{topLeft, positions}, Specified(8023)}});
}

TEST(FeatureOptions, TheTicketsPunchIsPutInTheDevicesTerms)
{
    const std::string punch = "psk:JobHolePunch";
    const std::string offered = Feature(punch);
    // A device that describes punching as one feature with a list of values.
    const auto generic = [](const std::string& values) {
        return R"(<Feature name="hole-punch-api">)" + values + "</Feature>";
    };
    const std::string on = R"(<Value name="hole-punch-on"/>)";
    const std::string three = R"(<Value name="3-hole-punch"/>)";
    // A device that has a separate feature for each number of holes. The general feature then
    // answers nothing, and the tables below ask these instead.
    const std::string countFeatures = R"(<Feature name="two-hole-punch-api"/><Feature name="three-hole-punch-api"/>
                                         <Feature name="four-hole-punch-api"/>)";
    const std::string carried = Public("hole-punch-api", "4-hole-punch");

    // The ticket's option must match a value the device lists. Plain HolePunch fits hole-punch-on,
    // but not once 3-hole-punch is listed beside it; a triple punch fits 3-hole-punch, and a dual
    // one has no counterpart there. While the capabilities offer punching, the carried
    // 4-hole-punch is ignored, even when the ticket selects nothing. None lets a required default
    // through, here 2-hole-punch as 8020. Only without the feature in the capabilities does the
    // carried setting answer, as 8022.
    ExpectAnswers(
        FEAT_FINISHING_HOLE_PUNCH,
        {
            {{Selects(punch, "HolePunch"), offered, generic(on)}, Specified(10669)},
            {{Selects(punch, "HolePunch"), offered, generic(on + three)}, kNothing},
            {{Selects(punch, "HolePunchTripleLeft"), offered, generic(three)}, Specified(8021)},
            {{Selects(punch, "HolePunchDualLeft") + carried, offered, generic(three)}, kNothing},
            {{Selects(punch, "HolePunchTripleLeft"), offered, generic(three) + countFeatures}, kNothing},
            {{Selects(punch, "None") + carried, offered, Requires("hole-punch-api", "2-hole-punch")}, Specified(8020)},
            {{Selects(punch, "HolePunch") + carried, "", generic(on)}, Specified(8022)},
            {{carried, offered}, kNothing},
        });
    // Each of these features answers just for its own number of holes: a quad option gives nothing
    // when the two-hole feature is asked.
    ExpectAnswers(FEAT_FINISHING_2_HOLE_PUNCH,
                  {{{Selects(punch, "HolePunchDualTop"), offered, countFeatures}, Specified(8036)},
                   {{Selects(punch, "HolePunchQuadTop"), offered, countFeatures}, kNothing}});
    ExpectAnswers(FEAT_FINISHING_3_HOLE_PUNCH,
                  {{{Selects(punch, "HolePunchTripleLeft"), offered, countFeatures}, Specified(8035)}});
    ExpectAnswers(FEAT_FINISHING_4_HOLE_PUNCH,
                  {{{Selects(punch, "HolePunchQuadRight"), offered, countFeatures}, Specified(8038)}});
}

TEST(FeatureOptions, TheMediaCollectionComesFromTheTicket)
{
    // The tray can come from the page or from the job feature. Keywords are matched with their
    // case, so Blue is found and BLUE is not.
    const struct
    {
        tagFeatureEnum member;
        const char* name;
        const char* option;
        Answer expected;
    } cases[] = {
        {FEAT_INPUT_TRAY, "psk:PageInputBin", "tray-9", Specified(7161)},
        {FEAT_INPUT_TRAY, "psk:JobInputBin", "AutoSelect", Specified(7165)},
        {FEAT_EFFECTIVE_MEDIA_TYPE, "psk:PageMediaType", "HeavyweightPaper", Specified(6807)},
        {FEAT_EFFECTIVE_MEDIA_TYPE, "psk:PageMediaType", "media-type-api-unspecified", kNothing},
        {FEAT_MEDIA_COLOR, "psk:PageMediaColor", "Blue", Specified(6754)},
        {FEAT_MEDIA_COLOR, "psk:PageMediaColor", "BLUE", kNothing},
    };
    for (const auto& [member, name, option, expected] : cases)
    {
        const FeatureAccessJob job({Selects(name, option), Feature(name)});
        EXPECT_TRUE(job.access.IsSupportedFeature(FEAT_MEDIA_COL, member)) << option;
        EXPECT_EQ(AnswerOf(job.access.GetOptionValueWithContext(FEAT_MEDIA_COL, member)), expected) << option;
        // The ticket describes the job's own media. The same member answers nothing for the front
        // cover, and nothing when it is asked for without its collection.
        EXPECT_EQ(AnswerOf(job.access.GetOptionValueWithContext(FEAT_FRONT_COVER, member)), kNothing) << option;
        EXPECT_EQ(AnswerOf(job.access.GetOptionValue(member)), kNothing) << option;
    }
}

TEST(FeatureOptions, AJobFittedToANewSizeHasTheSizeOfItsBlob)
{
    // The blob's size, 6435, differs from the 6436 that ISOA4 stands for, so the answer shows
    // whether the blob or the ticket was used.
    const AttributeBytesIndexedList media{{FEAT_MEDIA_SIZE_OPTION, AttributeBytesValue::Option(tagValueEnum(6435))}};
    const std::string blob = CompleteSettings({{FEAT_MEDIA_COL, AttributeBytesValue::Collection(media)}});
    const std::string fit = "fit-to-new-size-print-ticket-keyword-api";
    const std::string a4 = Selects("psk:PageMediaSize", "ISOA4");
    // The fit setting makes the blob the only source: with it and no blob the answer is nothing,
    // although the ticket has a size. With its flag off the ticket answers again. The last row
    // shows that an unknown keyword does not fall back on the blob unless fitting is asked for.
    const std::pair<std::string, Answer> cases[] = {
        {a4 + blob + Public(fit, ""), Specified(6435)},
        {a4 + blob + Public(fit, "", false), Specified(6436)},
        {a4 + Public(fit, ""), kNothing},
        {Selects("psk:PageMediaSize", "CustomMediaSize"), Specified(6517)},
        {Selects("psk:PageMediaSize", "isoa4") + blob, kNothing},
    };
    for (const auto& [ticket, expected] : cases)
    {
        // Just the ticket is passed: unlike the options above, this size is answered without the
        // capabilities offering the feature.
        EXPECT_EQ(AnswerOf(FeatureAccessJob({ticket}).access.GetEffectiveJobLevelMediaSize()), expected) << ticket;
    }
}

TEST(FeatureOptions, BookletsAndSomeLayoutsTurnTheSheet)
{
    const std::string nUp = "psk:DocumentNUp";
    const std::string landscape = Selects("psk:PageOrientation", "Landscape");
    // Two pages per sheet and booklets turn a portrait sheet to landscape, and two pages turn a
    // landscape one back to portrait; four leave it alone. For six the shape of the sheet decides.
    // At a height of 297, a width of 198 is exactly the ratio 1.5 and is not turned, while 198.001
    // falls just below it and is.
    const struct
    {
        std::string ticket;
        double width;
        tagValueEnum expected;
    } cases[] = {
        {"", 210, VAL_MS_ORIENTATION_PORTRAIT},
        {landscape + NUp(nUp, 4), 210, VAL_MS_ORIENTATION_LANDSCAPE},
        {NUp(nUp, 2), 210, VAL_MS_ORIENTATION_LANDSCAPE},
        {landscape + NUp(nUp, 2), 210, VAL_MS_ORIENTATION_PORTRAIT},
        {NUp(nUp, 6), 198.001, VAL_MS_ORIENTATION_LANDSCAPE},
        {NUp(nUp, 6), 198, VAL_MS_ORIENTATION_PORTRAIT},
        {Public("booklet-api", "booklet-on"), 210, VAL_MS_ORIENTATION_LANDSCAPE},
        {Public("booklet-api", "booklet-on", false), 210, VAL_MS_ORIENTATION_PORTRAIT},
    };
    for (const auto& [ticket, width, expected] : cases)
    {
        const FeatureAccessJob job({ticket, Feature("psk:PageOrientation") + Feature(nUp)}, width, 297);
        EXPECT_EQ(job.access.GetEffectiveOrientation(), expected) << ticket << width;
    }
}

TEST(FeatureOptions, CollationAndSidesAreSetInTheTicket)
{
    FeatureAccessJob job({});
    job.access.SetOptionValue(FEAT_COLLATION, VAL_COLLATION_UNCOLLATED);
    job.access.SetOptionValue(FEAT_SIDES_IMAGED, VAL_SIDES_TWO_SIDED_FLIP_SHORT_EDGE);
    // Leaves the short edge set just before in place, since it does not say which edge to flip on.
    // The orientation set next is not written to the ticket either.
    job.access.SetOptionValue(FEAT_SIDES_IMAGED, VAL_SIDES_TWO_SIDED_ANY);
    job.access.SetOptionValue(FEAT_MS_ORIENTATION, VAL_MS_ORIENTATION_LANDSCAPE);

    // The job starts without options, so the body must hold these two features and nothing else,
    // in the order in which they were set.
    EXPECT_EQ(BodyOf(job.ticket), Selects("psk:DocumentCollate", "Uncollated") +
                                      Selects("psk:JobDuplexAllDocumentsContiguously", "TwoSidedShortEdge"));
}

TEST(FeatureOptions, CreatorsAreSetInTheFacadesOwnCopy)
{
    // Already holds a creator, so a change written through to the ticket would show in the
    // comparison at the end.
    const std::string before = PublicSettings(R"(<creator-name-pdl specified="true">explorer</creator-name-pdl>)");
    FeatureAccessJob job({before});
    // The steps share one job and run in order: the second leaves 8826, so the third answers
    // nothing only if its value has replaced that one. The first shows that a flag that is off is
    // kept with its value.
    const std::tuple<tagFeatureEnum, SimpleOptionValue, Answer> steps[] = {
        {FEAT_CREATOR_NAME_PDL, {false, VAL_CREATOR_PDL_PRINTUI}, {false, 8837}},
        {FEAT_CREATOR_NAME_ATTRIBUTES, VAL_CREATOR_PCL5E_DRIVER, Specified(8826)},
        {FEAT_CREATOR_NAME_ATTRIBUTES, VAL_CREATOR_PCL5C_DRIVER, kNothing}, // written, but not read back
        {FEAT_CREATOR_NAME_ATTRIBUTES, VAL_CREATOR_STORE_DEVICE_APP_PRINT_UI, kNothing},
    };
    for (const auto& [feature, value, expected] : steps)
    {
        job.access.SetOptionValue(feature, value);
        EXPECT_EQ(AnswerOf(job.access.GetOptionValue(feature)), expected);
    }
    EXPECT_EQ(BodyOf(job.ticket), before);
}
