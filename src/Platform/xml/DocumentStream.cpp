#include "xml/DocumentStream.h"

#include "kernel/Unicode.h"
#include "xml/Markup.h"

#include <utility>

namespace Platform::Xml
{
namespace
{

// A stream need not have an end. What it holds must also fit as UTF-8, in which the document saves it.
constexpr size_t kMaxLoadedBytes = 64 << 20;

} // namespace

DocumentStream::DocumentStream(IUnknown* owner, Document& document) : m_owner(owner), m_document(document) {}

DocumentStream::~DocumentStream()
{
    Commit(STGC_DEFAULT);
}

bool DocumentStream::LoadFrom(IStream& stream, Document& target)
{
    auto* source = dynamic_cast<DocumentStream*>(&stream);
    if (source && source->m_position == ULONGLONG{0} && !source->m_xml)
    {
        source->m_position.reset();
        return target.LoadCopyOf(source->m_document);
    }
    // What is read of a stream that passes the limit is not its text, even where it parses, as a part of a long run of
    // white space or of zeros does, or where it is shorter as UTF-8, as UTF-16 is: it fails as a text too long.
    const std::vector<BYTE> bytes = ReadAtMost(stream, kMaxLoadedBytes);
    if (bytes.size() == kMaxLoadedBytes && !IsAtEnd(stream))
    {
        return target.RefuseAsTooLong();
    }
    return target.Load(AsText(bytes), DeclaredEncoding::Follow, kMaxLoadedBytes);
}

HRESULT DocumentStream::QueryInterface(REFIID iid, void** object)
{
    const bool isStream = iid == IID_IStream || iid == IID_ISequentialStream;
    return isStream ? ComObject::QueryInterface(iid, object) : m_owner->QueryInterface(iid, object);
}

HRESULT DocumentStream::Read(void* buffer, ULONG size, ULONG* read)
{
    RETURN_HR_IF(STG_E_INVALIDPOINTER, !buffer);
    std::size_t count = 0;
    const HRESULT hr = Guard([&] {
        FinishWriting();
        if (m_position && *m_position < PresentXml().size())
        {
            count = PresentXml().copy(static_cast<char*>(buffer), size, *m_position);
            *m_position += count;
        }
        return S_OK;
    });
    if (read)
    {
        *read = static_cast<ULONG>(count);
    }
    return hr;
}

HRESULT DocumentStream::Write(const void* buffer, ULONG size, ULONG* written)
{
    RETURN_HR_IF(STG_E_INVALIDPOINTER, !buffer);
    const HRESULT hr = Guard([&] {
        m_written.append(static_cast<const char*>(buffer), size);
        m_position.reset();
        return S_OK;
    });
    if (written)
    {
        *written = SUCCEEDED(hr) ? size : 0;
    }
    return hr;
}

HRESULT DocumentStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position)
{
    return Guard([&] {
        FinishWriting();
        m_xml.reset();
        const ULONGLONG size = origin == STREAM_SEEK_SET ? 0 : PresentXml().size();
        const ULONGLONG target = SeekTarget(move.QuadPart, origin, m_position.value_or(size), size);
        m_position = target;
        m_xml.reset();
        if (position)
        {
            position->QuadPart = target;
        }
        return S_OK;
    });
}

HRESULT DocumentStream::SetSize(ULARGE_INTEGER)
{
    return STG_E_INVALIDFUNCTION;
}

HRESULT DocumentStream::Commit(DWORD)
{
    return Guard([&] {
        FinishWriting();
        return S_OK;
    });
}

HRESULT DocumentStream::Stat(STATSTG* statistics, DWORD)
{
    RETURN_HR_IF(STG_E_INVALIDPOINTER, !statistics);
    return Guard([&] {
        statistics->cbSize.QuadPart = (m_written.empty() ? Markup(m_document.Read().DocumentNode()) : m_written).size();
        return S_OK;
    });
}

const std::string& DocumentStream::PresentXml()
{
    if (!m_xml)
    {
        m_xml = Markup(m_document.Read().DocumentNode());
    }
    return *m_xml;
}

void DocumentStream::FinishWriting()
{
    if (!m_written.empty())
    {
        Check(m_document.Load(std::exchange(m_written, {})) ? S_OK : E_FAIL);
    }
}

} // namespace Platform::Xml
