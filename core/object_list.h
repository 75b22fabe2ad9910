// A circular doubly linked list of owned objects with one built-in cursor.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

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
  // The object after the cursor, which stays where it is.
  NamedObject* following() const;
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

  // Nodes come from blocks of the list's own, so that a walk of a long list
  // reads neighbouring memory instead of one node between each object's
  // pictures. A freed node waits in a chain for the next append.
  ListNode* takeNode();
  void giveBack(ListNode* node);

  ListNode* sentinel_ = nullptr;
  ListNode* cursor_ = nullptr;
  int valid_ = 0;
  int size_ = 0;
  bool indexed_ = false;
  // How many objects stand in the index more than once.
  int duplicated_ = 0;
  std::unordered_map<const NamedObject*, Place> places_;
  std::vector<std::unique_ptr<ListNode[]>> blocks_;
  std::size_t blockUsed_ = 0;
  std::size_t blockSize_ = 0;
  ListNode* freeNodes_ = nullptr;
};
