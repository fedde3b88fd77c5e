#include "featureaccess/V4DevmodeReader.h"

#include "Device/NoravDriverPropertyBag.h"
#include "featureaccess/PrintTimeUiHelper.h"
#include "featureaccess/PrinterContextForConsoleApps.h"
#include "host/CallHooks.h"
#include "spooler/Spooler.h"
#include "support/CarriedSettings.h"
#include "support/Devmodes.h"
#include "support/ExamplePrinter.h"
#include "support/QueueBag.h"
#include "support/SchemaXml.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

using namespace DataModelIds;
using namespace PlatformHost;

namespace
{

const NullAttributeBytesDebugDisplayHelper kDisplayHelper;

struct ReaderWithTicket : V4DevmodeReader
{
    using V4DevmodeReader::m_ticket;
    using V4DevmodeReader::V4DevmodeReader;
};

std::vector<BYTE> LandscapeWithBooklet(tagValueEnum booklet)
{
    const PrintTicketXmlDocument ticket = SchemaXml::LoadTicket(
        CarriedSettings::CompleteSettings({{FEAT_BOOKLET, AttributeBytesValue::Option(booklet)}}));
    CXString base64;
    ticket.GetStringParameterInitValue(L"nk:", L"JobNoravCompleteDocSettings", base64);
    return MakeDevmode({.dmFields = DM_ORIENTATION, .dmOrientation = DMORIENT_LANDSCAPE},
                       MakePrivatePart(base64.View(), L""));
}

CComBSTR OrientationOf(const ReaderWithTicket& reader)
{
    CComBSTR option;
    reader.m_ticket->GetFeatureOption(L"psk:", L"PageOrientation", &option);
    return option;
}

tagValueEnum BookletOf(const V4DevmodeReader& reader)
{
    return reader.GetConstPtrToAttributeBytesReaderWriter()->GetAttributeBytesIndexedListRef().GetOptionValue(
        FEAT_BOOKLET);
}

TEST(V4DevmodeReader, TheSizeIsThatOfBothParts)
{
    const DEVMODEW whole{.dmSize = 220, .dmDriverExtra = 0xFFFF};
    const DEVMODEW sizeless{.dmDriverExtra = 1000};
    EXPECT_EQ(V4DevmodeReader::GetDevmodeSize(&whole), 65755u);
    EXPECT_EQ(V4DevmodeReader::GetDevmodeSizeNoAssert(&sizeless), 0u);
    EXPECT_EQ(V4DevmodeReader::GetDevmodeSize(nullptr), 0u);
}

TEST(V4DevmodeReader, ReadsASpooledJobOnAThreadWithoutCom)
{
    ScopedPrinter printer(ExamplePrinter());
    const std::vector<BYTE> devmode = LandscapeWithBooklet(VAL_BOOKLET_ON);
    const DWORD job = printer.AddJob({.devMode = devmode});
    const DWORD jobWithoutDevmode = printer.AddJob({});

    std::jthread([&] {
        ReaderWithTicket reader(printer.Name(), printer.Handle(), job, kDisplayHelper);
        EXPECT_FALSE(reader.Init(printer.Name(), printer.Handle(), jobWithoutDevmode, kDisplayHelper));
        EXPECT_FALSE(reader.Init(printer.Name(), printer.Handle(), 999, kDisplayHelper));
        ASSERT_TRUE(reader.IsInitialized());

        EXPECT_EQ(OrientationOf(reader), L"Landscape");
        EXPECT_EQ(BookletOf(reader), VAL_BOOKLET_ON);
        EXPECT_EQ(std::memcmp(reader.GetConstPtrToDevmode(), devmode.data(), devmode.size()), 0);
    });
}

TEST(ConsoleProgram, GoesFromAQueuesNameToItsBagsAndTheTicketOfASpooledJob)
{
    PrinterDefinition definition = ExamplePrinter();
    definition.driverId = MakeGuid("0123abcd-4567-89ab-cdef-0123456789ab");
    ScopedPrinter other(definition);
    other.AddJob({.devMode = MakeDevmode({})});

    definition.name = L"Office";
    definition.queueProperties =
        QueueConfiguring("", "<NoravDeviceSettings><ndrv-device-secure-print-only>secure-print-only-enabled"
                             "</ndrv-device-secure-print-only></NoravDeviceSettings>");
    ScopedPrinter office(definition);
    const DWORD job = office.AddJob({.devMode = LandscapeWithBooklet(VAL_BOOKLET_ON)});

    // The program starts without an apartment, and knows only the queue's name, its driver and the job's number.
    std::jthread([job] {
        PrinterContextForConsoleApps context(L"office", L"{0123abcd-4567-89ab-cdef-0123456789ab}");
        CComPtr<IPrinterPropertyBag> bag;
        ASSERT_EQ(context.GetQueuePropertyBag(&bag), S_OK);
        EXPECT_TRUE(PrintTimeUiHelper::IsSecurePrintOnlyEnabled(bag));
        ASSERT_EQ(context.GetUserPropertyBag(&bag), S_OK);
        EXPECT_TRUE(PrintTimeUiHelper::IsJobTrackerEnabledByUserPreferences(*bag));
        ASSERT_EQ(context.GetDriverPropertyBag(&bag), S_OK);
        NativeComPrinterPropertyBagAccess driver(*bag, NativeComPrinterPropertyBagAccess::NEVER_ASSERT);
        EXPECT_TRUE(NoravDriverPropertyBag(driver).GetSimpleDcapParser()->IsCpssFeatureRequired(L"job-type-api"));

        HANDLE printer = nullptr;
        ASSERT_TRUE(OpenPrinterW(context.GetPrinterName(), &printer, nullptr));
        const ReaderWithTicket reader(context.GetPrinterName(), printer, job, kDisplayHelper);
        EXPECT_TRUE(ClosePrinter(printer));
        ASSERT_TRUE(reader.IsInitialized());
        EXPECT_EQ(OrientationOf(reader), L"Landscape");
        EXPECT_EQ(BookletOf(reader), VAL_BOOKLET_ON);
    });
}

TEST(V4DevmodeReader, InitReplacesEverythingEvenFromItsOwnCopy)
{
    const ScopedPrinter printer(ExamplePrinter());
    V4DevmodeReader reader(printer.Name(), AsDevmode(LandscapeWithBooklet(VAL_BOOKLET_ON)), kDisplayHelper);
    EXPECT_EQ(BookletOf(reader), VAL_BOOKLET_ON);

    ASSERT_TRUE(reader.Init(printer.Name(), AsDevmode(LandscapeWithBooklet(VAL_BOOKLET_OFF)), kDisplayHelper));
    ASSERT_TRUE(reader.Init(printer.Name(), reader.GetConstPtrToDevmode(), kDisplayHelper));
    EXPECT_EQ(BookletOf(reader), VAL_BOOKLET_OFF);
}

TEST(V4DevmodeReader, AFailedInitLeavesNothing)
{
    const ScopedPrinter printer(ExamplePrinter());
    const std::vector<BYTE> good = MakeDevmode({});
    const std::vector<BYTE> refused = MakeDevmode({}, MakePrivatePart(L"\a", L""));
    const struct
    {
        CXString printer;
        const DEVMODEW* devmode;
        const char* failingCall;
    } cases[] = {
        {printer.Name(), nullptr, ""},
        {printer.Name(), AsDevmode(refused), ""},
        {L"Nobody", AsDevmode(good), ""},
        {printer.Name(), AsDevmode(good), "CoCreateInstance"},
        {printer.Name(), AsDevmode(good), "PTCloseProvider"},
    };
    for (const auto& test : cases)
    {
        V4DevmodeReader reader(printer.Name(), AsDevmode(good), kDisplayHelper);
        ASSERT_TRUE(reader.IsInitialized());

        const ScopedCallFailure failure(test.failingCall, E_FAIL);
        EXPECT_FALSE(reader.Init(test.printer, test.devmode, kDisplayHelper)) << &test - cases;
        EXPECT_FALSE(reader.IsInitialized() || reader.GetConstPtrToDevmode() ||
                     reader.GetConstPtrToAttributeBytesReaderWriter());
    }
}

} // namespace
