// The one window and its message queue over a fake host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/drag_drop.h"
#include "platform/win32/windows.h"
#include "tests/support/fake_host.h"

using namespace win32;

namespace {

// Holds one record per call to recordingProc. windowValid is IsWindow at the moment of delivery,
// so the tests can tell whether a message arrived while the window still existed.
struct Seen {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool windowValid;
};

std::vector<Seen> seen;
// These three switches steer recordingProc, and SetUp resets them before each test.
LRESULT createAnswer = 0;
bool refuseNcCreate = false;
bool destroyOnClose = true;

// Records every message, then applies the switches, and falls back to DefWindowProcA for anything
// they do not answer.
LRESULT recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  seen.push_back({window, message, wParam, lParam, IsWindow(window) != FALSE});
  if (message == WM_NCCREATE && refuseNcCreate) return 0;
  if (message == WM_CREATE) return createAnswer;
  // The 7 posted here is the wParam that the WM_QUIT tests expect.
  if (message == WM_DESTROY) PostQuitMessage(7);
  // Answering 0 skips DefWindowProcA, which would otherwise destroy the window on WM_CLOSE.
  if (message == WM_CLOSE && !destroyOnClose) return 0;
  return DefWindowProcA(window, message, wParam, lParam);
}

class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The class is registered on the first SetUp only, and it stays registered for every later
    // test in the process.
    static bool registered = false;
    if (!registered) {
      WNDCLASSA windowClass;
      windowClass.lpfnWndProc = recordingProc;
      windowClass.lpszClassName = "TestClass";
      ASSERT_NE(RegisterClassA(&windowClass), 0);
      registered = true;
    }
    seen.clear();
    createAnswer = 0;
    refuseNcCreate = false;
    destroyOnClose = true;
  }

  // Destroys the window and drains the queue, so a WM_QUIT or a leftover message cannot reach the
  // next test.
  void TearDown() override {
    if (currentWindow() != nullptr) DestroyWindow(currentWindow());
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  // Creates a 640x480 popup. An exStyle of WS_EX_TOPMOST makes the host window full screen, and 0
  // makes it windowed.
  HWND create(DWORD exStyle = 0) {
    return CreateWindowExA(exStyle, "TestClass", "Title", WS_POPUP, 0, 0, 640, 480, nullptr,
                           nullptr, nullptr, nullptr);
  }

  host::Event mouse(host::EventType type, int x, int y,
                    host::MouseButton button = host::MouseButton::Left) {
    host::Event event;
    event.type = type;
    event.x = x;
    event.y = y;
    event.button = button;
    return event;
  }

  // Events pushed onto scope.fake.events are read as messages by later calls such as PeekMessageA
  // and GetMessageA. The fake's other fields show what the layer asked of the host.
  testing_support::FakeHostScope scope;
};

// WM_NCCREATE comes before WM_CREATE, and the window is valid during both. The host window opens
// only at ShowWindow.
TEST_F(MessagesTest, CreationSendsCreateAndShowingOpensTheHostWindow) {
  HWND window = create(WS_EX_TOPMOST);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].message, WM_NCCREATE);
  EXPECT_EQ(seen[1].message, WM_CREATE);
  EXPECT_TRUE(seen[0].windowValid);
  EXPECT_TRUE(seen[1].windowValid);
  EXPECT_EQ(currentWindow(), window);
  EXPECT_FALSE(scope.fake.windowOpen);
  ShowWindow(window, SW_SHOWNORMAL);
  EXPECT_TRUE(scope.fake.windowOpen);
  EXPECT_TRUE(scope.fake.fullscreen);
  // Only one window exists at a time.
  EXPECT_EQ(create(), nullptr);
}

TEST_F(MessagesTest, WindowedStyleOpensAWindowedHostWindow) {
  HWND window = create(0);
  ShowWindow(window, SW_SHOWNORMAL);
  EXPECT_TRUE(scope.fake.windowOpen);
  EXPECT_FALSE(scope.fake.fullscreen);
}

TEST_F(MessagesTest, CreateAnsweringMinusOneFailsCreation) {
  // A WM_CREATE answer of -1 fails creation and leaves no current window. An unregistered class
  // fails the same way.
  createAnswer = -1;
  EXPECT_EQ(create(), nullptr);
  EXPECT_EQ(currentWindow(), nullptr);
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                            nullptr),
            nullptr);
}

