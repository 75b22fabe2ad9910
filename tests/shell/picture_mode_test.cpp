/*
 * Tests PictureMode in two ways. A parameterised suite calls handleMessage directly: only key
 * presses of Enter, Escape and Space and left or right button presses set REQUEST_POP and clear
 * pendingMode, while other keys, releases, moves and double clicks leave both alone. The
 * HelpScreen fixture runs the mode through the shell window procedure over a real display window,
 * where F1 in a ticking arcade mode pushes the help picture. Its tests follow how closing the
 * picture hands control, ticks and clicks back to the arcade, and how Escape, F1 and closing the
 * window behave while it is shown.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "app/game.h"
#include "display/display.h"
#include "display/mouse_cursor.h"
#include "display/sprite_image.h"
#include "shell/picture_mode.h"
#include "shell_fixture.h"

namespace {

using shell_test::Log;
using shell_test::ShellFixture;
using shell_test::TestMode;
using shell_test::TimedHost;

// One row of the input table: the message and wParam given to handleMessage, and whether that
// input should close the picture.
struct InputCase {
  const char* label;
  win32::UINT message;
  win32::WPARAM wParam;
  bool closes;
};

class PictureModeInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(PictureModeInput, OnlyTheCloseInputsAskForThePop) {
  Log log;
  TestMode elsewhere("ELSEWHERE", log);
  PictureMode help(KIND_OTHER, "HELP_MODE");
  // pendingMode is first pointed at another mode, so a closing input can be seen clearing it to
  // null while a non-closing one leaves it at elsewhere.
  pendingMode = &elsewhere;
  EXPECT_EQ(help.handleMessage(nullptr, GetParam().message, GetParam().wParam, win32::MAKELPARAM(5, 6)), 0);
  EXPECT_EQ(help.request, GetParam().closes ? REQUEST_POP : REQUEST_NONE);
  EXPECT_EQ(pendingMode, GetParam().closes ? nullptr : &elsewhere);
  // pendingMode is shared shell state, so it is reset before elsewhere goes out of scope.
  pendingMode = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, PictureModeInput,
    ::testing::Values(InputCase{"Enter", win32::WM_KEYDOWN, win32::VK_RETURN, true},
                      InputCase{"Escape", win32::WM_KEYDOWN, win32::VK_ESCAPE, true},
                      InputCase{"Space", win32::WM_KEYDOWN, win32::VK_SPACE, true},
                      InputCase{"LeftPress", win32::WM_LBUTTONDOWN, win32::MK_LBUTTON, true},
                      InputCase{"RightPress", win32::WM_RBUTTONDOWN, win32::MK_RBUTTON, true},
                      InputCase{"LetterKey", win32::WM_KEYDOWN, 'A', false},
                      InputCase{"F1", win32::WM_KEYDOWN, win32::VK_F1, false},
                      InputCase{"EnterRelease", win32::WM_KEYUP, win32::VK_RETURN, false},
                      InputCase{"Move", win32::WM_MOUSEMOVE, 0, false},
                      InputCase{"LeftRelease", win32::WM_LBUTTONUP, 0, false},
                      InputCase{"RightRelease", win32::WM_RBUTTONUP, 0, false},
                      InputCase{"DoubleClick", win32::WM_LBUTTONDBLCLK, 0, false}),
    [](const auto& info) { return std::string(info.param.label); });

// The help picture over a ticking bottom mode, in a window the display
// library made, run from the repository so dat\help.bmp is found.
class HelpScreen : public ShellFixture {
 protected:
  void SetUp() override {
    // The working directory moves to the source tree before the base SetUp makes the window,
    // because the picture is loaded by the relative path dat\help.bmp.
    ASSERT_EQ(chdir(WZ_SOURCE_DIR), 0);
    ShellFixture::SetUp();
    // The arcade ticks, so its activate sets tickingMode, and its hook answers F1 by asking the
    // shell to push a new help PictureMode over it.
    arcade = startWith("ARCADE", true);
    arcade->onMessage = [this](win32::UINT message, win32::WPARAM key) {
      if (message == win32::WM_KEYDOWN && key == win32::VK_F1) arcade->openOver(new PictureMode(KIND_OTHER, "HELP_MODE"));
    };
  }
  void TearDown() override {
    ShellFixture::TearDown();
    // The display is released only after the base TearDown has destroyed the window and reset the
    // shell state.
    releaseDisplay();
  }

  // Replaces the fixture's plain window with one made by initDisplay at 640x480, 16 bits,
  // windowed. The shell procedure is installed first so that window uses it. Returning null on
  // failure trips the assertion in SetUp.
  win32::HWND createWindow() override {
    setAppWindowProc(shellWindowProc);
    if (!initDisplay(nullptr, win32::SW_SHOW, 640, 480, 16, DISPLAY_WINDOWED)) return nullptr;
    return mainWindow;
  }

  PictureMode* openHelp() {
    pressKey(win32::VK_F1);
    // The log is cleared so tests see only what follows the opening, and the cast yields null if
    // F1 did not leave a PictureMode on top.
    log.clear();
    return dynamic_cast<PictureMode*>(currentMode);
  }

  TestMode* arcade = nullptr;
};

TEST_F(HelpScreen, ShowsThePictureWhileOnTopAndStopsTheTicks) {
  PictureMode* help = openHelp();
  ASSERT_NE(help, nullptr);
  ASSERT_NE(help->picture, nullptr);
  EXPECT_EQ(help->picture->width(), 640);
  EXPECT_EQ(help->picture->height(), 480);
  // Covering the arcade deactivates it, which clears tickingMode, so no mode ticks while the
  // picture is up.
  EXPECT_EQ(tickingMode, nullptr);
  EXPECT_TRUE(fake.messageBoxes.empty()) << fake.messageBoxes.front().text;

  pressKey(win32::VK_SPACE);
  // Space pops the picture, and the arcade is activated again, becoming both current and ticking
  // with only its activate logged.
  EXPECT_EQ(currentMode, arcade);
  EXPECT_EQ(tickingMode, arcade);
  EXPECT_EQ(log, (Log{"ARCADE:activate"}));
  EXPECT_TRUE(win32::IsWindow(window));
}

TEST_F(HelpScreen, F1WhileShownDoesNothing) {
  PictureMode* help = openHelp();
  // The picture ignores F1, as the input table shows, so a second press neither pushes nor closes
  // anything and two modes stay on the stack.
  pressKey(win32::VK_F1);
  EXPECT_EQ(currentMode, help);
  EXPECT_EQ(modeStack.count(), 2);
}

TEST_F(HelpScreen, EscapeClosesThePictureAndThenEndsTheProgram) {
  openHelp();
  // Escape acts twice: the picture closes on it and the arcade is reactivated, then the shell's
  // own Escape handling destroys the window and posts WM_QUIT.
  pressKey(win32::VK_ESCAPE);
  EXPECT_EQ(log, (Log{"ARCADE:activate"}));
  EXPECT_EQ(currentMode, arcade);
  EXPECT_FALSE(win32::IsWindow(window));
  EXPECT_TRUE(quitPosted());
}

TEST_F(HelpScreen, ALeftClickThatClosesThePictureIsAlsoAClickForThePlayField) {
  openHelp();
  send(win32::WM_LBUTTONDOWN, win32::MK_LBUTTON, win32::MAKELPARAM(320, 200));
  EXPECT_EQ(currentMode, arcade);
  // After the picture closes, the shell still records the press as a click at the lParam
  // coordinates, so the arcade's play field gets it.
  EXPECT_TRUE(clickPending);
  EXPECT_EQ(clickX, 320);
  EXPECT_EQ(clickY, 200);
}

TEST_F(HelpScreen, ARightClickThatClosesThePictureDoesNothingElse) {
  openHelp();
  send(win32::WM_RBUTTONDOWN, win32::MK_RBUTTON, win32::MAKELPARAM(320, 200));
  EXPECT_EQ(currentMode, arcade);
  EXPECT_FALSE(clickPending);
  // The arcade saw only the F1 that opened the help: the right press closed the picture and was
  // passed on neither as a key nor as a click.
  EXPECT_TRUE(arcade->keysSeen.size() == 1 && arcade->keysSeen[0] == win32::VK_F1);
}

TEST_F(HelpScreen, ClosingTheWindowWhileShownDestroysEveryMode) {
  openHelp();
  // A close event due 10 ms ahead on the host's virtual clock ends the frame loop, and the covered
  // arcade never ticks before that.
  fake.at(fake.clock + 10, TimedHost::closeEvent());
  EXPECT_EQ(runFrameLoop(), 0);
  EXPECT_TRUE(arcade->tickTimes.empty());
  // shutDown empties the stack and destroys each mode. The help picture logs nothing because it is
  // not a TestMode.
  shutDown();
  // Only the top mode is deactivated; the arcade was when it was covered.
  EXPECT_EQ(log, (Log{"ARCADE:destroy"}));
  EXPECT_EQ(modeStack.count(), 0);
  EXPECT_EQ(currentMode, nullptr);
}

TEST_F(HelpScreen, MouseMovesReachTheSoftwareCursor) {
  // A software cursor is installed by hand, and the shell passes WM_MOUSEMOVE coordinates to it
  // even though no help picture was opened.
  mouseCursor = new MouseCursor();
  send(win32::WM_MOUSEMOVE, 0, win32::MAKELPARAM(123, 45));
  EXPECT_EQ(mouseCursor->x(), 123);
  EXPECT_EQ(mouseCursor->y(), 45);
}

}  // namespace
