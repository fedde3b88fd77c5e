#pragma once

#include "filters/PrintTicketEditor.h"
#include "filters/XpsFilterBase.h"

// Makes black and white the default of every job. The base class runs the loop over the job's parts, passes on
// those that have no hook here, honours cancellation and turns exceptions into HRESULTs.
class MonochromeFilter final : public XpsFilterBase
{
    HRESULT OnFixedDocumentSequence(IFixedDocumentSequence* sequence) override
    {
        using namespace PrintSchema::PageOutputColor;

        PrintTicketEditor editor(GetConsumer(), sequence, GetPTManagerPtr());
        PrintTicketXmlDocument* ticket = nullptr;
        RETURN_IF_FAILED(editor.DoesPartHaveExistingPrintTicket()
                             ? editor.TryToGetPrintTicketXmlDocumentToEdit(&ticket)
                             : editor.GetPointerToNewEmptyPrintTicketXmlDocument(&ticket));

        CComPtr<IXMLDOMElement> feature;
        CComPtr<IXMLDOMElement> option;
        RETURN_IF_FAILED(ticket->CreateFeatureOptionPair(FEATURE, true, Monochrome, true, &feature, &option));
        ticket->DeleteFeatureNodeIfExists(ticket->GetKeywordsNsPrefix(), FEATURE);
        ticket->AppendChildToRootNode(feature);
        RETURN_IF_FAILED(editor.CommitPrintTicketChangesToDocumentPart());

        // Merges the new ticket over the user's default one, and sends the sequence on.
        return XpsFilterBase::OnFixedDocumentSequence(sequence);
    }
};
