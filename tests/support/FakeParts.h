// Parts for what a real pipeline never does: fail in the middle of a walk, or arrive in the wrong order.
#pragma once

#include "com/ComObject.h"
#include "pipeline/XpsParts.h"

#include <map>
#include <string>

// Its own iterator. The n-th call of a method, counted from 0, can be made to fail.
class FakePage final : public Platform::ComObject<IFixedPage, IXpsPartIterator>
{
public:
    struct Fault
    {
        std::string method;
        int call = 0;
    };

    static constexpr HRESULT kFault = HRESULT(0x80041234);

    std::vector<std::pair<std::wstring, CComPtr<IUnknown>>> resources;
    std::vector<CComPtr<IUnknown>> partsSet;
    CComPtr<IPartPrintTicket> ticket;
    Fault fault;

    HRESULT GetUri(BSTR*) override { return E_NOTIMPL; }
    HRESULT GetStream(IPrintReadStream**) override { return E_NOTIMPL; }
    HRESULT GetPrintTicket(IPartPrintTicket** out) override
    {
        return ticket ? ticket.CopyTo(out) : E_ELEMENT_NOT_FOUND;
    }
    HRESULT GetWriteStream(IPrintWriteStream**) override { return E_NOTIMPL; }
    HRESULT SetPrintTicket(IPartPrintTicket*) override { return E_NOTIMPL; }

    HRESULT SetPagePart(IUnknown* part) override
    {
        RETURN_IF_FAILED(Enter("SetPagePart"));
        partsSet.emplace_back(part);
        return S_OK;
    }

    HRESULT GetXpsPartIterator(IXpsPartIterator** iterator) override
    {
        RETURN_IF_FAILED(Enter("GetXpsPartIterator"));
        Reset();
        return QueryInterface(IID_PPV_ARGS(iterator));
    }

    void Reset() override { m_position = 0; }
    BOOL IsDone() override { return m_position == resources.size(); }

    HRESULT Current(BSTR* uri, IUnknown** part) override
    {
        RETURN_IF_FAILED(Enter("Current"));
        *uri = SysAllocString(resources.at(m_position).first.c_str());
        return resources.at(m_position).second.CopyTo(part);
    }

    HRESULT Next() override
    {
        RETURN_IF_FAILED(Enter("Next"));
        ++m_position;
        return S_OK;
    }

private:
    HRESULT Enter(const std::string& method)
    {
        return m_calls[method]++ == fault.call && method == fault.method ? kFault : S_OK;
    }

    std::map<std::string, int> m_calls;
    std::size_t m_position = 0;
};

// An IFixedDocumentSequence or an IFixedDocument without a ticket.
template <typename Interface>
class FakeContainer final : public Platform::ComObject<Interface>
{
public:
    HRESULT GetUri(BSTR*) override { return E_NOTIMPL; }
    HRESULT GetPrintTicket(IPartPrintTicket**) override { return E_ELEMENT_NOT_FOUND; }
    HRESULT SetPrintTicket(IPartPrintTicket*) override { return E_NOTIMPL; }
};

// An IXpsDocument, or an IUnknown that is no part at all.
template <typename Interface>
class FakeObject final : public Platform::ComObject<Interface>
{};
