// A dictionary index in which no two rows share a key. A concrete index says what a row's keys are and how a key reads
// in a message. Asking for a key that has no row throws CPExceptionUnknownKeyRequest, except through TryGetEntry;
// filing a key twice throws CPExceptionDuplicateDictionaryIndexEntry.
#pragma once

#include "Dictionary/Dictionary.h"
#include "Dictionary/UniqueKeyHashTable.h"
#include "LowLevelFacilities/Throw.h"
#include "Strings/CPString.h"

template <class Key, class Entry>
class DictionaryIndexWithUnique : public DictionaryIndex<Entry>
{
public:
    using Table = UniqueKeyHashTable<Key, Entry*>;

    const Table& GetTable() const { return m_table; }

    // Null when the key has no row.
    const Entry* TryGetEntry(const Key& key) const
    {
        const Position position = m_table.Find(key);
        return position == m_table.end() ? nullptr : position->mapped;
    }

    const Entry& GetEntryRef(const Key& key) const { return *FindOrThrow(key, __PRETTY_FUNCTION__)->mapped; }

    Entry& GetNonConstEntryRef(const Key& key) { return *FindOrThrow(key, __PRETTY_FUNCTION__)->mapped; }

    Entry* GetEntryMatching(const Entry& entry) override
    {
        bool more = false;
        return &GetNonConstEntryRef(GetKey(entry, 0, &more));
    }

    void GetAllEntries(std::vector<const Entry*>& entries) const override
    {
        entries.clear();
        entries.reserve(m_table.GetElementCount());
        for (const auto& element : m_table)
        {
            entries.push_back(element.mapped);
        }
    }

    Entry* AddIndexEntry(Entry* entry, unsigned keyNumber, bool* more) override
    {
        const auto [position, inserted] = m_table.Emplace(GetKey(*entry, keyNumber, more), entry);
        if (!inserted)
        {
            THROW_CP(CPExceptionDuplicateDictionaryIndexEntry,
                     "An entry already exists in this index with the key=%s! Insertion failed!\r\n",
                     KeyToString(position->key));
        }
        return entry;
    }

    void CopyEntriesTo(DictionaryIndex<Entry>& target) const override
    {
        for (const auto& element : m_table)
        {
            target.AddUnderAllKeys(element.mapped);
        }
    }

    void RemoveIndexEntries(const Entry& entry) override
    {
        for (const Key& key : GetKeys(entry))
        {
            m_table.Erase(FindOrThrow(key, __PRETTY_FUNCTION__));
        }
    }

    void DeleteAllEntries() override
    {
        for (const auto& element : m_table)
        {
            delete element.mapped;
        }
    }

    bool HaveSameKeys(const Entry& left, const Entry& right) const override { return GetKeys(left) == GetKeys(right); }

    std::vector<const Entry*> GetEntriesMatching(const Entry& entry, unsigned keyNumber, bool* more) const override
    {
        return {&GetEntryRef(GetKey(entry, keyNumber, more))};
    }

    std::vector<Entry*> GetNonConstEntriesMatching(const Entry& entry, unsigned keyNumber, bool* more) override
    {
        return {&GetNonConstEntryRef(GetKey(entry, keyNumber, more))};
    }

    // An index with one key a row ignores the key number and leaves *more alone.
    virtual Key GetKey(const Entry& entry, unsigned keyNumber, bool* more) const = 0;
    virtual CPString KeyToString(const Key& key) const = 0;

private:
    using Position = typename Table::Position;

    // The exception's context names the caller.
    Position FindOrThrow(const Key& key, const char* caller) const
    {
        const Position position = m_table.Find(key);
        if (position == m_table.end())
        {
            InternalNoravCP::throwException<CPExceptionUnknownKeyRequest>(
                SourceSite(__FILE_NAME__, __LINE__, caller), "Could not find the requested entry with key=%s\r\n",
                KeyToString(key));
        }
        return position;
    }

    std::vector<Key> GetKeys(const Entry& entry) const
    {
        std::vector<Key> keys;
        this->ForEachKeyNumber([&](unsigned keyNumber, bool* more) { keys.push_back(GetKey(entry, keyNumber, more)); });
        return keys;
    }

    Table m_table;
};
