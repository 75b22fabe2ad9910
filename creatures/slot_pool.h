// Objects of one size taken from blocks of their own instead of wherever the
// heap puts them: the play field walks every creature several times a
// frame, and spread between their pictures each creature is a miss of the
// caches and of the page tables. Freed slots are reused first. Under the
// address sanitizer a free slot stays poisoned, so a use after delete is
// still caught. One thread only: creatures live on the game's.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class SlotPool {
 public:
  // Slots of `slotSize` bytes, aligned as operator new aligns.
  explicit SlotPool(std::size_t slotSize);
  SlotPool(const SlotPool&) = delete;
  SlotPool& operator=(const SlotPool&) = delete;

  // Throws std::bad_alloc when no block can be had.
  void* take();
  void giveBack(void* slot) noexcept;

 private:
  static constexpr std::size_t SLOTS_PER_BLOCK = 64;

  std::size_t slotSize_;
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  // Room for every slot of every block, taken with the block, so that
  // giving back never allocates.
  std::vector<void*> free_;
};