TEST_F(MessagesTest, NcCreateAnsweringZeroFailsCreationBeforeCreate) {
  refuseNcCreate = true;
  EXPECT_EQ(create(), nullptr);
  EXPECT_EQ(currentWindow(), nullptr);
  // Refusing WM_NCCREATE stops creation before WM_CREATE is sent, so exactly one message is seen.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].message, WM_NCCREATE);
  EXPECT_FALSE(scope.fake.windowOpen);
}

TEST_F(MessagesTest, DefaultProcessingAcceptsNcCreate) {
  HWND window = create();
  ASSERT_NE(window, nullptr);
  // Default processing accepts WM_NCCREATE with TRUE and answers 0 to other messages such as
  // WM_PAINT.
  EXPECT_EQ(DefWindowProcA(window, WM_NCCREATE, 0, 0), TRUE);
  EXPECT_EQ(DefWindowProcA(window, WM_PAINT, 0, 0), 0);
}

TEST_F(MessagesTest, DestroyWindowDeliversDestroyBeforeReturning) {
  HWND window = create();
  ShowWindow(window, SW_SHOW);
  seen.clear();
  // WM_DESTROY reaches the procedure inside DestroyWindow, while IsWindow is still true.
  // Afterwards the window is gone, the host window is closed, and a second DestroyWindow fails.
  EXPECT_EQ(DestroyWindow(window), TRUE);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].message, WM_DESTROY);
  EXPECT_TRUE(seen[0].windowValid);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(scope.fake.windowOpen);
  EXPECT_EQ(DestroyWindow(window), FALSE);
  // The quit message posted from WM_DESTROY ends GetMessage with its code.
  MSG msg;
  // GetMessageA answers FALSE on WM_QUIT but still fills msg, and its wParam carries the code
  // given to PostQuitMessage.
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(MessagesTest, CloseButtonIsDestroyedByDefaultProcessing) {
  HWND window = create();
  // The host's close event arrives as WM_CLOSE. Dispatching it reaches DefWindowProcA, which
  // destroys the window, and recordingProc's WM_DESTROY then posts the quit that ends the next
  // GetMessageA.
  scope.fake.events.push_back({host::EventType::Close});
  MSG msg;
  ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, WM_CLOSE);
  DispatchMessageA(&msg);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(seen.back().message, WM_DESTROY);
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
}

TEST_F(MessagesTest, CloseHandledByTheWindowKeepsIt) {
  HWND window = create();
  destroyOnClose = false;
  // SendMessageA calls the procedure directly and returns its answer, here the 0 that keeps the
  // window alive.
  EXPECT_EQ(SendMessageA(window, WM_CLOSE, 0, 0), 0);
  EXPECT_TRUE(IsWindow(window));
}

TEST_F(MessagesTest, PeekWithoutRemovalLeavesTheMessageAndOrderIsKept) {
  HWND window = create();
  PostMessageA(window, WM_KEYDOWN, 'A', 0);
  scope.fake.events.push_back(mouse(host::EventType::MouseMove, 5, 6));
  MSG msg;
  // PM_NOREMOVE leaves the message at the head of the queue, so two peeks see the same one. Posted
  // messages and host events then come out in the order they arrived.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_KEYDOWN);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_KEYDOWN);
  std::vector<UINT> order;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) order.push_back(msg.message);
  EXPECT_EQ(order, (std::vector<UINT>{WM_KEYDOWN, WM_MOUSEMOVE}));
}

