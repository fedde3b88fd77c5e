// A map with unique keys, kept by open addressing. The elements that share a home slot form a chain, linked by one
// control byte a slot: it tells whether the slot is empty, whether its element is at home, and how far away the next
// element of the chain lies. An insertion or an erasure invalidates every position.
// Any number of threads may search a table as long as none changes it.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// Hashes and compares the keys: identifiers as 32-bit numbers, strings by their own hash() and compare().
template <class Key>
struct UniqueKeyTraits
{
    static std::uint64_t Hash(const Key& key) noexcept { return key.hash(); }

    static bool AreEqual(const Key& left, const Key& right) noexcept { return left.compare(right) == 0; }
};

template <class Key>
requires std::is_enum_v<Key>
struct UniqueKeyTraits<Key>
{
    // FNV-1a over the four bytes, lowest first.
    static constexpr std::uint64_t Hash(Key key) noexcept
    {
        constexpr std::uint64_t kOffsetBasis = 0xCBF29CE484222325;
        constexpr std::uint64_t kPrime = 0x100000001B3;

        // Written out: compilers keep the loop, and its variable shift costs a fifth of a look-up.
        const auto bits = static_cast<std::uint32_t>(key);
        std::uint64_t hash = kOffsetBasis;
        hash = (hash ^ (bits & 0xFF)) * kPrime;
        hash = (hash ^ ((bits >> 8) & 0xFF)) * kPrime;
        hash = (hash ^ ((bits >> 16) & 0xFF)) * kPrime;
        hash = (hash ^ (bits >> 24)) * kPrime;
        return hash;
    }

    static constexpr bool AreEqual(Key left, Key right) noexcept { return left == right; }
};

