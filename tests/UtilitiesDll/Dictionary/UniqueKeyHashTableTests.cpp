/*
 * Compares a hash table with std::map over long random runs, then pins down its growth, shrinking,
 * hash values and jump distances with fixed numbers. RunAgainstStandardMap applies each step to
 * both containers and compares their answers at once, while ExpectSameElements compares the whole
 * contents from time to time and at the end. Traits that crowd the keys into few home slots make
 * the same runs exercise long chains.
 */
#include "Dictionary/UniqueKeyHashTable.h"

#include "Strings/CPString.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

namespace
{

// Has no enumerators, but its fixed underlying type makes any 32-bit integer a valid Id.
enum Id : std::int32_t
{};

// Sends all keys to a few home slots, so that long chains cross each other's homes.
template <unsigned Homes>
struct CollidingTraits : UniqueKeyTraits<Id>
{
    // With seven homes, keys 3 and 10 both hash as Id 3.
    static std::uint64_t Hash(Id key) { return UniqueKeyTraits<Id>::Hash(Id(unsigned(key) % Homes)); }
};

// Iteration has to run from the highest slot down to the lowest, and looking up each key has to
// lead back to the slot where it was met. The values are sorted before comparing, because slot
// order and key order differ.
template <class Table>
void ExpectSameElements(const Table& table, const std::map<int, int>& model)
{
    std::vector<int> found;
    std::size_t previousSlot = table.GetSlotCount();
    for (auto position = table.begin(); position != table.end(); ++position)
    {
        ASSERT_LT(position.GetSlot(), previousSlot);
        ASSERT_EQ(table.Find(position->key), position);
        previousSlot = position.GetSlot();
        found.push_back(position->mapped);
    }
    std::vector<int> expected;
    for (const auto& [key, mapped] : model)
    {
        expected.push_back(mapped);
    }
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(found, expected);
}

// The key count is both the range of the random numbers and the seed, so a failing run repeats
// exactly. makeKey turns a number into a key of the table's type.
template <class Table, class MakeKey>
void RunAgainstStandardMap(int keyCount, int steps, MakeKey makeKey)
{
    Table table;
    std::map<int, int> model;
    std::mt19937 random(keyCount);

    for (int step = 0; step < steps; ++step)
    {
        const int number = int(random() % keyCount);
        // Looked up before the step is chosen and used by Erase below, so nothing may change the
        // table in between.
        const auto position = table.Find(makeKey(number));
        ASSERT_EQ(position != table.end(), model.contains(number)) << "step " << step;

        // The table fills up in the first half of the run and drains in the second.
        const bool erase = random() % 16 < (step < steps / 2 ? 1u : 12u);
        // A step erases with odds of 1 in 16 in the first half and 12 in 16 in the second.
        if (!erase)
        {
            const auto [placed, inserted] = table.Emplace(makeKey(number), step);
            // Neither container overwrites a key that is present, so the mapped value stays the
            // step at which the key was last really inserted.
            ASSERT_EQ(inserted, model.emplace(number, step).second);
            ASSERT_EQ(placed->mapped, model[number]);
        }
        else if (model.erase(number))
        {
            // Erase has to answer the position it was given. If the key is absent, model.erase
            // gives 0 and the table is left alone, since the position is then the end.
            ASSERT_EQ(table.Erase(position), position);
        }
        ASSERT_EQ(table.GetElementCount(), model.size());
        if (step % 1000 == 0)
        {
            // A failed ASSERT inside the helper leaves only the helper. The wrapper stops this run
            // as well.
            ASSERT_NO_FATAL_FAILURE(ExpectSameElements(table, model));
        }
    }
    ExpectSameElements(table, model);
}

TEST(UniqueKeyHashTable, AgreesWithAStandardMapOverLongRandomRuns)
{
    const auto id = [](int number) { return Id(number); };
    const auto text = [](int number) {
        return CPString(("a key too long to be kept inline " + std::to_string(number)).c_str());
    };

    // Fifteen elements are the most that 16 slots take, so this run can reach the highest load.
    // The next one grows through many sizes.
    RunAgainstStandardMap<UniqueKeyHashTable<Id, int>>(15, 10000, id);
    RunAgainstStandardMap<UniqueKeyHashTable<Id, int>>(4000, 40000, id);
    RunAgainstStandardMap<UniqueKeyHashTable<CPString, int>>(500, 10000, text);
    RunAgainstStandardMap<UniqueKeyHashTable<Id, int, CollidingTraits<1>>>(120, 5000, id);
    RunAgainstStandardMap<UniqueKeyHashTable<Id, int, CollidingTraits<7>>>(250, 10000, id);
    RunAgainstStandardMap<UniqueKeyHashTable<Id, int, CollidingTraits<200>>>(2000, 20000, id);
}

TEST(UniqueKeyHashTable, DoublesWhenFifteenSixteenthsAreTaken)
{
    UniqueKeyHashTable<Id, int> table;
    // A new table has no slots at all, yet looking up and iterating must work.
    EXPECT_EQ(table.Find(Id(1)), table.end());
    EXPECT_EQ(table.begin(), table.end());

    // Sixteen slots hold 15 elements, so the 16th doubles them. 32 slots hold 30, and 256 hold
    // 240, so the 241st element leads to 512.
    const std::pair<std::size_t, std::size_t> kSlotsAtCount[] = {{0, 0},   {1, 16},  {15, 16},  {16, 32},
                                                                 {30, 32}, {31, 64}, {241, 512}};
    for (const auto& [count, slots] : kSlotsAtCount)
    {
        while (table.GetElementCount() < count)
        {
            // The current count serves as the next key, which is therefore new each time.
            table.Emplace(Id(table.GetElementCount()), 0);
        }
        EXPECT_EQ(table.GetSlotCount(), slots) << count;
    }
}

TEST(UniqueKeyHashTable, RehashNeverGoesBelowWhatTheElementsNeed)
{
    UniqueKeyHashTable<Id, int> table;
    table.Emplace(Id(36), 1);
    // A request is rounded up to a power of two, here from 100 to 128.
    table.Rehash(100);
    EXPECT_EQ(table.GetSlotCount(), 128u);
    table.Rehash(0);
    // Fifteen sixteenths of a single slot is less than one element, so one element needs two
    // slots. An empty table can give up all of them.
    EXPECT_EQ(table.GetSlotCount(), 2u);

    table.Erase(table.Find(Id(36)));
    table.Rehash(0);
    EXPECT_EQ(table.GetSlotCount(), 0u);
    EXPECT_EQ(table.Find(Id(36)), table.end());
}

TEST(UniqueKeyHashTable, PlacesIdentifiersByFnvAndFibonacciHashing)
{
    // Exact values are expected, so changing the hash fails here even if the table still behaves
    // like a map.
    EXPECT_EQ(UniqueKeyTraits<Id>::Hash(Id(36)), 0xCDE545537E3F8F91u);
    EXPECT_EQ(UniqueKeyTraits<Id>::Hash(Id(7890)), 0x3227C75624D2D039u);

    UniqueKeyHashTable<Id, int> table;
    // Slot 14 holds for 16 slots, the size after the first insertion.
    EXPECT_EQ(table.Emplace(Id(7890), 0).first.GetSlot(), 14u);
}

TEST(UniqueKeyHashTable, JumpsGrowFromNeighboursToTheFarthestSlots)
{
    // Index 15 still means 15 slots, while 16 already means 21. The sort check below covers the
    // entries not listed here.
    const std::pair<int, std::uint64_t> kDistances[] = {
        {15, 15}, {16, 21}, {81, 2556}, {82, 3741}, {83, 8385}, {86, 95703}, {125, 5209859150892887590},
    };
    for (const auto& [index, distance] : kDistances)
    {
        EXPECT_EQ(kHashTableJumpDistances[index], distance);
    }
    EXPECT_TRUE(std::is_sorted(kHashTableJumpDistances.begin(), kHashTableJumpDistances.end()));
}

} // namespace
