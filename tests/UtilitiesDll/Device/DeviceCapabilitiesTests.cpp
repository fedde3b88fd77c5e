#include "Device/NoravDriverPropertyBag.h"

#include "support/DebugOutputCapture.h"
#include "support/QueueBag.h"

#include <gtest/gtest.h>

namespace
{

using Names = std::vector<CXString>;

constexpr const char* kDevice = R"(<?xml version="1.0" encoding="UTF-8"?>
<DeviceCapabilities>
  <Feature name="type" default="normal" required="true"><Value name="secure"/><Value name="normal"/><Note/></Feature>
  <Feature name="type" default="repeat" installable="true"/>
  <Feature name="cover-options-api" jobTicket="true" required="false"/>
  <Feature name="cover">
    <Feature name="media"><Feature name="weight" default="-80" required="true"/></Feature>
    <Feature name="shift" default="1"/>
  </Feature>
  <Feature name="shift" default="2"/>
  <Feature name="huge" default="2147483648"/>
  <Feature name="trays" installable="true"/>
  <Feature name="fax" installable="true"/>
</DeviceCapabilities>)";

TEST(DeviceCapabilities, AMemberIsSupportedOnlyAlongItsOwnPath)
{
    const SimpleDcapParser device(kDevice);

    EXPECT_TRUE(device.IsCpssFeatureSupported(L"fax"));
    EXPECT_TRUE(device.IsCpssFeatureSupported(L"cover", L"media"));
    EXPECT_TRUE(device.IsCpssFeatureSupported(L"cover", L"media", L"weight"));
    EXPECT_FALSE(device.IsCpssFeatureSupported(L"media"));
    EXPECT_FALSE(device.IsCpssFeatureSupported(L"cover", L"weight"));
    EXPECT_FALSE(device.IsCpssFeatureSupported(L"cover", L""));
    EXPECT_FALSE(device.IsCpssFeatureSupported(L"unheard", L"media", L"weight"));

    EXPECT_TRUE(device.IsCpssFeatureRequired(L"type"));
    EXPECT_FALSE(device.IsCpssFeatureRequired(L"cover-options-api"));
    EXPECT_FALSE(device.IsCpssFeatureRequired(L"weight"));
}

TEST(DeviceCapabilities, GivesFactoryDefaultsAsTextAndAsIntegers)
{
    const SimpleDcapParser device(kDevice);
    const struct
    {
        const char* feature;
        bool searchCollections;
        const char* text;
        std::optional<int> number;
    } kCases[] = {
        {"type", false, "normal", {}},  {"shift", true, "2", 2},     {"weight", true, "-80", -80},
        {"weight", false, nullptr, {}}, {"fax", false, nullptr, {}}, {"huge", false, "2147483648", {}},
    };
    for (const auto& [feature, searchCollections, text, number] : kCases)
    {
        SCOPED_TRACE(feature);
        bool found = !text;
        EXPECT_EQ(device.GetFactoryDefaultValueAsString(feature, found, searchCollections), text);
        EXPECT_EQ(found, text != nullptr);
        EXPECT_EQ(device.GetFactoryDefaultValueAsInteger(feature, found, searchCollections), number.value_or(0));
        EXPECT_EQ(found, number.has_value());
    }
}

TEST(DeviceCapabilities, ListsValuesMembersAndInstallableOptionsInDocumentOrder)
{
    const SimpleDcapParser device(kDevice);
    Names names;

    device.GetSupportedFeatureOrValuesFromDcap(L"type", names, false);
    EXPECT_EQ(names, (Names{L"secure", L"normal"}));
    device.GetSupportedFeatureOrValuesFromDcap(L"cover", names, false);
    EXPECT_EQ(names, (Names{L"media", L"shift"}));
    device.GetSupportedInstallableOptionFeaturesFromDcap(names);
    EXPECT_EQ(names, (Names{L"trays", L"fax"}));
    device.GetSupportedFeatureOrValuesFromDcap(L"unheard", names, true);
    EXPECT_TRUE(names.empty());
}

void Store(QueueBag& bag, const CXString& key, const CXString& text)
{
    bag.values.SetPrinterPropertyBagStreamBuffer(key, ByteBuffer::createByteBufferWithUtf8EncodedStringData(text));
}

TEST(DriverPropertyBag, AnswersFromTheTwoStreamsOfTheBag)
{
    QueueBag bag;
    Store(bag, L"DeviceCapabilities", kDevice);
    Store(bag, L"ProductPdlData", L"<pdl/>");
    const NoravDriverPropertyBag driver(bag.values);

    EXPECT_EQ(driver.GetProductPdlDataXml(), "<pdl/>");
    EXPECT_TRUE(driver.AreCoversSupportedAndOutputInJtif());
    EXPECT_FALSE(driver.IsCpssFeatureSupportedAndOutputInJtif(L"type"));
    EXPECT_FALSE(driver.IsCpssFeatureSupportedAndOutputInJtif(L"unheard"));
}

TEST(DriverPropertyBag, BrokenCapabilitiesAreReportedOnceAndSupportNothing)
{
    const std::pair<const char*, size_t> kDocuments[] = {
        {"", 0},
        {"<DeviceCapabilities><Feature name='a'/>", 1},
        {"<Other><Feature name='a'/></Other>", 1},
        {"<DeviceCapabilities><Feature name='a'/><Feature/></DeviceCapabilities>", 1},
        {"<DeviceCapabilities><Feature name='a'><Value/></Feature></DeviceCapabilities>", 1},
    };
    for (const auto& [document, reportCount] : kDocuments)
    {
        const DebugOutputCapture reports;
        QueueBag bag;
        Store(bag, L"DeviceCapabilities", document);
        const NoravDriverPropertyBag driver(bag.values);

        EXPECT_FALSE(driver.GetSimpleDcapParser()->IsCpssFeatureSupported(L"a"));
        EXPECT_FALSE(driver.AreCoversSupportedAndOutputInJtif());
        EXPECT_EQ(reports.Messages().size(), reportCount) << document;
    }
}

} // namespace
