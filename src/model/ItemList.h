// The owned children of an item, in file order: a vector of owning pointers in 16 bytes instead
// of 24, which brings an item from a 128-byte to a 112-byte heap block.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <utility>

// Slots 0 to fSize - 1 are constructed; those from there to fCapacity are raw malloc memory and
// must not be read or destroyed. The accessors check no index, and front and back need a non-empty
// list.
template <class Item>
class ItemList {
public:
    using Slot = std::unique_ptr<Item>;

    ItemList() = default;
    ItemList(ItemList&& other) noexcept
        : fSlots(std::exchange(other.fSlots, nullptr))
        , fSize(std::exchange(other.fSize, 0))
        , fCapacity(std::exchange(other.fCapacity, 0))
    {
    }
    // The old children move to doomed, which destroys them on return, and the swaps then trade
    // this now empty list for the other's, leaving other empty. Assigning a list to itself
    // therefore empties it.
    ItemList& operator=(ItemList&& other) noexcept
    {
        ItemList doomed(std::move(*this));
        std::swap(fSlots, other.fSlots);
        std::swap(fSize, other.fSize);
        std::swap(fCapacity, other.fCapacity);
        return *this;
    }
    ~ItemList() { Release(); }

    size_t size() const { return fSize; }
    bool empty() const { return fSize == 0; }
    const Slot& operator[](size_t index) const { return fSlots[index]; }
    Slot& operator[](size_t index) { return fSlots[index]; }
    const Slot& front() const { return fSlots[0]; }
    const Slot& back() const { return fSlots[fSize - 1]; }
    Slot& back() { return fSlots[fSize - 1]; }
    const Slot* begin() const { return fSlots; }
    const Slot* end() const { return fSlots + fSize; }
    Slot* begin() { return fSlots; }
    Slot* end() { return fSlots + fSize; }

    // item is taken by value, so it holds its pointer apart from the array while Grow replaces
    // that. If Grow throws, the list is unchanged and item destroys what it owns.
    void push_back(Slot item)
    {
        if (fSize == fCapacity)
            Grow();
        new (fSlots + fSize) Slot(std::move(item));
        ++fSize;
    }
    // Needs a non-empty list: fSize is unsigned, and 0 would wrap round to 4,294,967,295.
    void pop_back() { fSlots[--fSize].~Slot(); }
    // Destroys the items last to first and keeps the array for reuse; Release also frees it.
    void clear()
    {
        while (fSize > 0)
            pop_back();
    }

private:
    void Grow()
    {
        if (fCapacity == std::numeric_limits<uint32_t>::max())
            throw std::bad_alloc();
        // Capacities run 1, 2, 4 and so on. The doubling is done in 64 bits because 2,147,483,648
        // * 2 does not fit in 32; the result is then held to 4,294,967,295.
        const uint64_t wanted = fCapacity == 0 ? 1 : uint64_t{fCapacity} * 2;
        const auto capacity = static_cast<uint32_t>(
            std::min<uint64_t>(wanted, std::numeric_limits<uint32_t>::max()));
        auto* grown = static_cast<Slot*>(std::malloc(sizeof(Slot) * capacity));
        if (!grown)
            throw std::bad_alloc();
        // An owning pointer moves as its bits; the moved-from ones need no destruction.
        for (uint32_t i = 0; i < fSize; ++i)
            new (grown + i) Slot(fSlots[i].release());
        std::free(fSlots);
        fSlots = grown;
        fCapacity = capacity;
    }
    void Release()
    {
        clear();
        std::free(fSlots);
        fSlots = nullptr;
        fCapacity = 0;
    }

    Slot* fSlots = nullptr;
    uint32_t fSize = 0;
    uint32_t fCapacity = 0;
};
