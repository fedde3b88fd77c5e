#include "pdl/ProductPdlSearch.h"

#include <gtest/gtest.h>

using namespace DataModelIds;

namespace
{

constexpr char kData[] = R"(<Product>
  <outside PS="outside"/>
  </reversed><reversed><on PS="reversed"/>
  <quality>
    <on-demand PS="longer name"/>
    <on PS="plain" PCL6="pcl"/>
    <only-ps PS="ps"/>
    <escaped PS="%&quot;&quot; &lt;&lt;&gt;&gt;&amp; \r\n\t ü"/>
    <job><on PS="job"/><color><on PS="job in color"/></color></job>
    <page><off PS="page"/></page>
  </quality>
  <unclosed><on PS="unclosed"/>
</Product>)";

TEST(ProductPdlSearch, NarrowsFromTheFeatureToTheAttribute)
{
    struct Case
    {
        Pdl::ProductCommandName name;
        tagValueEnum pdl;
        const char* expected;
    };
    const Case cases[] = {
        {{"quality", "on", "", ""}, VAL_PDL_POSTSCRIPT, "plain"},
        {{"quality", "on", "", ""}, VAL_PDL_PCL6, "pcl"},
        {{"quality", "on", "", ""}, VAL_PDL_XPS, ""},
        {{"quality", "only-ps", "", ""}, VAL_PDL_PCL6, ""},
        {{"quality", "escaped", "", ""}, VAL_PDL_POSTSCRIPT, "\"&quot; <<>>&amp; \r\n\\t ü"},
        {{"quality", "outside", "", ""}, VAL_PDL_POSTSCRIPT, ""},
        {{"quality", "on", "job", ""}, VAL_PDL_POSTSCRIPT, "job"},
        {{"quality", "on", "job", "color"}, VAL_PDL_POSTSCRIPT, "job in color"},
        {{"quality", "on", "job", "absent"}, VAL_PDL_POSTSCRIPT, "job"},
        {{"quality", "on", "absent", ""}, VAL_PDL_POSTSCRIPT, "plain"},
        {{"quality", "on", "", "color"}, VAL_PDL_POSTSCRIPT, "plain"},
        {{"quality", "on", "page", ""}, VAL_PDL_POSTSCRIPT, ""},
        {{"unclosed", "on", "", ""}, VAL_PDL_POSTSCRIPT, ""},
        {{"reversed", "on", "", ""}, VAL_PDL_POSTSCRIPT, ""},
        {{"absent", "on", "", ""}, VAL_PDL_POSTSCRIPT, ""},
    };
    for (const Case& row : cases)
    {
        EXPECT_EQ(Pdl::FindProductCommand(kData, row.name, row.pdl), row.expected) << "case " << &row - cases;
    }
}

} // namespace
