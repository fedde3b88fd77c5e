#include "featureaccess/PrinterContextForConsoleApps.h"

#include "Xml/XmlDomDocument.h"
#include "datamodel/NativeXmlConfigurationFeatureSet.h"
#include "host/CallHooks.h"
#include "host/Clock.h"
#include "kernel/Messages.h"
#include "kernel/Time.h"
#include "support/DebugOutputCapture.h"
#include "support/ExamplePrinter.h"
#include "support/QueueBag.h"

#include <gtest/gtest.h>

#include <thread>

using namespace PlatformHost;

namespace
{

constexpr const wchar_t* kDriver = L"{0123ABCD-4567-89ab-cdef-0123456789AB}";

PrinterDefinition Queue(const wchar_t* name, GUID driverId = MakeGuid("0123abcd-4567-89ab-cdef-0123456789ab"))
{
    PrinterDefinition definition = ExamplePrinter();
    definition.name = name;
    definition.driverId = driverId;
    return definition;
}

class CallCounter
{
public:
    explicit CallCounter(const char* call) : m_hook(call, [this] { return ++count, S_OK; }) {}

    int count = 0;

private:
    ScopedCallHook m_hook;
};

class ConsoleContext : public testing::Test
{
protected:
    // The tick count then adds up the waits that time out.
    ConsoleContext() { SetTickCount(0); }
    ~ConsoleContext() override { SetTickCount({}); }