// How far the next element of a chain can lie. The short jumps keep a chain within a block or two; the triangular
// numbers that follow reach every slot of a small table, and the far slots of a large one.
inline constexpr std::array<std::uint64_t, 126> kHashTableJumpDistances = [] {
    constexpr std::uint64_t kShortJumps = 16;
    const auto triangular = [](std::uint64_t n) { return n * (n + 1) / 2; };

    std::array<std::uint64_t, 126> distances{};
    std::size_t next = 0;
    for (; next < kShortJumps; ++next)
    {
        distances[next] = next;
    }
    for (std::uint64_t n = 6; n <= 71; ++n)
    {
        distances[next++] = triangular(n);
    }
    for (std::uint64_t n = 86; next < distances.size(); n += (n + 1) / 2)
    {
        distances[next++] = triangular(n);
    }
    distances.back() = triangular(3'227'958'844);
    return distances;
}();

template <class Key, class Mapped, class Traits = UniqueKeyTraits<Key>>
class UniqueKeyHashTable
{
public:
    struct Element
    {
        Key key;
        Mapped mapped;
    };

    // The position of an element. It advances from the highest slot down to slot 0.
    class Position
    {
    public:
        const Element& operator*() const { return *m_table->SlotAt(m_slot); }

        const Element* operator->() const { return &**this; }

        Position& operator++() { return *this = m_table->FirstBelow(m_slot); }

        bool operator==(const Position&) const = default;

        std::size_t GetSlot() const { return m_slot; }

    private:
        friend UniqueKeyHashTable;

        Position(const UniqueKeyHashTable* table, std::size_t slot) : m_table(table), m_slot(slot) {}

        const UniqueKeyHashTable* m_table;
        std::size_t m_slot;
    };

    UniqueKeyHashTable() = default;
    UniqueKeyHashTable(const UniqueKeyHashTable&) = delete;
    UniqueKeyHashTable& operator=(const UniqueKeyHashTable&) = delete;

    Position begin() const { return FirstBelow(GetSlotCount()); }

    Position end() const { return {this, kNoSlot}; }

    std::size_t GetElementCount() const { return m_elementCount; }

    std::size_t GetSlotCount() const { return m_slotMask == 0 ? 0 : m_slotMask + 1; }

    // Answers end() when the key is absent.
    Position Find(const Key& key) const noexcept
    {
        const std::size_t home = HomeOf(key);
        std::size_t slot = IsChainHead(home) ? home : kNoSlot;
        while (slot != kNoSlot && !Traits::AreEqual(SlotAt(slot)->key, key))
        {
            slot = NextOf(slot);
        }
        return {this, slot};
    }

    // Answers the new element and true, or the element that has the key already and false.
    std::pair<Position, bool> Emplace(Key key, Mapped mapped)
    {
        if (const Position present = Find(key); present != end())
        {
            return {present, false};
        }
        return {Position(this, Insert({std::move(key), std::move(mapped)})), true};
    }

    // Answers the same position, which the last element of the chain takes over if there is one.
    Position Erase(Position position)
    {
        const std::size_t last = LastOfChain(position.m_slot);
        if (!IsChainHead(last))
        {
            SetJump(ParentOf(last), kEndOfChain);
        }
        Element moved = Take(last);
        if (last != position.m_slot)
        {
            SlotAt(position.m_slot) = std::move(moved);
        }
        --m_elementCount;
        return position;
    }

    // Makes the slot count the smallest power of two that is at least the given one and holds the elements.
    void Rehash(std::size_t slotCount)
    {
        const double needed = std::ceil(static_cast<double>(m_elementCount) / kMaxLoadFactor);
        slotCount = std::max(slotCount, static_cast<std::size_t>(needed));
        if (slotCount == 0)
        {
            Destroy();
            return;
        }
        slotCount = std::bit_ceil(std::max<std::size_t>(slotCount, 2));
        if (slotCount != GetSlotCount())
        {
            MoveElementsToNewBlocks(slotCount);
        }
    }

    void Grow() { Rehash(std::max(2 * GetSlotCount(), kFewestSlotsAfterGrowth)); }

    // Returns to the state of a new table. Mapped pointers are not followed.
    void Destroy() noexcept
    {
        m_ownedBlocks.reset();
        m_blocks = &s_emptyBlock;
        m_slotMask = 0;
        m_shift = kShiftWithoutSlots;
        m_elementCount = 0;
    }

private:
    static constexpr std::size_t kSlotsPerBlock = 8;
    static constexpr std::size_t kFewestSlotsAfterGrowth = 10;
    static constexpr std::size_t kNoSlot = SIZE_MAX;
    static constexpr double kMaxLoadFactor = 0.9375;
    static constexpr int kShiftWithoutSlots = 63;
    static constexpr std::uint64_t kFibonacciMultiplier = 0x9E3779B97F4A7C15;

    // The control byte of an occupied slot is kAtHome or kAwayFromHome, plus the index of the jump to the next element.
    static constexpr std::uint8_t kAtHome = 0x00;
    static constexpr std::uint8_t kAwayFromHome = 0x80;
    static constexpr std::uint8_t kJumpBits = 0x7F;
    static constexpr std::uint8_t kEndOfChain = 0;
    static constexpr std::uint8_t kReserved = 0xFE; // empty, but promised to the element being inserted
    static constexpr std::uint8_t kEmpty = 0xFF;

    struct Block
    {
        std::array<std::uint8_t, kSlotsPerBlock> controls{kEmpty, kEmpty, kEmpty, kEmpty,
                                                          kEmpty, kEmpty, kEmpty, kEmpty};
        std::array<std::optional<Element>, kSlotsPerBlock> slots{};
    };

    struct FreeSlot
    {
        std::size_t slot;
        std::uint8_t jump;
    };

    std::uint8_t& ControlAt(std::size_t slot) const
    {
        return m_blocks[slot / kSlotsPerBlock].controls[slot % kSlotsPerBlock];
    }

    std::optional<Element>& SlotAt(std::size_t slot) const
    {
        return m_blocks[slot / kSlotsPerBlock].slots[slot % kSlotsPerBlock];
    }

    std::size_t HomeOf(const Key& key) const { return (Traits::Hash(key) * kFibonacciMultiplier) >> m_shift; }

    bool IsChainHead(std::size_t slot) const { return (ControlAt(slot) & kAwayFromHome) == 0; }

    std::size_t Jump(std::size_t slot, std::size_t jump) const
    {
        return (slot + kHashTableJumpDistances[jump]) & m_slotMask;
    }

    // Answers kNoSlot at the end of the chain.
    std::size_t NextOf(std::size_t slot) const
    {
        const std::uint8_t jump = ControlAt(slot) & kJumpBits;
        return jump == kEndOfChain ? kNoSlot : Jump(slot, jump);
    }

    void SetJump(std::size_t slot, std::uint8_t jump) { ControlAt(slot) = (ControlAt(slot) & kAwayFromHome) | jump; }

    // The slot of the chain that leads to `next`; for kNoSlot that is the chain's last.
    std::size_t FindBefore(std::size_t slot, std::size_t next) const
    {
        while (NextOf(slot) != next)
        {
            slot = NextOf(slot);
        }
        return slot;
    }

    std::size_t LastOfChain(std::size_t slot) const { return FindBefore(slot, kNoSlot); }

    std::size_t ParentOf(std::size_t slot) const { return FindBefore(HomeOf(SlotAt(slot)->key), slot); }

    Position FirstBelow(std::size_t slot) const
    {
        while (slot-- > 0)
        {
            if (SlotAt(slot).has_value())
            {
                return {this, slot};
            }
        }
        return end();
    }

    bool IsFull() const
    {
        return static_cast<double>(m_elementCount + 1) > static_cast<double>(GetSlotCount()) * kMaxLoadFactor;
    }

    std::optional<FreeSlot> FindFreeSlot(std::size_t from) const
    {
        for (std::size_t jump = 1; jump < kHashTableJumpDistances.size(); ++jump)
        {
            if (const std::size_t slot = Jump(from, jump); ControlAt(slot) == kEmpty)
            {
                return FreeSlot{slot, std::uint8_t(jump)};
            }
        }
        return std::nullopt;
    }

    void Put(std::size_t slot, Element&& element, std::uint8_t control)
    {
        SlotAt(slot) = std::move(element);
        ControlAt(slot) = control;
    }

    Element Take(std::size_t slot)
    {
        ControlAt(slot) = kEmpty;
        return *std::exchange(SlotAt(slot), std::nullopt);
    }

    void AppendToChain(std::size_t last, FreeSlot free, Element&& element)
    {
        Put(free.slot, std::move(element), kAwayFromHome);
        SetJump(last, free.jump);
    }

    // Places an element whose key is absent, growing as often as it takes; answers its slot.
    std::size_t Insert(Element element)
    {
        for (;; Grow())
        {
            if (IsFull())
            {
                continue;
            }
            const std::size_t home = HomeOf(element.key);
            const std::size_t slot = IsChainHead(home) ? EmplaceNewKey(home, element) : EmplaceDirectHit(home, element);
            if (slot != kNoSlot)
            {
                ++m_elementCount;
                return slot;
            }
        }
    }

    // This and the next one take the element and answer its slot, or leave it and answer kNoSlot for want of room.
    std::size_t EmplaceNewKey(std::size_t home, Element& element)
    {
        const std::size_t last = LastOfChain(home);
        const std::optional<FreeSlot> free = FindFreeSlot(last);
        if (!free)
        {
            return kNoSlot;
        }
        AppendToChain(last, *free, std::move(element));
        return free->slot;
    }

    std::size_t EmplaceDirectHit(std::size_t home, Element& element)
    {
        if (ControlAt(home) != kEmpty && !Vacate(home))
        {
            return kNoSlot;
        }
        Put(home, std::move(element), kAtHome);
        return home;
    }

    // Moves another chain's element out of the slot, and with it the rest of that chain, since jumps are relative.
    // Giving up halfway leaves that chain cut in two, which the growth that follows repairs.
    bool Vacate(std::size_t vacated)
    {
        std::size_t parent = ParentOf(vacated);
        for (std::size_t moving = vacated; moving != kNoSlot;)
        {
            const std::optional<FreeSlot> free = FindFreeSlot(parent);
            if (!free)
            {
                return false;
            }
            const std::size_t next = NextOf(moving);
            AppendToChain(parent, *free, Take(moving));
            ControlAt(vacated) = kReserved;
            parent = free->slot;
            moving = next;
        }
        return true;
    }

    void MoveElementsToNewBlocks(std::size_t slotCount)
    {
        auto newBlocks = std::make_unique<Block[]>((slotCount + kSlotsPerBlock - 1) / kSlotsPerBlock);
        const std::unique_ptr<Block[]> oldBlocks = std::exchange(m_ownedBlocks, std::move(newBlocks));
        const std::size_t oldSlotCount = GetSlotCount();

        m_blocks = m_ownedBlocks.get();
        m_slotMask = slotCount - 1;
        m_shift = std::countl_zero(std::uint64_t{m_slotMask});
        m_elementCount = 0;

        for (std::size_t slot = 0; slot < oldSlotCount; ++slot)
        {
            if (std::optional<Element>& element = oldBlocks[slot / kSlotsPerBlock].slots[slot % kSlotsPerBlock])
            {
                Insert(std::move(*element));
            }
        }
    }

    // Stands in for the blocks of a table without slots, so that a search needs no special case. Never written.
    static inline constinit Block s_emptyBlock{};

    std::unique_ptr<Block[]> m_ownedBlocks;
    Block* m_blocks = &s_emptyBlock;
    std::size_t m_slotMask = 0; // the slot count minus one, and 0 without slots
    int m_shift = kShiftWithoutSlots;
    std::size_t m_elementCount = 0;
};
