#include "Annotations/AnnotationStore.h"
#include "Annotations/ClientJobData2ReaderWriter.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

namespace
{

using ClientJobData = ClientJobData2ReaderWriter;

CXString Definition(const CXString& text)
{
    return L"<annotation-col-api><text-api xml:space=\"preserve\">" + text + L"</text-api></annotation-col-api>";
}

TEST(AnnotationStore, KeepsItsDefinitionsThroughItsXml)
{
    const CXString oddName = L"<\"机密\" & 😀>";
    AnnotationStore store;
    EXPECT_TRUE(store.AddOrReplaceAnnotationDefinition({L"Draft", Definition(L"old")}));
    EXPECT_TRUE(store.AddOrReplaceAnnotationDefinition({L"Draft", Definition(L" a &lt; b ")}));
    EXPECT_EQ(store.GetAnnotationStoreXml(), L"<AnnotationStore><Definition name=\"Draft\">" +
                                                 Definition(L" a &lt; b ") + L"</Definition></AnnotationStore>");
    EXPECT_TRUE(store.AddOrReplaceAnnotationDefinition({oddName, Definition(L"😀")}));

    const AnnotationStore copy(store.GetAnnotationStoreXml(), true);
    EXPECT_EQ(copy.GetAnnotationDefinitionByName(oddName).xml, Definition(L"😀"));
    EXPECT_EQ(copy.GetAnnotationDefinitionByNameAsXmlDomNode(L"Draft").GetTextValue(), L" a < b ");
    EXPECT_FALSE(copy.GetAnnotationDefinitionByNameAsXmlDomNode(L"draft").IsValid());
    EXPECT_EQ(copy.GetAnnotationDefinitionByName(L"draft").name, L"");
}

TEST(AnnotationStore, TakesNothingThatIsDamaged)
{
    const CXString empty = AnnotationStore().GetAnnotationStoreXml();
    for (const wchar_t* text : {L"", L"<AnnotationStore>", L"<Other/>"})
    {
        EXPECT_EQ(AnnotationStore(text, false).GetAnnotationStoreXml(), empty);
        EXPECT_EQ(THROWN_HR(AnnotationStore(text, true)), E_FAIL);
        EXPECT_FALSE(AnnotationStore().AddOrReplaceAnnotationDefinition({L"Draft", text}));
    }

    const CXString oddEntries = L"<AnnotationStore><Definition name='Bare'/><Definition name=' '>" + Definition(L"x") +
                                L"</Definition><Other name='Other'>" + Definition(L"x") + L"</Other></AnnotationStore>";
    EXPECT_EQ(AnnotationStore(oddEntries, true).GetAnnotationStoreXml(), empty);
}

const ByteBuffer kClientJobData = ByteBuffer::ConvertHexBinaryStringToByteBuffer(
    L"434A4432 02000000  CB000000 01000000 FF  CD000000 06000000 4100 3DD8 00DE", true);

TEST(ClientJobData, TravelsInItsDocumentedForm)
{
    ClientJobData written;
    written.AddOrReplaceStringInParameterList(ClientJobData::ANNOTATION_TIMESTAMP_TEXTS, L"replaced");
    written.AddOrReplaceStringInParameterList(ClientJobData::ANNOTATION_TIMESTAMP_TEXTS, L"A😀");
    written.AddOrReplaceByteBufferInParameterList(ClientJobData::ANNOTATION_STORE, {0xFF});
    EXPECT_EQ(written.GetBytes(), kClientJobData);

    const ClientJobData read(kClientJobData);
    ByteBuffer bytes;
    EXPECT_TRUE(read.GetByteBufferFromParameterList(ClientJobData::ANNOTATION_STORE, bytes));
    EXPECT_EQ(bytes, ByteBuffer{0xFF});
    EXPECT_EQ(read.GetStringFromParameterList(ClientJobData::ANNOTATION_TIMESTAMP_TEXTS), L"A😀");
    EXPECT_FALSE(read.GetByteBufferFromParameterList(ClientJobData::FAX_COVER_SHEET_TIMESTAMP_TEXTS, bytes));
}

TEST(ClientJobData, ReadsAsEmptyWhenDamaged)
{
    const ByteBuffer empty = ClientJobData().GetBytes();
    for (size_t size = 0; size <= kClientJobData.size() + 1; ++size)
    {
        ByteBuffer resized = kClientJobData;
        resized.resize(size);
        EXPECT_EQ(ClientJobData(resized).GetBytes(), size == kClientJobData.size() ? kClientJobData : empty) << size;
    }

    // The signature, and the top bytes of the count and of a size.
    for (const size_t position : {0, 7, 15})
    {
        ByteBuffer changed = kClientJobData;
        changed[position] = 0xFF;
        EXPECT_EQ(ClientJobData(changed).GetBytes(), empty) << position;
    }
}

} // namespace
