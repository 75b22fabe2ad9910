/*
 * Emulates Windows global memory blocks on the C heap. Each block has a record in a mutex-guarded
 * map; a fixed block's handle is its data address, while a movable block's handle is its record's
 * address, so that handle survives GlobalReAlloc moving the data. GlobalLock counts locks only on
 * movable blocks, and a locked movable block moves only when GMEM_MOVEABLE is passed.
 */
#include "platform/win32/memory.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace win32 {

namespace {

constexpr std::size_t kMaxBlockBytes = std::size_t{256} * 1024 * 1024;

struct Block {
  void* data = nullptr;
  // The size the caller asked for, which may be zero although at least one byte is allocated.
  std::size_t size = 0;
  bool movable = false;
  // Counted only for movable blocks; while above zero, GlobalReAlloc keeps the data in place
  // unless given GMEM_MOVEABLE.
  int locks = 0;
};

// Fixed blocks are keyed by their address (their handle is their address);
// movable blocks by the address of their record, which never moves.
std::mutex blocksMutex;
std::unordered_map<void*, std::unique_ptr<Block>> blocks;

Block* find(HGLOBAL handle) {
  auto it = blocks.find(handle);
  return it == blocks.end() ? nullptr : it->second.get();
}

// At least one byte, so a zero-sized block still has an address of its own.
void* allocate(std::size_t bytes, bool zero) {
  std::size_t real = bytes == 0 ? 1 : bytes;
  return zero ? std::calloc(real, 1) : std::malloc(real);
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes) {
  if (bytes > kMaxBlockBytes) return nullptr;
  void* data = allocate(bytes, (flags & GMEM_ZEROINIT) != 0);
  if (data == nullptr) return nullptr;
  auto block = std::make_unique<Block>();
  block->data = data;
  block->size = bytes;
  block->movable = (flags & GMEM_MOVEABLE) != 0;
  HGLOBAL handle = block->movable ? static_cast<HGLOBAL>(block.get()) : data;
  std::lock_guard lock(blocksMutex);
  blocks.emplace(handle, std::move(block));
  return handle;
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, std::size_t bytes, UINT flags) {
  if (bytes > kMaxBlockBytes) return nullptr;
  std::lock_guard lock(blocksMutex);
  Block* block = find(handle);
  if (block == nullptr) return nullptr;
  // Example: a fixed block of 100 bytes without GMEM_MOVEABLE may shrink to 50 in place, but
  // growing it to 200 returns null; passing GMEM_MOVEABLE lets even a fixed or locked block move.
  bool mayMove = (flags & GMEM_MOVEABLE) != 0 || (block->movable && block->locks == 0);
  if (!mayMove && bytes > block->size) return nullptr;
  std::size_t oldSize = block->size;
  if (mayMove) {
    void* data = std::realloc(block->data, bytes == 0 ? 1 : bytes);
    if (data == nullptr) return nullptr;
    block->data = data;
  }
  block->size = bytes;
  // Only the grown tail is cleared; bytes already in the block are kept.
  if ((flags & GMEM_ZEROINIT) != 0 && bytes > oldSize) {
    std::memset(static_cast<char*>(block->data) + oldSize, 0, bytes - oldSize);
  }
  if (block->movable || block->data == handle) return handle;
  // A fixed block that moved is known by its new address.
  auto node = blocks.extract(handle);
  // Rekeyed under the new address so later calls with the returned handle find it; the old handle
  // is no longer known.
  node.key() = block->data;
  blocks.insert(std::move(node));
  return block->data;
}

void* GlobalLock(HGLOBAL handle) {
  std::lock_guard lock(blocksMutex);
  Block* block = find(handle);
  if (block == nullptr) return nullptr;
  if (block->movable) ++block->locks;
  return block->data;
}

BOOL GlobalUnlock(HGLOBAL handle) {
  std::lock_guard lock(blocksMutex);
  Block* block = find(handle);
  if (block == nullptr || !block->movable || block->locks == 0) return FALSE;
  --block->locks;
  // TRUE while locks remain, FALSE once the count reaches zero.
  return block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
  std::lock_guard lock(blocksMutex);
  auto it = blocks.find(handle);
  // An unknown handle is handed back as the failure answer; a known block is freed even while
  // locked.
  if (it == blocks.end()) return handle;
  std::free(it->second->data);
  blocks.erase(it);
  return nullptr;
}

std::size_t GlobalSize(HGLOBAL handle) {
  std::lock_guard lock(blocksMutex);
  Block* block = find(handle);
  return block == nullptr ? 0 : block->size;
}

HGLOBAL GlobalHandle(const void* address) {
  if (address == nullptr) return nullptr;
  std::lock_guard lock(blocksMutex);
  // Searches every block; a movable block whose data has this address gives its record handle.
  for (const auto& [handle, block] : blocks) {
    if (block->data == address) return handle;
  }
  return nullptr;
}

std::size_t globalBlocksInUse() {
  std::lock_guard lock(blocksMutex);
  return blocks.size();
}

}  // namespace win32
