/*
 * Checks how a dictionary of rows shares them with its unique-key indexes: which keys find a row,
 * who ends up owning it, and what is left when an insertion is refused. The fixture gives the rows
 * it adds a copy of one shared pointer, so the pointer's use count tells how many of them are
 * alive. Tests add indexes and rows in varying order through the helpers, and TearDown then
 * destroys the dictionary and expects no row to be left. The last two tests use an index without a
 * dictionary.
 */
#include "Dictionary/DictionaryIndexWithUnique.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

struct Row
{
    CPString name;
    std::vector<CPString> aliases;
    std::shared_ptr<int> lifetime;
};

class NameIndex : public DictionaryIndexWithUnique<CPString, Row>
{
public:
    // Gives a row one key: neither the key number nor the flag is used, so the flag keeps the
    // value the caller gave it.
    CPString GetKey(const Row& row, unsigned, bool*) const override { return row.name; }
    CPString KeyToString(const CPString& key) const override { return key; }
};

class AliasIndex : public NameIndex
{
public:
    // Key numbers count from 0. With two aliases, number 0 sets the flag to true and number 1 sets
    // it to false. A row without aliases makes at() throw, so rows in this index need at least
    // one.
    CPString GetKey(const Row& row, unsigned keyNumber, bool* more) const override
    {
        *more = keyNumber + 1 < row.aliases.size();
        return row.aliases.at(keyNumber);
    }
};

// The exception type has to be named at the call, while the action's type is deduced. An exception
// of another type passes through and fails the test.
template <class Exception, class Action>
std::string MessageOf(Action action)
{
    try
    {
        action();
    }
    catch (const Exception& exception)
    {
        return exception.getExceptionMessage();
    }
    return "nothing was thrown";
}

class DictionaryTest : public testing::Test
{
protected:
    void TearDown() override
    {
        dictionary.reset();
        EXPECT_EQ(LivingRows(), 0);
    }

    // AddEntry takes the pointer by reference. If no index exists, the row stays in the local
    // pointer and dies on return, so tests must add an index before they use the answer.
    Row* Add(const CPString& name, const std::vector<CPString>& aliases)
    {
        auto row = std::make_unique<Row>(Row{name, aliases, lifetime});
        return dictionary->AddEntry(row);
    }

    template <class Index>
    Index* AddIndex()
    {
        return dictionary->AddIndex(std::make_unique<Index>());
    }

    // The fixture's own copy is the one subtracted.
    long LivingRows() const { return lifetime.use_count() - 1; }

    std::shared_ptr<int> lifetime = std::make_shared<int>();
    // Optional, so that TearDown can destroy the dictionary, and the rows in it, before it counts.
    std::optional<Dictionary<Row>> dictionary{std::in_place};
};

TEST_F(DictionaryTest, WithoutAnIndexTheRowStaysWithTheCaller)
{
    auto row = std::make_unique<Row>();
    Row* const answered = dictionary->AddEntry(row);
    EXPECT_EQ(answered, row.get());

    // Starts with one element, so that the check below also shows that GetAllEntries drops what
    // the vector held.
    std::vector<const Row*> rows{answered};
    AddIndex<NameIndex>()->GetAllEntries(rows);
    EXPECT_TRUE(rows.empty());
}

TEST_F(DictionaryTest, AnIndexFindsEarlierAndLaterRowsUnderAllTheirKeys)
{
    NameIndex* names = AddIndex<NameIndex>();
    Row* earlier = Add("a", {"a1", "a2"});
    // Added between the two rows: the keys of the first must be taken from the rows already
    // present, those of the second as it is inserted. That makes 2 + 3 = 5 keys.
    AliasIndex* aliases = AddIndex<AliasIndex>();
    Row* later = Add("b", {"b1", "b2", "b3"});

    EXPECT_EQ(&aliases->GetEntryRef("a2"), earlier);
    EXPECT_EQ(&aliases->GetEntryRef("b3"), later);
    EXPECT_EQ(aliases->GetTable().GetElementCount(), 5u);

    // Only the aliases of the probe count here: key 0, b1, leads to the later row, and key 1, a1,
    // to the earlier one.
    const Row probe{"other", {"b1", "a1"}};
    bool more = false;
    EXPECT_EQ(aliases->GetEntryMatching(probe), later);
    EXPECT_EQ(aliases->GetNonConstEntriesMatching(probe, 0, &more), std::vector{later});
    EXPECT_TRUE(more);
    EXPECT_EQ(aliases->GetEntriesMatching(probe, 1, &more), std::vector<const Row*>{earlier});

    std::vector<const Row*> rows;
    names->GetAllEntries(rows);
    // A multiset ignores the order of the rows, but still notices one listed twice.
    EXPECT_EQ(std::multiset(rows.begin(), rows.end()), (std::multiset<const Row*>{earlier, later}));
}

