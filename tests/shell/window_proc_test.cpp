/*
 * Drives shellWindowProc with messages and checks how the shell handles them. The Transitions
 * tests follow the protocol in which the top mode sets pendingMode and request in handleMessage,
 * and the shell then pushes, pops or replaces modes, calling deactivate, destroy and activate in a
 * fixed order. Misuse shows a Game Failure box and ends the program. ShellKeys and ShellStep cover
 * the shell's own keys (Escape quits, M mutes, F11 skips the next key), activation, clicks, cursor
 * queries, dropped files and window destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/drag_drop.h"
#include "shell_fixture.h"

namespace {

using shell_test::Log;
using shell_test::ShellFixture;
using shell_test::TestMode;

// Keys the test modes' hooks react to. M is also the shell's mute key, as the volume tests show.
constexpr int KEY_OPEN = 'O';
constexpr int KEY_CLOSE = 'C';
constexpr int KEY_M = 'M';

using Transitions = ShellFixture;

TEST_F(Transitions, PushCoversTheCurrentModeAndPopUncoversIt) {
  TestMode* arcade = startWith("ARCADE");
  auto* help = new TestMode("HELP", log);
  arcade->onMessage = [&](win32::UINT message, win32::WPARAM key) {
    if (message == win32::WM_KEYDOWN && key == KEY_OPEN) arcade->openOver(help);
  };
  help->onMessage = [&](win32::UINT message, win32::WPARAM key) {
    if (message == win32::WM_KEYDOWN && key == KEY_CLOSE) help->close();
  };

  pressKey(KEY_OPEN);
  // The push deactivates the covered mode before activating the new one, and the requests of both
  // modes are cleared afterwards.
  EXPECT_EQ(log, (Log{"ARCADE:deactivate", "HELP:activate"}));
  EXPECT_EQ(currentMode, help);
  EXPECT_EQ(modeStack.top(), help);
  EXPECT_EQ(modeStack.count(), 2);
  EXPECT_EQ(arcade->request, REQUEST_NONE);
  EXPECT_EQ(help->request, REQUEST_NONE);

  log.clear();
  pressKey(KEY_CLOSE);
  // A pop with no pending mode deactivates and then destroys the top mode, and only then activates
  // the mode beneath it.
  EXPECT_EQ(log, (Log{"HELP:deactivate", "HELP:destroy", "ARCADE:activate"}));
  EXPECT_EQ(currentMode, arcade);
  EXPECT_EQ(modeStack.count(), 1);
  EXPECT_TRUE(win32::IsWindow(window));
  EXPECT_TRUE(fake.messageBoxes.empty());
}

TEST_F(Transitions, PopWithAPendingModePutsItInThePlaceOfTheClosedOne) {
  TestMode* arcade = startWith("ARCADE");
  auto* first = new TestMode("FIRST", log);
  auto* second = new TestMode("SECOND", log);
  arcade->onMessage = [&](win32::UINT, win32::WPARAM key) {
    if (key == KEY_OPEN) arcade->openOver(first);
  };
  first->onMessage = [&](win32::UINT, win32::WPARAM key) {
    if (key == KEY_CLOSE) first->close(second);
  };
  pressKey(KEY_OPEN);
  log.clear();

  pressKey(KEY_CLOSE);
  // The replacement is activated in the closed mode's place, so the count stays at two.
  EXPECT_EQ(log, (Log{"FIRST:deactivate", "FIRST:destroy", "SECOND:activate"}));
  EXPECT_EQ(currentMode, second);
  EXPECT_EQ(modeStack.count(), 2);
}

TEST_F(Transitions, PushWithoutAPendingModeFailsAndEndsTheProgram) {
  TestMode* arcade = startWith("ARCADE");
  arcade->onMessage = [&](win32::UINT, win32::WPARAM key) {
    // openOver(nullptr) sets REQUEST_PUSH with nothing to push.
    if (key == KEY_OPEN) arcade->openOver(nullptr);
  };

  pressKey(KEY_OPEN);
  ASSERT_EQ(fake.messageBoxes.size(), 1u);
  EXPECT_EQ(fake.messageBoxes[0].caption, "Game Failure");
  EXPECT_EQ(fake.messageBoxes[0].text, "No new game mode; expected one!");
  EXPECT_FALSE(win32::IsWindow(window));
  EXPECT_TRUE(quitPosted());
  // The mode that asked stays on top and is activated again.
  EXPECT_EQ(currentMode, arcade);
  EXPECT_EQ(modeStack.count(), 1);
  // The asking mode is deactivated before the failure is found and activated again afterwards.
  // Other entries may lie between, so only the ends are checked.
  EXPECT_EQ(log.front(), "ARCADE:deactivate");
  EXPECT_EQ(log.back(), "ARCADE:activate");
}

TEST_F(Transitions, PopLeavingTheStackEmptyFailsAndEndsTheProgram) {
  TestMode* arcade = startWith("ARCADE");
  arcade->onMessage = [&](win32::UINT, win32::WPARAM key) {
    if (key == KEY_CLOSE) arcade->close();
  };

  pressKey(KEY_CLOSE);
  ASSERT_EQ(fake.messageBoxes.size(), 1u);
  EXPECT_EQ(fake.messageBoxes[0].caption, "Game Failure");
  EXPECT_EQ(fake.messageBoxes[0].text, "No game mode on stack; expected one!");
  // Popping the only mode destroys it and activates nothing, leaving no current mode.
  EXPECT_EQ(log, (Log{"ARCADE:deactivate", "ARCADE:destroy"}));
  EXPECT_EQ(currentMode, nullptr);
  EXPECT_FALSE(win32::IsWindow(window));
  EXPECT_TRUE(quitPosted());

  // Later messages go straight to the shell's own handling.
  masterVolume = 100;
  // With no current mode, M goes to the shell itself and mutes, and no second failure box appears.
  pressKey(KEY_M);
  EXPECT_EQ(masterVolume, 0);
  EXPECT_EQ(fake.messageBoxes.size(), 1u);
}

// A mode that asks again without setting pendingMode finds it still pointing
// at a mode the stack already owns; pushing that would own it twice.
TEST_F(Transitions, AStalePendingModeIsNeverPushedTwice) {
  TestMode* arcade = startWith("ARCADE");
  auto* help = new TestMode("HELP", log);
  arcade->onMessage = [&](win32::UINT, win32::WPARAM key) {
    if (key == KEY_OPEN) arcade->openOver(help);
  };
  help->onMessage = [&](win32::UINT, win32::WPARAM key) {
    // These set request without touching pendingMode, so it still points at help, which the stack
    // now owns.
    if (key == KEY_OPEN) help->request = REQUEST_PUSH;
    if (key == KEY_CLOSE) help->request = REQUEST_POP;
  };
  pressKey(KEY_OPEN);
  ASSERT_EQ(pendingMode, help);

  // The second push finds the stale pendingMode and fails instead of pushing help again. The stack
  // keeps two modes and help stays current.
  pressKey(KEY_OPEN);
  ASSERT_EQ(fake.messageBoxes.size(), 1u);
  EXPECT_EQ(fake.messageBoxes[0].text, "No new game mode; expected one!");
  EXPECT_EQ(modeStack.count(), 2);
  EXPECT_EQ(currentMode, help);
}

TEST_F(Transitions, AClosingModeLeftAsPendingIsNotPushedAfterItsDestruction) {
  TestMode* arcade = startWith("ARCADE");
  auto* help = new TestMode("HELP", log);
  arcade->onMessage = [&](win32::UINT, win32::WPARAM key) {
    if (key == KEY_OPEN) arcade->openOver(help);
  };
  help->onMessage = [&](win32::UINT, win32::WPARAM key) {
    // pendingMode still points at help when help asks to pop. The shell must not take it as a
    // replacement, so arcade is reactivated and no failure is shown.
    if (key == KEY_CLOSE) help->request = REQUEST_POP;
  };
  pressKey(KEY_OPEN);
  log.clear();

  pressKey(KEY_CLOSE);
  EXPECT_EQ(log, (Log{"HELP:deactivate", "HELP:destroy", "ARCADE:activate"}));
  EXPECT_EQ(modeStack.count(), 1);
  EXPECT_EQ(currentMode, arcade);
  EXPECT_TRUE(fake.messageBoxes.empty());
}

TEST_F(Transitions, TheTopModeSeesTheShellsKeysFirst) {
  TestMode* arcade = startWith("ARCADE");
  // The mode receives every key before the shell acts on it, including the final Escape that then
  // ends the program.
  pressKey(win32::VK_F11);
  pressKey(win32::VK_ESCAPE);
  pressKey(win32::VK_ESCAPE);
  EXPECT_EQ(arcade->keysSeen, (std::vector<int>{win32::VK_F11, win32::VK_ESCAPE, win32::VK_ESCAPE}));
}

// One ShellKeys row: the keys pressed in order, whether the window should still exist afterwards,
// and the expected masterVolume from a start of 100.
struct KeySequenceCase {
  const char* label;
  std::vector<int> keys;
  bool windowAlive;
  std::int32_t volume;
};

class ShellKeys : public ShellFixture, public ::testing::WithParamInterface<KeySequenceCase> {};

TEST_P(ShellKeys, F11SkipsOnlyTheNextKey) {
  startWith("ARCADE");
  masterVolume = 100;
  // For F11, A, M: F11 arms the skip, A is the skipped key, and M then mutes, taking 100 to 0. For
  // F11, M the M itself is skipped and the volume stays 100.
  for (int key : GetParam().keys) pressKey(key);
  EXPECT_EQ(win32::IsWindow(window) != 0, GetParam().windowAlive);
  EXPECT_EQ(masterVolume, GetParam().volume);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ShellKeys,
    ::testing::Values(KeySequenceCase{"Escape", {win32::VK_ESCAPE}, false, 100},
                      KeySequenceCase{"F11Escape", {win32::VK_F11, win32::VK_ESCAPE}, true, 100},
                      KeySequenceCase{"F11EscapeEscape", {win32::VK_F11, win32::VK_ESCAPE, win32::VK_ESCAPE}, false, 100},
                      // The second F11 is the skipped press and does not arm it again.
                      KeySequenceCase{"F11F11Escape", {win32::VK_F11, win32::VK_F11, win32::VK_ESCAPE}, false, 100},
                      KeySequenceCase{"F11M", {win32::VK_F11, KEY_M}, true, 100},
                      KeySequenceCase{"F11AM", {win32::VK_F11, 'A', KEY_M}, true, 0},
                      KeySequenceCase{"M", {KEY_M}, true, 0}, KeySequenceCase{"MM", {KEY_M, KEY_M}, true, 100}),
    [](const auto& info) { return std::string(info.param.label); });

using ShellStep = ShellFixture;

TEST_F(ShellStep, MuteRestoresTheVolumeExactly) {
  // Muting saves 73 and sets 0. Unmuting restores exactly 73 and sets savedVolume to 0.
  masterVolume = 73;
  pressKey(KEY_M);
  EXPECT_EQ(masterVolume, 0);
  EXPECT_EQ(savedVolume, 73);
  pressKey(KEY_M);
  EXPECT_EQ(masterVolume, 73);
  EXPECT_EQ(savedVolume, 0);
}

TEST_F(ShellStep, ActivationFollowsTheLowWord) {
  struct Case {
    win32::WPARAM wParam;
    bool inactive;
  };
  // Only the low word of wParam counts. 0x00010000 has the low word WA_INACTIVE and is inactive,
  // while 2 is a non-zero low word and counts as active.
  for (Case c : {Case{win32::WA_INACTIVE, true}, Case{win32::WA_ACTIVE, false}, Case{0x00010000, true},
                 Case{2, false}}) {
    // appInactive is preset to the opposite of the expected value, so each case proves a change.
    appInactive = !c.inactive;
    send(win32::WM_ACTIVATE, c.wParam);
    EXPECT_EQ(appInactive, c.inactive) << "wParam " << c.wParam;
  }
}

TEST_F(ShellStep, InactiveWindowStillHandlesMessages) {
  TestMode* arcade = startWith("ARCADE");
  // An inactive window still dispatches: both the key and the click arrive.
  send(win32::WM_ACTIVATE, win32::WA_INACTIVE);
  pressKey('A');
  send(win32::WM_LBUTTONDOWN, 0, win32::MAKELPARAM(10, 20));
  EXPECT_EQ(arcade->keysSeen, (std::vector<int>{'A'}));
  EXPECT_TRUE(clickPending);
}

TEST_F(ShellStep, CursorQueriesAreAnsweredWithoutDefaultProcessing) {
  // Returning 1 from WM_SETCURSOR tells Windows the cursor has been handled.
  EXPECT_EQ(send(win32::WM_SETCURSOR), 1);
}

TEST_F(ShellStep, LeftPressIsRecordedAsAClickWithSignedCoordinates) {
  // MAKELPARAM stores -5 as 0xFFFB in the low word. It must be read back as signed to give -5
  // rather than 65531.
  EXPECT_EQ(send(win32::WM_LBUTTONDOWN, win32::MK_LBUTTON, win32::MAKELPARAM(-5, 300)), 0);
  EXPECT_TRUE(clickPending);
  EXPECT_EQ(clickX, -5);
  EXPECT_EQ(clickY, 300);
}

TEST_F(ShellStep, OtherButtonsAndMovesRecordNoClick) {
  for (win32::UINT message : {win32::WM_LBUTTONUP, win32::WM_RBUTTONDOWN, win32::WM_RBUTTONUP, win32::WM_MOUSEMOVE}) {
    EXPECT_EQ(send(message, 0, win32::MAKELPARAM(7, 8)), 0) << "message " << message;
  }
  // Only WM_LBUTTONDOWN records a click, and clickX stays at its reset value of 0.
  EXPECT_FALSE(clickPending);
  EXPECT_EQ(clickX, 0);
}

TEST_F(ShellStep, DroppedFilesReachTheTopModeAndTheShellFreesThem) {
  TestMode* arcade = startWith("ARCADE");
  std::vector<std::string> namesSeen;
  arcade->onMessage = [&](win32::UINT message, win32::WPARAM wParam) {
    if (message != win32::WM_DROPFILES) return;
    char name[64];
    // The HDROP arrives in wParam, and index 0 copies the first dropped name into the buffer.
    win32::DragQueryFileA(reinterpret_cast<win32::HDROP>(wParam), 0, name, sizeof name);
    namesSeen.emplace_back(name);
  };
  host::Event dropped;
  dropped.type = host::EventType::FilesDropped;
  dropped.files = {"/eggs/a.egg"};
  // Queueing a FilesDropped event on the fake host makes it post WM_DROPFILES to the window.
  fake.events.push_back(dropped);
  // The window asked for files when it was made, so the drop is queued.
  win32::MSG msg;
  ASSERT_TRUE(win32::PeekMessageA(&msg, nullptr, 0, 0, win32::PM_REMOVE));
  ASSERT_EQ(msg.message, win32::WM_DROPFILES);
  EXPECT_EQ(win32::DispatchMessageA(&msg), 0);
  EXPECT_EQ(namesSeen, (std::vector<std::string>{"/eggs/a.egg"}));
  // Index 0xFFFFFFFF asks DragQueryFileA for the file count. A result of 0 shows the handle was
  // freed after the mode read it.
  EXPECT_EQ(win32::DragQueryFileA(reinterpret_cast<win32::HDROP>(msg.wParam), 0xFFFFFFFFu, nullptr, 0), 0u);
}

TEST_F(ShellStep, DestroyingTheWindowPostsTheQuitMessage) {
  // Handling WM_DESTROY posts WM_QUIT, which quitPosted finds in the queue.
  win32::DestroyWindow(window);
  EXPECT_TRUE(quitPosted());
}

}  // namespace
