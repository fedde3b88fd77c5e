/*
 * Exercises the rest of the facade: support queries, job details, integers, lengths, texts, the
 * password, collections, translation through the dictionaries and a damaged blob. Each test builds
 * a FeatureAccessJob from ticket, capabilities and device documents, and the getters are compared
 * by their return flag together with their out argument. Which carrier counts differs between the
 * getters, so the tables place competing values in several carriers and expect one of them. Some
 * tests depend on the order of calls, because the facade keeps edits and remembers a blob that
 * failed.
 */
#include "LowLevelFacilities/CPException.h"
#include "host/Spooler.h"
#include "support/CarriedSettings.h"
#include "support/FeatureAccessJob.h"

#include <gtest/gtest.h>

using namespace CarriedSettings;
using namespace DataModelIds;
using namespace SchemaXml;
using Setting = AttributeBytesValue;

namespace
{

// The getters with their out arguments, which start out holding something.
using Integer = std::pair<bool, int>;
using Text = std::pair<bool, CXString>;

// The path is the feature alone or the collections that lead to it, outermost first. The out
// argument comes last, after a path of whatever length.
template <typename... Path>
Integer GetInteger(const IFilterFeatureAccess& access, Path... path)
{
    // A miss is expected as {false, 0}, so the getter has to reset the value even when it finds
    // nothing.
    int value = 999;
    const bool found = access.GetIntegerValue(path..., value);
    return {found, value};
}

template <typename... Path>
Text GetText(const IFilterFeatureAccess& access, Path... path)
{
    CXString value = L"stale";
    const bool found = access.GetStringValue(path..., value);
    return {found, value};
}

Text GetPassword(const IFilterFeatureAccess& access, tagFeatureEnum feature = FEAT_JOB_PASSWORD)
{
    // Tells two kinds of failure apart: a job without a password clears the buffer, while a
    // feature that is not the job password leaves the question mark in it.
    ByteBuffer password{'?'};
    const bool found = access.GetUnencodedPassword(password, feature);
    return {found, password.getAsCXStringFromUtf8Buffer()};
}

// No other source in these tests holds -4, so that number always means the factory default.
const std::string kRequiresContrast = R"(<Feature name="adjust-contrast" required="true" default="-4"/>)";

} // namespace

