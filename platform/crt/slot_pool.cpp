#include "platform/crt/slot_pool.h"

#include <cstddef>
#include <new>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define WZ_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WZ_POOL_POISONS 1
#endif
#endif

#ifdef WZ_POOL_POISONS
// The sanitizer's own calls for marking memory, declared here because game
// folders include only the standard library.
extern "C" void __asan_poison_memory_region(void const volatile* address, std::size_t size);
extern "C" void __asan_unpoison_memory_region(void const volatile* address, std::size_t size);
#define POISON(slot, size) __asan_poison_memory_region(slot, size)
#define UNPOISON(slot, size) __asan_unpoison_memory_region(slot, size)
#else
#define POISON(slot, size) ((void)(slot), (void)(size))
#define UNPOISON(slot, size) ((void)(slot), (void)(size))
#endif

SlotPool::SlotPool(std::size_t slotSize, std::size_t alignment)
    : alignment_(alignment), slotSize_((slotSize + alignment - 1) / alignment * alignment) {}

void* SlotPool::take() {
  if (free_.empty()) {
    free_.reserve((blocks_.size() + 1) * SLOTS_PER_BLOCK);
    // Left uninitialised: every slot is built before use.
    const std::align_val_t alignment{alignment_};
    std::unique_ptr<std::byte[], FreeBlock> fresh(
        static_cast<std::byte*>(::operator new[](slotSize_ * SLOTS_PER_BLOCK, alignment)), FreeBlock{alignment});
    blocks_.push_back(std::move(fresh));
    std::byte* block = blocks_.back().get();
    POISON(block, slotSize_ * SLOTS_PER_BLOCK);
    // Last slot first onto the stack, so the block fills front to back.
    for (std::size_t slot = SLOTS_PER_BLOCK; slot-- > 0;) free_.push_back(block + slot * slotSize_);
  }
  void* slot = free_.back();
  free_.pop_back();
  UNPOISON(slot, slotSize_);
  return slot;
}

void SlotPool::giveBack(void* slot) noexcept {
  if (slot == nullptr) return;
  POISON(slot, slotSize_);
  free_.push_back(slot);
}