    const ScopedPrinter lobby{Queue(L"Lobby")};
    const ScopedPrinter office{Queue(L"Office")};
    const ScopedPrinter foreign{Queue(L"Foreign", GUID_NULL)};
};

TEST_F(ConsoleContext, FindsItsQueueInAnyCaseAndAsksOnlyOnce)
{
    const CallCounter requests("IPrinterExtensionManager::EnableEvents");
    PrinterContextForConsoleApps context(L"oFFICE", kDriver);

    CComPtr<IPrinterPropertyBag> bag;
    EXPECT_EQ(context.GetQueuePropertyBag(&bag), S_OK);
    EXPECT_EQ(bag.p, &office.QueueBag());
    EXPECT_EQ(context.GetDriverPropertyBag(&bag), S_OK);
    EXPECT_EQ(bag.p, &office.DriverBag());
    EXPECT_EQ(context.GetUserPropertyBag(&bag), S_OK);
    EXPECT_EQ(bag.p, &office.UserBag());

    CComPtr<IPrinterQueue> queue;
    CComBSTR name;
    EXPECT_EQ(context.get_PrinterQueue(nullptr), E_FAIL);
    ASSERT_EQ(context.get_PrinterQueue(&queue), S_OK);
    queue->get_Name(&name);
    EXPECT_EQ(CXString(name), L"Office");
    EXPECT_EQ(requests.count, 1);
}

TEST_F(ConsoleContext, GivesAProgramWithoutAnApartmentTheTicketAndTheQueuesDocuments)
{
    const DebugOutputCapture reports;
    std::thread([] {
        PrinterContextForConsoleApps context(L"Lobby", kDriver);
        CComPtr<IPrintSchemaTicket> ticket;
        CComPtr<IUnknown> document;
        ASSERT_EQ(context.get_PrintSchemaTicket(&ticket), S_OK);
        ASSERT_EQ(ticket->get_XmlNode(&document), S_OK);
        EXPECT_EQ(XmlDomDocument(*CComQIPtr<IXMLDOMDocument>(document)).GetRootElement().GetName(), L"psf:PrintTicket");

        CComPtr<IPrinterPropertyBag> bag;
        ASSERT_EQ(context.GetQueuePropertyBag(&bag), S_OK);
        NativeComPrinterPropertyBagAccess queue(*bag, NativeComPrinterPropertyBagAccess::NEVER_ASSERT);
        const NativeXmlConfigurationFeatureSet configuration(NativeComQueuePropertyBagAccess(L"Lobby", {}, queue));
        EXPECT_TRUE(configuration.IsJobTypeValueDisallowedByXmlConfig(DataModelIds::VAL_JOB_TYPE_DELAYED_PRINT));
    }).join();
    EXPECT_TRUE(reports.Messages().empty());
}

TEST_F(ConsoleContext, StaysFailedOnceTheQueueCannotBeHad)
{
    const struct
    {
        const wchar_t* name;
        const wchar_t* driver;
        const char* failingCall = "";
    } kCases[] = {
        {L"Office", L"0123ABCD-4567-89ab-cdef-0123456789AB"},
        {L"Office", L"{0123ABCD-4567-89ab-cdef-0123456789AG}"},
        {L"Office", L"{11111111-4567-89ab-cdef-0123456789AB}"},
        {L"Foreign", kDriver},
        {L"Offic", kDriver},
        {L"Office", kDriver, "CoCreateInstance"},
        {L"Office", kDriver, "IConnectionPoint::Advise"},
        {L"Office", kDriver, "CreateEventW"},
        {L"Office", kDriver, "MsgWaitForMultipleObjects"},
    };
    for (const auto& test : kCases)
    {
        SCOPED_TRACE(&test - kCases);
        PrinterContextForConsoleApps context(test.name, test.driver);
        {
            const ScopedCallFailure failure(test.failingCall, E_ACCESSDENIED);
            EXPECT_FALSE(context.IsPrinterContextAvailable());
        }
        const CallCounter creations("CoCreateInstance");
        CComPtr<IPrinterPropertyBag> bag;
        EXPECT_EQ(context.GetQueuePropertyBag(&bag), E_FAIL);
        EXPECT_EQ(creations.count, 0);
    }
    EXPECT_EQ(GetTickCount(), 0u) << "an enumeration without the queue must end the wait";
}

TEST_F(ConsoleContext, GivesUpForGoodAfterTenQuietSeconds)
{
    PrinterContextForConsoleApps context(L"Office", kDriver);
    {
        const ScopedCallHook loseEnumeration("MsgWaitForMultipleObjects", [] {
            for (MSG message{}; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
            {}
            return S_OK;
        });
        EXPECT_FALSE(context.IsPrinterContextAvailable());
    }
    EXPECT_FALSE(context.IsPrinterContextAvailable());
    EXPECT_EQ(GetTickCount(), 10'000u);
}

TEST_F(ConsoleContext, TriesAgainAfterEventsCouldNotBeEnabled)
{
    PrinterContextForConsoleApps context(L"Office", kDriver);
    CComPtr<IPrinterPropertyBag> bag;
    {
        const ScopedCallFailure refusal("IPrinterExtensionManager::EnableEvents", E_ACCESSDENIED);
        EXPECT_EQ(context.GetUserPropertyBag(&bag), E_ACCESSDENIED);
    }
    EXPECT_EQ(context.GetUserPropertyBag(&bag), S_OK);
}

TEST_F(ConsoleContext, PassesOverAQueueThatCannotBeRead)
{
    int calls = 0;
    const ScopedCallHook firstFails("IPrinterExtensionContextCollection::GetAt",
                                    [&] { return ++calls == 1 ? E_FAIL : S_OK; });
    EXPECT_TRUE(PrinterContextForConsoleApps(L"Office", kDriver).IsPrinterContextAvailable());
    EXPECT_EQ(calls, 2);
}

TEST(ConsoleContextNames, AreCutTo259Characters)
{
    const std::wstring name(300, L'n');
    const PrinterContextForConsoleApps context(name.c_str(), name.c_str());
    EXPECT_EQ(context.GetPrinterName(), name.substr(0, 259));
    EXPECT_EQ(context.GetPrinterDriverID(), name.substr(0, 259));
}

// Each of four messages comes 20 ms after the wait before it began, by the tick count, which only the hook and the
// wait that times out move on.
TEST_F(ConsoleContext, TimesOutAFullPeriodAfterTheLastMessage)
{
    struct Waiter : PrinterContextForConsoleApps
    {
        Waiter() : PrinterContextForConsoleApps(L"", L"") {}
        using PrinterContextForConsoleApps::RunMessageLoop;
    };
    const CComPtr<IXDriverEventSink> sink = new IXDriverEventSink(L"");
    int messages = 4;
    const ScopedCallHook slowMessages("MsgWaitForMultipleObjects", [&] {
        if (messages-- > 0)
        {
            SetTickCount(GetTickCount() + 20);
            PostMessageW(nullptr, WM_USER, 0, 0);
        }
        return S_OK;
    });

    EXPECT_FALSE(Waiter().RunMessageLoop(sink->GetEvent(), 30));
    EXPECT_EQ(GetTickCount(), 4 * 20 + 30u);
}

TEST(DriverEventSink, AnswersOnlyItsInterfacesAndEventsAndClosesItsEvent)
{
    CComPtr<IXDriverEventSink> sink = new IXDriverEventSink(L"Office");
    HANDLE event = sink->GetEvent();
    const auto invoke = [&](DISPID member) {
        return sink->Invoke(member, GUID_NULL, 0, 0, nullptr, nullptr, nullptr, nullptr);
    };
    const auto signalled = [&] { return MsgWaitForMultipleObjects(1, &event, FALSE, 0, QS_ALLINPUT) == WAIT_OBJECT_0; };

    EXPECT_TRUE(CComQIPtr<IDispatch>(sink));
    EXPECT_FALSE(CComQIPtr<IPrinterQueue>(sink));
    EXPECT_EQ(invoke(12203), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(invoke(12201), S_OK);
    EXPECT_FALSE(signalled());
    EXPECT_EQ(invoke(12202), S_OK);
    EXPECT_TRUE(signalled());

    EXPECT_EQ(sink.Detach()->Release(), 0u);
    EXPECT_FALSE(SetEvent(event));
}

} // namespace
