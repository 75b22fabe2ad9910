// The virtual clock and the order in which the script reaches the game.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/host/headless/headless_host.h"

using namespace headless;

namespace {

// The test fails if the script does not parse but goes on with an empty script.
Script parse(const char* text) {
  ScriptError error;
  auto script = parseScript(text, error);
  EXPECT_TRUE(script) << error.message;
  return script ? *script : Script{};
}

// Takes every event that is ready now, without letting time pass.
std::vector<host::Event> drain(HeadlessHost& host) {
  std::vector<host::Event> events;
  host::Event event;
  while (host.pollEvent(event)) events.push_back(event);
  return events;
}

HeadlessHost::Config at(std::uint32_t clock) {
  HeadlessHost::Config config;
  config.clock = clock;
  return config;
}

// The clock moves only inside a scripted wait: waitEvent(30) advances it 30 ms, and waiting
// forever runs to the wait's end, 5000 + 100.
TEST(HeadlessClock, StartsAtTheGivenClockAndOnlyMovesInWaits) {
  HeadlessHost host(at(5000), parse("wait 100\n"));
  EXPECT_EQ(host.ticks(), 5000u);
  host::Event event;
  EXPECT_FALSE(host.pollEvent(event));
  EXPECT_EQ(host.ticks(), 5000u);
  host.waitEvent(30);  // the wait begins; 30 ms pass
  EXPECT_EQ(host.ticks(), 5030u);
  host.waitEvent(host::Host::kWaitForever);  // to the end of the scripted wait
  EXPECT_EQ(host.ticks(), 5100u);
}

// Inputs before the wait all arrive at time 0, a click as a press and a release. After the 50 ms
// wait, Escape arrives as key code 27, down and up, with no more time passing.
TEST(HeadlessClock, InputsOfConsecutiveLinesShareOneTime) {
  HeadlessHost host(at(0), parse("move 1 2\nclick 3 4\nwait 50\nkey Escape\n"));
  host.waitEvent(host::Host::kWaitForever);
  auto first = drain(host);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0].type, host::EventType::MouseMove);
  EXPECT_EQ(first[1].type, host::EventType::ButtonDown);
  EXPECT_EQ(first[2].type, host::EventType::ButtonUp);
  EXPECT_EQ(first[2].x, 3);
  EXPECT_EQ(host.ticks(), 0u);

  host.waitEvent(20);
  EXPECT_EQ(host.ticks(), 20u);
  EXPECT_TRUE(drain(host).empty());
  host.waitEvent(host::Host::kWaitForever);
  EXPECT_EQ(host.ticks(), 50u);
  host.waitEvent(host::Host::kWaitForever);
  auto second = drain(host);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0].type, host::EventType::KeyDown);
  EXPECT_EQ(second[0].key, 27);
  EXPECT_EQ(second[1].type, host::EventType::KeyUp);
  EXPECT_EQ(host.ticks(), 50u);
}

// A drag becomes a right press at the start point, a move to the end point, and a right release
// there.
TEST(HeadlessClock, DragIsRightPressMoveRightRelease) {
  HeadlessHost host(at(0), parse("drag 10 20 30 40\n"));
  host.waitEvent(0);
  auto events = drain(host);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].type, host::EventType::ButtonDown);
  EXPECT_EQ(events[0].button, host::MouseButton::Right);
  EXPECT_EQ(events[1].type, host::EventType::MouseMove);
  EXPECT_EQ(events[1].x, 30);
  EXPECT_EQ(events[2].type, host::EventType::ButtonUp);
  EXPECT_EQ(events[2].y, 40);
}

// The state line is written only after the key events were polled and the host is waited on again.
// The reporter's string goes out with a newline.
TEST(HeadlessClock, StateWaitsUntilTheInputsBeforeItWereHandled) {
  std::FILE* out = std::tmpfile();
  HeadlessHost host(at(0), parse("key Space\nstate\n"));
  host.setOutput(out, stderr);
  int reports = 0;
  host.setStateReporter([&] { return "{\"n\":" + std::to_string(++reports) + "}"; });
  host.waitEvent(0);
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(drain(host).size(), 2u);
  host.waitEvent(0);
  EXPECT_EQ(reports, 1);
  std::rewind(out);
  char line[64] = {};
  ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);
  EXPECT_STREQ(line, "{\"n\":1}\n");
  std::fclose(out);
}

// Each tick still owed lets up to 34 ms pass per wait. Once the counter has gained 2, the next
// input comes at once.
TEST(HeadlessClock, TicksWaitForTheGameToCountThem) {
  std::uint32_t gameTicks = 0;
  HeadlessHost host(at(0), parse("ticks 2\nkey Enter\n"));
  host.setTickCounter([&] { return gameTicks; });
  host.waitEvent(34);
  EXPECT_EQ(host.ticks(), 34u);
  ++gameTicks;
  host.waitEvent(34);
  EXPECT_EQ(host.ticks(), 68u);
  ++gameTicks;
  host.waitEvent(34);  // both ticks ran: the key comes without time passing
  EXPECT_EQ(host.ticks(), 68u);
  EXPECT_EQ(drain(host).size(), 2u);
}

