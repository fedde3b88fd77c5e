// Takes the input for client job data or, when it is none, for an annotation store, and reads a job's annotations from
// it.
#include "Annotations/AnnotationStore.h"
#include "Annotations/ClientJobData2ReaderWriter.h"
#include "AttributeBytes/AttributeBytesIndexedList.h"
#include "annotations/AnnotationPrintTicketSettings.h"
#include "featureaccess/PrintTicketNoravPublicDocSettingsReaderWriter.h"
#include "foundation/MsSafeCoinit.h"
#include "support/SchemaXml.h"

#include <cstdlib>

namespace
{

// Unlike assert, this still stops the run in a build that defines NDEBUG.
void Require(bool condition)
{
    if (!condition)
    {
        std::abort();
    }
}

// Wrapping may add line breaks but must not drop or replace a character. "ab cd" may become "ab
// \ncd", but "ab\ncd" would lose the space and abort. Breaks that the text already has are taken
// out first, so that both sides are compared without them.
void CheckWrapping(AnnotationPrintTicketSettings& settings)
{
    CXString text = settings.GetText();
    text.Replace(L"\n", L"");
    CXString wrapped = settings.WrapLineIfNecessary(text);
    wrapped.Replace(L"\n", L"");
    Require(wrapped == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const MsSafeCoInit apartment;
    const ByteBuffer bytes(data, data + size);
    ClientJobData2ReaderWriter clientJobData(bytes);
    // The second encoding is compared with the first and not with the input, so the reader may
    // normalise odd bytes as long as the result is then stable.
    Require(ClientJobData2ReaderWriter(clientJobData.GetBytes()).GetBytes() == clientJobData.GetBytes());

    const CXString name = L"Draft";
    AnnotationPrintTicketSettings settings;
    // The buffer only serves to ask whether the job data holds a store; its content is not used
    // here.
    if (ByteBuffer store;
        !clientJobData.GetByteBufferFromParameterList(ClientJobData2ReaderWriter::ANNOTATION_STORE, store))
    {
        const AnnotationStore wholeStore(bytes.getAsCXStringFromUtf8Buffer(), false);
        // The name has to be the one that the expansion below looks up.
        settings.SetAnnotationDefinitionInClientJobData2(name, &wholeStore, &clientJobData);
    }

    PrintTicketXmlDocument ticket = SchemaXml::LoadTicket();
    PrintTicketNoravPublicDocSettingsReaderWriter publicSettings(&ticket);
    const AttributeBytesIndexedList attributes;
    settings.ExpandNameOnlyAnnotationDefinitionInPrintTicketUsingCjd2(name, &clientJobData, publicSettings);
    // The input's length varies the first measure from 0 to 399: 1000 bytes give 200. The
    // expansion comes before this call, which reads the same public settings.
    settings.Initialize({static_cast<float>(size % 400), 1056}, publicSettings, attributes, 1, false,
                        DataModelIds::VAL_UNSPECIFIED);
    settings.ReadClientGeneratedTimestampTextFromClientJobData2(&clientJobData);

    for (int index = 0; settings.SelectAnnotationElement(index); ++index)
    {
        // The results are dropped, since these calls are made only to run their code on the
        // selected element.
        settings.GetFontRenderingEmSizeAsString();
        settings.GetCumulativeListOfUniqueCharactersRequiredFromThisFont(settings.GetFaceName());
        settings.GenerateImageResourceUriWithoutExtension(settings.GetImageFileName());
        CheckWrapping(settings);
    }
    return 0;
}
