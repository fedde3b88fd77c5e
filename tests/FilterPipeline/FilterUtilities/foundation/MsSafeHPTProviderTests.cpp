/*
 * Runs the print ticket provider wrapper against an installed example printer and watches the
 * system calls it makes. One test records under which user's domain each call runs, from the
 * opening in the constructor to the close in the destructor. The other checks that a failure
 * surfaces as an exception with the provider's code and, where there is one, its explanation.
 */
#include "foundation/MsFilterTypes.h"
#include "host/CallHooks.h"
#include "host/Identity.h"
#include "support/CurrentDomain.h"
#include "support/ExamplePrinter.h"
#include "support/SchemaXml.h"
#include "support/Streams.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <list>

using namespace PlatformHost;

namespace
{

template <typename Work>
std::string ThrownMessage(const Work& work)
{
    try
    {
        work();
        return "nothing thrown";
    }
    catch (const CPComException& caught)
    {
        return caught.getExceptionMessage();
    }
}

TEST(MsSafeHPTProvider, EveryCallButTheCloseRunsAsTheUser)
{
    const ScopedPrinter printer(ExamplePrinter());
    const UserToken token(L"ada", L"OFFICE");
    std::string calls;
    // A list constructs the hooks in place and does not move them as it grows.
    std::list<ScopedCallHook> hooks;
    for (const std::string call : {"PTQuerySchemaVersionSupport", "PTOpenProviderEx", "PTMergeAndValidatePrintTicket",
                                   "PTGetPrintCapabilities", "PTCloseProvider"})
    {
        // The name is captured by value because the loop variable is gone when the hook runs. "+"
        // marks a call made in the token's domain.
        hooks.emplace_back(call, [&calls, call] {
            calls += call + (CurrentDomain() == L"OFFICE" ? "+ " : "- ");
            return S_OK;
        });
    }

    CComPtr<IStream> merged = MakeStream();
    CComPtr<IStream> capabilities = MakeStream();
    {
        MsSafeHPTProvider provider(printer.Name().c_str(), token.Handle());
        provider.PTMergeAndValidatePrintTicket_throws(MakeStream(SchemaXml::Ticket()), nullptr, kPTJobScope, merged);
        provider.PTGetPrintCapabilities_throws(merged, capabilities);
        // The empty ticket is refused by the provider itself, so this call still appears in the
        // record as the second PTGetPrintCapabilities.
        EXPECT_EQ(THROWN_HR(provider.PTGetPrintCapabilities_throws(MakeStream(), capabilities)), E_PRINTTICKET_FORMAT);
    }
    EXPECT_EQ(calls, "PTQuerySchemaVersionSupport+ PTOpenProviderEx+ PTMergeAndValidatePrintTicket+ "
                     "PTGetPrintCapabilities+ PTGetPrintCapabilities+ PTCloseProvider- ");
    EXPECT_TRUE(PrintCapabilitiesXmlDocument(capabilities).HasDomDocument());
}

TEST(MsSafeHPTProvider, FailuresCarryTheProvidersCodeAndReason)
{
    const ScopedPrinter printer(ExamplePrinter());
    MsSafeHPTProvider provider(printer.Name().c_str(), nullptr);
    CComPtr<IStream> result = MakeStream();
    const auto merge = [&] {
        provider.PTMergeAndValidatePrintTicket_throws(MakeStream("%s"), nullptr, kPTPageScope, result);
    };

    EXPECT_EQ(ThrownHresult(merge), E_PRINTTICKET_FORMAT);
    EXPECT_EQ(ThrownMessage(merge), "Error details: The text is not XML.");
    EXPECT_EQ(ThrownMessage([&] { provider.PTGetPrintCapabilities_throws(MakeStream("x"), result, L"Initial"); }),
              "Error details: The text is not XML.");

    // An injected failure supplies no explanation, so the message falls back to "(None)".
    const ScopedCallFailure mergeFails("PTMergeAndValidatePrintTicket", E_ACCESSDENIED);
    EXPECT_EQ(ThrownMessage(merge), "Error details: (None).");

    const ScopedCallFailure openFails("PTOpenProviderEx", E_ACCESSDENIED);
    EXPECT_EQ(THROWN_HR(MsSafeHPTProvider(printer.Name().c_str(), nullptr)), E_ACCESSDENIED);
    // Opening is still made to fail with E_ACCESSDENIED here, so the different code shows that an
    // unknown printer is reported before that point.
    EXPECT_EQ(THROWN_HR(MsSafeHPTProvider(L"Nobody", nullptr)), HRESULT_FROM_WIN32(ERROR_INVALID_PRINTER_NAME));
}

} // namespace