TEST(FeatureAccess, AsksTheCapabilitiesAboutTicketFeaturesAndTheDeviceAboutTheRest)
{
    const FeatureAccessJob job({.capabilities = Feature("psk:DocumentCollate"),
                                .device = R"(<Feature name="sides"/><Feature name="booklet-api"/>
                                    <Feature name="cover-front"><Feature name="media-col"><Feature name="media-color"/></Feature></Feature>
                                    <Feature name="media-col"><Feature name="media-weight-metric"/><Feature name="media-color"/></Feature>)"});
    const IFilterFeatureAccess& access = job.access;

    EXPECT_TRUE(access.IsSupportedFeature(FEAT_COLLATION));
    // The device lists sides, but this feature is asked of the capabilities, which have only
    // collation.
    EXPECT_FALSE(access.IsSupportedFeature(FEAT_SIDES_IMAGED));
    EXPECT_TRUE(access.IsSupportedFeature(FEAT_BOOKLET));
    EXPECT_FALSE(access.IsSupportedFeature(FEAT_OUTLINES));
    EXPECT_TRUE(access.IsSupportedFeature(FEAT_MEDIA_COL, FEAT_MEDIA_WEIGHT));
    // The job's media colour belongs to the ticket, so the device's entry under media-col does not
    // count. For a cover the same member is asked of the device, and there the whole path has to
    // be present: the front cover has it, the back cover does not.
    EXPECT_FALSE(access.IsSupportedFeature(FEAT_MEDIA_COL, FEAT_MEDIA_COLOR));
    EXPECT_TRUE(access.IsSupportedFeature(FEAT_FRONT_COVER, FEAT_MEDIA_COL, FEAT_MEDIA_COLOR));
    EXPECT_FALSE(access.IsSupportedFeature(FEAT_BACK_COVER, FEAT_MEDIA_COL, FEAT_MEDIA_COLOR));
    // Annotation members are supported without the device listing them, but only inside their own
    // collection. Asked for alone, the name is an unknown key and throws.
    EXPECT_TRUE(access.IsSupportedFeature(FEAT_ANNOTATION_COL, FEAT_ANNOTATION_NAME));
    EXPECT_FALSE(access.IsSupportedFeature(FEAT_MEDIA_COL, FEAT_ANNOTATION_NAME));
    EXPECT_THROW(access.IsSupportedFeature(FEAT_ANNOTATION_NAME), CPExceptionUnknownKeyRequest);
}

TEST(FeatureAccess, OnlyAFacadeForAJobWithItsBlobFallsBackToFactoryDefaults)
{
    // Contrast is required by the device but absent from the blob, while lightness is in the blob
    // and merely listed by the device. One feature thus tests the default and the other the blob.
    FeatureAccessJob job({.ticket = CompleteSettings({{FEAT_LIGHTNESS, Setting::Integer(3)}}),
                          .device = kRequiresContrast + R"(<Feature name="adjust-lightness"/>)"});
    // Leaves out the attribute bytes that the next facade gets as its last argument. That one uses
    // the constructor without job details.
    const DataModelLessFeatureAccess withoutBlob(L"", L"", L"", nullptr, {}, {}, job.device, job.ticketAccess);
    const DataModelLessFeatureAccess outsideJob(job.device, job.ticketAccess, &job.attributeBytes);

    EXPECT_EQ(GetInteger(job.access, FEAT_CONTRAST), Integer(true, -4));
    EXPECT_EQ(GetInteger(withoutBlob, FEAT_CONTRAST), Integer(false, 0));
    EXPECT_EQ(GetInteger(outsideJob, FEAT_CONTRAST), Integer(false, 0));
    EXPECT_EQ(GetInteger(withoutBlob, FEAT_LIGHTNESS), Integer(false, 0));
    // Having no job stops only the fallback: the blob is still read, so 3 is found while the
    // contrast above stays at 0.
    EXPECT_EQ(GetInteger(outsideJob, FEAT_LIGHTNESS), Integer(true, 3));
}

TEST(FeatureAccess, AnswersWhatItsCreatorSaidOfTheJob)
{
    PlatformHost::PrinterDefinition definition;
    definition.separatorPageFile = L"banner.sep";
    // Declared before the job so that the printer outlives the facade that was given its handle.
    const PlatformHost::ScopedPrinter printer(definition);
    const FeatureAccessJob job({}, 100, 200, printer.Handle());

    EXPECT_EQ(job.access.GetPrintJobDocumentName(), L"Report");
    EXPECT_EQ(job.access.GetPrintJobUserName(), L"ada");
    EXPECT_EQ(job.access.GetPrintJobUserDomainName(), L"LAB");

    Dimension width;
    Dimension height;
    // Only the job level has an output size. Neither another collection nor the overload with an
    // index answers, even for the job level.
    EXPECT_FALSE(job.access.GetOutputSize(FEAT_MEDIA_COL, width, height));
    EXPECT_FALSE(job.access.GetOutputSize(FEAT_JOB_LEVEL, 0, width, height));
    EXPECT_EQ(width, Dimension());
    EXPECT_TRUE(job.access.GetOutputSize(FEAT_JOB_LEVEL, width, height));
    EXPECT_EQ(width, Dimension(100, Dimension::Millimetre));
    EXPECT_EQ(height, Dimension(200, Dimension::Millimetre));

    bool selected = false;
    EXPECT_TRUE(job.access.GetBooleanValue(FEAT_MS_SEPARATOR_PAGE, selected));
    EXPECT_TRUE(selected);
    EXPECT_FALSE(job.access.GetBooleanValue(FEAT_BOOKLET, selected));
    // The question is answered for a job without a separator page too, with false as the value.
    // For the booklet above there was no answer at all, so callers must look at the return value
    // first.
    EXPECT_TRUE(FeatureAccessJob({}).access.GetBooleanValue(FEAT_MS_SEPARATOR_PAGE, selected));
    EXPECT_FALSE(selected);
}

TEST(FeatureAccess, AnswersIntegersFromTheirOwnCarriers)
{
    // The ticket's copies count only if the capabilities define the parameter; without that the
    // answer is {false, 0}, although the ticket says 3.
    const std::string copies = ParameterInit("psk:JobCopiesAllDocuments", Value(3));
    const std::string copiesOffered = ParameterDef("psk:JobCopiesAllDocuments", Property("psf:MaxValue", Value(99)));
    // Zero in the blob is a real value and is not replaced by the default of -4. An unspecified 2
    // is kept and becomes specified because the device requires the feature. The public settings
    // are not read for contrast, so their 1 gives way to -4. If the device does not list the
    // feature, the blob's 2 is ignored.
    const auto contrast = [](const Setting& value) { return CompleteSettings({{FEAT_CONTRAST, value}}); };
    // Weight does use the public settings, and before the blob: 80.6 is rounded to 81 and hides
    // the 90. An unspecified public weight hides it as well and gives {false, 0}. The blob's
    // weight belongs to the job's media and does not answer for the front cover.
    const std::string weight =
        CompleteSettings({{FEAT_MEDIA_COL, Setting::Collection({{FEAT_MEDIA_WEIGHT, Setting::Integer(90)}})}});
    // FEAT_JOB_LEVEL as the collection asks for a feature that is in no collection.
    const struct
    {
        tagFeatureEnum collection;
        tagFeatureEnum feature;
        FeatureAccessJob::Documents documents;
        Integer expected;
    } cases[] = {
        {FEAT_JOB_LEVEL, FEAT_COPIES, {copies, copiesOffered}, {true, 3}},
        {FEAT_JOB_LEVEL, FEAT_COPIES, {copies}, {false, 0}},
        {FEAT_JOB_LEVEL, FEAT_CONTRAST, {contrast(Setting::Integer(0)), "", kRequiresContrast}, {true, 0}},
        {FEAT_JOB_LEVEL,
         FEAT_CONTRAST,
         {contrast(Setting::Integer(2).WithSpecified(false)), "", kRequiresContrast},
         {true, 2}},
        {FEAT_JOB_LEVEL,
         FEAT_CONTRAST,
         {PublicSettings("<adjust-contrast>1</adjust-contrast>"), "", kRequiresContrast},
         {true, -4}},
        {FEAT_JOB_LEVEL, FEAT_CONTRAST, {contrast(Setting::Integer(2))}, {false, 0}},
        {FEAT_MEDIA_COL,
         FEAT_MEDIA_WEIGHT,
         {weight + PublicSettings("<media-weight-metric>80.6</media-weight-metric>")},
         {true, 81}},
        {FEAT_MEDIA_COL,
         FEAT_MEDIA_WEIGHT,
         {weight + PublicSettings(R"(<media-weight-metric specified="false">80</media-weight-metric>)")},
         {false, 0}},
        {FEAT_MEDIA_COL, FEAT_MEDIA_WEIGHT, {weight}, {true, 90}},
        {FEAT_FRONT_COVER, FEAT_MEDIA_WEIGHT, {weight}, {false, 0}},
    };
    for (const auto& [collection, feature, documents, expected] : cases)
    {
        EXPECT_EQ(GetInteger(FeatureAccessJob(documents).access, collection, feature), expected) << documents.ticket;
    }
}

TEST(FeatureAccess, AnEnforcedLengthHasTheDevicesUnit)
{
    // The default is a bare number. It is read in hundredths of a millimetre, so 250 means 2.5 mm.
    const std::string required = R"(<Feature name="x-side1-image-shift" required="true" default="250"/>)";
    const auto shift = [](const Dimension& length, bool specified) {
        return CompleteSettings({{FEAT_X1_IMAGE_SHIFT, Setting::Length(length).WithSpecified(specified)}});
    };
    const Dimension inch(1, Dimension::Inch);
    // Only 0.4 of a hundredth of a millimetre, less than half of the unit in which the default is
    // read.
    const Dimension speck(4, Dimension::Micrometre);
    // A specified length is returned as it is, however small. An unspecified one is enforced if
    // the device requires the feature: the inch keeps its value and unit, but the speck gives way
    // to the default. Without the device's entry even a specified inch is not found.
    const std::pair<FeatureAccessJob::Documents, std::pair<bool, Dimension>> cases[] = {
        {{shift(speck, true), "", required}, {true, speck}},
        {{shift(inch, false), "", required}, {true, inch}},
        {{shift(speck, false), "", required}, {true, {250, Dimension::HundredthMillimetre}}},
        {{shift(inch, true)}, {false, {}}},
    };
    for (const auto& [documents, expected] : cases)
    {
        // A miss has to replace these 9 points with a default Dimension.
        Dimension value(9, Dimension::Point);
        const bool found = FeatureAccessJob(documents).access.GetDimensionValue(FEAT_X1_IMAGE_SHIFT, value);
        EXPECT_EQ(std::pair(found, value), expected) << documents.ticket;
    }
}

TEST(FeatureAccess, TextsComeFromThePublicSettingsThenTheBlobAndTakeEdits)
{
    // The user name is in both carriers, to show that a public setting with its flag off still
    // hides the blob's alan and answers {false, grace}. The domain is only in the blob and is
    // found there. The accounting id is in the blob too, but is not read from it.
    const std::string ticket = PublicSettings(R"(<user-name-api specified="false">grace</user-name-api>)") +
                               CompleteSettings({{FEAT_CURRENT_USER_NAME, Setting::String(L"alan")},
                                                 {FEAT_CURRENT_USER_DOMAIN, Setting::String(L"HQ")},
                                                 {FEAT_DEV_ACCT_USER_ID, Setting::String(L"42")}});
    FeatureAccessJob job({ticket});
    EXPECT_EQ(GetText(job.access, FEAT_CURRENT_USER_NAME), Text(false, L"grace"));
    EXPECT_EQ(GetText(job.access, FEAT_CURRENT_USER_DOMAIN), Text(true, L"HQ"));
    EXPECT_EQ(GetText(job.access, FEAT_DEV_ACCT_USER_ID), Text(false, L""));

    job.access.SetStringValue(FEAT_CURRENT_USER_NAME, L"edsger", true);
    // The outer spaces must survive the edit. The feature is one that is otherwise read as an
    // option, yet it can hold free text.
    job.access.SetStringValue(FEAT_CREATOR_NAME_PDL, L" spaced name ", true);
    EXPECT_EQ(GetText(job.access, FEAT_CURRENT_USER_NAME), Text(true, L"edsger"));
    EXPECT_EQ(GetText(job.access, FEAT_CREATOR_NAME_PDL), Text(true, L" spaced name "));
    // The edits answer the look-ups above but leave the ticket itself as it was.
    EXPECT_EQ(BodyOf(job.ticket), ticket);
}

TEST(FeatureAccess, OnlyASecureJobTakesItsNameFromTheBlob)
{
    // Report is the document name that the job was created with. It is returned, and counted as
    // found, when the blob's name is unspecified or the job is not a secure one, so the flag does
    // not tell which of the two was used.
    const std::tuple<tagValueEnum, Setting, CXString> cases[] = {
        {VAL_JOB_TYPE_SECURE_PRINT, Setting::String(L"Alias"), L"Alias"},
        {VAL_JOB_TYPE_SECURE_PRINT, Setting::String(L"Alias").WithSpecified(false), L"Report"},
        {VAL_JOB_TYPE_SECURE_PRINT, Setting::String(L""), L"Report"},
        {VAL_JOB_TYPE_HOLD, Setting::String(L"Alias"), L"Report"},
    };
    for (const auto& [jobType, name, expected] : cases)
    {
        const FeatureAccessJob job(
            {CompleteSettings({{FEAT_JOB_TYPE, Setting::Option(jobType)}, {FEAT_JOB_NAME, name}})});
        EXPECT_EQ(GetText(job.access, FEAT_JOB_NAME), Text(true, expected));
    }
}

TEST(FeatureAccess, ThePasswordIsTheTicketsPinOrElseTheScrambledSetting)
{
    // Offers both the feature and the parameter that holds the digits. Rows without it show that a
    // PIN in the ticket is then ignored.
    const std::string pinOffered = Feature("psk11:JobPasscode") + ParameterDef("psk11:JobPasscodeString");
    const auto pin = [](const std::string& digits) {
        return Feature("psk11:JobPasscode", Option("psk:On")) + ParameterInit("psk11:JobPasscodeString", Value(digits));
    };
    const std::string scrambled1234 = "494B424E4C4A464F";
    const std::string setting = PublicSettings("<job-password>" + scrambled1234 + "</job-password>");
    // An offered PIN of 9876 hides the setting. A blank PIN does not count as one, so the
    // setting's 1234 is used, just as when the capabilities do not offer the PIN. A setting with
    // its flag off gives no password.
    const std::pair<FeatureAccessJob::Documents, Text> cases[] = {
        {{pin("9876") + setting, pinOffered}, {true, L"9876"}},
        {{pin(" ") + setting, pinOffered}, {true, L"1234"}},
        {{pin("9876") + setting}, {true, L"1234"}},
        {{PublicSettings(R"(<job-password specified="false">)" + scrambled1234 + "</job-password>")}, {false, L""}},
        {{PublicSettings("<job-password>not hexadecimal</job-password>")}, {true, L""}},
        {{}, {false, L""}},
    };
    for (const auto& [documents, expected] : cases)
    {
        EXPECT_EQ(GetPassword(FeatureAccessJob(documents).access), expected) << documents.ticket;
    }

    // The ticket's PIN is not offered here, and still the text getter returns it: only the
    // password getter asks the capabilities first.
    const FeatureAccessJob job({pin("9876")});
    EXPECT_EQ(GetPassword(job.access, FEAT_SAVE_PASSWORD), Text(false, L"?"));
    EXPECT_EQ(GetText(job.access, FEAT_MS_PIN_PRINTING_STRING), Text(true, L"9876"));
}

TEST(FeatureAccess, CountsAndTestsCollectionsInTheBlob)
{
    // The colour is present but holds VAL_UNSPECIFIED. It therefore tests as not specified, yet it
    // is one of the two elements counted for this collection.
    const AttributeBytesIndexedList media{{FEAT_MEDIA_WEIGHT, Setting::Integer(90)},
                                          {FEAT_MEDIA_COLOR, Setting::Option(VAL_UNSPECIFIED)}};
    const FeatureAccessJob job(
        {CompleteSettings({{FEAT_FRONT_COVER, Setting::Collection({{FEAT_MEDIA_COL, Setting::Collection(media)}})},
                           {FEAT_BACK_COVER, Setting::Collection({}).WithSpecified(false)}})});
    const IFilterFeatureAccess& access = job.access;

    EXPECT_TRUE(access.IsCollectionSpecified(FEAT_FRONT_COVER));
    // Present in the blob, but with its flag off. The page insert, which is absent altogether,
    // gives the same answer and a count of 0.
    EXPECT_FALSE(access.IsCollectionSpecified(FEAT_BACK_COVER));
    EXPECT_TRUE(access.IsCollectionSpecified(FEAT_FRONT_COVER, FEAT_MEDIA_COL));
    EXPECT_TRUE(access.IsCollectionSpecified(FEAT_FRONT_COVER, FEAT_MEDIA_COL, FEAT_MEDIA_WEIGHT));
    EXPECT_FALSE(access.IsCollectionSpecified(FEAT_FRONT_COVER, FEAT_MEDIA_COL, FEAT_MEDIA_COLOR));
    EXPECT_FALSE(access.IsCollectionSpecified(FEAT_PAGE_INSERT, FEAT_MEDIA_COL, FEAT_MEDIA_WEIGHT));
    EXPECT_EQ(access.GetCountOfSpecified1SetOfCollectionElements(FEAT_FRONT_COVER), 1u);
    EXPECT_EQ(access.GetCountOfSpecified1SetOfCollectionElements(FEAT_FRONT_COVER, FEAT_MEDIA_COL), 2u);
    EXPECT_EQ(access.GetCountOfSpecified1SetOfCollectionElements(FEAT_PAGE_INSERT), 0u);

    // The deeper getters answer nothing, even where the blob has a value.
    EXPECT_EQ(GetInteger(access, FEAT_FRONT_COVER, FEAT_MEDIA_COL, FEAT_MEDIA_WEIGHT), Integer(false, 0));
    EXPECT_EQ(GetText(access, FEAT_FRONT_COVER, FEAT_MEDIA_COL), Text(false, L""));
}

TEST(FeatureAccess, PublicAnnotationsHideThoseOfTheBlob)
{
    const AttributeBytes element(FEAT_ANNOTATION_ELEMENT_COL, Setting::Collection({}));
    // Three elements nested one level down, so that a count of 3 can only come from the blob and a
    // count of 1 only from the public settings.
    const AttributeBytes elements(FEAT_ANNOTATION_ELEMENT_COL, Setting::Collection({element, element, element}));
    const std::string blob =
        CompleteSettings({{FEAT_ANNOTATION_COL, Setting::Collection({elements}).WithSpecified(false)}});
    const auto annotations = [](const std::string& attributes) {
        return PublicSettings("<annotation-col-api><annotation-element-col-api" + attributes +
                              "><value/></annotation-element-col-api></annotation-col-api>");
    };
    // The blob alone counts 3 elements even though the collection around them is unspecified,
    // because the count does not look at that flag. Once the public settings have the collection,
    // they decide both answers, even if it has no element in it. An element with its flag off is
    // not counted.
    const std::tuple<std::string, bool, unsigned> cases[] = {
        {"", false, 3},
        {annotations(""), true, 1},
        {annotations(R"( specified="false")"), true, 0},
        {PublicSettings("<annotation-col-api/>"), true, 0},
    };
    for (const auto& [settings, specified, count] : cases)
    {
        const FeatureAccessJob job({settings + blob});
        EXPECT_EQ(job.access.IsCollectionSpecified(FEAT_ANNOTATION_COL), specified) << settings;
        EXPECT_EQ(
            job.access.GetCountOfSpecified1SetOfCollectionElements(FEAT_ANNOTATION_COL, FEAT_ANNOTATION_ELEMENT_COL),
            count)
            << settings;
    }
}

TEST(FeatureAccess, TranslatesWhatTheDeviceSaysThroughTheDictionaries)
{
    const FeatureAccessJob job({.device = R"(<Feature name="job-type-api" default="save">
        <Value name="secure-print"/><Value name="other"/><Value name="normal-print"/></Feature>)"});
    const DataModelLessFeatureAccess& access = job.access;

    // The device's order is kept, and other is dropped because it has no enum value for this
    // feature.
    EXPECT_EQ(access.GetSupportedValueEnums(FEAT_JOB_TYPE, false),
              std::vector({VAL_JOB_TYPE_SECURE_PRINT, VAL_JOB_TYPE_NORMAL_PRINT}));
    // The default need not be among the listed values: save is translated although the device
    // lists only the other three.
    EXPECT_EQ(access.GetFactoryDefaultOptionValue(FEAT_JOB_TYPE), SimpleOptionValue(VAL_JOB_TYPE_SAVE));
    EXPECT_EQ(access.GetFactoryDefaultOptionValue(FEAT_BOOKLET), SimpleOptionValue());
    // Throws for a feature the dictionaries do not have, while the display name below reports the
    // same feature without throwing.
    EXPECT_THROW(access.GetFactoryDefaultOptionValue(FEAT_JOB_LEVEL), CPExceptionUnknownKeyRequest);
    EXPECT_EQ(access.GetFeatureEnumNameForDisplay(FEAT_JOB_TYPE), "DataModelIds::FEAT_JOB_TYPE");
    EXPECT_EQ(access.GetFeatureEnumNameForDisplay(FEAT_JOB_LEVEL), "");
    EXPECT_EQ(access.GetValueCppsNameFromFeatureAndValueEnums(FEAT_JOB_TYPE, VAL_JOB_TYPE_SAVE),
              "DataModelIds::VAL_JOB_TYPE_SAVE");
    // The value exists, but not for this feature; a name is found only for a matching pair.
    EXPECT_EQ(access.GetValueCppsNameFromFeatureAndValueEnums(FEAT_BOOKLET, VAL_JOB_TYPE_SAVE), "");
}

TEST(FeatureAccess, ADamagedBlobThrowsOnceAndThenLeavesTheFactoryDefaults)
{
    const FeatureAccessJob job(
        {.ticket = CompleteSettingsBytes({'N', 'A', 1, 0, 1, 1, 9}), .device = kRequiresContrast});

    // The blob is first read at this look-up and not when the job is built, so the exception comes
    // from here.
    EXPECT_THROW(GetInteger(job.access, FEAT_CONTRAST), CPException);
    // Has to be the second call: the damaged blob is not read again, and the look-up goes on to
    // the factory default as if there were no setting.
    EXPECT_EQ(GetInteger(job.access, FEAT_CONTRAST), Integer(true, -4));
}

TEST(FeatureAccess, TheFirstLookUpGivesTheTicketEmptyPublicSettings)
{
    const FeatureAccessJob job({});
    EXPECT_EQ(BodyOf(job.ticket), "");

    // Called for its side effect, so the answer is dropped: looking up a setting adds the public
    // settings element to a ticket that had none, even through a const job.
    job.access.GetOptionValue(FEAT_OUTLINES);
    CPString xml;
    job.ticketAccess.GetJobNoravPublicDocSettingsXml(xml);
    // The new element holds a single space.
    EXPECT_TRUE(xml.View().ends_with("> </NoravPublicDocSettings>")) << xml;
}
