/*
 * Tests ObjectList, a cursor-driven list of NamedObject pointers that owns what it holds. The
 * cursor can rest on a sentinel between last and first: stepping past either end returns null
 * there, and the next step wraps round. A failed seek, find or remove also leaves the cursor on
 * the sentinel. Appending never moves the cursor, and remove returns the predecessor. Removed
 * objects belong to the caller, while the list's destructor deletes the rest from front to back.
 */
#include "core/object_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records its destruction, so ownership can be checked.
class Tracked : public NamedObject {
 public:
  Tracked(const char* name, std::vector<std::string>* log) : NamedObject(KIND_OTHER, name), log_(log) {}
  // The name is logged before the base destructor runs, while it can still be read.
  ~Tracked() override {
    if (log_ != nullptr) log_->push_back(name());
  }

 private:
  std::vector<std::string>* log_;
};

// A list holding A, B, C (in that order) whose objects report their destruction.
class ThreeObjects : public ::testing::Test {
 protected:
  ThreeObjects() {
    list.append(a);
    list.append(b);
    list.append(c);
  }
  // destroyed is declared before list, so it outlives the list, whose destructor logs into it. a,
  // b and c are initialized before the constructor body appends them.
  std::vector<std::string> destroyed;
  ObjectList list;
  Tracked* a = new Tracked("A", &destroyed);
  Tracked* b = new Tracked("B", &destroyed);
  Tracked* c = new Tracked("C", &destroyed);
};

// An empty list holds only the sentinel, so every move lands back on it and returns null.
TEST(ObjectListEmpty, EveryMoveReturnsNullAndStaysOnSentinel) {
  ObjectList list;
  EXPECT_EQ(list.first(), nullptr);
  EXPECT_EQ(list.last(), nullptr);
  EXPECT_EQ(list.next(), nullptr);
  EXPECT_EQ(list.prev(), nullptr);
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.remove(), nullptr);
  EXPECT_EQ(list.findByName(""), nullptr);
}

// A null append returns null and adds nothing.
TEST(ObjectListEmpty, AppendNullIsRefused) {
  ObjectList list;
  EXPECT_EQ(list.append(nullptr), nullptr);
  EXPECT_EQ(list.count(), 0);
}

TEST_F(ThreeObjects, ForwardWalkWrapsToTheFront) {
  EXPECT_EQ(list.first(), a);
  EXPECT_EQ(list.next(), b);
  EXPECT_EQ(list.next(), c);
  // After C the walk reaches the sentinel (null), and the step after that wraps to A.
  EXPECT_EQ(list.next(), nullptr);
  EXPECT_EQ(list.next(), a);
}

TEST_F(ThreeObjects, BackwardWalkWrapsToTheBack) {
  EXPECT_EQ(list.last(), c);
  EXPECT_EQ(list.prev(), b);
  EXPECT_EQ(list.prev(), a);
  EXPECT_EQ(list.prev(), nullptr);
  EXPECT_EQ(list.prev(), c);
}

// D is appended while the cursor is on A, yet the walk still visits B and C, then D, before
// reaching the sentinel.
TEST_F(ThreeObjects, AppendDuringWalkIsVisitedLaterWithoutMovingTheCursor) {
  auto* d = new Tracked("D", &destroyed);
  std::vector<NamedObject*> visited;
  for (NamedObject* object = list.first(); object != nullptr; object = list.next()) {
    visited.push_back(object);
    if (object == a) {
      EXPECT_EQ(list.append(d), d);
    }
  }
  EXPECT_EQ(visited, (std::vector<NamedObject*>{a, b, c, d}));
  EXPECT_EQ(list.count(), 4);
}

TEST_F(ThreeObjects, AppendOnSentinelKeepsCursorOnSentinel) {
  list.first();
  list.prev();  // onto the sentinel
  auto* d = new Tracked("D", &destroyed);
  list.append(d);
  // From the sentinel the next step goes to the front, not to the newly appended D.
  EXPECT_EQ(list.next(), a);
}

