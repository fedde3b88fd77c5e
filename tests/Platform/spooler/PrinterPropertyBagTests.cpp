/*
 * Checks how a property bag treats one name over time: a value of another type replaces the old
 * one, and a reader keeps the content it was opened on. Each test makes its own bag.
 */
#include "host/Spooler.h"
#include "support/Streams.h"

#include <gtest/gtest.h>

TEST(PrinterPropertyBag, KeepsEachValueWithItsType)
{
    const CComPtr<IPrinterPropertyBag> bag = PlatformHost::CreatePrinterPropertyBag();
    const CComBSTR name(L"Name");
    LONG number = 7;
    CComBSTR text;
    EXPECT_EQ(bag->GetInt32(name, &number), E_ELEMENT_NOT_FOUND);

    bag->SetString(name, CComBSTR(L"text"));
    EXPECT_EQ(bag->GetInt32(name, &number), DISP_E_TYPEMISMATCH);
    // A failed read leaves the caller's variable alone, so the 7 from above survives the mismatch.
    EXPECT_EQ(number, 7);
    EXPECT_EQ(bag->GetString(name, &text), S_OK);
    EXPECT_EQ(text, L"text");

    bag->SetInt32(name, -3);
    EXPECT_EQ(bag->GetInt32(name, &number), S_OK);
    EXPECT_EQ(number, -3);
}

TEST(PrinterPropertyBag, AWriteStreamStartsWithTheOldContentAndLeavesReadersAlone)
{
    const CComPtr<IPrinterPropertyBag> bag = PlatformHost::CreatePrinterPropertyBag();
    const CComBSTR name(L"Name");
    CComPtr<IStream> writer;
    CComPtr<IStream> before;
    CComPtr<IStream> after;
    bag->GetWriteStream(name, &writer);
    writer->Write("longer", 6, nullptr);
    bag->GetReadStream(name, &before);
    bag->GetWriteStream(name, &writer);
    // Writing starts at the front and does not truncate: LO over longer leaves nger, hence LOnger.
    writer->Write("LO", 2, nullptr);
    bag->GetReadStream(name, &after);

    EXPECT_EQ(ReadStream(before), "longer");
    EXPECT_EQ(ReadStream(after), "LOnger");
}
