/*
 * Implements the host inside a web page. Calls into the page's script wzPage are declared with
 * EM_JS, and the exported wz_host_ functions let the page push events into the single active host.
 * A changed picture is shown only at pollEvent, waitEvent or presentNow: the part that differs
 * from shown_ is copied into it, converted to RGBA and uploaded. Audio is pulled by the page
 * through wz_host_mix, which fills an interleaved stereo buffer from the AudioSource.
 */
#include "platform/host/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "platform/host/web/canvas/page_mapping.h"
#include "platform/host/web/canvas/pixels.h"

// The browser's side of each call lives in page/page.js (the object wzPage).
// clang-format off
EM_JS(void, wz_page_open_window, (int width, int height), { wzPage.openWindow(width, height); });
EM_JS(void, wz_page_close_window, (), { wzPage.closeWindow(); });
EM_JS(void, wz_page_show_pointer, (int visible), { wzPage.showPointer(visible !== 0); });
EM_JS(void, wz_page_present, (const void* rgba, int x, int y, int width, int height),
      { wzPage.present(rgba, x, y, width, height); });
EM_JS(int, wz_page_open_audio, (), { return wzPage.openAudio(); });
EM_JS(void, wz_page_close_audio, (), { wzPage.closeAudio(); });
EM_JS(void, wz_page_arm_download, (const char* suffix), { wzPage.armDownload(UTF8ToString(suffix).toLowerCase()); });
EM_JS(void, wz_page_download_written, (), { wzPage.downloadWritten(); });
// The async call suspends the game's code while the page's promise waits, which lets the browser
// run its listeners.
EM_ASYNC_JS(void, wz_page_wait, (int timeoutMs), { await wzPage.wait(timeoutMs); });
EM_ASYNC_JS(int, wz_page_dialog, (const char* caption, const char* text, int error, int question), {
  return await wzPage.dialog(UTF8ToString(caption), UTF8ToString(text), error !== 0, question !== 0);
});
// The page hands back a buffer that is released below with std::free, or null when nothing was
// picked.
EM_ASYNC_JS(char*, wz_page_pick_file, (const char* accept, int maxLength), {
  return await wzPage.pickFile(UTF8ToString(accept), maxLength);
});
// clang-format on

namespace host::web {

namespace {
// The host that the exported entry points reach; the most recently constructed one.
WebHost* active = nullptr;

// A wait longer than this is cut short so the page stays responsive even
// when the game asks to wait for ever.
constexpr std::uint32_t LONGEST_WAIT_MS = 1000;

// "*.egg" -> ".egg": what the page's file picker and downloads match names by.
std::string patternSuffix(const std::string& pattern) {
  // Only a leading '*' is removed: "*.egg" gives ".egg", and "egg" stays "egg".
  return pattern.rfind('*', 0) == 0 ? pattern.substr(1) : pattern;
}
}  // namespace

WebHost* activeWebHost() { return active; }

WebHost::WebHost(const AppIdentity& identity)
    : pictureWidth_(identity.pictureWidth), pictureHeight_(identity.pictureHeight) {
  active = this;
}

WebHost::~WebHost() {
  // A host only clears the pointer if no later host has taken it over.
  if (active == this) active = nullptr;
}

// Milliseconds since the page started, truncated; the 32-bit value wraps after about 49.7 days.
std::uint32_t WebHost::ticks() { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(emscripten_get_now())); }

bool WebHost::pollEvent(Event& event) {
  // The picture is brought up to date before input is handed out, so the player sees the latest
  // frame.
  showIfChanged();
  if (downloadArmed_) {
    // The game writes the file it asked a name for before it looks for input again.
    downloadArmed_ = false;
    wz_page_download_written();
  }
  if (events_.empty()) return false;
  event = events_.front();
  events_.pop_front();
  return true;
}

void WebHost::waitEvent(std::uint32_t timeoutMs) {
  showIfChanged();
  if (!events_.empty()) return;
  // A request for 5000 ms waits 1000 ms; the game's loop simply asks again.
  std::uint32_t wait = timeoutMs > LONGEST_WAIT_MS ? LONGEST_WAIT_MS : timeoutMs;
  wz_page_wait(static_cast<int>(wait));
}

void WebHost::push(const Event& event) { events_.push_back(event); }

bool WebHost::openWindow(int width, int height, bool /*fullscreen*/) {
  // The page decides how large the picture is shown; full screen is the player's to ask for.
  wz_page_open_window(width, height);
  return true;
}

void WebHost::closeWindow() { wz_page_close_window(); }

void WebHost::showSystemPointer(bool visible) { wz_page_show_pointer(visible ? 1 : 0); }

void WebHost::setScreen(const ScreenSource& source) {
  screen_ = source;
  if (source.pixels == nullptr) return;
  std::size_t count = static_cast<std::size_t>(source.width) * source.height;
  // The upload buffer is sized for the whole picture, the largest rectangle show can upload.
  rgba_.assign(count * 4, 0);
  shown_.assign(count, 0);
  // A new screen forces the next show to upload the whole picture.
  canvasHolds_ = false;
  wz_page_open_window(source.width, source.height);
  changed_ = true;
}

void WebHost::presentNow() {
  // Marks the screen as changed so that showIfChanged always uploads, even without screenChanged.
  changed_ = true;
  showIfChanged();
}

