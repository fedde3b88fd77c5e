// The vendor job ticket and the settings blob.

#include "printschema/PrintTicketXmlDocument.h"

#include "LowLevelFacilities/Throw.h"
#include "Strings/NoravUtilities.h"
#include "pipeline/PipelineFilter.h"

using namespace PrintSchema;

namespace
{

constexpr LPCWSTR kJobTicketForXpsProperty = L"Norav_JcptForXps";
constexpr LPCWSTR kJobTicketForNonXpsProperty = L"Norav_JcptForNonXps";

// A ticket takes 4000 bytes of settings text, counted in UTF-16.
constexpr int kMaxSettingsTextLength = 4000 / sizeof(char16_t);

HRESULT ReplaceProperty(IPrintPipelinePropertyBag& properties, LPCWSTR name, const CXString& text)
{
    const CComVariant value(text.ToBstr());
    properties.DeleteProperty(name);
    return properties.AddProperty(name, &value);
}

} // namespace

HRESULT PrintTicketXmlDocument::AddOrReplaceJcptParameterInit(const CXString& jobTicket)
{
    DeleteJcptParameterInitIfExists();

    CComPtr<IXMLDOMElement> init;
    CreateCDATAStringParameterInit(m_userKeywordsPrefix, JobNoravJtifJobTicket::PARAMETERNAME, jobTicket, &init);

    CComPtr<IXMLDOMNode> firstChild;
    RETURN_IF_FAILED(m_root->get_firstChild(&firstChild));
    return m_root->insertBefore(init, CComVariant(firstChild.p), nullptr);
}

HRESULT PrintTicketXmlDocument::DeleteJcptParameterInitIfExists()
{
    return DeleteParameterInitNodeIfExists(m_userKeywordsPrefix, JobNoravJtifJobTicket::PARAMETERNAME);
}

HRESULT PrintTicketXmlDocument::UpdateJcptFieldsInPrintTicketAndPipelinePropertiesFromDocumentFilter(
    bool enable, DataModelIds::tagValueEnum targetPdl, const CXString& jobTicket,
    IPrintPipelinePropertyBag* pipelineProperties)
{
    const HRESULT deleted = DeleteJcptParameterInitIfExists();
    RETURN_HR_IF(deleted, !enable || jobTicket.IsEmpty());
    THROW_HR_IF(E_POINTER, !pipelineProperties);

    if (targetPdl != DataModelIds::VAL_PDL_XPS)
    {
        return ReplaceProperty(*pipelineProperties, kJobTicketForNonXpsProperty, jobTicket);
    }
    ReplaceProperty(*pipelineProperties, kJobTicketForXpsProperty, jobTicket);
    return AddOrReplaceJcptParameterInit(jobTicket);
}

HRESULT PrintTicketXmlDocument::AddOrReplacePageNoravCompleteDocSettingsInPrintTicket(const ByteBuffer& settings)
try
{
    const CXString text = NoravUtilities::ToBase64(settings);
    RETURN_HR_IF(E_FAIL, text.GetLength() > kMaxSettingsTextLength);

    DeleteParameterInitNodeIfExists(m_userKeywordsPrefix, JobNoravCompleteDocSettings::PARAMETERNAME);
    AppendStringParameterInit(m_userKeywordsPrefix, JobNoravCompleteDocSettings::PARAMETERNAME, text.GetString());
    return S_OK;
}
catch (const CPComException& failure)
{
    return failure.GetHresult();
}

HRESULT PrintTicketXmlDocument::GetNoravCompleteDocSettingsFromPrintTicket(ByteBuffer& settings) const
try
{
    settings.clear();

    CXString text;
    const HRESULT read =
        GetStringParameterInitValue(m_userKeywordsPrefix, JobNoravCompleteDocSettings::PARAMETERNAME, text);
    RETURN_HR_IF(read, read != S_OK);

    std::optional<ByteBuffer> decoded = NoravUtilities::FromBase64(text.View());
    RETURN_HR_IF(E_FAIL, !decoded);

    settings = std::move(*decoded);
    return S_OK;
}
catch (const CPComException& failure)
{
    return failure.GetHresult();
}
