// What the client sends to the printing side; docs/annotation-data.md has the entries.
#include "annotations/AnnotationPrintTicketSettings.h"

#include "Annotations/AnnotationStore.h"
#include "Annotations/ClientJobData2ReaderWriter.h"

namespace
{

// Carries an annotation's definition and its submit time texts through the client job data. The
// definition travels as the XML of a store that holds just the named annotation. The texts travel
// as one string of entries, "index:text;", with the text in Base64. Writer and reader find an
// element by its position in m_elements, so both sides must have built the same elements in the
// same order, and must agree on whether this is a fax cover sheet, which selects the parameter.
ClientJobData2ReaderWriter::ParameterId TimestampTextsId(bool isFaxCoverSheet)
{
    return isFaxCoverSheet ? ClientJobData2ReaderWriter::FAX_COVER_SHEET_TIMESTAMP_TEXTS
                           : ClientJobData2ReaderWriter::ANNOTATION_TIMESTAMP_TEXTS;
}

// -1 unless the text is all digits.
int ParseIndex(const CXString& text)
{
    // The test for empty text is needed because the search finds no wrong character in it either.
    // A sign is no digit, so "-1" is refused as well.
    const bool isNumber = !text.IsEmpty() && text.View().find_first_not_of(L"0123456789") == std::wstring_view::npos;
    return isNumber ? text.GetAsInt() : -1;
}

} // namespace

// Writer and reader both ask this, so an entry can replace the text of no other kind of element.
bool AnnotationPrintTicketSettings::ShowsSubmitTime(const Element& element)
{
    return element.type == DataModelIds::VAL_ANNOTATION_TYPE_TIMESTAMP || element.isJobIdentification;
}

HRESULT AnnotationPrintTicketSettings::SetAnnotationDefinitionInClientJobData2(
    const CXString& name, const AnnotationStore* store, ClientJobData2ReaderWriter* clientJobData)
{
    RETURN_HR_IF(E_FAIL, name.IsBlank() || !store || !clientJobData);

    AnnotationStore excerpt;
    excerpt.AddOrReplaceAnnotationDefinition(store->GetAnnotationDefinitionByName(name));
    clientJobData->AddOrReplaceByteBufferInParameterList(
        ClientJobData2ReaderWriter::ANNOTATION_STORE,
        ByteBuffer::createByteBufferWithUtf8EncodedStringData(excerpt.GetAnnotationStoreXml()));
    return S_OK;
}

HRESULT AnnotationPrintTicketSettings::SetClientGeneratedTimestampTextInClientJobData2(
    ClientJobData2ReaderWriter* clientJobData)
{
    RETURN_HR_IF(E_FAIL, !clientJobData);

    CXString entries;
    for (int index = 0; index < GetNumberOfAnnotationElements(); ++index)
    {
        const Element& element = *m_elements[index];
        // The index counts all elements, not just those that show the time: if the first and third
        // do, the entries start with 0 and 2.
        if (ShowsSubmitTime(element))
        {
            // Base64 contains neither a colon nor a semicolon, so any text can stand between the
            // separators.
            entries.Format(L"%s%u:%s;", entries, index, element.text.Base64EncodeUnicodeString());
        }
    }
    // Stored even if no element shows the time; the empty string then replaces earlier entries.
    clientJobData->AddOrReplaceStringInParameterList(TimestampTextsId(m_isFaxCoverSheet), entries);
    return S_OK;
}

HRESULT AnnotationPrintTicketSettings::ReadClientGeneratedTimestampTextFromClientJobData2(
    const ClientJobData2ReaderWriter* clientJobData)
{
    RETURN_HR_IF(E_FAIL, !clientJobData);

    const CXString entries = clientJobData->GetStringFromParameterList(TimestampTextsId(m_isFaxCoverSheet));
    for (const CXString& entry : entries.Tokenize(L";"))
    {
        const int colon = entry.Find(L':');
        const int index = colon < 0 ? -1 : ParseIndex(entry.Left(colon));
        // The range is tested before the element is touched. An entry with a bad index, or without
        // a colon, is skipped and the others still apply.
        if (index >= 0 && index < std::ssize(m_elements) && ShowsSubmitTime(*m_elements[index]))
        {
            m_elements[index]->text = entry.Mid(colon + 1).Base64DecodeAsUnicodeString();
        }
    }
    return S_OK;
}
