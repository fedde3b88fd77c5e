// The IStream that a DOM document answers. Each request for it gives a new one, which stands at the start.
#pragma once

#include "com/ComObject.h"
#include "xml/Document.h"

namespace Platform::Xml
{

class DocumentStream final : public ComObject<IStream>
{
public:
    // `owner` is the COM object of `document`, and answers for every other interface.
    DocumentStream(IUnknown* owner, Document& document);
    ~DocumentStream() override;

    // Has `target` load what is left to read of any stream. False when that is not a well-formed document.
    static bool LoadFrom(IStream& stream, Document& target);

    HRESULT QueryInterface(REFIID iid, void** object) override;
    HRESULT Read(void* buffer, ULONG size, ULONG* read) override;
    HRESULT Write(const void* buffer, ULONG size, ULONG* written) override;
    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override;
    HRESULT SetSize(ULARGE_INTEGER size) override;
    HRESULT Commit(DWORD flags) override;
    HRESULT Stat(STATSTG* statistics, DWORD flags) override;

private:
    const std::string& PresentXml();
    void FinishWriting();

    CComPtr<IUnknown> m_owner;
    Document& m_document;

    // The XML being read, taken at the first read after a seek.
    std::optional<std::string> m_xml;
    // Nothing stands for the end, which is then not worked out until somebody asks.
    std::optional<ULONGLONG> m_position = 0;
    std::string m_written;
};

} // namespace Platform::Xml
