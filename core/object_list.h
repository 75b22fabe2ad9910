// A circular doubly linked list of owned objects with one built-in cursor.
#pragma once

#include <cstddef>
#include <unordered_map>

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
  // Where an object first stands, so that seeking is not a walk: the play
  // field seeks every creature once a tick. Copies counts the object's nodes,
  // which callers keep at one.
  struct Place {
    ListNode* first = nullptr;
    int copies = 0;
  };

  bool remember(ListNode* node);
  void forget(ListNode* node);

  ListNode* sentinel_ = nullptr;
  ListNode* cursor_ = nullptr;
  int valid_ = 0;
  int size_ = 0;
  std::unordered_map<const NamedObject*, Place> places_;
};
