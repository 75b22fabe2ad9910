#include "platform/crt/slot_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct PoolShape {
  std::size_t slotSize;
  std::size_t alignment;
};

// Past one block of slots, each slot aligned and clear of every other, and
// every byte of it writable (the sanitizer checks the writes).
TEST(SlotPool, SlotsAreAlignedAndApartAcrossBlocks) {
  for (const PoolShape shape : {PoolShape{1, 16}, PoolShape{40, 16}, PoolShape{72, 64}, PoolShape{200, 128}}) {
    SCOPED_TRACE(shape.slotSize);
    SlotPool pool(shape.slotSize, shape.alignment);
    std::vector<std::uintptr_t> slots;
    for (int i = 0; i < 150; ++i) {
      void* slot = pool.take();
      std::memset(slot, 0xA5, shape.slotSize);
      slots.push_back(reinterpret_cast<std::uintptr_t>(slot));
    }
    std::sort(slots.begin(), slots.end());
    for (std::size_t i = 0; i < slots.size(); ++i) {
      EXPECT_EQ(slots[i] % shape.alignment, 0u);
      if (i > 0) {
        EXPECT_GE(slots[i] - slots[i - 1], shape.slotSize);
      }
    }
    for (std::uintptr_t slot : slots) pool.giveBack(reinterpret_cast<void*>(slot));
  }
}

TEST(SlotPool, AGivenBackSlotIsTakenFirst) {
  SlotPool pool(48, 64);
  void* first = pool.take();
  void* second = pool.take();
  pool.giveBack(first);
  EXPECT_EQ(pool.take(), first);
  EXPECT_NE(pool.take(), second);
}

}  // namespace
