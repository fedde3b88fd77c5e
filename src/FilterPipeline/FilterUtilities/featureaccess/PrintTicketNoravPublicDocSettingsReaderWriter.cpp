#include "featureaccess/PrintTicketNoravPublicDocSettingsReaderWriter.h"

#include "LowLevelFacilities/Throw.h"
#include "LowLevelFacilities/UtilitiesLibraryHost.h"
#include "Xml/MicrosoftXmlParser.h"
#include "printschema/PrintTicketXmlDocument.h"

using PrintSchema::JobNoravPublicDocSettings::PARAMETERNAME;

namespace
{

constexpr UINT32 kMaximumDocumentBytes = 10240;

// The old parameter goes last, so that a failure never leaves the ticket without its settings.
void ReplaceParameter(PrintTicketXmlDocument& ticket, const CXString& text)
{
    const CComBSTR prefix = ticket.GetUserKeywordsNsPrefix();
    CComPtr<IXMLDOMNode> oldParameter;
    THROW_IF_FAILED(ticket.GetParameterInitNodeIfExists(prefix, PARAMETERNAME, &oldParameter));
    CComPtr<IXMLDOMElement> newParameter;
    ticket.CreateStringParameterInit(prefix, PARAMETERNAME, text.GetString(), &newParameter);

    IXMLDOMNode* root = ticket.GetRootNode();
    CComPtr<IXMLDOMNode> firstChild;
    THROW_IF_FAILED(root->get_firstChild(&firstChild));
    THROW_IF_FAILED(root->insertBefore(newParameter, CComVariant(firstChild), nullptr));
    if (oldParameter)
    {
        THROW_IF_FAILED(ticket.DeleteNode(oldParameter));
    }
}

} // namespace

PrintTicketNoravPublicDocSettingsReaderWriter::PrintTicketNoravPublicDocSettingsReaderWriter(
    PrintTicketXmlDocument* ticket)
    : m_ticket(ticket)
{}

bool PrintTicketNoravPublicDocSettingsReaderWriter::HasNoravPublicDocSettings() const
{
    CPString xml;
    GetJobNoravPublicDocSettingsXml(xml);
    return !xml.isEmptyOrOnlyWhitespace();
}

HRESULT PrintTicketNoravPublicDocSettingsReaderWriter::CommitChangesToPrintTicket()
{
    const MicrosoftXmlParser* parser = GetDomIfParsed();
    if (!parser)
    {
        return S_FALSE;
    }
    try
    {
        CPString xml;
        XmlOutputUtf8StringCallback output(xml);
        parser->convertToXmlStream(output, false);
        return xml.sizeOfUtf8RawBytes() > kMaximumDocumentBytes ? E_FAIL : SetJobNoravPublicDocSettingsXml(xml);
    }
    catch (...)
    {
        return UtilitiesLibraryHost::CatchPossibleComErrorExceptionAndAssertUnreachable(
            "while committing NoravPublicDocSettings changes");
    }
}

void PrintTicketNoravPublicDocSettingsReaderWriter::GetJobNoravPublicDocSettingsXml(CPString& xml) const
{
    try
    {
        THROW_HR_IF(E_POINTER, !m_ticket);
        CXString text;
        m_ticket->GetStringParameterInitValue(m_ticket->GetUserKeywordsNsPrefix(), PARAMETERNAME, text);
        xml = CPString(text);
    }
    catch (const CPComException&)
    {
        xml.clear();
    }
}

HRESULT PrintTicketNoravPublicDocSettingsReaderWriter::SetJobNoravPublicDocSettingsXml(const CPString& xml) const
{
    try
    {
        THROW_HR_IF(E_POINTER, !m_ticket);
        ReplaceParameter(*m_ticket, xml.toCXString());
        return S_OK;
    }
    catch (const CPComException& failure)
    {
        return failure.GetHresult();
    }
}
