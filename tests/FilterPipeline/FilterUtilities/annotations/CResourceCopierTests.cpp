/*
 * Checks that resources are copied in source order until a call fails, and that a null page on
 * either side gives E_POINTER.
 */
#include "annotations/CResourceCopier.h"
#include "support/FakeParts.h"

#include <gtest/gtest.h>

using Platform::Make;

TEST(CResourceCopier, CopiesInOrderUpToTheFirstFailure)
{
    // The number in a fault counts calls from zero. {"Next", 0} still copies one part, because the
    // first is set before the iterator advances.
    const std::pair<FakePage::Fault, std::size_t> cases[] = {
        {{}, 3}, {{"GetXpsPartIterator"}, 0}, {{"Current", 2}, 2}, {{"SetPagePart", 1}, 1}, {{"Next", 0}, 1},
    };
    for (const auto& [fault, copied] : cases)
    {
        const auto source = Make<FakePage>();
        const auto target = Make<FakePage>();
        // Both pages get the fault, so it strikes whichever of them receives the call.
        source->fault = target->fault = fault;
        for (const wchar_t* uri : {L"/1", L"/2", L"/3"})
        {
            source->resources.emplace_back(uri, Make<FakeObject<IUnknown>>());
        }

        EXPECT_EQ(CResourceCopier().CopyPageResources(source, target), fault.method.empty() ? S_OK : FakePage::kFault);
        ASSERT_EQ(target->partsSet.size(), copied) << fault.method;
        for (std::size_t i = 0; i < copied; ++i)
        {
            EXPECT_EQ(target->partsSet[i].p, source->resources[i].second.p);
        }
    }
}

TEST(CResourceCopier, NeedsBothPages)
{
    EXPECT_EQ(CResourceCopier().CopyPageResources(nullptr, Make<FakePage>()), E_POINTER);
    EXPECT_EQ(CResourceCopier().CopyPageResources(Make<FakePage>(), nullptr), E_POINTER);
}
