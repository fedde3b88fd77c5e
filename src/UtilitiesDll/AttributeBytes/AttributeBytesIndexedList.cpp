#include "AttributeBytes/AttributeBytesIndexedList.h"

#include "AttributeBytes/AttributeBytesRawList.h"
#include "AttributeBytes/BlobCoding.h"

#include <algorithm>

namespace
{

template <typename Kind>
Kind ContentOf(const AttributeBytes* entry, bool* found, Kind otherwise = {})
{
    const Kind* content = entry ? std::get_if<Kind>(&entry->GetAttributeBytesValue().GetContent()) : nullptr;
    if (found)
    {
        *found = content && entry->GetAttributeBytesValue().IsSpecified();
    }
    return content ? *content : otherwise;
}

const AttributeBytesIndexedList* CollectionOf(const AttributeBytes* entry)
{
    return ContentOf<AttributeBytesValue::CollectionPtr>(entry, nullptr).get();
}

template <typename Entries>
auto* FindEntry(Entries& entries, AttributeBytesFeatureId feature)
{
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&](const AttributeBytes& each) { return each.GetFeatureId() == feature; });
    return entry == entries.end() ? nullptr : &*entry;
}

} // namespace

AttributeBytesIndexedList::AttributeBytesIndexedList(std::initializer_list<AttributeBytes> entries) : m_entries(entries)
{}

void AttributeBytesIndexedList::ImportFromRawList(const AttributeBytesRawList& rawList)
{
    *this = BlobCoding::DecodeList(rawList.GetBytes());
}

const AttributeBytes* AttributeBytesIndexedList::GetAttributeBytesPtr(AttributeBytesFeatureId feature) const
{
    return FindEntry(m_entries, feature);
}

bool AttributeBytesIndexedList::IsSpecified(AttributeBytesFeatureId feature) const
{
    const AttributeBytes* entry = GetAttributeBytesPtr(feature);
    return entry && entry->GetAttributeBytesValue().IsSpecified();
}

DataModelIds::tagValueEnum AttributeBytesIndexedList::GetOptionValue(AttributeBytesFeatureId feature, bool* found) const
{
    return ContentOf(GetAttributeBytesPtr(feature), found, DataModelIds::VAL_UNSPECIFIED);
}

int AttributeBytesIndexedList::GetIntegerValue(AttributeBytesFeatureId feature, bool* found) const
{
    return ContentOf<int>(GetAttributeBytesPtr(feature), found);
}

Dimension AttributeBytesIndexedList::GetDimensionValue(AttributeBytesFeatureId feature, bool* found) const
{
    return ContentOf<Dimension>(GetAttributeBytesPtr(feature), found);
}

CXString AttributeBytesIndexedList::GetStringValue(AttributeBytesFeatureId feature, bool* found) const
{
    return ContentOf<CXString>(GetAttributeBytesPtr(feature), found);
}

CXString AttributeBytesIndexedList::GetNewOptionValueId(AttributeBytesFeatureId feature, bool* found) const
{
    return ContentOf<AttributeBytesValue::NewOptionValueId>(GetAttributeBytesPtr(feature), found).name;
}

const AttributeBytesIndexedList* AttributeBytesIndexedList::GetCollection(AttributeBytesFeatureId feature) const
{
    return CollectionOf(GetAttributeBytesPtr(feature));
}

const AttributeBytesIndexedList* AttributeBytesIndexedList::GetCollectionByIndex(unsigned int index) const
{
    return index < m_entries.size() ? CollectionOf(&m_entries[index]) : nullptr;
}

void AttributeBytesIndexedList::SetValue(AttributeBytesFeatureId feature, AttributeBytesValue value)
{
    if (AttributeBytes* entry = FindEntry(m_entries, feature))
    {
        *entry = {feature, std::move(value)};
    }
    else
    {
        Append(feature, std::move(value));
    }
}

void AttributeBytesIndexedList::Append(AttributeBytesFeatureId feature, AttributeBytesValue value)
{
    m_entries.emplace_back(feature, std::move(value));
}

const AttributeBytesIndexedList& OrEmpty(const AttributeBytesIndexedList* list)
{
    static const AttributeBytesIndexedList empty;
    return list ? *list : empty;
}
