/*
 * Answers S_OK to each SAX event, so a parse runs on past the ones that a derived handler leaves
 * alone. For output, text goes through EscapeEntity first where it needs escaping, because
 * WriteToPrintStream only converts to UTF-8 and writes. Both stream kinds end in the same
 * conversion by CWideToUTF8.
 */
#include "printschema/SaxHandler.h"

#include "LowLevelFacilities/Throw.h"
#include "printschema/StreamWriting.h"
#include "printschema/WideToUtf8.h"

namespace
{

// The ampersand comes first, or it would be replaced again in the other entities.
constexpr std::pair<LPCWSTR, LPCWSTR> kEntities[] = {
    {L"&", L"&amp;"}, {L"<", L"&lt;"}, {L">", L"&gt;"}, {L"\"", L"&quot;"}, {L"'", L"&apos;"},
};

} // namespace

CSaxHandler::CSaxHandler() : CUnknown(IID_ISAXContentHandler) {}

HRESULT CSaxHandler::putDocumentLocator(ISAXLocator*)
{
    return S_OK;
}

HRESULT CSaxHandler::startDocument()
{
    return S_OK;
}

HRESULT CSaxHandler::endDocument()
{
    return S_OK;
}

HRESULT CSaxHandler::startPrefixMapping(const wchar_t*, int, const wchar_t*, int)
{
    return S_OK;
}

HRESULT CSaxHandler::endPrefixMapping(const wchar_t*, int)
{
    return S_OK;
}

HRESULT CSaxHandler::startElement(const wchar_t*, int, const wchar_t*, int, const wchar_t*, int, ISAXAttributes*)
{
    return S_OK;
}

HRESULT CSaxHandler::endElement(const wchar_t*, int, const wchar_t*, int, const wchar_t*, int)
{
    return S_OK;
}

HRESULT CSaxHandler::characters(const wchar_t*, int)
{
    return S_OK;
}

HRESULT CSaxHandler::ignorableWhitespace(const wchar_t*, int)
{
    return S_OK;
}

HRESULT CSaxHandler::processingInstruction(const wchar_t*, int, const wchar_t*, int)
{
    return S_OK;
}

HRESULT CSaxHandler::skippedEntity(const wchar_t*, int)
{
    return S_OK;
}

HRESULT CSaxHandler::WriteToPrintStream(const CXString* text, IPrintWriteStream* stream)
{
    // The null check comes first because the CWideToUTF8 constructor throws for a null text.
    return text ? CWideToUTF8::WriteToPrintStream(text, stream) : E_POINTER;
}

HRESULT CSaxHandler::WriteToPrintStream(const CXString* text, ISequentialStream* stream)
{
    RETURN_HR_IF(E_POINTER, !text || !stream);

    // The converter owns the bytes, so it has to live until WriteAllBytes returns.
    CWideToUTF8 converter(text);
    void* bytes = nullptr;
    ULONG count = 0;
    RETURN_IF_FAILED(converter.GetBuffer(&bytes, &count));
    return WriteAllBytes(*stream, bytes, count);
}

HRESULT CSaxHandler::EscapeEntity(BSTR* text)
try
{
    RETURN_HR_IF(E_POINTER, !text);
    RETURN_HR_IF(S_OK, IsEmpty(*text));

    CXString escaped(*text);
    // R&D becomes R&amp;D, and a second call would make it R&amp;amp;D, so a text is to be escaped
    // once only.
    for (const auto& [character, entity] : kEntities)
    {
        escaped.Replace(character, entity);
    }
    // The new string is made before the old one is freed. If that allocation fails, the caller is
    // left with a null string, and the old text is gone.
    SysFreeString(std::exchange(*text, SysAllocString(escaped.GetString())));
    THROW_HR_IF(E_OUTOFMEMORY, !*text);
    return S_OK;
}
catch (const CPComException& failure)
{
    return failure.GetHresult();
}