TEST_F(MessagesTest, QuitComesAfterMessagesAlreadyQueued) {
  HWND window = create();
  // The quit is posted first but comes out after the WM_KEYUP, and it then ends GetMessageA with
  // code 3.
  PostQuitMessage(3);
  PostMessageA(window, WM_KEYUP, 'B', 0);
  MSG msg;
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, WM_KEYUP);
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(MessagesTest, HostEventsBecomeMessages) {
  create();
  using host::EventType;
  using host::MouseButton;
  struct Case {
    host::Event event;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  host::Event keyDown{EventType::KeyDown};
  keyDown.key = VK_ESCAPE;
  host::Event keyUp{EventType::KeyUp};
  keyUp.key = 'M';
  host::Event inactive{EventType::Activate};
  inactive.active = false;
  // active is left at the Event's default value, which the test expects to map to WA_ACTIVE.
  host::Event active{EventType::Activate};
  // Button state in wParam accumulates across events: left down gives MK_LBUTTON, right down adds
  // MK_RBUTTON, and the move carries both. Left up then leaves MK_RBUTTON, and right up leaves 0.
  // lParam packs x in the low word and y in the high word.
  const Case cases[] = {
      {mouse(EventType::ButtonDown, 10, 20, MouseButton::Left), WM_LBUTTONDOWN, MK_LBUTTON,
       MAKELPARAM(10, 20)},
      {mouse(EventType::ButtonDown, 11, 21, MouseButton::Right), WM_RBUTTONDOWN,
       MK_LBUTTON | MK_RBUTTON, MAKELPARAM(11, 21)},
      {mouse(EventType::MouseMove, 12, 22), WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON,
       MAKELPARAM(12, 22)},
      {mouse(EventType::ButtonUp, 13, 23, MouseButton::Left), WM_LBUTTONUP, MK_RBUTTON,
       MAKELPARAM(13, 23)},
      {mouse(EventType::ButtonUp, 14, 24, MouseButton::Right), WM_RBUTTONUP, 0,
       MAKELPARAM(14, 24)},
      {keyDown, WM_KEYDOWN, VK_ESCAPE, 0},
      {keyUp, WM_KEYUP, 'M', 0},
      {inactive, WM_ACTIVATE, WA_INACTIVE, 0},
      {active, WM_ACTIVATE, WA_ACTIVE, 0},
  };
  // All events are queued before any is read, so the button state carries over from one case to
  // the next.
  for (const Case& c : cases) scope.fake.events.push_back(c.event);
  for (const Case& c : cases) {
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, c.message);
    EXPECT_EQ(msg.wParam, c.wParam) << "message " << c.message;
    EXPECT_EQ(msg.lParam, c.lParam) << "message " << c.message;
  }
}

TEST_F(MessagesTest, NegativeCoordinatesSurviveAsSignedWords) {
  create();
  // As 16-bit words, -5 is 0xFFFB and -32768 is 0x8000. GET_X_LPARAM and GET_Y_LPARAM sign-extend
  // them back, while LOWORD gives the raw bits.
  scope.fake.events.push_back(mouse(host::EventType::MouseMove, -5, -32768));
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(GET_X_LPARAM(msg.lParam), -5);
  EXPECT_EQ(GET_Y_LPARAM(msg.lParam), -32768);
  EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(msg.lParam)), 0xFFFB);
}

TEST_F(MessagesTest, EventsWithoutAWindowAreDropped) {
  scope.fake.events.push_back({host::EventType::Close});
  MSG msg;
  // With no window, the close event is consumed and thrown away rather than kept for later.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_TRUE(scope.fake.events.empty());
}

TEST_F(MessagesTest, DestroyingTheWindowDropsItsQueuedMessages) {
  HWND window = create();
  PostMessageA(window, WM_KEYDOWN, 'A', 0);
  DestroyWindow(window);
  MSG msg;
  // The posted WM_KEYDOWN went away with the window, so only the WM_QUIT posted by recordingProc's
  // WM_DESTROY remains.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(PostMessageA(window, WM_KEYDOWN, 'A', 0), FALSE);
}

TEST_F(MessagesTest, WaitForMessageReturnsAtOnceWhenSomethingIsWaiting) {
  HWND window = create();
  PostMessageA(window, WM_KEYDOWN, 'A', 0);
  // A posted message or a pending host event makes WaitForMessage answer true without asking the
  // host to wait, so the fake clock stays at 0.
  EXPECT_TRUE(WaitForMessage(50));
  EXPECT_EQ(scope.fake.waits, 0);
  MSG msg;
  PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
  scope.fake.events.push_back(mouse(host::EventType::MouseMove, 1, 1));
  EXPECT_TRUE(WaitForMessage(50));
  EXPECT_EQ(scope.fake.waits, 0);
  EXPECT_EQ(scope.fake.clock, 0u);
}

