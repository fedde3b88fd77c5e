// One index over the rows of a Dictionary, whatever the type of its keys. An index only points to rows.
// A row may have several keys: ask for key 0, 1, 2... for as long as the call leaves *more true; start with it false.
#pragma once

#include <vector>

template <class Entry>
class DictionaryIndex
{
public:
    DictionaryIndex() = default;
    DictionaryIndex(const DictionaryIndex&) = delete;
    DictionaryIndex& operator=(const DictionaryIndex&) = delete;
    virtual ~DictionaryIndex() = default;

    // The row that is filed under the given row's key 0.
    virtual Entry* GetEntryMatching(const Entry& entry) = 0;
    virtual void GetAllEntries(std::vector<const Entry*>& entries) const = 0;
    // Files the row under one of its keys and answers it.
    virtual Entry* AddIndexEntry(Entry* entry, unsigned keyNumber, bool* more) = 0;
    virtual void CopyEntriesTo(DictionaryIndex& target) const = 0;
    virtual void RemoveIndexEntries(const Entry& entry) = 0;
    // Destroys the rows. Only the index that owns them is asked to, just before its own end.
    virtual void DeleteAllEntries() = 0;
    virtual bool HaveSameKeys(const Entry& left, const Entry& right) const = 0;
    virtual std::vector<const Entry*> GetEntriesMatching(const Entry& entry, unsigned keyNumber, bool* more) const = 0;
    virtual std::vector<Entry*> GetNonConstEntriesMatching(const Entry& entry, unsigned keyNumber, bool* more) = 0;

    void AddUnderAllKeys(Entry* entry)
    {
        ForEachKeyNumber([&](unsigned keyNumber, bool* more) { AddIndexEntry(entry, keyNumber, more); });
    }

protected:
    template <class Visit>
    static void ForEachKeyNumber(Visit visit)
    {
        bool more = false;
        unsigned keyNumber = 0;
        do
        {
            visit(keyNumber++, &more);
        } while (more);
    }
};
