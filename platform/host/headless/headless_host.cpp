/*
 * Drives a game with no window and no real time: the game's polls and waits take events from a
 * queue that runScript fills from the script, and waits move a virtual clock instead of sleeping.
 * A command that is not input is held until the game has emptied the queue and gone idle; then it
 * either blocks the script (wait, ticks) or runs at once (dialog and confirm answers, screenshots,
 * state lines). Each move of the clock mixes the sound due so far into the WAV writer. Once the
 * script is used up and the game is idle, one close event is sent, and the game then has
 * kCloseGraceMs of idle virtual time to end.
 */
#include "platform/host/headless/headless_host.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/host/headless/line_output.h"
#include "platform/host/headless/png_writer.h"

namespace headless {

namespace {

// A game that polls without ever waiting would freeze virtual time; after
// this many empty polls in a row the host lets a millisecond pass.
constexpr std::uint64_t kEmptyPollsPerMs = 10000;
// Sound is mixed in pieces of at most this many frames (a tenth of a second at 48000 Hz), so the
// buffer stays small however far the clock jumps.
constexpr std::uint64_t kMixChunkFrames = 4800;

}  // namespace

HeadlessHost::Config HeadlessHost::configFrom(const Options& options) {
  Config config;
  config.clock = options.clock;
  config.noSound = options.noSound;
  config.audioOut = options.audioOut;
  config.layout = options.layout;
  return config;
}

HeadlessHost::HeadlessHost(Config config, Script script)
    : config_(std::move(config)), script_(std::move(script)), clock_(config_.clock) {
  useBareLineFeeds();
}

HeadlessHost::~HeadlessHost() { wav_.close(); }

// Each poll that finds the queue empty is counted; the 10000th in a row calls waitEvent(1), which
// may run more script or move the clock by a millisecond, so a game that only polls still works
// through the script. Delivering an event resets the count.
bool HeadlessHost::pollEvent(host::Event& event) {
  if (events_.empty()) {
    if (++emptyPolls_ >= kEmptyPollsPerMs) {
      emptyPolls_ = 0;
      waitEvent(1);
    }
    if (events_.empty()) return false;
  }
  emptyPolls_ = 0;
  event = events_.front();
  events_.pop_front();
  return true;
}

// An empty queue here means the game has handled every event it was given, so this is the one
// place where blocks are released and the script moves on. Example: `wait 500` read at clock 1000
// sets waitUntil_ to 1500; each waitEvent(16) moves the clock 16 ms, and the first idle wait at or
// after 1500 resumes the script.
void HeadlessHost::waitEvent(std::uint32_t timeoutMs) {
  emptyPolls_ = 0;
  if (!events_.empty()) return;
  // The game is idle: everything it was given so far has been handled.
  if (block_ == Block::Wait && clock_ >= waitUntil_) block_ = Block::None;
  if (block_ == Block::Ticks && ticksDone()) block_ = Block::None;
  if (block_ == Block::None) runScript();
  if (!events_.empty()) return;

  // An endless wait gets no deadline of its own, so only waitUntil_ limits a Wait block.
  bool forever = timeoutMs == kWaitForever;
  std::uint64_t deadline = forever ? UINT64_MAX : clock_ + timeoutMs;
  switch (block_) {
    case Block::Wait:
      advanceTo(std::min(waitUntil_, deadline));
      return;
    // With a finite timeout and a tick counter, the clock moves to the deadline so the game's own
    // timing can run its ticks. Without a counter, `ticks 3` moves the clock 3 * 34 = 102 ms at
    // once and ends the block.
    case Block::Ticks:
      if (forever || !tickCounter_) {
        // No tick can run now: let the time they would take pass instead.
        advanceTo(clock_ + kTickMs * ticksRemaining());
        block_ = Block::None;
      } else {
        advanceTo(deadline);
      }
      return;
    case Block::None:
      break;
  }
  // Script finished and nothing blocking: one Close is queued, as from the window, and its time is
  // kept as the start of the grace period; every later idle wait goes to idleAfterClose.
  if (!closeSent_) {
    push(host::EventType::Close);
    closeSent_ = true;
    closeTime_ = clock_;
    return;
  }
  idleAfterClose(timeoutMs);
}

// Each idle wait moves the clock by its timeout (at least 1 ms, 1000 ms for an endless wait) but
// never past closeTime_ + kCloseGraceMs. Example: close sent at 5000 and waits of 16 ms reach
// 15000 on the 625th wait; then the give-up handler runs, or without one the process reports and
// exits with status 2.
void HeadlessHost::idleAfterClose(std::uint32_t timeoutMs) {
  ++idleWaitsAfterClose_;
  std::uint64_t step = timeoutMs == kWaitForever ? 1000 : std::max<std::uint32_t>(timeoutMs, 1);
  advanceTo(std::min(clock_ + step, closeTime_ + kCloseGraceMs));
  if (clock_ < closeTime_ + kCloseGraceMs) return;
  if (giveUp_) {
    giveUp_();
    return;
  }
  std::fputs("wuzzles-headless: the game did not end after its window was closed\n", err_);
  std::fflush(err_);
  // std::exit does not unwind the stack, so the WAV file is closed here before it.
  wav_.close();
  std::exit(2);
}

// Input commands in a row are queued together; the first other command after them is left for the
// next idle wait, so it acts on the game's state after those inputs. A wait, or ticks with a count
// above 0, sets a block and stops; ticks 0 only records its start and goes on. next_ only moves
// forward, so each command runs once.
void HeadlessHost::runScript() {
  bool queued = false;
  while (next_ < script_.commands.size()) {
    const Command& command = script_.commands[next_];
    if (isInput(command.kind)) {
      queueInput(command);
      queued = true;
      ++next_;
      continue;
    }
    // Anything else waits until the game has handled the inputs before it.
    if (queued) return;
    ++next_;
    if (command.kind == CommandKind::Wait) {
      block_ = Block::Wait;
      // The wait counts from the clock when the script reaches it, not from the previous command.
      waitUntil_ = clock_ + static_cast<std::uint64_t>(command.numbers[0]);
      return;
    }
    if (command.kind == CommandKind::Ticks) {
      ticksWanted_ = static_cast<std::uint32_t>(command.numbers[0]);
      // ticksRemaining subtracts this start with unsigned arithmetic, so a counter that wraps past
      // 2^32 still gives the right count.
      ticksStart_ = tickCounter_ ? tickCounter_() : 0;
      if (ticksWanted_ > 0) {
        block_ = Block::Ticks;
        return;
      }
      continue;
    }
    runImmediate(command);
  }
}

void HeadlessHost::push(host::EventType type, int x, int y, host::MouseButton button) {
  host::Event event;
  event.type = type;
  event.x = x;
  event.y = y;
  event.button = button;
  events_.push_back(event);
}

// Click becomes a left down and up at one point; drag a right down, a move to the end point and a
// right up there; key a key down then up with the same code. Drop carries a point only when the
// script gave one.
void HeadlessHost::queueInput(const Command& command) {
  using host::EventType;
  using host::MouseButton;
  // The parser has already bounded every number, so narrowing to int keeps its value.
  auto n = [&](std::size_t i) { return static_cast<int>(command.numbers[i]); };
  switch (command.kind) {
    case CommandKind::Move:
      push(EventType::MouseMove, n(0), n(1));
      break;
    case CommandKind::LeftDown:
      push(EventType::ButtonDown, n(0), n(1), MouseButton::Left);
      break;
    case CommandKind::LeftUp:
      push(EventType::ButtonUp, n(0), n(1), MouseButton::Left);
      break;
    case CommandKind::RightDown:
      push(EventType::ButtonDown, n(0), n(1), MouseButton::Right);
      break;
    case CommandKind::RightUp:
      push(EventType::ButtonUp, n(0), n(1), MouseButton::Right);
      break;
    case CommandKind::Click:
      push(EventType::ButtonDown, n(0), n(1), MouseButton::Left);
      push(EventType::ButtonUp, n(0), n(1), MouseButton::Left);
      break;
    case CommandKind::Drag:
      push(EventType::ButtonDown, n(0), n(1), MouseButton::Right);
      push(EventType::MouseMove, n(2), n(3));
      push(EventType::ButtonUp, n(2), n(3), MouseButton::Right);
      break;
    case CommandKind::Key: {
      host::Event event;
      event.key = n(0);
      event.type = EventType::KeyDown;
      events_.push_back(event);
      event.type = EventType::KeyUp;
      events_.push_back(event);
      break;
    }
    case CommandKind::Activate: {
      host::Event event;
      event.type = EventType::Activate;
      event.active = n(0) != 0;
      events_.push_back(event);
      break;
    }
    case CommandKind::Close:
      push(EventType::Close);
      break;
    case CommandKind::Drop: {
      host::Event event;
      event.type = EventType::FilesDropped;
      event.files = command.files;
      event.atPoint = !command.numbers.empty();
      if (event.atPoint) {
        event.x = n(0);
        event.y = n(1);
      }
      events_.push_back(event);
      break;
    }
    default:
      break;
  }
}

// Dialog and confirm answers go into queues that the game's later fileDialog and askYesNo calls
// take from in script order; a cancelled dialog is queued as nullopt.
void HeadlessHost::runImmediate(const Command& command) {
  switch (command.kind) {
    case CommandKind::Dialog:
      if (command.cancel) {
        dialogAnswers_.emplace_back(std::nullopt);
      } else {
        dialogAnswers_.emplace_back(command.text);
      }
      break;
    case CommandKind::Confirm:
      questionAnswers_.push_back(command.text == "yes");
      break;
    case CommandKind::LoseSurfaces:
      if (surfaceLoss_) surfaceLoss_();
      break;
    case CommandKind::Screenshot: {
      screen_.finish();
      std::vector<std::uint8_t> rgb = screenToRgb(screen_);
      int width = screen_.width;
      int height = screen_.height;
      if (rgb.empty()) {
        // No primary to read: the screen still shows what it last showed,
        // or black before anything was shown.
        width = lastShownRgb_.empty() ? kDesktopWidth : lastShownWidth_;
        height = lastShownRgb_.empty() ? kDesktopHeight : lastShownHeight_;
        rgb = lastShownRgb_;
        // Pads with black or cuts to exactly width * height * 3 bytes, as writeRgbPng demands;
        // before anything was shown that is 640 * 480 * 3 = 921600 zero bytes.
        rgb.resize(static_cast<std::size_t>(width) * height * 3, 0);
      }
      if (!writeRgbPng(command.text, width, height, rgb)) {
        std::fprintf(err_, "script:%d: screenshot: cannot write '%s'\n", command.line,
                     command.text.c_str());
      }
      break;
    }
    case CommandKind::State: {
      // Without a reporter the line is "{}"; the flush lets a reader of the output see it before
      // the game goes on.
      std::string line = stateReporter_ ? stateReporter_() : std::string("{}");
      std::fprintf(out_, "%s\n", line.c_str());
      std::fflush(out_);
      break;
    }
    default:
      break;
  }
}

bool HeadlessHost::ticksDone() { return ticksRemaining() == 0; }

// Without a counter no tick is ever counted, so all wanted ticks remain. Example: wanted 10 from
// start 100; the counter at 107 leaves 3, at 112 leaves 0.
std::uint32_t HeadlessHost::ticksRemaining() {
  if (!tickCounter_) return ticksWanted_;
  std::uint32_t run = tickCounter_() - ticksStart_;
  return run >= ticksWanted_ ? 0 : ticksWanted_ - run;
}

// The clock only moves forward; an earlier or equal time changes nothing.
void HeadlessHost::advanceTo(std::uint64_t time) {
  if (time <= clock_) return;
  clock_ = time;
  mixUntilNow();
}

// Due frames are the milliseconds since the opening times 48000 / 1000: 1001 ms after opening
// gives 48048 frames, of which only those not yet mixed are mixed now.
void HeadlessHost::mixUntilNow() {
  if (audio_ == nullptr) return;
  // Frames are counted from the opening, so no fraction is ever lost.
  std::uint64_t due = (clock_ - audioStart_) * kSampleRate / 1000;
  std::vector<std::int16_t> buffer;
  while (framesMixed_ < due) {
    std::uint64_t frames = std::min(due - framesMixed_, kMixChunkFrames);
    // Each frame holds two interleaved 16-bit samples, and the buffer is zeroed before each mix.
    buffer.assign(frames * 2, 0);
    audio_->mix(buffer.data(), static_cast<int>(frames));
    wav_.write(buffer.data(), frames);
    framesMixed_ += frames;
  }
}

// When a real primary is replaced by one with no pixels, its picture is copied first so a later
// screenshot still shows it.
void HeadlessHost::setScreen(const host::ScreenSource& source) {
  if (source.pixels == nullptr && screen_.pixels != nullptr) {
    screen_.finish();
    lastShownRgb_ = screenToRgb(screen_);
    lastShownWidth_ = screen_.width;
    lastShownHeight_ = screen_.height;
  }
  screen_ = source;
}

bool HeadlessHost::openWindow(int /*width*/, int /*height*/, bool /*fullscreen*/) {
  windowOpen_ = true;
  return true;
}

// Refused when sound is off or there is no source. A WAV file that cannot be opened is only
// reported: audio stays open. audioStart_ and framesMixed_ restart so frames count from this
// opening; a writer already open is not opened again.
bool HeadlessHost::openAudio(host::AudioSource* source, int& sampleRate) {
  if (config_.noSound || source == nullptr) return false;
  audio_ = source;
  audioStart_ = clock_;
  framesMixed_ = 0;
  sampleRate = kSampleRate;
  if (!config_.audioOut.empty() && !wav_.isOpen() && !wav_.open(config_.audioOut, kSampleRate)) {
    std::fprintf(err_, "wuzzles-headless: cannot write '%s'\n", config_.audioOut.c_str());
  }
  return true;
}

void HeadlessHost::closeAudio() {
  audio_ = nullptr;
  wav_.finalize();
}

void HeadlessHost::messageBox(const std::string& caption, const std::string& text,
                              bool /*errorIcon*/) {
  std::fprintf(err_, "messagebox: %s: %s\n", caption.c_str(), text.c_str());
  std::fflush(err_);
}

// Each confirm answer is used once, in order; with none left the answer is no. Question and answer
// are logged to the error stream.
bool HeadlessHost::askYesNo(const std::string& caption, const std::string& text) {
  bool yes = !questionAnswers_.empty() && questionAnswers_.front();
  if (!questionAnswers_.empty()) questionAnswers_.pop_front();
  std::fprintf(err_, "question: %s: %s: %s\n", caption.c_str(), text.c_str(), yes ? "yes" : "no");
  std::fflush(err_);
  return yes;
}

// Answers are used in script order; with none left the result is nullopt, as for a cancel.
std::optional<std::string> HeadlessHost::fileDialog(const host::DialogRequest& /*request*/) {
  if (dialogAnswers_.empty()) return std::nullopt;
  std::optional<std::string> answer = std::move(dialogAnswers_.front());
  dialogAnswers_.pop_front();
  return answer;
}

}  // namespace headless
