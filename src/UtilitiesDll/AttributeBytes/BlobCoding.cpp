#include "AttributeBytes/BlobCoding.h"

#include "LowLevelFacilities/Throw.h"

#include <bit>
#include <climits>
#include <cmath>
#include <limits>

namespace BlobCoding
{
namespace
{

constexpr int kMaximumDepth = 16;
constexpr std::uint32_t kLargestCodeUnit = 0xFFFF;

constexpr int kDigitBits = 7;
constexpr BYTE kDigitMask = 0x7F;
constexpr BYTE kMoreDigits = 0x80;

// The tag of an entry is one of these, with or without kNotSpecified.
enum Kind : BYTE
{
    kOption = 1,
    kInteger = 2,
    kLength = 3,
    kString = 4,
    kNewOption = 5,
    kCollection = 6,
};
constexpr BYTE kNotSpecified = 0x80;

// 0, -1, 1, -2 ... become 0, 1, 2, 3 ..., so that a small negative number is short too.
std::uint32_t FoldSign(int integer)
{
    const std::uint32_t doubled = static_cast<std::uint32_t>(integer) << 1;
    return integer < 0 ? ~doubled : doubled;
}

int UnfoldSign(std::uint32_t number)
{
    return static_cast<int>(number & 1 ? ~(number >> 1) : number >> 1);
}

Dimension ReadLength(Reader& reader)
{
    const BYTE unit = reader.ReadByte();
    Require(Dimension::IsUnit(unit), "a length has an unknown unit");

    std::uint64_t bits = 0;
    for (size_t index = 0; index < sizeof bits; ++index)
    {
        bits |= std::uint64_t{reader.ReadByte()} << (index * CHAR_BIT);
    }
    const auto value = std::bit_cast<double>(bits);
    Require(std::isfinite(value), "a length is not a number");
    return {value, static_cast<Dimension::Unit>(unit)};
}

CXString ReadText(Reader& reader)
{
    CXString text;
    for (Reader units(reader.ReadBlock()); !units.AtEnd();)
    {
        const std::uint32_t unit = units.ReadNumber();
        Require(unit <= kLargestCodeUnit, "a text is not UTF-16");
        text += static_cast<wchar_t>(unit);
    }
    return text;
}

AttributeBytesIndexedList ReadList(std::span<const BYTE> bytes, int depth);

AttributeBytesValue ReadContent(Reader& reader, int kind, int depth)
{
    switch (kind)
    {
    case kOption:
        return AttributeBytesValue::Option(static_cast<DataModelIds::tagValueEnum>(reader.ReadNumber()));
    case kInteger:
        return AttributeBytesValue::Integer(UnfoldSign(reader.ReadNumber()));
    case kLength:
        return AttributeBytesValue::Length(ReadLength(reader));
    case kString:
        return AttributeBytesValue::String(ReadText(reader));
    case kNewOption:
        return AttributeBytesValue::NewOption(ReadText(reader));
    default:
        Require(kind == kCollection, "a value is of an unknown kind");
        return AttributeBytesValue::Collection(ReadList(reader.ReadBlock(), depth + 1));
    }
}

AttributeBytesIndexedList ReadList(std::span<const BYTE> bytes, int depth)
{
    Require(depth <= kMaximumDepth, "collections are nested too deeply");

    AttributeBytesIndexedList list;
    for (Reader reader(bytes); !reader.AtEnd();)
    {
        const AttributeBytesFeatureId feature(reader.ReadNumber());
        const BYTE tag = reader.ReadByte();
        list.Append(feature, ReadContent(reader, tag & ~kNotSpecified, depth).WithSpecified(!(tag & kNotSpecified)));
    }
    return list;
}

// Writes the tag and the content of one value.
struct ValueWriter
{
    ByteBuffer& blob;
    bool specified;

