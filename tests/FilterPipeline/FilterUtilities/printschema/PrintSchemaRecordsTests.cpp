/*
 * Pins down the plain data records and keyword tables: the page size conversion, the default
 * indexes into the option arrays, and a keyword symbol found by name at run time.
 */
#include "printschema/PrintSchemaRecords.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

using namespace PrintSchema;

TEST(PrintSchemaRecords, SizesConvertWithTheRoundedDivisor)
{
    const Gdiplus::SizeF letter = PageMediaSize::PageMediaSizeData().GetPageSizeInXpsUnits();
    EXPECT_FLOAT_EQ(letter.Width, 816.0103F);
    EXPECT_FLOAT_EQ(letter.Height, 1056.0133F);

    // Micrometres are divided by 264.58: 210000 / 264.58 is 793.7108, whereas an exact 1/96 inch
    // would give 793.7008.
    const Gdiplus::SizeF a4 = OutputPaperSize::OutputPaperSizeData{210000, 297000, true}.GetPageSizeInXpsUnits();
    EXPECT_FLOAT_EQ(a4.Width, 793.7108F);
    EXPECT_FLOAT_EQ(a4.Height, 1122.5339F);
}

TEST(PrintSchemaRecords, DefaultsIndexTheNeutralKeywords)
{
    // Index and text are both checked, because reordering an array would silently change what the
    // default means.
    const PageScaling::PageScalingData scaling;
    EXPECT_EQ(scaling.scaleOption, 6);
    EXPECT_STREQ(PageScaling::SCALE_OPTIONS[scaling.scaleOption], L"None");
    EXPECT_EQ(scaling.offsetAlignment, 3);
    EXPECT_STREQ(PageScaling::OffsetAlignment::SCALE_OFFSET_OPTIONS[scaling.offsetAlignment], L"Center");

    const Binding::BindingData binding;
    EXPECT_EQ(binding.option, 13);
    EXPECT_STREQ(Binding::BIND_OPTIONS[binding.option], L"None");
}

TEST(PrintSchemaKeywords, ANameThatTheLibraryNeverUsesIsStillExported)
{
    // PrintSchema::PageMediaType::TShirtTransfer
    const void* symbol = dlsym(RTLD_DEFAULT, "_ZN11PrintSchema13PageMediaType14TShirtTransferE");
    ASSERT_NE(symbol, nullptr);
    // The symbol is the address of a pointer variable, not of the characters, so it is
    // dereferenced once before comparing.
    EXPECT_STREQ(*static_cast<const wchar_t* const*>(symbol), L"TShirtTransfer");
}
