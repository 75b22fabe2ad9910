/*
 * Checks ModeStack's ownership rules using TestMode, whose log records each destruction. On an
 * empty stack, top and pop return null. Pop hands the mode back without destroying it. The stack's
 * destructor destroys whatever it still holds, bottom first. A new GameMode is also checked to
 * start with no request.
 */
#include <gtest/gtest.h>

#include "test_mode.h"

namespace {

using shell_test::Log;
using shell_test::TestMode;

TEST(ModeStack, TopIsTheLastPushedAndPopHandsItBack) {
  Log log;
  ModeStack stack;
  EXPECT_EQ(stack.top(), nullptr);
  EXPECT_EQ(stack.pop(), nullptr);

  auto* bottom = new TestMode("BOTTOM", log);
  auto* upper = new TestMode("UPPER", log);
  stack.push(bottom);
  stack.push(upper);
  EXPECT_EQ(stack.top(), upper);

  GameMode* popped = stack.pop();
  EXPECT_EQ(popped, upper);
  EXPECT_TRUE(log.empty()) << "pop must not destroy the mode";
  EXPECT_EQ(stack.top(), bottom);
  EXPECT_EQ(stack.count(), 1);
  // The popped mode now belongs to the test and is deleted here, while the stack still owns
  // bottom.
  delete popped;
}

TEST(ModeStack, DestroysTheModesStillInIt) {
  Log log;
  {
    ModeStack stack;
    stack.push(new TestMode("BOTTOM", log));
    stack.push(new TestMode("UPPER", log));
  }
  EXPECT_EQ(log, (Log{"BOTTOM:destroy", "UPPER:destroy"}));
}

TEST(GameModeBase, StartsWithoutARequest) {
  Log log;
  TestMode mode("HELP_MODE", log);
  EXPECT_EQ(mode.request, REQUEST_NONE);
  EXPECT_EQ(mode.kind(), KIND_OTHER);
  EXPECT_STREQ(mode.name(), "HELP_MODE");
}

}  // namespace