TEST_F(DictionaryTest, ARowThatTheOwningIndexRefusesIsDestroyed)
{
    NameIndex* names = AddIndex<NameIndex>();
    Row* first = Add("%s", {});

    // The key looks like a format specifier and must appear in the message as plain text.
    EXPECT_EQ(MessageOf<CPExceptionDuplicateDictionaryIndexEntry>([&] { Add("%s", {}); }),
              "An entry already exists in this index with the key=%s! Insertion failed!\r\n");
    EXPECT_EQ(&names->GetEntryRef("%s"), first);
    EXPECT_EQ(LivingRows(), 1);
}

TEST_F(DictionaryTest, ARowThatALaterIndexRefusesStaysInThoseBeforeIt)
{
    NameIndex* first = AddIndex<NameIndex>();
    AddIndex<AliasIndex>();
    NameIndex* third = AddIndex<NameIndex>();
    Add("a", {"shared"});

    // The first index accepts b, the second refuses its alias, and the third is never reached. The
    // row stays alive because the first index holds it.
    EXPECT_THROW(Add("b", {"shared"}), CPExceptionDuplicateDictionaryIndexEntry);
    EXPECT_NE(first->TryGetEntry("b"), nullptr);
    EXPECT_EQ(third->TryGetEntry("b"), nullptr);
    EXPECT_EQ(LivingRows(), 2);
}

TEST_F(DictionaryTest, AnIndexThatCannotHoldTheRowsIsNotAdded)
{
    AddIndex<NameIndex>();
    Add("a", {"shared"});
    Add("b", {"shared"});

    EXPECT_THROW(AddIndex<AliasIndex>(), CPExceptionDuplicateDictionaryIndexEntry);
    // Had the refused index stayed attached, this alias would clash in it and throw.
    EXPECT_NO_THROW(Add("c", {"shared"}));
}

TEST_F(DictionaryTest, RemovingARowsKeysKeepsTheRow)
{
    AddIndex<NameIndex>();
    AliasIndex* aliases = AddIndex<AliasIndex>();
    const Row* row = Add("a", {"a1", "a2"});

    // Takes out both aliases, but only from this index. The row itself lives on through the name
    // index.
    aliases->RemoveIndexEntries(*row);
    EXPECT_EQ(LivingRows(), 1);
    EXPECT_EQ(MessageOf<CPExceptionUnknownKeyRequest>([&] { aliases->GetEntryRef("a2"); }),
              "Could not find the requested entry with key=a2\r\n");
    EXPECT_THROW(aliases->RemoveIndexEntries(*row), CPExceptionUnknownKeyRequest);
}

TEST(DictionaryIndex, AFailedLookUpNamesTheOperation)
{
    try
    {
        NameIndex().GetEntryRef("absent");
        FAIL();
    }
    catch (const CPExceptionUnknownKeyRequest& failure)
    {
        EXPECT_EQ(failure.getDebugContext().file, "DictionaryIndexWithUnique");
        EXPECT_EQ(failure.getDebugContext().function, "DictionaryIndexWithUnique::GetEntryRef");
    }
}

TEST(DictionaryIndex, RowsHaveTheSameKeysOnlyInTheSameNumberAndOrder)
{
    const AliasIndex index;
    const Row row{"a", {"x", "y"}};

    // Only the aliases are compared, so a different name does not matter, and an equal name does
    // not help when the order or number differs.
    EXPECT_TRUE(index.HaveSameKeys(row, {"b", {"x", "y"}}));
    EXPECT_FALSE(index.HaveSameKeys(row, {"a", {"y", "x"}}));
    EXPECT_FALSE(index.HaveSameKeys(row, {"a", {"x"}}));
}

} // namespace
