#include "LowLevelFacilities/InternalNoravCP.h"

#include "LowLevelFacilities/CPException.h"
#include "LowLevelFacilities/FormatSpecification.h"
#include "Strings/CPStringUtils.h"
#include "kernel/Runtime.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstring>
#include <ostream>

namespace InternalNoravCP
{
namespace
{

using Kind = FormatArgument::Kind;

// The formatter's own failures carry no last error and do not consult the debugger hook.
#define THROW_FORMAT_FAILURE(Exception, message) throw Exception(message, 0, NV_SOURCE_SITE.Context())

// A stream in its default state, whose text moves to the destination when it ends.
class TemporaryFormatStringBufferStream : public std::ostream
{
public:
    explicit TemporaryFormatStringBufferStream(IFormatStringStreamDestination& destination)
        : std::ostream(destination.getStreamBuffer()), m_destination(destination)
    {
        imbue(std::locale::classic());
    }

    ~TemporaryFormatStringBufferStream() override
    {
        try
        {
            m_destination.flushStreamBuffer();
        }
        catch (const std::bad_alloc&)
        {
            // Write has flushed all but the text of a value that failed, and that failure is on its way out.
        }
    }

    template <typename Value>
    void Write(const Value& value)
    {
        exceptions(badbit);
        *this << value;
        m_destination.flushStreamBuffer();
    }

private:
    IFormatStringStreamDestination& m_destination;
};

void appendDecimal(FormatBuffer& buffer, const FormatArgument& value)
{
    char digits[24];
    const char* end = value.isUnsigned ? std::to_chars(digits, std::end(digits), ULONGLONG(value.integer)).ptr
                                       : std::to_chars(digits, std::end(digits), value.integer).ptr;
    buffer.append(digits, UINT32(end - digits));
}

void appendAsText(FormatBuffer& buffer, const FormatArgument& value)
{
    switch (value.kind)
    {
    case Kind::NarrowText:
        return buffer.append(value.narrow.data(), UINT32(value.narrow.size()));
    case Kind::WideText:
    case Kind::WideCString:
        return CPStringUtils::narrowAndAppend(buffer, value.wide);
    case Kind::Real:
        return TemporaryFormatStringBufferStream(buffer).Write(value.real);
    default:
        return appendDecimal(buffer, value);
    }
}

// "%d" for what is not a built-in integer.
void outputRequestedIntegralFormatArgument(FormatBuffer& buffer, char conversion, const FormatArgument& value)
{
    if (value.kind == Kind::WideCString)
    {
        TemporaryFormatStringBufferStream(buffer).Write(static_cast<const void*>(value.wide.data()));
    }
    else
    {
        appendAsText(buffer, value);
    }
    if (value.kind != Kind::Enumeration)
    {
        THROW_FORMAT_FAILURE(
            CPExceptionInvalidArgument,
            std::string("Non-integral value supplied as integral argument to format string character: ") + conversion);
    }
}

_locale_t classicLocale()
{
    static const _locale_t locale = _create_locale(LC_ALL, "C");
    return locale;
}

// `suitable` holds the conversion characters under which the C runtime may be given this value.
template <typename Value>
void useCrtToProcessFormatSpecification(FormatBuffer& buffer, const FormatSpecification& specification, Value value,
                                        std::string_view suitable)
{
    const char* format = specification.getFormatSpecificationString();
    if (std::strchr(format, '*'))
    {
        THROW_FORMAT_FAILURE(CPExceptionInvalidArgument,
                             "The InternalNoravCP::formatWorkerMayThrow() family of methods does not support the '*' "
                             "character for the precision or width in a printf-style format specification.");
    }
    if (suitable.find(specification.getConversionCharacter()) == std::string_view::npos)
    {
        THROW_FORMAT_FAILURE(CPExceptionInvalidArgument,
                             std::string("The argument does not suit this format specifier: ") + format);
    }

    // Answers the count that the text needs, and keeps the text if it fitted.
    bool fitted = false;
    const auto print = [&](UINT32 reservation) {
        char* target = buffer.getWriteBuffer(reservation);
        const int count = _snprintf_l(target, buffer.getWriteRoom(), format, classicLocale(), value);
        fitted = count >= 0 && UINT32(count) < buffer.getWriteRoom();
        buffer.commitWrite(fitted ? UINT32(count) : 0);
        return count;
    };

    constexpr UINT32 kLeastReservation = 256;
    const int needed = print(std::max(2 * specification.getFormatSpecificationLength(), kLeastReservation));
    if (!fitted && needed >= 0)
    {
        print(UINT32(needed) + 1);
        if (!fitted)
        {
            THROW_FORMAT_FAILURE(CPExceptionOSApiError, "snprintf() failed even after reallocation!");
        }
    }
}

void appendWithSpecification(FormatBuffer& buffer, FormatSpecification& specification, const FormatArgument& value)
{
    if (value.kind == Kind::Real)
    {
        useCrtToProcessFormatSpecification(buffer, specification, value.real, "aAeEfFgG");
    }
    else if (value.kind != Kind::Integer && value.kind != Kind::Enumeration)
    {
        const std::string text =
            value.kind == Kind::NarrowText ? std::string(value.narrow) : CPStringUtils::narrowToStdString(value.wide);
        specification.convertWideCharFormatSpecifierCharacterToMultibyteSpecifier();
        useCrtToProcessFormatSpecification(buffer, specification, text.c_str(), "s");
    }
    else if (value.is64Bit)
    {
        specification.widenTo64Bits();
        useCrtToProcessFormatSpecification(buffer, specification, static_cast<long long>(value.integer), "diouxX");
    }
    else
    {
        useCrtToProcessFormatSpecification(buffer, specification, static_cast<int>(value.integer), "cdiouxX");
    }
}

// Converts one value at the position after a '%', and answers where the format goes on.
const char* appendArgument(FormatBuffer& buffer, const char* conversion, const FormatArgument& value)
{
    // A plain decimal of the integer's own signedness reads the same without the C runtime.
    const bool isPlainDecimal = value.kind == Kind::Integer && *conversion == (value.isUnsigned ? 'u' : 'd');
    if (*conversion == 's' || *conversion == 'S' || isPlainDecimal)
    {
        appendAsText(buffer, value);
        return conversion + 1;
    }
    if (*conversion == 'd' && value.kind != Kind::Integer)
    {
        outputRequestedIntegralFormatArgument(buffer, *conversion, value);
        return conversion + 1;
    }
    FormatSpecification specification = FormatSpecification::parseAfterFirstPercentCharacter(conversion);
    appendWithSpecification(buffer, specification, value);
    return specification.getPositionAfterSpecification();
}

// Copies literal text and answers the '%' of the next conversion, or null at the end of the format.
// `start` is left where the last run of literal text began.
const char* appendLiteralText(FormatBuffer& buffer, const char*& start)
{
    const char* percent = std::strchr(start, '%');
    for (; percent && percent[1] == '%'; percent = std::strchr(start, '%'))
    {
        buffer.append(start, UINT32(percent + 1 - start));
        start = percent + 2;
    }
    buffer.append(start, UINT32(percent ? percent - start : std::strlen(start)));
    return percent;
}

} // namespace

void formatWorkerMayThrow(FormatBuffer& buffer, const char* format, FormatArguments arguments)
{
    for (const FormatArgument& value : arguments)
    {
        const char* percent = appendLiteralText(buffer, format);
        if (!percent)
        {
            THROW_FORMAT_FAILURE(CPExceptionTooManyArguments,
                                 "Extra arguments provided to formatWorkerMayThrow(). There's no format specifier "
                                 "corresponding to this argument in the original format string: " +
                                     std::string(format));
        }
        if (value.kind == Kind::NullText)
        {
            THROW_FORMAT_FAILURE(CPExceptionInvalidArgument, "A null string pointer was supplied as an argument.");
        }
        format = appendArgument(buffer, percent + 1, value);
    }

    if (appendLiteralText(buffer, format))
    {
        THROW_FORMAT_FAILURE(CPExceptionInvalidArgument, "Invalid format string: missing arguments. There's no "
                                                         "argument corresponding to the current format specifier, " +
                                                             std::string(format));
    }
}

} // namespace InternalNoravCP
