// A set of rows with an ordered list of indexes over them. The dictionary owns the indexes, and the first index owns
// the rows, so add one index before the first row. Once built, a dictionary may be read by any number of threads.
#pragma once

#include "Dictionary/DictionaryIndex.h"
#include "Numbers/UtcTime.h"
#include "Windows/CriticalSection.h"

#include <memory>
#include <vector>

template <class Entry>
class Dictionary
{
public:
    Dictionary() = default;
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    virtual ~Dictionary()
    {
        if (!m_indexes.empty())
        {
            m_indexes.front()->DeleteAllEntries();
        }
    }

    // Takes the row and files it in every index; a dictionary without an index leaves it with the caller.
    // A row that the first index refuses is destroyed. One that a later index refuses stays in those before it.
    Entry* AddEntry(std::unique_ptr<Entry>& entry)
    {
        if (m_indexes.empty())
        {
            return entry.get();
        }

        std::unique_ptr<Entry> taken = std::move(entry);
        bool more = false;
        m_indexes.front()->AddIndexEntry(taken.get(), 0, &more);
        Entry* const added = taken.release();

        for (std::size_t i = 1; i < m_indexes.size(); ++i)
        {
            m_indexes[i]->AddUnderAllKeys(added);
        }
        return added;
    }

    // Takes an empty index and fills it with the rows so far. When it refuses one, the dictionary stays as it was.
    template <class Index>
    Index* AddIndex(std::unique_ptr<Index> index)
    {
        if (!m_indexes.empty())
        {
            m_indexes.front()->CopyEntriesTo(*index);
        }
        Index* const added = index.get();
        m_indexes.push_back(std::move(index));
        return added;
    }

private:
    std::vector<std::unique_ptr<DictionaryIndex<Entry>>> m_indexes;
    CriticalSection m_lock; // never entered, since a built dictionary is only read

    // For whoever looks at a dictionary in a debugger.
    const UtcTime m_creationTime;
    const DWORD m_creatingThread = GetCurrentThreadId();
};
