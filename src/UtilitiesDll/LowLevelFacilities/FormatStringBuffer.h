// The text of one formatting call. It stays in an inline array until it outgrows that, then on the heap for good.
#pragma once

#include "LowLevelFacilities/Export.h"
#include "LowLevelFacilities/XOptional.h"
#include "kernel/Types.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace InternalNoravCP
{

// Where the arguments that are printed through a standard stream go.
class NV_UTILITIES_API IFormatStringStreamDestination
{
public:
    virtual ~IFormatStringStreamDestination() = default;
    virtual std::streambuf* getStreamBuffer() = 0;
    virtual void flushStreamBuffer() = 0;
};

template <UINT32 InlineCapacity>
class NV_UTILITIES_API FormatStringBuffer final : public IFormatStringStreamDestination
{
public:
    FormatStringBuffer();
    FormatStringBuffer(const FormatStringBuffer&) = delete;
    FormatStringBuffer& operator=(const FormatStringBuffer&) = delete;
    ~FormatStringBuffer() override;

    std::streambuf* getStreamBuffer() override;
    void flushStreamBuffer() override;

    void append(const char* text, UINT32 count);
    void appendCString(const char* text);
    void appendString(const std::string& text) { append(text.data(), UINT32(text.size())); }
    void appendFormattedArgument(const std::string& text) { appendString(text); }

    // Room for at least `count` bytes at the end of the text. The writer uses up to getWriteRoom() bytes there
    // and ends with commitWrite, of 0 bytes if it failed.
    char* getWriteBuffer(UINT32 count);
    UINT32 getWriteRoom() const noexcept;
    void commitWrite(UINT32 count);

    void switchToHeapStorage();

    std::string str() const { return m_heapText ? *m_heapText : std::string(m_inlineText); }

private:
    bool fitsInline(UINT32 count) const noexcept;

    char m_inlineText[InlineCapacity];
    XOptional<std::string> m_heapStorage;
    std::string* m_heapText = nullptr;
    UINT32 m_length = 0;
    std::unique_ptr<std::stringbuf> m_streamBuffer;
};

extern template class FormatStringBuffer<1024>;
using FormatBuffer = FormatStringBuffer<1024>;

} // namespace InternalNoravCP
