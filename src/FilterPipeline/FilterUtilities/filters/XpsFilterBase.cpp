#include "filters/XpsFilterBase.h"

#include "LowLevelFacilities/ExecutionContext.h"
#include "LowLevelFacilities/Throw.h"
#include "filters/PrintTicketManager.h"
#include "foundation/MsSafeCoinit.h"

#include <typeinfo>

namespace
{

constexpr UINT32 kPartLoopContextId = 31676;

} // namespace

XpsFilterBase::XpsFilterBase() = default;
XpsFilterBase::~XpsFilterBase() = default;

void XpsFilterBase::InitializeIO_throws(const CComPtr<IInterFilterCommunicator>& communicator)
{
    THROW_IF_FAILED(
        (RequestReaderAndWriter<IXpsDocumentProvider, IXpsDocumentConsumer>(*communicator, m_reader, m_writer)));
}

void XpsFilterBase::CloseWriter()
{
    if (const CComPtr<IXpsDocumentConsumer> consumer = GetConsumer())
    {
        consumer->CloseSender();
    }
    m_writer.Release();
}

HRESULT XpsFilterBase::OnInitializeFilter()
{
    return S_OK;
}

void XpsFilterBase::StartOperation_throws()
{
    const ExecutionContextLifetime record({kPartLoopContextId, NV_SOURCE_SITE.Context(), typeid(*this).name()});
    const MsSafeCoInit apartment;
    THROW_IF_FAILED(InitializePrintTicketManager());

    CComPtr<IXpsDocumentProvider> provider;
    THROW_IF_FAILED(m_reader.QueryInterface(&provider));

    CComPtr<IUnknown> part;
    THROW_IF_FAILED(provider->GetXpsPart(&part));
    while (IsAlive() && part)
    {
        THROW_IF_FAILED(HandlePart(*part));
        THROW_IF_FAILED(provider->GetXpsPart(&part));
    }

    OnFinalize();
    UnInitializePrintTicketManager();
}

HRESULT XpsFilterBase::OnXpsDocument(IXpsDocument* document)
{
    const CComPtr<IXpsDocumentConsumer> consumer = GetConsumer();
    RETURN_HR_IF(E_POINTER, !document || !consumer);
    return consumer->SendXpsDocument(document);
}

HRESULT XpsFilterBase::OnFixedDocumentSequence(IFixedDocumentSequence* sequence)
{
    const CComPtr<IXpsDocumentConsumer> consumer = GetConsumer();
    RETURN_HR_IF(E_POINTER, !sequence || !consumer || !GetPTManagerPtr());
    RETURN_IF_FAILED(GetPTManagerPtr()->MergeAndValidatePartPrintTicket(sequence));
    return consumer->SendFixedDocumentSequence(sequence);
}

HRESULT XpsFilterBase::OnFixedDocument(IFixedDocument* document)
{
    const CComPtr<IXpsDocumentConsumer> consumer = GetConsumer();
    RETURN_HR_IF(E_POINTER, !document || !consumer || !GetPTManagerPtr());
    RETURN_IF_FAILED(GetPTManagerPtr()->MergeAndValidatePartPrintTicket(document));
    return consumer->SendFixedDocument(document);
}

HRESULT XpsFilterBase::OnFixedPage(IFixedPage* page)
{
    const CComPtr<IXpsDocumentConsumer> consumer = GetConsumer();
    RETURN_HR_IF(E_POINTER, !page || !consumer);
    return consumer->SendFixedPage(page);
}

HRESULT XpsFilterBase::OnFinalize()
{
    return S_OK;
}

template <typename Part>
HRESULT XpsFilterBase::HoldOrDeliver(Part* part, CComPtr<Part>& held, HRESULT (XpsFilterBase::*hook)(Part*))
{
    if (m_isHolding)
    {
        held = part;
        return S_OK;
    }
    return (this->*hook)(part);
}

HRESULT XpsFilterBase::HandlePart(IUnknown& part)
{
    if (const CComQIPtr<IXpsDocument> xpsDocument(&part); xpsDocument)
    {
        return HoldOrDeliver(xpsDocument.p, m_heldXpsDocument, &XpsFilterBase::OnXpsDocument);
    }
    if (const CComQIPtr<IFixedDocumentSequence> sequence(&part); sequence)
    {
        return HoldOrDeliver(sequence.p, m_heldSequence, &XpsFilterBase::OnFixedDocumentSequence);
    }
    if (const CComQIPtr<IFixedDocument> document(&part); document)
    {
        ++m_fixedDocumentCount;
        return HoldOrDeliver(document.p, m_heldDocument, &XpsFilterBase::OnFixedDocument);
    }
    if (const CComQIPtr<IFixedPage> page(&part); page)
    {
        return HandlePage(*page);
    }

    if (const CComPtr<IXpsDocumentConsumer> consumer = GetConsumer())
    {
        consumer->SendXpsUnknown(&part);
    }
    return S_OK;
}

HRESULT XpsFilterBase::HandlePage(IFixedPage& page)
{
    if (m_isHolding)
    {
        // The first page ends the hold for good, also when a held part fails or the run is cancelled meanwhile.
        m_isHolding = false;
        RETURN_IF_FAILED(DeliverHeldParts());
    }
    RETURN_HR_IF(S_OK, !IsAlive());

    ++m_fixedPageCount;
    return OnFixedPage(&page);
}

HRESULT XpsFilterBase::DeliverHeldParts()
{
    RETURN_IF_FAILED(OnXpsDocument(m_heldXpsDocument));
    m_heldXpsDocument.Release();
    RETURN_HR_IF(S_OK, !IsAlive());

    RETURN_IF_FAILED(OnFixedDocumentSequence(m_heldSequence));
    m_heldSequence.Release();
    RETURN_HR_IF(S_OK, !IsAlive());

    RETURN_IF_FAILED(OnFixedDocument(m_heldDocument));
    m_heldDocument.Release();
    return S_OK;
}
