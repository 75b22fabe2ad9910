// What the game hears of the time a dialog was open: the last activation,
// the files that arrived, then a close, once.
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/desktop/modal_events.h"

namespace {

using host::Event;
using host::EventType;
using host::desktop::ModalEvents;

// Builds a bare event of one type; `active` defaults to true, so the non-activation events in the
// tables carry true.
Event make(EventType type, bool active = true) {
  Event event;
  event.type = type;
  event.active = active;
  return event;
}

// A reduced view of a replayed event that is compared with the table's expectations; the defaulted
// `==` lets `EXPECT_EQ` compare whole vectors element by element.
struct Heard {
  EventType type;
  bool active;
  bool operator==(const Heard&) const = default;
};

std::vector<Heard> heard(std::vector<Event> events) {
  std::vector<Heard> out;
  // `active` is kept only for `Activate`, so `Close` and `FilesDropped` always read false here
  // even though `make` set them true.
  for (const Event& event : events) out.push_back({event.type, event.type == EventType::Activate && event.active});
  return out;
}

TEST(ModalEvents, ReplaysTheLastActivationThenOneClose) {
  const struct {
    const char* name;
    std::vector<Event> during;
    std::vector<Heard> after;
  } cases[] = {
      {"nothing", {}, {}},
      {"input is the dialog's",
       {make(EventType::KeyDown), make(EventType::ButtonDown), make(EventType::MouseMove)},
       {}},
      {"the last activation wins",
       {make(EventType::Activate, false), make(EventType::Activate, true), make(EventType::Activate, false)},
       {{EventType::Activate, false}}},
      {"a close comes last, whenever it came",
       {make(EventType::Close), make(EventType::Close), make(EventType::Activate, true)},
       {{EventType::Activate, true}, {EventType::Close, false}}},
      {"a close alone", {make(EventType::Close)}, {{EventType::Close, false}}},
      {"every drop is kept, in order, before the close",
       {make(EventType::FilesDropped), make(EventType::Close), make(EventType::Activate, false),
        make(EventType::FilesDropped)},
       {{EventType::Activate, false},
        {EventType::FilesDropped, false},
        {EventType::FilesDropped, false},
        {EventType::Close, false}}},
  };
  // Each case gets a fresh `ModalEvents`, so no case sees another's leftovers.
  for (const auto& c : cases) {
    ModalEvents modal;
    for (const Event& event : c.during) modal.note(event);
    EXPECT_EQ(heard(modal.takeReplay()), c.after) << c.name;
    // A second take right after the first must be empty: taking the replay also clears it.
    EXPECT_TRUE(modal.takeReplay().empty()) << c.name << ": told once";
  }
}

// The earlier test compares only types; this one checks that a drop's file list and point survive
// the replay unchanged.
TEST(ModalEvents, DroppedFilesAreReplayedWithTheirNamesAndPoint) {
  ModalEvents modal;
  Event first = make(EventType::FilesDropped);
  first.files = {"/eggs/a.egg", "/eggs/b.egg"};
  first.atPoint = true;
  first.x = 100;
  first.y = 50;
  Event second = make(EventType::FilesDropped);
  second.files = {"/eggs/c.egg"};
  modal.note(first);
  modal.note(second);
  std::vector<Event> replay = modal.takeReplay();
  ASSERT_EQ(replay.size(), 2u);
  EXPECT_EQ(replay[0].files, first.files);
  EXPECT_TRUE(replay[0].atPoint);
  EXPECT_EQ(replay[0].x, 100);
  EXPECT_EQ(replay[0].y, 50);
  EXPECT_EQ(replay[1].files, second.files);
  // `second` never set `atPoint`, so this shows the first drop's point is not carried over to the
  // next.
  EXPECT_FALSE(replay[1].atPoint);
}

// After a take, the noted activation and close are gone; only the later activation comes back,
// with no close.
TEST(ModalEvents, EachDialogStartsAfresh) {
  ModalEvents modal;
  modal.note(make(EventType::Activate, false));
  modal.note(make(EventType::Close));
  ASSERT_EQ(modal.takeReplay().size(), 2u);
  modal.note(make(EventType::Activate, true));
  EXPECT_EQ(heard(modal.takeReplay()), (std::vector<Heard>{{EventType::Activate, true}}));
}

}  // namespace