// With a counter that never moves, the five ticks still take their 5 * 34 = 170 ms, ending at
// 1170.
TEST(HeadlessClock, TicksThatCannotRunLetTheirTimePass) {
  HeadlessHost host(at(1000), parse("ticks 5\nkey Enter\n"));
  host.setTickCounter([] { return 0u; });
  host.waitEvent(host::Host::kWaitForever);
  EXPECT_EQ(host.ticks(), 1000u + 5 * 34);
  host.waitEvent(host::Host::kWaitForever);
  EXPECT_EQ(drain(host).size(), 2u);
}

// When the script runs out, one Close event is sent. If the game does not end within kCloseGraceMs
// of that, the give-up handler is called.
TEST(HeadlessClock, TheEndOfTheScriptPressesCloseThenGivesUp) {
  HeadlessHost host(at(0), parse("wait 10\n"));
  bool gaveUp = false;
  host.setGiveUpHandler([&] { gaveUp = true; });
  host.waitEvent(host::Host::kWaitForever);
  EXPECT_FALSE(host.closeSent());
  host.waitEvent(host::Host::kWaitForever);
  ASSERT_TRUE(host.closeSent());
  auto events = drain(host);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, host::EventType::Close);
  for (int i = 0; i < 20 && !gaveUp; ++i) host.waitEvent(host::Host::kWaitForever);
  EXPECT_TRUE(gaveUp);
  EXPECT_EQ(host.virtualTime(), 10u + HeadlessHost::kCloseGraceMs);
}

// A close request is checked at polling. It sends Close at once, drops the ticks still owed, the
// key and the state line, and gives up after the grace time.
TEST(HeadlessClock, ARequestToEndClosesAtOnceAndDropsTheRestOfTheScript) {
  std::uint32_t gameTicks = 0;
  bool requested = false;
  HeadlessHost host(at(0), parse("key Enter\nticks 1000\nkey Space\nstate\n"));
  host.setTickCounter([&] { return gameTicks; });
  host.setCloseRequest([&] { return requested; });
  int stateLines = 0;
  host.setStateReporter([&] {
    ++stateLines;
    return std::string("{}");
  });
  host.waitEvent(34);
  EXPECT_EQ(drain(host).size(), 2u);  // Enter, down and up
  host.waitEvent(34);                 // the ticks begin
  ++gameTicks;
  requested = true;
  // Heard at the next poll, mid-ticks, without time passing.
  const std::uint64_t then = host.virtualTime();
  auto events = drain(host);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, host::EventType::Close);
  EXPECT_TRUE(host.closeSent());
  EXPECT_EQ(host.virtualTime(), then);
  // Nothing more: neither the key nor the state after the ticks, nor a second close.
  bool gaveUp = false;
  host.setGiveUpHandler([&] { gaveUp = true; });
  for (int i = 0; i < 20 && !gaveUp; ++i) {
    host.waitEvent(host::Host::kWaitForever);
    EXPECT_TRUE(drain(host).empty());
  }
  EXPECT_TRUE(gaveUp);
  EXPECT_EQ(stateLines, 0);
}

// After the script's own Close, a later request adds nothing.
TEST(HeadlessClock, ARequestAfterTheScriptsCloseAddsNoSecond) {
  bool requested = false;
  HeadlessHost host(at(0), parse(""));
  host.setCloseRequest([&] { return requested; });
  host.waitEvent(host::Host::kWaitForever);
  ASSERT_EQ(drain(host).size(), 1u);
  requested = true;
  EXPECT_TRUE(drain(host).empty());
  host.waitEvent(0);
  EXPECT_TRUE(drain(host).empty());
}

// Dialog answers are used in script order; "cancel" and running out of answers both give no file.
TEST(HeadlessClock, DialogAnswersAreTakenInOrderAndDefaultToCancel) {
  HeadlessHost host(at(0), parse("dialog a.egg\ndialog cancel\n"));
  host.waitEvent(0);
  host::DialogRequest request;
  EXPECT_EQ(host.fileDialog(request), std::optional<std::string>("a.egg"));
  EXPECT_EQ(host.fileDialog(request), std::nullopt);
  EXPECT_EQ(host.fileDialog(request), std::nullopt);
}

// The lose-surfaces line calls the surface-loss handler once.
TEST(HeadlessClock, LoseSurfacesCallsTheHandler) {
  HeadlessHost host(at(0), parse("lose-surfaces\n"));
  int losses = 0;
  host.setSurfaceLossHandler([&] { ++losses; });
  host.waitEvent(0);
  EXPECT_EQ(losses, 1);
}

// The layout comes from the config, and the desktop reports 640 by 480.
TEST(HeadlessClock, PixelFormatAndDesktop) {
  HeadlessHost::Config config;
  config.layout = host::PixelLayout::Rgb555;
  HeadlessHost host(config, Script{});
  EXPECT_EQ(host.preferredLayout(), host::PixelLayout::Rgb555);
  EXPECT_EQ(host.desktopWidth(), 640);
  EXPECT_EQ(host.desktopHeight(), 480);
}

}  // namespace
