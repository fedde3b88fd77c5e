/*
 * Wraps part names as COM objects and turns them back, passing them as UTF-16 text at the
 * interface and as UTF-8 to PartName.
 */
#include "opc/Opc.h"

#include "com/ComObject.h"
#include "kernel/Unicode.h"

namespace Platform
{
namespace
{

class PartUri final : public ComObject<IOpcPartUri>
{
public:
    explicit PartUri(const PartName& name) : m_text(FromUtf8(name.Text())) {}

    HRESULT GetRawUri(BSTR* uri) override { return m_text.CopyTo(uri); }

private:
    CComBSTR m_text;
};

class OpcFactory final : public ComObject<IOpcFactory>
{
public:
    HRESULT CreatePartUri(LPCWSTR uri, IOpcPartUri** partUri) override
    {
        RETURN_HR_IF(E_POINTER, !uri || !partUri);
        *partUri = nullptr;
        // PartName is built inside Guard, before the result is assigned, so a name that it rejects
        // leaves the caller's pointer null.
        return Guard([&] {
            *partUri = MakePartUri(PartName(ToUtf8(uri))).Detach();
            return S_OK;
        });
    }
};

const ClassRegistration kOpcFactory{CLSID_OpcFactory, CreateObject<OpcFactory>};

} // namespace

CComPtr<IOpcPartUri> MakePartUri(const PartName& name)
{
    return Make<PartUri>(name);
}

PartName NameOf(IOpcPartUri& uri)
{
    CComBSTR text;
    Check(uri.GetRawUri(&text));
    // The text is parsed anew, so any implementation of the interface will do, not just PartUri.
    return PartName(ToUtf8(text.View()));
}

} // namespace Platform
