/*
 * Each object holds a kind id and a zero-filled name buffer. Two objects count as equal only when
 * their kinds match and both carry the same non-empty name.
 */
#include "core/named_object.h"

#include <cstring>

NamedObject::NamedObject(std::int32_t kind, const char* name) : kind_(kind) {
  std::memset(name_, 0, sizeof name_);
  if (name == nullptr) return;
  // Longer tags are cut, never rejected; the last byte always stays zero.
  std::size_t length = std::strlen(name);
  if (length > sizeof name_ - 1) length = sizeof name_ - 1;
  std::memcpy(name_, name, length);
}

int NamedObject::equals(const NamedObject* other) const {
  if (other == nullptr || other->kind_ != kind_) return 0;
  // Two unnamed objects are never equal, even of the same kind.
  if (name_[0] == '\0' || other->name_[0] == '\0') return 0;
  return std::strcmp(name_, other->name_) == 0 ? 1 : 0;
}

int NamedObject::differs(const NamedObject* other) const { return equals(other) ? 0 : 1; }

int NamedObject::hookA(std::int32_t) { return 0; }

int NamedObject::hookB(std::int32_t) { return 0; }
