#include "core/object_list.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {
// Node blocks double from a few nodes, for the many short lists, up to a
// size that keeps each block a small allocation.
constexpr std::size_t FIRST_BLOCK = 4;
constexpr std::size_t LARGEST_BLOCK = 1024;
}  // namespace

ObjectList::ObjectList() {
  sentinel_ = new (std::nothrow) ListNode;
  if (sentinel_ == nullptr) return;
  sentinel_->prev = sentinel_;
  sentinel_->next = sentinel_;
  cursor_ = sentinel_;
  valid_ = 1;
}

ObjectList::~ObjectList() {
  if (!valid_) return;
  ListNode* node = sentinel_->next;
  while (node != sentinel_) {
    ListNode* following = node->next;
    delete node->object;
    node = following;
  }
  delete sentinel_;
}

NamedObject* ObjectList::first() {
  if (!valid_) return nullptr;
  cursor_ = sentinel_->next;
  return cursor_->object;
}

NamedObject* ObjectList::last() {
  if (!valid_) return nullptr;
  cursor_ = sentinel_->prev;
  return cursor_->object;
}

NamedObject* ObjectList::next() {
  if (!valid_) return nullptr;
  cursor_ = cursor_->next;
  return cursor_->object;
}

NamedObject* ObjectList::prev() {
  if (!valid_) return nullptr;
  cursor_ = cursor_->prev;
  return cursor_->object;
}

NamedObject* ObjectList::following() const {
  if (!valid_) return nullptr;
  return cursor_->next->object;
}

NamedObject* ObjectList::append(NamedObject* object) {
  if (!valid_ || object == nullptr) return nullptr;
  ListNode* node = takeNode();
  if (node == nullptr) return nullptr;
  node->object = object;
  if (indexed_ && !remember(node)) {
    giveBack(node);
    return nullptr;
  }
  // Inserted just before the sentinel, so a walk in progress still meets it.
  ListNode* lastNode = sentinel_->prev;
  node->prev = lastNode;
  node->next = sentinel_;
  lastNode->next = node;
  sentinel_->prev = node;
  ++size_;
  if (!indexed_ && size_ > WALKED_UP_TO) indexAll();
  return object;
}

NamedObject* ObjectList::seek(NamedObject* object) {
  if (!valid_ || object == nullptr) return nullptr;
  if (!indexed_) {
    ListNode* node = sentinel_->next;
    while (node != sentinel_ && node->object != object) node = node->next;
    cursor_ = node;
    return cursor_->object;
  }
  // The play field seeks each creature while standing on it, every tick: no
  // look-up then, unless an earlier copy of the object might come first.
  if (cursor_->object == object && duplicated_ == 0) return object;
  auto place = places_.find(object);
  cursor_ = place == places_.end() ? sentinel_ : place->second.first;
  return cursor_->object;
}

NamedObject* ObjectList::findByName(const char* name) {
  if (!valid_ || name == nullptr) return nullptr;
  ListNode* node = sentinel_->next;
  while (node != sentinel_ && std::strcmp(node->object->name(), name) != 0) node = node->next;
  cursor_ = node;
  return node->object;
}

NamedObject* ObjectList::remove(NamedObject* object) {
  if (!valid_) return nullptr;
  if (object != nullptr && seek(object) == nullptr) return nullptr;
  return remove();
}

NamedObject* ObjectList::remove() {
  if (!valid_ || cursor_ == sentinel_) return nullptr;
  ListNode* node = cursor_;
  forget(node);
  --size_;
  node->prev->next = node->next;
  node->next->prev = node->prev;
  // The cursor stays on the predecessor, so a walk's next() meets the follower.
  cursor_ = node->prev;
  giveBack(node);
  return cursor_->object;
}

int ObjectList::count() {
  if (!valid_) return 0;
  return size_;
}

bool ObjectList::remember(ListNode* node) {
  try {
    Place& place = places_[node->object];
    // A new node goes to the back, so an earlier copy stays the first.
    if (place.copies++ == 0) place.first = node;
    if (place.copies == 2) ++duplicated_;
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// Without room for the index the list stays walked: slower to seek, still
// whole.
void ObjectList::indexAll() {
  for (ListNode* node = sentinel_->next; node != sentinel_; node = node->next) {
    if (!remember(node)) {
      places_.clear();
      duplicated_ = 0;
      return;
    }
  }
  indexed_ = true;
}

void ObjectList::forget(ListNode* node) {
  if (!indexed_) return;
  auto place = places_.find(node->object);
  if (place == places_.end()) return;
  if (place->second.copies == 2) --duplicated_;
  if (--place->second.copies == 0) {
    places_.erase(place);
    return;
  }
  if (place->second.first != node) return;
  ListNode* later = node->next;
  while (later->object != node->object) later = later->next;
  place->second.first = later;
}

ListNode* ObjectList::takeNode() {
  if (freeNodes_ != nullptr) {
    ListNode* node = freeNodes_;
    freeNodes_ = node->next;
    *node = ListNode{};
    return node;
  }
  if (blockUsed_ == blockSize_) {
    const std::size_t size = blockSize_ == 0 ? FIRST_BLOCK : std::min(blockSize_ * 2, LARGEST_BLOCK);
    try {
      blocks_.push_back(std::make_unique<ListNode[]>(size));
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
    blockSize_ = size;
    blockUsed_ = 0;
  }
  return &blocks_.back()[blockUsed_++];
}

void ObjectList::giveBack(ListNode* node) {
  *node = ListNode{};
  node->next = freeNodes_;
  freeNodes_ = node;
}