TEST_F(MessagesTest, WaitForMessageWaitsOutTheTimeoutWhenIdle) {
  create();
  scope.fake.clock = 100;
  // With nothing waiting, it waits once for the whole timeout, and the fake clock goes from 100 to
  // 130.
  EXPECT_FALSE(WaitForMessage(30));
  EXPECT_EQ(scope.fake.waits, 1);
  EXPECT_EQ(scope.fake.clock, 130u);
}

TEST_F(MessagesTest, WaitForMessageSeesAQuitMessage) {
  PostQuitMessage(0);
  // A pending quit counts as a message, even with no window and an INFINITE timeout.
  EXPECT_TRUE(WaitForMessage(INFINITE));
  EXPECT_EQ(scope.fake.waits, 0);
}

TEST_F(MessagesTest, SystemServicesGoToTheHost) {
  EXPECT_EQ(MessageBoxA(nullptr, "Text", "Caption", MB_OK), IDOK);
  // A null caption is shown as "Error", and MB_ICONERROR sets the error icon. Both calls answer
  // IDOK.
  EXPECT_EQ(MessageBoxA(nullptr, "Bad", nullptr, MB_ICONERROR), IDOK);
  ASSERT_EQ(scope.fake.messageBoxes.size(), 2u);
  EXPECT_EQ(scope.fake.messageBoxes[0].caption, "Caption");
  EXPECT_EQ(scope.fake.messageBoxes[0].text, "Text");
  EXPECT_FALSE(scope.fake.messageBoxes[0].errorIcon);
  EXPECT_EQ(scope.fake.messageBoxes[1].caption, "Error");
  EXPECT_TRUE(scope.fake.messageBoxes[1].errorIcon);

  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
  // GetTickCount passes the host clock through unchanged, even when it is 16 ticks short of the
  // 32-bit wrap.
  scope.fake.clock = 0xFFFFFFF0u;
  EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
}

TEST_F(MessagesTest, CursorsShowAndHideTheSystemPointer) {
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
  ASSERT_NE(arrow, nullptr);
  ASSERT_NE(wait, nullptr);
  EXPECT_NE(arrow, wait);
  EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
  // Only the standard cursor ids load, and a named cursor answers null.
  EXPECT_EQ(LoadCursorA(nullptr, "named-cursor"), nullptr);

  SetCursor(arrow);
  EXPECT_TRUE(scope.fake.pointerVisible);
  // SetCursor returns the previous cursor. Null hides the pointer, and setting any cursor shows it
  // again.
  EXPECT_EQ(SetCursor(nullptr), arrow);
  EXPECT_FALSE(scope.fake.pointerVisible);
  EXPECT_EQ(SetCursor(wait), nullptr);
  EXPECT_TRUE(scope.fake.pointerVisible);
}

TEST_F(MessagesTest, CompactDiscCommandsFailHarmlessly) {
  char answer[16] = "unchanged";
  for (const char* command : {"open cdaudio", "set cdaudio time format tmsf", "stop cdaudio",
                              "close cdaudio"}) {
    // Every compact disc command fails with a nonzero code, and the status query clears the answer
    // buffer to an empty string.
    EXPECT_NE(mciSendStringA(command, nullptr, 0, nullptr), 0u) << command;
  }
  EXPECT_NE(mciSendStringA("status cdaudio mode", answer, sizeof answer, nullptr), 0u);
  EXPECT_STREQ(answer, "");
}

// Builds a host drop event. With atPoint false the drop carries no point, and DragQueryPoint
// reports that.
host::Event filesArrived(std::vector<std::string> files, bool atPoint, int x = 0, int y = 0) {
  host::Event event;
  event.type = host::EventType::FilesDropped;
  event.files = std::move(files);
  event.atPoint = atPoint;
  event.x = x;
  event.y = y;
  return event;
}

// Fills the buffer with '#' so that any byte the call did not write is not a NUL, then expects the
// returned count to equal the length of the NUL-ended name.
std::string queriedName(HDROP drop, UINT index, UINT size) {
  std::vector<char> buffer(size + 1, '#');
  UINT copied = DragQueryFileA(drop, index, buffer.data(), size);
  std::string name = buffer.data();
  EXPECT_EQ(copied, name.size());
  return name;
}

