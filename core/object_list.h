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
  // Where an object first stands, so that seeking a long list is not a walk:
  // the play field seeks every creature once a tick. A short list is walked
  // instead, and keeps no index until it grows past WALKED_UP_TO: the many
  // lists of a few objects then cost no allocation beyond their nodes.
  // Copies counts the object's nodes, which callers keep at one.
  struct Place {
    ListNode* first = nullptr;
    int copies = 0;
  };
  static constexpr int WALKED_UP_TO = 8;

  bool remember(ListNode* node);
  void forget(ListNode* node);
  void indexAll();

  ListNode* sentinel_ = nullptr;
  ListNode* cursor_ = nullptr;
  int valid_ = 0;
  int size_ = 0;
  bool indexed_ = false;
  std::unordered_map<const NamedObject*, Place> places_;
};
