/*
 * Checks a printf-like formatter that knows the types of its arguments: what it prints, how it
 * reports a failure and when it needs the heap. Most tests call Format and compare the returned
 * text. A bad format or argument does not throw: the text written so far comes back, followed by a
 * report that also goes to the debug output. The heap tests use AllocationWatch, either to count
 * allocations or to make one fail.
 */
#include "LowLevelFacilities/InternalNoravCP.h"
#include "support/Allocations.h"
#include "support/DebugOutputCapture.h"

#include <gtest/gtest.h>
#include <locale>

using namespace InternalNoravCP;

namespace
{

// Leaves its underlying type open, to show that an enumerator prints as its number.
enum Identifier
{
    kIdentifier = 5001
};

template <typename... Arguments>
std::string Format(const char* format, const Arguments&... arguments)
{
    return formatToStdString(format, arguments...);
}

} // namespace

TEST(Formatter, PrintsEachKindOfArgument)
{
    // %s and %S take strings, numbers and enumerators alike, and wide text comes out as UTF-8:
    // U+00E9 becomes C3 A9. An integer keeps its own width: LONG -1 gives ffffffff, eight digits,
    // while 2 to the power of 40 is printed whole by a plain %x. 1.005 gives 1.00 because the
    // nearest double lies just below it. Specifiers inside an argument are printed as text.
    const std::pair<std::string, const char*> cases[] = {
        {Format(""), ""},
        {Format("a%%b%%"), "a%b%"},
        {Format("%s|%S|%s|%S", CXString(L"\u00E9"), CPString("\xC3\xA9"), "n", L"\U0001F600"),
         "\xC3\xA9|\xC3\xA9|n|\xF0\x9F\x98\x80"},
        {Format("%S %s %s %d", 4294967295U, -5, kIdentifier, kIdentifier), "4294967295 -5 5001 5001"},
        {Format("%.5d%08X %u %d %i", kIdentifier, 0xABCU, -1, 4294967295U, -2), "0500100000ABC 4294967295 -1 -2"},
        {Format("%ld %lu %lx", LONG{-1}, ULONG{4294967295}, LONG{-1}), "-1 4294967295 ffffffff"},
        {Format("%zu %x", size_t{1} << 40, ULONGLONG{1} << 40), "1099511627776 10000000000"},
        {Format("[%-4s][%3ls][%.2S]", CXString(L"ab"), L"c", "def"), "[ab  ][  c][de]"},
        {Format("%f %.2f %s %s", 0.5F, 1.005, 0.5F, 1234567.F), "0.500000 1.00 0.5 1.23457e+06"},
        {Format("%s", "%d%n"), "%d%n"},
    };
    for (const auto& [actual, expected] : cases)
    {
        EXPECT_EQ(actual, expected);
    }
}

TEST(Formatter, IgnoresTheLocaleOfTheProcess)
{
    struct Comma : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
    };
    // The new locale owns the facet and deletes it.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
    // EXPECT rather than ASSERT, so that the global locale is restored below even after a failure.
    EXPECT_EQ(Format("%s %.1f", 1.5, 2.5), "1.5 2.5");
    std::locale::global(previous);
}

TEST(Formatter, AFailureEndsInAReportAfterTheTextSoFar)
{
    constexpr const char* kInvalid = "CPExceptionInvalidArgument";
    const DebugOutputCapture output;
    // The text that precedes the failing specifier comes first, then the report. The details need
    // only be the beginning of the message. The last error is set just before formatting, so the
    // final check shows that neither formatting nor reporting changes it.
    const auto expectReport = [&](const char* before, const char* type, const std::string& details, const char* format,
                                  const auto&... arguments) {
        const std::string report = std::string("Caught ") + type + ": Issue with arguments or this format string: '" +
                                   format + "'.\n\n" + details;
        SetLastError(77);
        const std::string text = Format(format, arguments...);
        EXPECT_TRUE(text.starts_with(before + report)) << text;
        EXPECT_TRUE(output.Contains("SafeFormatWorker() Error: " + report));
        EXPECT_EQ(GetLastError(), 77U);
    };

    const std::string missing = "Invalid format string: missing arguments. There's no argument corresponding to the "
                                "current format specifier, ";
    // The message quotes the format from the end of the last specifier, including literal text
    // already printed. For "%d x=%d!" that is " x=%d!", although "1 x=" has been written.
    expectReport("100", kInvalid, missing + "100%", "100%");
    expectReport("1 x=", kInvalid, missing + " x=%d!", "%d x=%d!", 1);
    // A surplus argument is noticed only at the end, so the whole text a%b precedes the report.
    expectReport(
        "a%b", "CPExceptionTooManyArguments",
        "Extra arguments provided to formatWorkerMayThrow(). There's no format specifier corresponding to this "
        "argument in the original format string: b (thrown in InternalNoravCP::formatWorkerMayThrow,",
        "a%%b", 1);
    // %s would print a number, but %d does not accept a string.
    expectReport("n=ten", kInvalid, "Non-integral value supplied as integral argument to format string character: d",
                 "n=%d.", CXString(L"ten"));
    expectReport("<", kInvalid,
                 "The InternalNoravCP::formatWorkerMayThrow() family of methods does not support the '*'", "<%*d>", 3);

    // Each of these would have the C runtime read or write through a stray pointer.
    for (const char* format : {"<%10s", "<%n", "<%hhn", "<%1$s", "<%f", "<%"})
    {
        expectReport("<", kInvalid, "The argument does not suit", format, 1);
    }
    // %n is refused for a pointer too, not just for the integer above.
    expectReport("<", kInvalid, "The argument does not suit", "<%n", "text");
    // The casts give the null pointers a string type. A bare nullptr would have a type of its own.
    expectReport("<", kInvalid, "A null string pointer", "<%s", static_cast<const char*>(nullptr));
    expectReport("<", kInvalid, "A null string pointer", "<%5s", static_cast<const wchar_t*>(nullptr));

    // There is no format to quote here, so the report has a fixed text.
    EXPECT_EQ(Format(nullptr), "Caught <unknown>: A null format string was supplied!\n\n<none>");
}

TEST(Formatter, TextUpTo1022BytesNeedsNoHeapAndLongerTextComesBackWhole)
{
    for (const size_t size : {1022, 1023, 1024, 70000})
    {
        // The two angle brackets count towards the size, hence the subtraction.
        const std::string text(size - 2, 'x');
        FormatStringBuffer<1024> buffer;
        // Starts after the text and the buffer exist, so that only allocations made from here on
        // count.
        const AllocationWatch watch;
        SafeFormatWorker(buffer, "<%s>", text.c_str());
        // Read before the next line, whose string sums allocate memory themselves.
        EXPECT_EQ(watch.Count() == 0, size == 1022);
        EXPECT_EQ(buffer.str(), "<" + text + ">");
    }
    // A single specifier may yield 2000 characters, 1999 of them padding, and the arguments after
    // it must still follow in order.
    EXPECT_EQ(Format("a%2000d%s%03d", 1, "b", 2), "a" + std::string(1999, ' ') + "1b002");
}

TEST(Formatter, ReportsAnArgumentThatCannotBeAllocated)
{
    const CXString wide(std::wstring(100, L'x'));
    // The wide string is built first, so the allocation that fails belongs to the formatting.
    const AllocationWatch firstFails(0);
    EXPECT_TRUE(Format("<%s>", wide).ends_with("'<%s>'.\n\nbad allocation"));
}