TEST_F(ThreeObjects, SeekMovesTheCursor) {
  EXPECT_EQ(list.seek(b), b);
  EXPECT_EQ(list.next(), c);
  Tracked outsider("X", nullptr);
  EXPECT_EQ(list.seek(&outsider), nullptr);
  EXPECT_EQ(list.next(), a);  // the failed seek left the cursor on the sentinel
}

TEST_F(ThreeObjects, SeekNullLeavesTheCursor) {
  list.seek(b);
  // seek(nullptr) returns null but, unlike a failed seek, leaves the cursor on B.
  EXPECT_EQ(list.seek(nullptr), nullptr);
  EXPECT_EQ(list.next(), c);
}

TEST_F(ThreeObjects, RemoveFirstReturnsNullAndNextGivesTheNewFirst) {
  // Removing the front object returns null, because only the sentinel precedes it, and the cursor
  // is left on the sentinel.
  EXPECT_EQ(list.remove(a), nullptr);
  EXPECT_EQ(list.next(), b);
  EXPECT_EQ(list.count(), 2);
  delete a;  // removed objects belong to the caller
  EXPECT_EQ(destroyed, (std::vector<std::string>{"A"}));
}

TEST_F(ThreeObjects, RemoveReturnsThePredecessor) {
  EXPECT_EQ(list.remove(c), b);
  // After remove(c) the cursor is on B, so the next step reaches the sentinel.
  EXPECT_EQ(list.next(), nullptr);
  EXPECT_EQ(list.count(), 2);
  delete c;
}

TEST_F(ThreeObjects, RemoveAtCursorInsideAWalkContinuesWithTheFollower) {
  std::vector<NamedObject*> visited;
  for (NamedObject* object = list.first(); object != nullptr; object = list.next()) {
    visited.push_back(object);
    // remove() at the cursor moves it back to A, so the loop's next() resumes at C and nothing is
    // skipped.
    if (object == b) list.remove();
  }
  EXPECT_EQ(visited, (std::vector<NamedObject*>{a, b, c}));
  EXPECT_EQ(list.first(), a);
  EXPECT_EQ(list.next(), c);
  delete b;
}

TEST_F(ThreeObjects, RemoveAbsentOrAtSentinelRemovesNothing) {
  Tracked outsider("X", nullptr);
  EXPECT_EQ(list.remove(&outsider), nullptr);
  EXPECT_EQ(list.next(), a);  // cursor was left on the sentinel
  list.last();
  list.next();  // onto the sentinel
  EXPECT_EQ(list.remove(), nullptr);
  EXPECT_EQ(list.count(), 3);
}

// Seeking must find the same nodes whether the list is short enough to be
// walked or long enough to keep an index of places, and across the growth
// from one to the other.
TEST(ObjectListSeek, FindsTheFirstCopyAtEveryLength) {
  // The same checks run at each length, so results must not depend on which form of seeking the
  // list uses at that size.
  for (const int length : {1, 3, 8, 9, 40}) {
    SCOPED_TRACE(length);
    ObjectList list;
    std::vector<NamedObject*> objects;
    for (int i = 0; i < length; ++i) {
      // Every object shares a kind and a name, so seek has to tell them apart by pointer, not by
      // equals.
      objects.push_back(new NamedObject(KIND_CREATURE, "WUZZLE"));
      list.append(objects.back());
    }
    for (int i = 0; i < length; ++i) {
      EXPECT_EQ(list.seek(objects[i]), objects[i]);
      EXPECT_EQ(list.next(), i + 1 < length ? objects[i + 1] : nullptr);
    }

    // The first object again at the back: seeking finds the front copy, and
    // the back one once the front one is gone.
    NamedObject* twice = objects.front();
    list.append(twice);
    list.seek(twice);
    // A null prev shows the cursor is on the front copy, since only the sentinel precedes it.
    EXPECT_EQ(list.prev(), nullptr);
    // Even from the back copy itself.
    list.last();
    list.seek(twice);
    EXPECT_EQ(list.prev(), nullptr);
    list.seek(twice);
    // This removes the front copy, leaving the back one. Seeking it is then followed by the
    // sentinel, and count is back to length.
    list.remove();
    EXPECT_EQ(list.seek(twice), twice);
    EXPECT_EQ(list.next(), nullptr);
    EXPECT_EQ(list.count(), length);

    // Removed entirely, it is not found; the others still are.
    list.remove(twice);
    // The second remove dropped the back copy; the test then deletes the object itself, because
    // the list no longer owns it.
    EXPECT_EQ(list.seek(twice), nullptr);
    for (int i = 1; i < length; ++i) EXPECT_EQ(list.seek(objects[i]), objects[i]);
    delete twice;
  }
}

