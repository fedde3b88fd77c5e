/*
 * Checks the lookup tables for features, option values and CPSS keywords for consistency and
 * against sample rows. The exhaustive tests list a table's rows from one index, look each row up
 * again by its keys, expect the very same row back, and then compare the number of rows. The
 * remaining tests pin down sample rows, names that must not match, legacy names and the error for
 * an unknown key. The tables are shared instances that the tests only read.
 */
#include "datamodel/NativeXmlConfigCpssOptionValueDictionary.h"
#include "datamodel/NativeXmlConfigFeatureDictionary.h"
#include "datamodel/NativeXmlConfigOptionValueDictionary.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace DataModelIds;

namespace
{

using Feature = NativeXmlConfigFeatureEntry;

const NativeXmlConfigFeatureDictionary& Features()
{
    return *NativeXmlConfigFeatureDictionary::GetInstance();
}

const NativeXmlConfigOptionValueDictionary& Options()
{
    return *NativeXmlConfigOptionValueDictionary::GetInstance();
}

const NativeXmlConfigCpssOptionValueDictionary& Keywords()
{
    return *NativeXmlConfigCpssOptionValueDictionary::GetInstance();
}

// Collects pointers rather than copies, so that a test can tell by address whether a lookup led to
// the same row or merely to an equal one.
template <class Entry>
std::vector<const Entry*> RowsOf(const DictionaryIndex<Entry>* index)
{
    std::vector<const Entry*> rows;
    index->GetAllEntries(rows);
    return rows;
}

// Built without the formatter that the indexes use.
CPString FiveDigits(int number)
{
    // Adding 100000 puts a 1 before five zero-padded digits, and substr(1) drops it again: 36
    // becomes 100036 and then 00036. This holds for 0 to 99999 only; 100000 would come out as
    // 00000.
    return std::to_string(100000 + number).substr(1);
}

TEST(Dictionaries, EveryFeatureIsFoundByNameAndByIdentifier)
{
    const auto rows = RowsOf(Features().GetNameIndex());
    for (const Feature* row : rows)
    {
        EXPECT_EQ(&Features().GetNameIndex()->GetEntryRef(row->xmlConfigName), row);
        EXPECT_EQ(&Features().GetFeatureEnumIndex()->GetEntryRef(row->featureEnum), row);
        EXPECT_TRUE(Features().HasFeature(row->featureEnum));
    }
    // The loop can't notice a row that is missing from the listing, so the totals guard against
    // that and must be updated when rows are added or removed.
    EXPECT_EQ(rows.size(), 127u);
    EXPECT_EQ(std::ranges::count(rows, Feature::DEVICE, &Feature::mode), 28);
    EXPECT_EQ(std::ranges::count(rows, Feature::PRINT_SCHEMA, &Feature::source), 21);
    EXPECT_EQ(std::ranges::count(rows, Feature::OPTION, &Feature::syntax), 79);
    EXPECT_EQ(std::ranges::count(rows, std::vector{FEAT_DEV_INSTALLABLE_OPTIONS}, &Feature::parents), 7);
}

TEST(Dictionaries, EveryOptionValueIsFoundThroughAllThreeIndexes)
{
    const auto rows = RowsOf(Options().GetOptionValueEnumIndex());
    for (const auto* row : rows)
    {
        const CPString feature = FiveDigits(row->featureEnum);
        EXPECT_EQ(&Options().GetOptionValueEnumIndex()->GetEntryRef(row->valueEnum), row);
        EXPECT_EQ(&Options().GetFeatureEnumAndXmlConfigNameIndex()->GetEntryRef(feature + row->xmlConfigName), row);
        EXPECT_EQ(&Options().GetFeatureEnumAndPrintTicketNameIndex()->GetEntryRef(feature + row->printTicketName), row);
        EXPECT_TRUE(Options().HasPrintTicketOption(row->featureEnum, row->printTicketName));
        // Every option value has to belong to a feature that is in the feature table and takes
        // options; an absent feature would make GetEntryRef throw.
        EXPECT_EQ(Features().GetFeatureEnumIndex()->GetEntryRef(row->featureEnum).syntax, Feature::OPTION);
    }
    EXPECT_EQ(rows.size(), 242u);
}

TEST(Dictionaries, EveryCpssKeywordIsFoundThroughBothIndexes)
{
    const auto rows = RowsOf(Keywords().GetFeatureEnumAndValueEnumIndex());
    for (const auto* row : rows)
    {
        const CPString feature = FiveDigits(row->featureEnum);
        // Both halves of the key are padded: feature 36 and value 7890 give 0003607890, the key
        // spelled out in a later test.
        EXPECT_EQ(&Keywords().GetFeatureEnumAndValueEnumIndex()->GetEntryRef(feature + FiveDigits(row->valueEnum)),
                  row);
        EXPECT_EQ(&Keywords().GetFeatureEnumAndCpssNameIndex()->GetEntryRef(feature + row->cpssName), row);
        EXPECT_EQ(Keywords().TryGetCpssOption(row->featureEnum, row->valueEnum), row);
        EXPECT_TRUE(Keywords().HasCpssOption(row->featureEnum, row->cpssName));
    }
    EXPECT_EQ(rows.size(), 245u);
}

TEST(Dictionaries, RowsCarryEachNameInItsOwnField)
{
    const Feature& tray = Features().GetNameIndex()->GetEntryRef("_inputtray_");
    EXPECT_EQ(tray.featureEnum, 177);
    EXPECT_EQ(tray.featureEnumName, "DataModelIds::FEAT_INPUT_TRAY");
    EXPECT_EQ(tray.cpssName, "input-tray");
    EXPECT_EQ(tray.cpssNameWide, L"input-tray");
    EXPECT_EQ(tray.printTicketName, L"PageInputBin");
    EXPECT_EQ(tray.printTicketNameNarrow, "PageInputBin");
    EXPECT_EQ(tray.parents, std::vector{tagFeatureEnum(193)});

    const auto& staple = Options().GetOptionValueEnumIndex()->GetEntryRef(tagValueEnum(8061));
    EXPECT_EQ(staple.xmlConfigName, "OneStaple");
    EXPECT_EQ(staple.printTicketName, "StapleTopLeft");
    EXPECT_EQ(staple.featureEnumName, "DataModelIds::FEAT_FINISHING_STAPLE");
    EXPECT_EQ(staple.valueEnumName, "DataModelIds::VAL_FINISHING_1_STAPLE");

    const auto& normal = Keywords().GetFeatureEnumAndValueEnumIndex()->GetEntryRef("0003607890");
    EXPECT_EQ(normal.cpssName, "normal-print");
    EXPECT_EQ(normal.featureEnumName, "DataModelIds::FEAT_JOB_TYPE");
    EXPECT_EQ(normal.valueEnumName, "DataModelIds::VAL_JOB_TYPE_NORMAL_PRINT");
}

TEST(Dictionaries, ANameCountsOnlyUnderItsFeatureInItsFormatAndCase)
{
    // Seven features name this one as their only parent, as counted in the first test, yet it has
    // no row of its own.
    EXPECT_FALSE(Features().HasFeature(FEAT_DEV_INSTALLABLE_OPTIONS));
    EXPECT_EQ(Features().GetNameIndex()->TryGetEntry("JobStapleAllDocuments"), nullptr);
    EXPECT_FALSE(Options().HasPrintTicketOption(FEAT_SIDES_IMAGED, "TwoSidedAny"));
    // The same text is accepted as a legacy XML configuration name for this feature in the next
    // test, but the print ticket names don't include it.
    EXPECT_FALSE(Options().HasPrintTicketOption(FEAT_SIZES_TO_ROTATE, "12_6x18_5"));
    EXPECT_FALSE(Keywords().HasCpssOption(FEAT_DEV_BIDI_COMMUNICATIONS, "none"));
    EXPECT_FALSE(Keywords().HasCpssOption(FEAT_DISPLAY_COLOR_CORRECTION, "adobe RGB"));
}

TEST(Dictionaries, TwoLegacyPaperNamesStillLeadToTheirSizes)
{
    const auto currentName = [](const char* name) {
        return Options().GetEntryByFeatureEnumAndXmlConfigName(FEAT_SIZES_TO_ROTATE, name).xmlConfigName;
    };
    EXPECT_EQ(currentName("12_6x18_5"), "SR12_6x18_5");
    EXPECT_EQ(currentName("Envelope4_375x5_75"), "Envelope5_5");
    // Legacy names match by exact case: a small first letter is enough to make the lookup throw.
    EXPECT_THROW(currentName("envelope4_375x5_75"), CPExceptionUnknownKeyRequest);
}

TEST(Dictionaries, AnUnknownIdentifierIsNamedInDecimal)
{
    try
    {
        Features().GetFeatureEnumIndex()->GetEntryRef(FEAT_DEV_INSTALLABLE_OPTIONS);
        FAIL();
    }
    catch (const CPExceptionUnknownKeyRequest& exception)
    {
        EXPECT_EQ(exception.getExceptionMessage(), "Could not find the requested entry with key=747\r\n");
    }
}

} // namespace
