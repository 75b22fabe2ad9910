/*
 * Tests the default geometry and resource sharing of GameObject. The base box is the position
 * truncated to integers. The base hitTest never hits, while hitTestBounds counts edges as inside.
 * move steps speed units along a heading measured clockwise from up. An object built with a
 * prototype list takes the image and sound arrays of the prototype with the same name, without
 * owning them.
 */
#include "core/game_object.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>

#include "core/object_list.h"
#include "display/sprite_image.h"

namespace {

// A game object whose box is fixed, for the shared hit test.
class Boxed : public GameObject {
 public:
  explicit Boxed(win32::RECT box) : GameObject(KIND_OTHER, "BOX", nullptr), box_(box) {}
  void bounds(win32::RECT* rect) override { *rect = box_; }
  // The base hitTest always answers 0, so this override routes hitTest through the shared bounds
  // test.
  int hitTest(int x, int y) override { return hitTestBounds(x, y); }

 private:
  win32::RECT box_;
};

// A prototype that owns a pair of image-less pictures and two missing sounds.
class Prototype : public GameObject {
 public:
  // Two images and two null sound pointers give sharers exact arrays to be compared against.
  // Reading them after a sharer is deleted shows that they were not freed.
  Prototype(std::int32_t kind, const char* name) : GameObject(kind, name, nullptr) {
    imageCount = 2;
    images = new SpriteImage[2];
    soundCount = 2;
    sounds = new SoundSample*[2]{nullptr, nullptr};
  }
};

TEST(GameObjectBounds, BaseBoxIsThePositionTruncatedTowardZero) {
  struct Case {
    float x, y;
    win32::RECT expected;
  } cases[] = {
      {10.7f, 20.2f, {10, 20, 10, 20}},
      {-0.5f, -3.9f, {0, -3, 0, -3}},
      {NAN, 1e20f, {0, INT32_MAX, 0, INT32_MAX}},
      {-1e20f, -FLT_MAX, {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN}},
  };
  // Truncation is toward zero, so -0.5 gives 0 and -3.9 gives -3. Out-of-range values saturate:
  // NaN gives 0, 1e20 gives INT32_MAX, and -1e20 and -FLT_MAX give INT32_MIN. Right and bottom
  // equal left and top, a box of zero size.
  for (const Case& c : cases) {
    GameObject object(KIND_OTHER, "THING", nullptr);
    object.x = c.x;
    object.y = c.y;
    win32::RECT box{};
    object.bounds(&box);
    EXPECT_EQ(box.left, c.expected.left) << c.x;
    EXPECT_EQ(box.top, c.expected.top) << c.y;
    EXPECT_EQ(box.right, c.expected.right) << c.x;
    EXPECT_EQ(box.bottom, c.expected.bottom) << c.y;
  }
}

TEST(GameObjectHitTest, BoundsIncludeEdgesAndCorners) {
  // This box runs from 100 to 140 across and 50 to 90 down, with every edge inclusive. So 140,90
  // hits, while 141 or 91 misses.
  Boxed object({100, 50, 140, 90});
  struct Case {
    int x, y, hit;
  } cases[] = {{100, 50, 1}, {140, 90, 1}, {120, 70, 1}, {140, 50, 1}, {99, 70, 0},
               {141, 70, 0}, {120, 49, 0}, {120, 91, 0}};
  for (const Case& c : cases) EXPECT_EQ(object.hitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST(GameObjectHitTest, BaseNeverHitsEvenAtItsOwnPosition) {
  GameObject object(KIND_OTHER, "THING", nullptr);
  object.x = 5;
  object.y = 7;
  EXPECT_EQ(object.hitTest(5, 7), 0);
  // hitTestBounds does hit the zero-size box at 5,7; only the overridable hitTest refuses.
  EXPECT_EQ(object.hitTestBounds(5, 7), 1);
}

// From 10,10 at speed 2: heading 0 moves up to 10,8, pi/2 moves right to 12,10, and pi moves down
// to 10,12.
TEST(GameObjectMove, StepsAlongTheHeadingClockwiseFromUp) {
  struct Case {
    float heading, endX, endY;
  } cases[] = {{0.0f, 10.0f, 8.0f},
               {std::numbers::pi_v<float> / 2, 12.0f, 10.0f},
               {std::numbers::pi_v<float>, 10.0f, 12.0f}};
  for (const Case& c : cases) {
    GameObject object(KIND_OTHER, "THING", nullptr);
    object.x = 10;
    object.y = 10;
    object.heading = c.heading;
    object.speed = 2;
    object.move();
    EXPECT_NEAR(object.x, c.endX, 1e-5) << c.heading;
    EXPECT_NEAR(object.y, c.endY, 1e-5) << c.heading;
  }
}

TEST(GameObjectConstruction, StartsAtRestWithNothingOwned) {
  GameObject prototype(KIND_OTHER, "THING", nullptr);
  // Without a prototype list the object counts as owning its resources, even though it has none.
  EXPECT_EQ(prototype.ownsResources, 1);
  EXPECT_EQ(prototype.images, nullptr);
  EXPECT_EQ(prototype.sounds, nullptr);
  EXPECT_EQ(prototype.x, 0.0f);
  EXPECT_EQ(prototype.removeMe, 0);
}

// The play field's prototypes: breeder then rocket.
class Prototypes : public ::testing::Test {
 protected:
  Prototypes() {
    // The list holds breeder first, then rocket, and deletes both when the fixture ends.
    prototypeList.append(breeder);
    prototypeList.append(rocket);
  }
  ObjectList prototypeList;
  Prototype* breeder = new Prototype(KIND_OTHER, "PROC");
  Prototype* rocket = new Prototype(KIND_OTHER, "ROCKET");
};

TEST_F(Prototypes, SharingObjectTakesThePrototypesArraysByName) {
  GameObject shared(KIND_OTHER, "ROCKET", &prototypeList);
  EXPECT_EQ(shared.ownsResources, 0);
  EXPECT_EQ(shared.images, rocket->images);
  EXPECT_EQ(shared.sounds, rocket->sounds);
  EXPECT_EQ(prototypeList.next(), nullptr);  // the walk stopped on the rocket, the last one
}

TEST_F(Prototypes, KindIdDoesNotMatterForTheMatch) {
  GameObject shared(KIND_CREATURE, "PROC", &prototypeList);
  EXPECT_EQ(shared.images, breeder->images);
}

TEST_F(Prototypes, NameMatchIsCaseSensitive) {
  // A name that differs only in case finds no prototype, so the object neither owns nor shares
  // anything.
  GameObject lost(KIND_OTHER, "rocket", &prototypeList);
  EXPECT_EQ(lost.ownsResources, 0);
  EXPECT_EQ(lost.images, nullptr);
  EXPECT_EQ(lost.sounds, nullptr);
  EXPECT_EQ(prototypeList.next(), breeder);  // the miss left the cursor on the sentinel
}

TEST_F(Prototypes, DestroyingASharerLeavesTheArraysUsable) {
  // Deleting a non-owning sharer must leave the prototype's arrays alive; the breeder reads them
  // afterwards.
  auto* shared = new GameObject(KIND_OTHER, "PROC", &prototypeList);
  delete shared;
  EXPECT_EQ(breeder->images[1].width(), 0);  // still there (freed memory would trip the sanitizer)
  EXPECT_EQ(breeder->sounds[1], nullptr);
}

}  // namespace
