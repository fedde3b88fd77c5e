/*
 * Formats in UTF-8 whatever the width of the caller's text. Printer walks the format, takes each
 * argument by the Windows rules and hands the single conversion, rewritten for the C library, to
 * snprintf. PrintInto turns the whole result back to the caller's width and only then cuts it to
 * the buffer, so the capacity counts the caller's characters.
 */
#include "kernel/StrSafe.h"

#include "kernel/Guard.h"
#include "kernel/Unicode.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace Platform;

namespace
{

// Turns a format and its arguments into UTF-8, one conversion at a time.
class Printer
{
public:
    // Works on a copy of the argument list, which the destructor has to end.
    Printer(bool wideFormat, va_list arguments) : m_wideFormat(wideFormat) { va_copy(m_arguments, arguments); }
    ~Printer() { va_end(m_arguments); }

    // False at a conversion that is not offered; the text before it stays.
    bool Print(const char* format)
    {
        for (m_next = format; *m_next;)
        {
            const char c = *m_next++;
            // "%%" is used up here as a pair and leaves one '%' in the text.
            if (c != '%' || Take("%"))
            {
                m_text += c;
            }
            else if (!Convert())
            {
                return false;
            }
        }
        return true;
    }

    const std::string& Text() const { return m_text; }

private:
    bool Take(std::string_view token)
    {
        const bool found = std::strncmp(m_next, token.data(), token.size()) == 0;
        m_next += found ? token.size() : 0;
        return found;
    }

    std::string TakeFlagsWidthAndPrecision()
    {
        std::string head = "%";
        for (; *m_next && std::strchr("-+ #0123456789.*", *m_next); ++m_next)
        {
            // A '*' is replaced by its argument, as Append passes on one value only: "%*d" with 5
            // and 42 becomes "%5d" with 42.
            head += *m_next == '*' ? std::to_string(va_arg(m_arguments, int)) : std::string(1, *m_next);
        }
        return head;
    }

    bool Convert()
    {
        const std::string head = TakeFlagsWidthAndPrecision();
        // The longer prefixes are tried first, or "l" would take half of "ll".
        const bool is64 = Take("ll") || Take("I64") || Take("z");
        const bool isLong = Take("l") || Take("w");
        const bool isShort = Take("h");
        // A format that ends within a conversion gives '?', which no list below holds, so it is
        // refused and m_next stays on the terminator. A zero would not do, since strchr finds the
        // terminator too.
        const char type = *m_next ? *m_next++ : '?';
        // Without a prefix, lower case follows the format and upper case is the opposite: "%S" is
        // narrow in a wide format and wide in a narrow one.
        const bool isWide = isLong || (!isShort && m_wideFormat == (type == 's' || type == 'c'));

        if (std::strchr("sScC", type))
        {
            return Append(head + 's', (type == 's' || type == 'S' ? TakeText(isWide) : TakeCharacter(isWide)).c_str());
        }
        if (std::strchr("diouxX", type))
        {
            // "l" alone changes nothing for integers, as a Windows long has 32 bits.
            return is64 ? Append(head + "ll" + type, va_arg(m_arguments, long long))
                        : Append(head + (isShort ? "h" : "") + type, va_arg(m_arguments, int));
        }
        if (std::strchr("aAeEfFgG", type))
        {
            return Append(head + type, va_arg(m_arguments, double));
        }
        return type == 'p' && Append(head + type, va_arg(m_arguments, void*));
    }

    std::string TakeText(bool isWide)
    {
        const void* text = va_arg(m_arguments, const void*);
        if (!text)
        {
            return "(null)";
        }
        return isWide ? ToUtf8(static_cast<const wchar_t*>(text)) : static_cast<const char*>(text);
    }

    std::string TakeCharacter(bool isWide)
    {
        const int c = va_arg(m_arguments, int);
        return isWide ? ToUtf8(std::wstring(1, wchar_t(c))) : std::string(1, char(c));
    }

    template <typename Value>
    bool Append(const std::string& conversion, Value value)
    {
        // The first call only measures, so that the text can grow by the exact length.
        const int count = std::snprintf(nullptr, 0, conversion.c_str(), value);
        if (count > 0)
        {
            const size_t start = m_text.size();
            m_text.resize(start + count);
            // The extra one is for the terminator, which falls on the string's own.
            std::snprintf(&m_text[start], size_t(count) + 1, conversion.c_str(), value);
        }
        return count >= 0;
    }

    bool m_wideFormat;
    va_list m_arguments;
    // Points into the format given to Print, which must outlive that call.
    const char* m_next = nullptr;
    std::string m_text;
};

template <typename Char>
HRESULT CopyWhatFits(const std::basic_string<Char>& text, Char* buffer, size_t capacity)
{
    // Needs a capacity of at least 1, which PrintInto has checked. With 4, "abcd" leaves "abc" and
    // reports an insufficient buffer, while "abc" fits whole.
    buffer[text.copy(buffer, capacity - 1)] = 0;
    return text.size() < capacity ? S_OK : STRSAFE_E_INSUFFICIENT_BUFFER;
}

template <typename Char>
HRESULT PrintInto(Char* buffer, size_t capacity, const Char* format, va_list arguments)
{
    RETURN_HR_IF(E_INVALIDARG, !buffer || !format || capacity == 0 || capacity > STRSAFE_MAX_CCH);
    *buffer = 0;
    constexpr bool kWide = std::is_same_v<Char, wchar_t>;
    Printer printer(kWide, arguments);
    return Guard([&] {
        if constexpr (kWide)
        {
            const bool whole = printer.Print(ToUtf8(format).c_str());
            // The text before a refused conversion is delivered too, and if that is already too
            // long, the insufficient buffer is what gets reported.
            RETURN_IF_FAILED(CopyWhatFits(FromUtf8(printer.Text()), buffer, capacity));
            return whole ? S_OK : E_INVALIDARG;
        }
        else
        {
            const bool whole = printer.Print(format);
            RETURN_IF_FAILED(CopyWhatFits(printer.Text(), buffer, capacity));
            return whole ? S_OK : E_INVALIDARG;
        }
    });
}

} // namespace

HRESULT StringCchVPrintfA(LPSTR buffer, size_t capacity, LPCSTR format, va_list arguments) noexcept
{
    return PrintInto(buffer, capacity, format, arguments);
}

HRESULT StringCchVPrintfW(LPWSTR buffer, size_t capacity, LPCWSTR format, va_list arguments) noexcept
{
    return PrintInto(buffer, capacity, format, arguments);
}
