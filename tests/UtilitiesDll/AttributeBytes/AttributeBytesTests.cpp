#include "AttributeBytes/AttributeBytesIndexedList.h"
#include "AttributeBytes/PersistentAttributes.h"
#include "LowLevelFacilities/CPException.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

using namespace DataModelIds;
using Value = AttributeBytesValue;

namespace
{

// Version 1.7, with an entry of each kind in namespace 1 and one integer in namespace 9.
const ByteBuffer kBlob{
    'N',  'A',  1,    7,    2,                                        // header, two namespaces
    1,    40,                                                         // namespace 1
    0x24, 0x01, 0xD3, 0x3D,                                           // 36: option 7891
    0x6E, 0x82, 0x05,                                                 // 110: integer -3, not specified
    0x55, 0x03, 5,    0,    0,    0,    0,    0,    0,    0x04, 0x40, // 85: 2.5 millimetres
    0x44, 0x04, 3,    'A',  0xE9, 0x01,                               // 68: "A\u00E9"
    0xFE, 0x06, 0x05, 2,    'm',  'e',                                // 894: the new option "me"
    0xC1, 0x01, 0x06, 6,    0xA3, 0x01, 0x02, 0x80, 0x80, 0x01,       // 193: {163: integer 8192}
    9,    3,    0x01, 0x02, 0x02,                                     // namespace 9
};

AttributeBytesIndexedList
Decode(const ByteBuffer& blob,
       AttributeBytesNameSpacesId nameSpace = PersistentAttributes::GetDataModelDocPropNameSpaceId())
{
    AttributeBytesRawList rawList;
    PersistentAttributes(blob, false, nullptr).GetAttributeBytesListForNameSpace(nameSpace, rawList);
    AttributeBytesIndexedList list;
    list.ImportFromRawList(rawList);
    return list;
}

ByteBuffer WithDocumentProperties(const ByteBuffer& blob, const AttributeBytesIndexedList& list)
{
    AttributeBytesRawList rawList;
    rawList.ImportFromIndexedList(list);
    AttributeBytesNameSpaces nameSpaces;
    nameSpaces.SetNameSpaceAttributes(PersistentAttributes::GetDataModelDocPropNameSpaceId(), rawList);
    PersistentAttributes attributes(blob, false, nullptr);
    attributes.SetAttributeBytesNameSpaces(nameSpaces);
    return attributes.GetPersistentAttributesState();
}

ByteBuffer BlobOfEntries(const ByteBuffer& entries)
{
    ByteBuffer blob{'N', 'A', 1, 0, 1, 1, static_cast<BYTE>(entries.size())};
    blob.append(entries);
    return blob;
}

ByteBuffer NestedCollections(int depth)
{
    ByteBuffer entries;
    for (int level = 0; level < depth; ++level)
    {
        entries.insert(entries.begin(), {1, 6, static_cast<BYTE>(entries.size())});
    }
    return BlobOfEntries(entries);
}

} // namespace

TEST(AttributeBytes, ReadsEveryKindOfValue)
{
    const AttributeBytesIndexedList list = Decode(kBlob);
    bool found = false;

    EXPECT_EQ(list.GetNumberOfAttributeBytes(), 6u);
    EXPECT_EQ(list.GetOptionValue(FEAT_JOB_TYPE, &found), VAL_JOB_TYPE_SECURE_PRINT);
    EXPECT_TRUE(found);
    EXPECT_EQ(list.GetIntegerValue(FEAT_LIGHTNESS, &found), -3);
    EXPECT_FALSE(found);
    EXPECT_EQ(list.GetDimensionValue(FEAT_X1_IMAGE_SHIFT), Dimension(2.5, Dimension::Millimetre));
    EXPECT_EQ(list.GetStringValue(FEAT_JOB_NAME), L"A\u00E9");
    EXPECT_EQ(list.GetNewOptionValueId(FEAT_ANNOTATION_NAME), L"me");
    ASSERT_TRUE(list.GetCollection(FEAT_MEDIA_COL));
    EXPECT_EQ(list.GetCollection(FEAT_MEDIA_COL)->GetIntegerValue(FEAT_MEDIA_WEIGHT), 8192);

    EXPECT_EQ(Decode(kBlob, AttributeBytesNameSpacesId{9}).GetIntegerValue(AttributeBytesFeatureId(1)), 1);
    EXPECT_TRUE(Decode(kBlob, AttributeBytesNameSpacesId{2}).IsEmpty());
}

