// Objects of one size taken from blocks of their own instead of wherever the
// heap puts them: the play field walks every creature, and draws from every
// creature's body surface, several times a frame; spread between their
// pictures each would be a miss of the caches and of the page tables. Freed
// slots are reused first. Under the address sanitizer a free slot stays
// poisoned, so a use after delete is still caught. One thread only: the
// game's objects and surfaces live on the game's.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

class SlotPool {
 public:
  // Slots of `slotSize` bytes, each aligned to `alignment` (a power of two).
  explicit SlotPool(std::size_t slotSize, std::size_t alignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  SlotPool(const SlotPool&) = delete;
  SlotPool& operator=(const SlotPool&) = delete;

  // Throws std::bad_alloc when no block can be had.
  void* take();
  void giveBack(void* slot) noexcept;

 private:
  static constexpr std::size_t SLOTS_PER_BLOCK = 64;

  struct FreeBlock {
    std::align_val_t alignment;
    void operator()(std::byte* block) const { ::operator delete[](block, alignment); }
  };

  std::size_t alignment_;
  std::size_t slotSize_;
  std::vector<std::unique_ptr<std::byte[], FreeBlock>> blocks_;
  // Room for every slot of every block, taken with the block, so that
  // giving back never allocates.
  std::vector<void*> free_;
};
