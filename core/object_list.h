// A circular doubly linked list of owned objects with one built-in cursor.
#pragma once

#include <cstddef>

#include "core/named_object.h"

struct ListNode {
  ListNode* prev = nullptr;
  ListNode* next = nullptr;
  NamedObject* object = nullptr;
};

class ObjectList {
 public:
  ObjectList();
  virtual ~ObjectList();
  ObjectList(const ObjectList&) = delete;
  ObjectList& operator=(const ObjectList&) = delete;

  NamedObject* first();
  NamedObject* last();
  NamedObject* next();
  NamedObject* prev();
  NamedObject* append(NamedObject* object);
  NamedObject* seek(NamedObject* object);
  NamedObject* findByName(const char* name);
  NamedObject* remove(NamedObject* object);
  NamedObject* remove();
  int count();


 private:
  ListNode* sentinel_ = nullptr;
  ListNode* cursor_ = nullptr;
  int valid_ = 0;
};