TEST(ObjectListSeek, AListShrunkAfterGrowingStillFindsWhatRemains) {
  ObjectList list;
  std::vector<NamedObject*> objects;
  for (int i = 0; i < 20; ++i) {
    objects.push_back(new NamedObject(KIND_CREATURE, "WUZZLE"));
    list.append(objects.back());
  }
  // Removing 18 of the 20 leaves objects 18 and 19. Both they and an object appended after the
  // shrink must still be found.
  for (int i = 0; i < 18; ++i) {
    list.remove(objects[i]);
    delete objects[i];
  }
  EXPECT_EQ(list.seek(objects[18]), objects[18]);
  EXPECT_EQ(list.next(), objects[19]);
  NamedObject* late = new NamedObject(KIND_CREATURE, "WUZZLE");
  list.append(late);
  EXPECT_EQ(list.seek(late), late);
  // The late object sits right after object 19.
  EXPECT_EQ(list.prev(), objects[19]);
}

TEST(ObjectListFind, ByNameIsCaseSensitiveAndSetsTheCursor) {
  ObjectList list;
  auto* rocket = new NamedObject(KIND_OTHER, "ROCKET");
  auto* breeder = new NamedObject(KIND_OTHER, "PROC");
  auto* unnamed = new NamedObject(KIND_CREATURE, nullptr);
  list.append(rocket);
  list.append(breeder);
  list.append(unnamed);
  EXPECT_EQ(list.findByName("PROC"), breeder);
  EXPECT_EQ(list.next(), unnamed);
  EXPECT_EQ(list.findByName("proc"), nullptr);
  EXPECT_EQ(list.next(), rocket);  // the miss left the cursor on the sentinel
  // The null-named object has an empty tag, so an empty search name finds it and not the named
  // ones before it.
  EXPECT_EQ(list.findByName(""), unnamed);
}

TEST(ObjectListFind, FirstMatchFromTheFrontWins) {
  ObjectList list;
  auto* first = new NamedObject(KIND_OTHER, "WUZZLE");
  auto* second = new NamedObject(KIND_CREATURE, "WUZZLE");
  list.append(first);
  list.append(second);
  // The cursor is put at the back first to show that the search starts from the front, not from
  // the cursor.
  list.last();
  EXPECT_EQ(list.findByName("WUZZLE"), first);
}

TEST(ObjectListOwnership, DestructionDestroysEachObjectOnceInListOrder) {
  std::vector<std::string> destroyed;
  {
    ObjectList list;
    for (const char* name : {"1", "2", "3", "4"}) list.append(new Tracked(name, &destroyed));
    // Where the cursor stands does not change the destruction order; it still runs front to back.
    list.seek(list.last());
  }
  EXPECT_EQ(destroyed, (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST(ObjectListOwnership, DestructionThroughTheBaseDestroysObjects) {
  std::vector<std::string> destroyed;
  class Derived : public ObjectList {};
  // The list is deleted through an ObjectList pointer to a subclass, and its objects are still
  // destroyed.
  ObjectList* list = new Derived;
  list->append(new Tracked("only", &destroyed));
  delete list;
  EXPECT_EQ(destroyed, (std::vector<std::string>{"only"}));
}

}  // namespace