void WebHost::showIfChanged() {
  if (!changed_ || screen_.pixels == nullptr) return;
  changed_ = false;
  show();
}

void WebHost::show() {
  // finish is called before the pixels are read.
  screen_.finish();
  const int width = screen_.width;
  PictureRect rect = canvasHolds_
                         ? changedRect(shown_.data(), screen_.pixels, width, screen_.height, screen_.pitchBytes)
                         : PictureRect{0, 0, width, screen_.height};
  // This is set before the empty check, so from here on only differences are uploaded.
  canvasHolds_ = true;
  if (rect.empty()) return;
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint16_t*>(reinterpret_cast<const std::uint8_t*>(screen_.pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * screen_.pitchBytes);
    std::copy(row + rect.x, row + rect.x + rect.width,
              shown_.begin() + static_cast<std::ptrdiff_t>(y) * width + rect.x);
  }
  // The upload buffer holds just the rectangle, tightly packed.
  const std::uint16_t* first = shown_.data() + static_cast<std::ptrdiff_t>(rect.y) * width + rect.x;
  // The rectangle is read from shown_, whose pitch is width × 2 bytes, and packed into rgba_ from
  // its start.
  rgb565ToRgba(first, rect.width, rect.height, width * static_cast<int>(sizeof(std::uint16_t)), rgba_.data());
  wz_page_present(rgba_.data(), rect.x, rect.y, rect.width, rect.height);
}

bool WebHost::openAudio(AudioSource* source, int& sampleRate) {
  if (source == nullptr) return false;
  int rate = wz_page_open_audio();
  // A rate of zero or less from the page means audio could not start, and the source is not kept.
  if (rate <= 0) return false;
  audio_ = source;
  sampleRate = rate;
  return true;
}

void WebHost::closeAudio() {
  wz_page_close_audio();
  audio_ = nullptr;
}

const std::int16_t* WebHost::mix(int frameCount) {
  // Two samples per frame; with no source the buffer stays zero, which is silence. The pointer
  // stays valid until the next call.
  mixed_.assign(static_cast<std::size_t>(frameCount) * 2, 0);
  if (audio_ != nullptr) audio_->mix(mixed_.data(), frameCount);
  return mixed_.data();
}

void WebHost::messageBox(const std::string& caption, const std::string& text, bool errorIcon) {
  wz_page_dialog(caption.c_str(), text.c_str(), errorIcon ? 1 : 0, 0);
}

bool WebHost::askYesNo(const std::string& caption, const std::string& text) {
  return wz_page_dialog(caption.c_str(), text.c_str(), 0, 1) != 0;
}

std::optional<std::string> WebHost::fileDialog(const DialogRequest& request) {
  if (request.kind == DialogKind::Save) {
    // The browser asks where downloads go: the file keeps the name the game offers.
    if (request.suggestedName.size() > request.maxNameLength) return std::nullopt;
    downloadArmed_ = true;
    wz_page_arm_download(patternSuffix(request.filterPattern).c_str());
    return request.suggestedName;
  }
  std::string accept = patternSuffix(request.filterPattern);
  // The length passed to the page is capped at 4096.
  char* picked = wz_page_pick_file(accept.c_str(), static_cast<int>(
      request.maxNameLength > 4096 ? 4096 : request.maxNameLength));
  if (picked == nullptr) return std::nullopt;
  std::string path(picked);
  std::free(picked);
  return path;
}

}  // namespace host::web

// The page's listeners call these; they never wait, so they may run while
// the game is waiting.
extern "C" {

// Takes a pointer event from the page, mapped into the picture by the canvas box; button 2 is the
// right button and any other is the left.
EMSCRIPTEN_KEEPALIVE void wz_host_mouse(int type, int button, double pageX, double pageY, double left,
                                        double top, double width, double height) {
  host::web::WebHost* host = host::web::activeWebHost();
  if (host == nullptr) return;
  host::Event event;
  event.type = static_cast<host::EventType>(type);
  event.button = button == 2 ? host::MouseButton::Right : host::MouseButton::Left;
  host::web::PicturePoint point = host::web::pictureFromPage(pageX, pageY, {left, top, width, height},
                                                             host->desktopWidth(), host->desktopHeight());
  event.x = point.x;
  event.y = point.y;
  host->push(event);
}

EMSCRIPTEN_KEEPALIVE void wz_host_key(int down, int virtualKey) {
  host::web::WebHost* host = host::web::activeWebHost();
  if (host == nullptr) return;
  host::Event event;
  event.type = down != 0 ? host::EventType::KeyDown : host::EventType::KeyUp;
  event.key = virtualKey;
  host->push(event);
}

EMSCRIPTEN_KEEPALIVE void wz_host_activate(int active) {
  host::web::WebHost* host = host::web::activeWebHost();
  if (host == nullptr) return;
  host::Event event;
  event.type = host::EventType::Activate;
  event.active = active != 0;
  host->push(event);
}

// Null when no host exists.
EMSCRIPTEN_KEEPALIVE const std::int16_t* wz_host_mix(int frameCount) {
  host::web::WebHost* host = host::web::activeWebHost();
  return host == nullptr ? nullptr : host->mix(frameCount);
}

}
