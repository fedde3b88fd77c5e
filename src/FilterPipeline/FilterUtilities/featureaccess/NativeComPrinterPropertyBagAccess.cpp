#include "featureaccess/NativeComPrinterPropertyBagAccess.h"

#include "pipeline/PipelineFilter.h"
#include "printschema/StreamWriting.h"
#include "spooler/PrinterPropertyBag.h"

#include <limits>

namespace
{

// False when the stream fails or ends early.
bool Fill(IStream& stream, std::span<BYTE> bytes)
{
    while (!bytes.empty())
    {
        ULONG count = 0;
        if (FAILED(stream.Read(bytes.data(), ULONG(bytes.size()), &count)) || count == 0 || count > bytes.size())
        {
            return false;
        }
        bytes = bytes.subspan(count);
    }
    return true;
}

} // namespace

NativeComPrinterPropertyBagAccess::NativeComPrinterPropertyBagAccess(
    IPrinterPropertyBag& bag, tagNativeComPrinterPropertyBagAccessAssertionPolicy assertionPolicy)
    : m_bag(bag), m_assertionPolicy(assertionPolicy)
{}

NrvUniquePtr<NativeComPrinterPropertyBagAccess>
NativeComPrinterPropertyBagAccess::CreateFromPipelineProperty(IPrintPipelinePropertyBag& pipelineProperties,
                                                              const wchar_t* propertyName)
{
    CComVariant property;
    if (FAILED(pipelineProperties.GetProperty(propertyName, &property)) ||
        (property.vt != VT_UNKNOWN && property.vt != VT_DISPATCH) || !property.punkVal)
    {
        return nullptr;
    }
    CComPtr<IPrinterPropertyBag> bag;
    if (FAILED(property.punkVal->QueryInterface(IID_PPV_ARGS(&bag))))
    {
        return nullptr;
    }
    if (!bag)
    {
        throw CAtlException{E_FAIL};
    }
    return std::make_unique<NativeComPrinterPropertyBagAccess>(*bag, NEVER_ASSERT);
}

bool NativeComPrinterPropertyBagAccess::GetPrinterPropertyBagBool(const CXString& key) const
{
    BOOL value = FALSE;
    m_bag.GetBool(key.ToBstr(), &value);
    return value != FALSE;
}

int NativeComPrinterPropertyBagAccess::GetPrinterPropertyBagInteger(const CXString& key) const
{
    LONG value = 0;
    m_bag.GetInt32(key.ToBstr(), &value);
    return value;
}

void NativeComPrinterPropertyBagAccess::GetPrinterPropertyBagString(const CXString& key, CXString& value) const
{
    CComBSTR text;
    m_bag.GetString(key.ToBstr(), &text);
    value = text;
}

void NativeComPrinterPropertyBagAccess::GetPrinterPropertyBagBytes(const CXString& key, ByteBuffer& value) const
{
    value.clear();
    DWORD count = 0;
    BYTE* bytes = nullptr;
    if (SUCCEEDED(m_bag.GetBytes(key.ToBstr(), &count, &bytes)) && bytes)
    {
        const std::unique_ptr<BYTE, decltype(&CoTaskMemFree)> block(bytes, CoTaskMemFree);
        value.assign(bytes, bytes + count);
    }
}

void NativeComPrinterPropertyBagAccess::GetPrinterPropertyBagStreamBuffer(const CXString& key, ByteBuffer& value) const
{
    value = ConvertStreamToByteBuffer(OpenForReading(key));
}

void NativeComPrinterPropertyBagAccess::GetPrinterPropertyBagStreamAsCPString(const CXString& key,
                                                                              CPString& value) const
{
    value = ConvertStreamToCPString(OpenForReading(key));
}

void NativeComPrinterPropertyBagAccess::GetPrinterPropertyBagCompressedStreamBuffer(const CXString& key,
                                                                                    ByteBuffer& value) const
{
    GetPrinterPropertyBagStreamBuffer(key, value);
}

void NativeComPrinterPropertyBagAccess::SetPrinterPropertyBagBool(const CXString& key, bool value)
{
    m_bag.SetBool(key.ToBstr(), value ? TRUE : FALSE);
}

void NativeComPrinterPropertyBagAccess::SetPrinterPropertyBagInteger(const CXString& key, int value)
{
    m_bag.SetInt32(key.ToBstr(), value);
}

void NativeComPrinterPropertyBagAccess::SetPrinterPropertyBagString(const CXString& key, const CXString& value)
{
    m_bag.SetString(key.ToBstr(), value.ToBstr());
}

void NativeComPrinterPropertyBagAccess::SetPrinterPropertyBagBytes(const CXString& key, const ByteBuffer& value)
{
    m_bag.SetBytes(key.ToBstr(), value.getDword(), value.data());
}

void NativeComPrinterPropertyBagAccess::SetPrinterPropertyBagStreamBuffer(const CXString& key, const ByteBuffer& value)
{
    CComPtr<IStream> stream;
    if (SUCCEEDED(m_bag.GetWriteStream(key.ToBstr(), &stream)) && stream)
    {
        WriteAllBytes(*stream, value.data(), value.getDword());
        // Even after a failed write: the tail of a longer, older value must not stay.
        stream->SetSize({value.getDword()});
    }
}

bool NativeComPrinterPropertyBagAccess::IsPropertyBagNull() const
{
    return false;
}

CComPtr<IStream> NativeComPrinterPropertyBagAccess::OpenForReading(const CXString& key) const
{
    CComPtr<IStream> stream;
    return SUCCEEDED(m_bag.GetReadStream(key.ToBstr(), &stream)) ? stream : nullptr;
}

ByteBuffer NativeComPrinterPropertyBagAccess::ConvertStreamToByteBuffer(const CComPtr<IStream>& stream)
{
    STATSTG statistics{};
    if (!stream || FAILED(stream->Stat(&statistics, STATFLAG_NONAME)) ||
        statistics.cbSize.QuadPart > std::numeric_limits<ULONG>::max())
    {
        return {};
    }
    ByteBuffer bytes(statistics.cbSize.QuadPart);
    if (!Fill(*stream, bytes))
    {
        return {};
    }
    return bytes;
}

CPString NativeComPrinterPropertyBagAccess::ConvertStreamToCPString(const CComPtr<IStream>& stream)
{
    const ByteBuffer bytes = ConvertStreamToByteBuffer(stream);
    return std::string(bytes.begin(), bytes.end());
}
