/*
 * Checks the kind and name tag of NamedObject. A null name reads as empty, and names over 255
 * characters keep their first 255. equals needs the same kind and the same non-empty name. differs
 * is worked out through the virtual equals, so an override of equals changes both answers.
 */
#include "core/named_object.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Answers equals() with a fixed value, to show that differs() goes through it.
class Contrary : public NamedObject {
 public:
  Contrary(int answer) : NamedObject(KIND_OTHER, "X"), answer_(answer) {}
  int equals(const NamedObject*) const override { return answer_; }

 private:
  int answer_;
};

TEST(NamedObject, KeepsKindAndName) {
  NamedObject object(KIND_CREATURE, "WUZZLE");
  EXPECT_EQ(object.kind(), 12);
  EXPECT_STREQ(object.name(), "WUZZLE");
}

TEST(NamedObject, NoNameGivesEmptyTag) {
  NamedObject object(KIND_OTHER, nullptr);
  EXPECT_STREQ(object.name(), "");
}

TEST(NamedObject, NameTagLengths) {
  struct Case {
    std::size_t length;
    std::size_t stored;
  } cases[] = {{254, 254}, {255, 255}, {256, 255}, {300, 255}};
  // The name cycles A to Z; lengths of 256 and 300 both keep 255 characters.
  for (const Case& c : cases) {
    std::string name;
    for (std::size_t i = 0; i < c.length; ++i) name += static_cast<char>('A' + i % 26);
    NamedObject object(KIND_OTHER, name.c_str());
    EXPECT_EQ(std::string(object.name()), name.substr(0, c.stored)) << "length " << c.length;
  }
}

TEST(NamedObject, Equals) {
  NamedObject proc(KIND_OTHER, "PROC");
  NamedObject procAgain(KIND_OTHER, "PROC");
  NamedObject procCreature(KIND_CREATURE, "PROC");
  NamedObject lowerProc(KIND_OTHER, "proc");
  NamedObject emptyA(KIND_OTHER, "");
  NamedObject emptyB(KIND_OTHER, nullptr);
  // An empty name never matches, not even on the same object. The kind must match too, so PROC as
  // KIND_OTHER differs from PROC as KIND_CREATURE.
  struct Case {
    const NamedObject* a;
    const NamedObject* b;
    int equal;
  } cases[] = {
      {&proc, &procAgain, 1},    {&proc, &proc, 1},         {&proc, &procCreature, 0},
      {&proc, &lowerProc, 0},    {&emptyA, &emptyB, 0},     {&emptyA, &emptyA, 0},
      {&proc, &emptyA, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a->equals(c.b), c.equal) << c.a->name() << " vs " << c.b->name();
    EXPECT_EQ(c.a->differs(c.b), 1 - c.equal) << c.a->name() << " vs " << c.b->name();
  }
}

TEST(NamedObject, DiffersFollowsOverriddenEquals) {
  Contrary alwaysEqual(1);
  Contrary neverEqual(0);
  NamedObject other(KIND_CREATURE, "Y");
  EXPECT_EQ(alwaysEqual.differs(&other), 0);
  // differs is 1 minus equals even for an object against itself: an equals that answers 0 makes
  // the object differ from itself.
  EXPECT_EQ(neverEqual.differs(&neverEqual), 1);
}

// The base hooks answer 0 whatever argument they get.
TEST(NamedObject, HooksReturnZero) {
  NamedObject object(KIND_OTHER, "PROC");
  EXPECT_EQ(object.hookA(7), 0);
  EXPECT_EQ(object.hookB(-1), 0);
}

}  // namespace
