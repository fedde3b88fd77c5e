/*
 * Tests a value paired with a flag that says whether it is specified, showing how each setter
 * changes the pair and what a reader then sees.
 */
#include "datamodel/SimpleOptionValue.h"

#include <gtest/gtest.h>

using namespace DataModelIds;

namespace
{

constexpr tagValueEnum kNormal = VAL_JOB_TYPE_NORMAL_PRINT;

TEST(SimpleOptionValue, AValueAloneSetsTheFlag)
{
    EXPECT_EQ(SimpleOptionValue(), SimpleOptionValue(false, VAL_UNSPECIFIED));
    EXPECT_EQ(SimpleOptionValue(kNormal), SimpleOptionValue(true, kNormal));
    EXPECT_NE(SimpleOptionValue(kNormal), SimpleOptionValue(false, kNormal));

    SimpleOptionValue option(false, kNormal);
    // SetValue also sets the flag: kNormal turns it on and VAL_UNSPECIFIED turns it off.
    option.SetValue(kNormal);
    EXPECT_TRUE(option.IsSpecified());
    option.SetValue(VAL_UNSPECIFIED);
    EXPECT_FALSE(option.IsSpecified());
}

TEST(SimpleOptionValue, TheFlagHidesAValueButCannotSpecifyNothing)
{
    // Asking for specified has no effect on a pair that starts as false with VAL_UNSPECIFIED, but
    // a pair constructed as true keeps its flag. Clearing the flag only hides the value, so
    // GetValue still returns it.
    const struct
    {
        SimpleOptionValue before;
        bool request;
        bool specified;
        tagValueEnum visible;
    } kCases[] = {
        {{false, kNormal}, true, true, kNormal},
        {{true, kNormal}, false, false, VAL_UNSPECIFIED},
        {{false, VAL_UNSPECIFIED}, true, false, VAL_UNSPECIFIED},
        {{true, VAL_UNSPECIFIED}, true, true, VAL_UNSPECIFIED},
        {{true, VAL_UNSPECIFIED}, false, false, VAL_UNSPECIFIED},
    };
    for (const auto& [before, request, specified, visible] : kCases)
    {
        SimpleOptionValue option = before;
        option.SetIsSpecified(request);
        EXPECT_EQ(option.IsSpecified(), specified);
        EXPECT_EQ(option.GetValue(), before.GetValue());
        EXPECT_EQ(option.GetValuePlusSpecifiedState(), visible);
    }
}

} // namespace
