/*
 * Checks that the throwing macros record the message, the place and the last error, and that
 * CATCH_VARIOUS turns whatever reaches it into an HRESULT and one debug message. Thrower::Fail
 * throws through one of two macros, depending on the HRESULT it gets. Boundary runs a callable
 * inside the try block that CATCH_VARIOUS completes.
 */
#include "LowLevelFacilities/ExecutionContext.h"
#include "LowLevelFacilities/Throw.h"
#include "support/DebugOutputCapture.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{

// A template with a templated return type, so that the recorded name has something to shed: only
// Thrower::Fail may remain.
template <typename T>
struct Thrower
{
    static const std::pair<int, int>* Fail(HRESULT hr)
    {
        SetLastError(ERROR_ACCESS_DENIED);
        THROW_IF_FAILED(hr);
        // Reached only when the HRESULT is a success. The throw sits in a lambda, yet the recorded
        // place must still be the enclosing function.
        [] { THROW_CP(CPExceptionUnknownKeyRequest, "No key %s.", "100%"); }();
        return nullptr;
    }
};

HRESULT Boundary(const std::function<void()>& work)
{
    HRESULT hr = S_OK;
    try
    {
        work();
    }
    // Supplies the catch clauses, so it has to follow the try block directly, and sets hr when one
    // of them runs.
    CATCH_VARIOUS(hr)
    return hr;
}

} // namespace

TEST(Throw, CarriesTheMessageThePlaceAndTheLastError)
{
    const std::tuple<HRESULT, const char*, const char*> cases[] = {
        {E_PENDING, "CPComException", "CPComException: "},
        {S_OK, "CPExceptionUnknownKeyRequest", "No key 100%."},
    };
    for (const auto& [hr, type, message] : cases)
    {
        try
        {
            Thrower<std::string>::Fail(hr);
            ADD_FAILURE();
        }
        catch (const CPException& caught)
        {
            // Checked first, before other calls in this handler could change the thread's last
            // error.
            EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
            EXPECT_EQ(caught.getLastError(), ERROR_ACCESS_DENIED);
            EXPECT_EQ(caught.getExceptionType(), type);
            EXPECT_EQ(caught.getExceptionMessage(), message);
            EXPECT_EQ(caught.getDebugContext().function, "Thrower::Fail");
            EXPECT_EQ(caught.getDebugContext().file, "ThrowTests");
            EXPECT_EQ(caught.getDebugContext().flags, 257U);
        }
    }
}

TEST(Throw, ABoundaryReportsEachExceptionOnceAndAnswersItsHresult)
{
    // THROW_HR keeps its HRESULT, even the success code S_FALSE. CAtlException is not a
    // std::exception, so it ends in catch(...) as E_UNEXPECTED and its own E_OUTOFMEMORY is not
    // passed on.
    const std::tuple<std::function<void()>, HRESULT, std::string> cases[] = {
        {[] { throw std::bad_alloc(); }, E_OUTOFMEMORY, "std::bad_alloc exception caught by CATCH_VARIOUS() macro."},
        {[] { THROW_HR(S_FALSE, "%s", 1); }, S_FALSE, "CPComException exception caught by CATCH_VARIOUS() macro."},
        {[] { THROW_CP(CPExceptionOSApiError, ""); }, E_FAIL, "CPException exception caught by CATCH_VARIOUS() macro."},
        {[] { throw std::range_error(""); }, E_FAIL, "std::exception exception caught by CATCH_VARIOUS() macro."},
        {[] { throw CAtlException{E_OUTOFMEMORY}; }, E_UNEXPECTED,
         "Unknown exception caught by CATCH_VARIOUS() macro's catch(...)."},
    };
    // Lives through all the cases, so that each message can mention the outer work.
    const ExecutionContextLifetime context({1, NV_SOURCE_SITE.Context(), "the outer work"});
    for (const auto& [work, hr, text] : cases)
    {
        // A new capture for each case, so that a count of 1 means this exception was reported
        // once.
        const DebugOutputCapture output;
        EXPECT_EQ(Boundary(work), hr);
        ASSERT_EQ(output.Messages().size(), 1U);
        EXPECT_TRUE(output.Messages()[0].starts_with("Boundary (ThrowTests:"));
        EXPECT_TRUE(output.Contains(": " + text));
        EXPECT_TRUE(output.Contains("the outer work"));
    }
}