    void operator()(DataModelIds::tagValueEnum option) const
    {
        WriteTag(kOption);
        WriteNumber(blob, static_cast<std::uint32_t>(option));
    }

    void operator()(int integer) const
    {
        WriteTag(kInteger);
        WriteNumber(blob, FoldSign(integer));
    }

    void operator()(const Dimension& length) const
    {
        WriteTag(kLength);
        blob.push_back(static_cast<BYTE>(length.GetUnit()));
        const auto bits = std::bit_cast<std::uint64_t>(length.GetValue(length.GetUnit()).GetDoubleValue());
        for (size_t index = 0; index < sizeof bits; ++index)
        {
            blob.push_back(static_cast<BYTE>(bits >> (index * CHAR_BIT)));
        }
    }

    void operator()(const CXString& text) const
    {
        WriteTag(kString);
        WriteText(text);
    }

    void operator()(const AttributeBytesValue::NewOptionValueId& option) const
    {
        WriteTag(kNewOption);
        WriteText(option.name);
    }

    void operator()(const AttributeBytesValue::CollectionPtr& members) const
    {
        WriteTag(kCollection);
        WriteBlock(blob, EncodeList(*members));
    }

    void WriteTag(Kind kind) const { blob.push_back(static_cast<BYTE>(specified ? kind : kind | kNotSpecified)); }

    void WriteText(const CXString& text) const
    {
        ByteBuffer units;
        for (const wchar_t unit : text.View())
        {
            WriteNumber(units, static_cast<std::uint32_t>(unit));
        }
        WriteBlock(blob, units);
    }
};

} // namespace

void Require(bool condition, const char* damage)
{
    if (!condition)
    {
        THROW_CP(CPExceptionInvalidArgument, "The attribute bytes are damaged: %s.", damage);
    }
}

std::span<const BYTE> Reader::ReadBytes(size_t count)
{
    Require(count <= m_rest.size(), "they end too early");
    const std::span<const BYTE> bytes = m_rest.first(count);
    m_rest = m_rest.subspan(count);
    return bytes;
}

BYTE Reader::ReadByte()
{
    return ReadBytes(1).front();
}

std::uint32_t Reader::ReadNumber()
{
    std::uint64_t number = 0;
    for (int shift = 0;; shift += kDigitBits)
    {
        Require(shift < std::numeric_limits<std::uint32_t>::digits, "a number is too long");
        const BYTE digit = ReadByte();
        Require(digit != 0 || shift == 0, "a number is padded");
        number |= static_cast<std::uint64_t>(digit & kDigitMask) << shift;
        if (!(digit & kMoreDigits))
        {
            Require(number <= UINT32_MAX, "a number is too large");
            return static_cast<std::uint32_t>(number);
        }
    }
}

std::span<const BYTE> Reader::ReadBlock()
{
    return ReadBytes(ReadNumber());
}

void WriteNumber(ByteBuffer& blob, std::uint32_t number)
{
    for (; number > kDigitMask; number >>= kDigitBits)
    {
        blob.push_back(static_cast<BYTE>(number | kMoreDigits));
    }
    blob.push_back(static_cast<BYTE>(number));
}

void WriteBlock(ByteBuffer& blob, std::span<const BYTE> content)
{
    WriteNumber(blob, static_cast<std::uint32_t>(content.size()));
    blob.append(content);
}

AttributeBytesIndexedList DecodeList(std::span<const BYTE> bytes)
{
    return ReadList(bytes, 0);
}

ByteBuffer EncodeList(const AttributeBytesIndexedList& list)
{
    ByteBuffer bytes;
    for (const AttributeBytes& entry : list.GetEntries())
    {
        const AttributeBytesValue& value = entry.GetAttributeBytesValue();
        WriteNumber(bytes, entry.GetFeatureId().GetNumber());
        std::visit(ValueWriter{bytes, value.IsSpecified()}, value.GetContent());
    }
    return bytes;
}

} // namespace BlobCoding
