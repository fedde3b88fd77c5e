#include "LowLevelFacilities/FormatStringBuffer.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace InternalNoravCP
{

template <UINT32 N>
FormatStringBuffer<N>::FormatStringBuffer()
{
    m_inlineText[0] = 0;
}

template <UINT32 N>
FormatStringBuffer<N>::~FormatStringBuffer() = default;

template <UINT32 N>
std::streambuf* FormatStringBuffer<N>::getStreamBuffer()
{
    if (!m_streamBuffer)
    {
        m_streamBuffer = std::make_unique<std::stringbuf>();
    }
    return m_streamBuffer.get();
}

template <UINT32 N>
void FormatStringBuffer<N>::flushStreamBuffer()
{
    if (m_streamBuffer)
    {
        appendString(m_streamBuffer->str());
        m_streamBuffer->str({});
    }
}

template <UINT32 N>
bool FormatStringBuffer<N>::fitsInline(UINT32 count) const noexcept
{
    return !m_heapText && N - m_length - 1 > count;
}

template <UINT32 N>
void FormatStringBuffer<N>::append(const char* text, UINT32 count)
{
    if (count == 0)
    {
        return;
    }
    if (fitsInline(count))
    {
        std::memcpy(m_inlineText + m_length, text, count);
        m_inlineText[m_length + count] = 0;
    }
    else
    {
        switchToHeapStorage();
        m_heapText->append(text, count);
    }
    m_length += count;
}

template <UINT32 N>
void FormatStringBuffer<N>::appendCString(const char* text)
{
    append(text, UINT32(std::strlen(text)));
}

template <UINT32 N>
char* FormatStringBuffer<N>::getWriteBuffer(UINT32 count)
{
    if (fitsInline(count))
    {
        return m_inlineText + m_length;
    }
    switchToHeapStorage();

    // The slack spares a run of small conversions a reallocation each.
    constexpr UINT32 kMostSlack = 64;
    const size_t needed = size_t{m_length} + count;
    const size_t capacity = m_heapText->capacity();
    m_heapText->resize(capacity >= needed ? capacity : needed + std::min(count, kMostSlack));
    return m_heapText->data() + m_length;
}

template <UINT32 N>
UINT32 FormatStringBuffer<N>::getWriteRoom() const noexcept
{
    return (m_heapText ? UINT32(m_heapText->size()) : N) - m_length;
}

template <UINT32 N>
void FormatStringBuffer<N>::commitWrite(UINT32 count)
{
    m_length += count;
    if (m_heapText)
    {
        m_heapText->resize(m_length);
    }
    else
    {
        m_inlineText[m_length] = 0;
    }
}

template <UINT32 N>
void FormatStringBuffer<N>::switchToHeapStorage()
{
    if (!m_heapStorage.isPresent())
    {
        XOptional<std::string> text(std::string(m_inlineText, m_length));
        m_heapStorage.swap(text);
        m_heapText = &m_heapStorage.value();
    }
}

template class FormatStringBuffer<1024>;

} // namespace InternalNoravCP