TEST_F(MessagesTest, FilesReachOnlyAWindowThatAcceptsThem) {
  HWND window = create();
  scope.fake.events.push_back(filesArrived({"/eggs/a.egg"}, true, 10, 20));
  MSG msg;
  // Before DragAcceptFiles is called, and again after it is turned off, a drop yields no message.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  DragAcceptFiles(window, TRUE);
  scope.fake.events.push_back(filesArrived({"/eggs/a.egg"}, true, 10, 20));
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_DROPFILES);
  EXPECT_EQ(msg.hwnd, window);
  // wParam carries the drop handle, and DragFinish frees it.
  DragFinish(reinterpret_cast<HDROP>(msg.wParam));
  DragAcceptFiles(window, FALSE);
  scope.fake.events.push_back(filesArrived({"/eggs/a.egg"}, true, 10, 20));
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessagesTest, ADropTellsItsFilesAndPointUntilFinished) {
  HWND window = create();
  DragAcceptFiles(window, TRUE);
  scope.fake.events.push_back(filesArrived({"/eggs/a.egg", "/ünï/b c.egg"}, true, 300, -4));
  scope.fake.events.push_back(filesArrived({"/eggs/handed.egg"}, false, 99, 99));
  MSG first;
  MSG second;
  ASSERT_TRUE(PeekMessageA(&first, nullptr, 0, 0, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&second, nullptr, 0, 0, PM_REMOVE));
  auto dropped = reinterpret_cast<HDROP>(first.wParam);
  auto handed = reinterpret_cast<HDROP>(second.wParam);
  ASSERT_NE(dropped, handed);

  // Index 0xFFFFFFFF asks for the number of files, and a null buffer asks for a name's length in
  // bytes. The second name is 14 bytes, since ü and ï take two UTF-8 bytes each.
  EXPECT_EQ(DragQueryFileA(dropped, 0xFFFFFFFFu, nullptr, 0), 2u);
  EXPECT_EQ(DragQueryFileA(dropped, 1, nullptr, 0), std::string("/ünï/b c.egg").size());
  EXPECT_EQ(queriedName(dropped, 0, 64), "/eggs/a.egg");
  EXPECT_EQ(queriedName(dropped, 1, 64), "/ünï/b c.egg");
  // A short buffer gets what fits, ended by a NUL.
  EXPECT_EQ(queriedName(dropped, 0, 6), "/eggs");
  EXPECT_EQ(queriedName(dropped, 0, 1), "");
  EXPECT_EQ(DragQueryFileA(dropped, 2, nullptr, 0), 0u);
  POINT point;
  // The point keeps its sign, so y stays -4.
  EXPECT_EQ(DragQueryPoint(dropped, &point), TRUE);
  EXPECT_EQ(point.x, 300);
  EXPECT_EQ(point.y, -4);

  EXPECT_EQ(DragQueryFileA(handed, 0xFFFFFFFFu, nullptr, 0), 1u);
  point.x = point.y = 7;
  // A drop with no point answers FALSE and zeroes the point, overwriting the 7, 7.
  EXPECT_EQ(DragQueryPoint(handed, &point), FALSE);
  EXPECT_EQ(point.x, 0);
  EXPECT_EQ(point.y, 0);

  DragFinish(dropped);
  // After DragFinish, the freed handle answers 0 and FALSE, while the other drop stays readable.
  EXPECT_EQ(DragQueryFileA(dropped, 0xFFFFFFFFu, nullptr, 0), 0u);
  EXPECT_EQ(DragQueryPoint(dropped, &point), FALSE);
  EXPECT_EQ(DragQueryFileA(handed, 0xFFFFFFFFu, nullptr, 0), 1u);
  DragFinish(handed);
  DragFinish(handed);  // a second finish finds nothing to free
}

TEST_F(MessagesTest, ADropNobodyReadFreesWithItsWindow) {
  HWND window = create();
  DragAcceptFiles(window, TRUE);
  scope.fake.events.push_back(filesArrived({"/eggs/a.egg"}, false));
  MSG msg;
  // PM_NOREMOVE leaves the WM_DROPFILES queued. Destroying the window frees its drop, so the
  // handle then answers a count of 0.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  auto drop = reinterpret_cast<HDROP>(msg.wParam);
  EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0), 1u);
  DestroyWindow(window);
  EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0), 0u);
}

}  // namespace
