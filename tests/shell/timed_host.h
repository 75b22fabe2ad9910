// A FakeHost whose inputs fall due at given times of its clock, so the
// frame loop's waits and ticks can be followed against virtual time.
#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/fake_host.h"

namespace shell_test {

class TimedHost : public testing_support::FakeHost {
 public:
  struct TimedEvent {
    std::uint32_t due = 0;
    host::Event event;
  };

  // Inputs in order of their due times (wrapping clock).
  std::vector<TimedEvent> script;
  std::vector<std::uint32_t> waitTimeouts;
  // A loop that never ends would hang the test; after this many waits the
  // window's close button is pressed.
  int waitLimit = 10000;
  int spinLimit = 100000;

  void at(std::uint32_t due, host::Event event) { script.push_back({due, event}); }

  bool pollEvent(host::Event& event) override {
    if (next_ < script.size() && isDue(script[next_].due)) {
      event = script[next_++].event;
      return true;
    }
    // Time only passes in waits: a loop that polls on and on without
    // waiting is spinning.
    if (events.empty() && ++idlePolls > spinLimit) {
      ADD_FAILURE() << "the frame loop spins without waiting";
      idlePolls = 0;
      events.push_back(closeEvent());
    }
    return FakeHost::pollEvent(event);
  }

  void waitEvent(std::uint32_t timeoutMs) override {
    ++waits;
    idlePolls = 0;
    waitTimeouts.push_back(timeoutMs);
    if (!events.empty() || (next_ < script.size() && isDue(script[next_].due))) return;
    if (waits > waitLimit) {
      ADD_FAILURE() << "the frame loop never ended";
      events.push_back(closeEvent());
      return;
    }
    // A wait without timeout ends at the next input; with none left, time
    // still passes so a loop that keeps waiting is caught by waitLimit.
    std::uint32_t step = timeoutMs == kWaitForever && next_ == script.size() ? 1000 : timeoutMs;
    if (next_ < script.size()) {
      std::uint32_t untilNext = script[next_].due - clock;
      if (untilNext < step) step = untilNext;
    }
    clock += step;
  }

  static host::Event key(int code) {
    host::Event e;
    e.type = host::EventType::KeyDown;
    e.key = code;
    return e;
  }
  static host::Event activation(bool active) {
    host::Event e;
    e.type = host::EventType::Activate;
    e.active = active;
    return e;
  }
  static host::Event button(host::EventType type, host::MouseButton which, int x, int y) {
    host::Event e;
    e.type = type;
    e.button = which;
    e.x = x;
    e.y = y;
    return e;
  }
  static host::Event closeEvent() {
    host::Event e;
    e.type = host::EventType::Close;
    return e;
  }

 private:
  bool isDue(std::uint32_t due) const { return static_cast<std::int32_t>(due - clock) <= 0; }
  std::size_t next_ = 0;
  int idlePolls = 0;
};

}  // namespace shell_test
