// Every mode and game object: a kind id and a name tag of at most 255 chars.
#pragma once

#include <cstdint>

constexpr std::int32_t KIND_CREATURE = 12;
constexpr std::int32_t KIND_OTHER = 1;

class NamedObject {
 public:
  NamedObject(std::int32_t kind, const char* name);
  virtual ~NamedObject() = default;
  NamedObject(const NamedObject&) = delete;
  NamedObject& operator=(const NamedObject&) = delete;

  virtual int equals(const NamedObject* other) const;
  virtual int differs(const NamedObject* other) const;
  virtual int hookA(std::int32_t value);
  virtual int hookB(std::int32_t value);

  std::int32_t kind() const { return kind_; }
  const char* name() const { return name_; }

 private:
  std::int32_t kind_;
  char name_[256];
};
