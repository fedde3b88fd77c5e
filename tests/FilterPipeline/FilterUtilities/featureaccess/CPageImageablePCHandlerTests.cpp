/*
 * Checks which capability value GetData puts in each of its ten outputs and how it stops when one
 * is missing. Each value in the generated capabilities equals its place in the reading order, so
 * the expected result is 1 to 10 with a tail of zeros. The second test covers null arguments and a
 * document of the wrong kind.
 */
#include "featureaccess/CPageImageablePCHandler.h"

#include "support/SchemaXml.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

using namespace SchemaXml;

namespace
{

constexpr int kValueCount = 10;

// Capabilities whose values are 1 to 10, in the order in which they are read, but for the one that is left out.
std::string CapabilitiesWithout(int missing)
{
    // A missing of 11 matches no number, which gives the complete document.
    const auto value = [&](const std::string& name, int number) {
        return number == missing ? "" : Property(name, Value(number));
    };
    const std::string area = value("psk:ExtentHeight", 10) + value("psk:ExtentWidth", 9) +
                             value("psk:OriginHeight", 8) + value("psk:OriginWidth", 7);
    return Property("psk:PageImageableSize", Property("psk:ImageableArea", area) + value("psk:ImageableSizeHeight", 6) +
                                                 value("psk:ImageableSizeWidth", 5)) +
           ParameterDef("psk:PageMediaSizeMediaSizeHeight", value("psf:MinValue", 4) + value("psf:MaxValue", 3)) +
           ParameterDef("psk:PageMediaSizeMediaSizeWidth", value("psf:MinValue", 2) + value("psf:MaxValue", 1));
}

HRESULT Read(IXMLDOMDocument2* dom, std::vector<int>& values)
{
    PrintSchema::PageImageableSize::PageImageableData data;
    values.assign(4, 0);
    const HRESULT result =
        CPageImageablePCHandler(nullptr).GetData(dom, &data, values[0], values[1], values[2], values[3]);
    // Appended even after a failure, so that partial results are compared too. The order must
    // follow the numbers above: index 4 is the width numbered 5, index 9 the height numbered 10.
    values.insert(values.end(), {data.imageableSizeWidth, data.imageableSizeHeight, data.originWidth, data.originHeight,
                                 data.extentWidth, data.extentHeight});
    return result;
}

} // namespace

TEST(CPageImageablePCHandler, ReadsTheLimitsAndThenTheAreaUpToTheFirstMissingValue)
{
    for (int missing = 1; missing <= kValueCount + 1; ++missing)
    {
        std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        // With 4 missing, 1, 2 and 3 stay and seven zeros follow; with 11 the range is empty and
        // nothing is cleared.
        std::fill(expected.begin() + missing - 1, expected.end(), 0);

        std::vector<int> values;
        EXPECT_EQ(Read(LoadCapabilities(CapabilitiesWithout(missing)).GetDomDocument(), values),
                  missing > kValueCount ? S_OK : E_ELEMENT_NOT_FOUND);
        EXPECT_EQ(values, expected);
    }
}

TEST(CPageImageablePCHandler, RefusesANullArgumentAndThrowsForAnotherKindOfDocument)
{
    std::vector<int> values;
    int limit = 0;
    EXPECT_EQ(Read(nullptr, values), E_POINTER);
    EXPECT_EQ(CPageImageablePCHandler(nullptr).GetData(LoadCapabilities().GetDomDocument(), nullptr, limit, limit,
                                                       limit, limit),
              E_POINTER);
    EXPECT_EQ(THROWN_HR(Read(LoadTicket().GetDomDocument(), values)), E_FAIL);
}