TEST(AttributeBytes, AMissingEntryOrOneOfAnotherKindIsNotFound)
{
    const AttributeBytesIndexedList list = Decode(kBlob);
    for (const tagFeatureEnum feature : {FEAT_COPIES, FEAT_ANNOTATION_NAME})
    {
        bool found = true;
        EXPECT_EQ(list.GetOptionValue(feature, &found), VAL_UNSPECIFIED);
        EXPECT_FALSE(found);
        EXPECT_EQ(list.GetIntegerValue(feature), 0);
        EXPECT_EQ(list.GetStringValue(feature), L"");
        EXPECT_FALSE(list.GetCollection(feature));
    }
    EXPECT_FALSE(list.GetCollectionByIndex(0));
    EXPECT_TRUE(list.GetCollectionByIndex(5));
    EXPECT_FALSE(list.GetCollectionByIndex(6));
}

TEST(AttributeBytes, ABlobComesBackByteForByte)
{
    EXPECT_EQ(WithDocumentProperties(kBlob, Decode(kBlob)), kBlob);
}

TEST(AttributeBytes, ReplacingANameSpaceKeepsTheOthers)
{
    const ByteBuffer expected{'N', 'A', 1, 7, 2, 1, 3, 0x26, 0x02, 0x04, 9, 3, 0x01, 0x02, 0x02};
    EXPECT_EQ(WithDocumentProperties(kBlob, {{FEAT_COPIES, Value::Integer(2)}}), expected);
}

TEST(AttributeBytes, KeepsExtremeValuesAndRepeatedFeatures)
{
    const CXString text(L"\U0001F5A8 \xD800\0end", 7);
    AttributeBytesIndexedList list{{FEAT_COPIES, Value::Integer(1)}, {FEAT_JOB_NAME, Value::String(text)}};
    list.Append(FEAT_COPIES, Value::Integer(INT_MAX));
    list.SetValue(FEAT_COPIES, Value::Integer(INT_MIN));

    const AttributeBytesIndexedList read = Decode(WithDocumentProperties(kBlob, list));
    ASSERT_EQ(read.GetNumberOfAttributeBytes(), 3u);
    EXPECT_EQ(read.GetIntegerValue(FEAT_COPIES), INT_MIN);
    EXPECT_EQ(std::get<int>(read.GetEntries()[2].GetAttributeBytesValue().GetContent()), INT_MAX);
    EXPECT_EQ(read.GetStringValue(FEAT_JOB_NAME), text);
}

TEST(AttributeBytes, RefusesEveryKindOfDamage)
{
    const std::pair<const char*, ByteBuffer> cases[] = {
        {"signature", {'N', 'B', 1, 0, 0}},
        {"major version", {'N', 'A', 2, 0, 0}},
        {"trailing byte", {'N', 'A', 1, 0, 0, 0}},
        {"huge count", {'N', 'A', 1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {"repeated namespace", {'N', 'A', 1, 0, 2, 1, 0, 1, 0}},
        {"another namespace damaged", {'N', 'A', 1, 0, 2, 1, 0, 2, 1, 0x01}},
        {"unknown kind", BlobOfEntries({1, 7, 0})},
        {"padded number", BlobOfEntries({1, 2, 0x81, 0})},
        {"33-bit number", BlobOfEntries({1, 2, 0x80, 0x80, 0x80, 0x80, 0x10})},
        {"six-byte number", BlobOfEntries({1, 2, 0x80, 0x80, 0x80, 0x80, 0x80, 1})},
        {"huge string", BlobOfEntries({1, 4, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F})},
        {"17-bit code unit", BlobOfEntries({1, 4, 3, 0x80, 0x80, 0x04})},
        {"member overruns its collection", BlobOfEntries({1, 6, 2, 1, 2, 1, 2, 0})},
        {"unknown unit", BlobOfEntries({1, 3, 99, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"infinite length", BlobOfEntries({1, 3, 8, 0, 0, 0, 0, 0, 0, 0xF0, 0x7F})},
        {"too deep", NestedCollections(17)},
    };
    for (const auto& [damage, blob] : cases)
    {
        EXPECT_THROW(PersistentAttributes(blob, false, nullptr), CPException) << damage;
    }
    EXPECT_NO_THROW(Decode(NestedCollections(16)));

    for (ByteBuffer truncated = kBlob; !truncated.empty();)
    {
        truncated.pop_back();
        EXPECT_THROW(Decode(truncated), CPException) << truncated.size() << " bytes";
    }
}

TEST(AttributeBytes, NeverWritesWhatItCouldNotRead)
{
    const Dimension infinite(std::numeric_limits<double>::infinity(), Dimension::Inch);
    EXPECT_THROW(WithDocumentProperties(kBlob, {{FEAT_X1_IMAGE_SHIFT, Value::Length(infinite)}}), CPException);
}

TEST(AttributeBytes, TellsTheWritersVersionFromTheHeaderAlone)
{
    DriverVersion version;
    const PersistentAttributes header(ByteBuffer{'N', 'A', 1, 7, 0xFF}, true, &version);
    EXPECT_EQ(version.minorVersion, 7);
}
