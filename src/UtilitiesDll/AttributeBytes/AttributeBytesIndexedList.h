// The settings of one namespace, or the members of one collection: an ordered list of entries, looked up by feature.
// A collection of several elements of one kind repeats a feature and is read by position.
//
//     const AttributeBytesIndexedList media{{FEAT_MEDIA_WEIGHT, AttributeBytesValue::Integer(80)}};
//     settings.SetValue(FEAT_MEDIA_COL, AttributeBytesValue::Collection(media));
//
// The pointers that the getters answer belong to the list and last until it is changed.
#pragma once

#include "AttributeBytes/AttributeBytes.h"

#include <initializer_list>
#include <vector>

class AttributeBytesRawList;

class NV_UTILITIES_API AttributeBytesIndexedList
{
public:
    AttributeBytesIndexedList() = default;
    AttributeBytesIndexedList(std::initializer_list<AttributeBytes> entries);

    // Replaces all entries.
    void ImportFromRawList(const AttributeBytesRawList& rawList);

    bool IsEmpty() const { return m_entries.empty(); }
    unsigned int GetNumberOfAttributeBytes() const { return static_cast<unsigned int>(m_entries.size()); }
    const std::vector<AttributeBytes>& GetEntries() const { return m_entries; }

    // The first entry of the feature, or null.
    const AttributeBytes* GetAttributeBytesPtr(AttributeBytesFeatureId feature) const;
    bool IsSpecified(AttributeBytesFeatureId feature) const;

    // Each answers the entry's content and sets `found` when the entry is specified. A feature without an entry of
    // that kind answers VAL_UNSPECIFIED, 0, a default Dimension or the empty text, and is not found.
    DataModelIds::tagValueEnum GetOptionValue(AttributeBytesFeatureId feature, bool* found = nullptr) const;
    int GetIntegerValue(AttributeBytesFeatureId feature, bool* found = nullptr) const;
    Dimension GetDimensionValue(AttributeBytesFeatureId feature, bool* found = nullptr) const;
    CXString GetStringValue(AttributeBytesFeatureId feature, bool* found = nullptr) const;
    CXString GetNewOptionValueId(AttributeBytesFeatureId feature, bool* found = nullptr) const;

    // Null when there is no such entry, or it is not a collection.
    const AttributeBytesIndexedList* GetCollection(AttributeBytesFeatureId feature) const;
    const AttributeBytesIndexedList* GetCollectionByIndex(unsigned int index) const;

    // Replaces the feature's first entry, or adds one.
    void SetValue(AttributeBytesFeatureId feature, AttributeBytesValue value);
    void Append(AttributeBytesFeatureId feature, AttributeBytesValue value);

private:
    std::vector<AttributeBytes> m_entries;
};

// Lets an absent collection read like an empty one.
NV_UTILITIES_API const AttributeBytesIndexedList& OrEmpty(const AttributeBytesIndexedList* list);
