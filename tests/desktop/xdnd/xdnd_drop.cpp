// Drops files on an X window the way a file manager does: the XDND protocol
// with text/uri-list, the pointer put where the files fall.
// Usage: xdnd_drop WINDOW ROOT_X ROOT_Y FILE...
// Exit 0 once the target says the drop is finished; 3 when no drop was made
// (no such window, or it does not take these files: try again); 1 when the
// drop was made but never finished.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// The highest XDND version this tool speaks; `dropFiles` lowers it to the target's version.
constexpr long XDND_VERSION = 5;
// Exit code for a drop that was never made; usage errors return 2, and other failures return 1.
constexpr int NO_DROP_MADE = 3;

// A window that went away while it was looked at is no target, not a crash.
bool xErrorSeen = false;
// Returning 0 makes Xlib carry on after an error instead of exiting; `dropFiles` checks the flag
// once the target search is done.
int noteXError(Display*, XErrorEvent*) {
  xErrorSeen = true;
  return 0;
}
// How long each wait, for Status and then for Finished, may last.
constexpr auto ANSWER_TIME = std::chrono::seconds(15);

// Created for each drop; with `False`, an atom that does not exist yet is created.
struct Atoms {
  Atom aware, enter, position, status, drop, finished, selection, actionCopy, uriList;
  explicit Atoms(Display* display)
      : aware(XInternAtom(display, "XdndAware", False)),
        enter(XInternAtom(display, "XdndEnter", False)),
        position(XInternAtom(display, "XdndPosition", False)),
        status(XInternAtom(display, "XdndStatus", False)),
        drop(XInternAtom(display, "XdndDrop", False)),
        finished(XInternAtom(display, "XdndFinished", False)),
        selection(XInternAtom(display, "XdndSelection", False)),
        actionCopy(XInternAtom(display, "XdndActionCopy", False)),
        uriList(XInternAtom(display, "text/uri-list", False)) {}
};

// A file URI: everything but unreserved characters and '/' is escaped.
std::string fileUri(const std::string& path) {
  std::string uri = "file://";
  for (unsigned char c : path) {
    if (std::isalnum(c) || std::strchr("-._~/", c) != nullptr) {
      uri += static_cast<char>(c);
    } else {
      // Room for '%', two hex digits and the terminator.
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri;
}

// A window speaks XDND when its XdndAware property holds one 32-bit item, which is the version;
// Xlib returns format-32 items as longs, hence the cast.
std::optional<long> xdndVersion(Display* display, Window window, const Atoms& atoms) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, atoms.aware, 0, 1, False, AnyPropertyType, &type, &format, &count, &after,
                         &data) != Success) {
    return std::nullopt;
  }
  std::optional<long> version;
  if (data != nullptr && count == 1 && format == 32) version = *reinterpret_cast<long*>(data);
  if (data != nullptr) XFree(data);
  return version;
}

// The window itself or the first of its descendants that speaks XDND.
std::optional<Window> awareWindow(Display* display, Window window, const Atoms& atoms) {
  // Depth first in `XQueryTree`'s child order; the search stops at the first window found.
  if (xdndVersion(display, window, atoms)) return window;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  // When the query fails, for example because the window has gone, the search finds nothing.
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return std::nullopt;
  std::optional<Window> found;
  for (unsigned int i = 0; i < count && !found; ++i) found = awareWindow(display, children[i], atoms);
  if (children != nullptr) XFree(children);
  return found;
}

// Sends an XDND message: five longs in format 32. `XFlush` sends it at once, because the caller
// then waits for a reply.
void sendClientMessage(Display* display, Window target, Atom type, long l0, long l1, long l2, long l3, long l4) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.display = display;
  event.xclient.window = target;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = l0;
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  XSendEvent(display, target, False, NoEventMask, &event);
  XFlush(display);
}

// Only XdndSelection requested as text/uri-list is served; any other request gets a reply with
// property None, which is a refusal.
void answerSelectionRequest(Display* display, const XSelectionRequestEvent& request, const Atoms& atoms,
                            const std::string& uris) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = display;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.time = request.time;
  reply.xselection.property = None;
  if (request.selection == atoms.selection && request.target == atoms.uriList) {
    // A requestor that names no property gets the data stored under the target atom's name.
    Atom property = request.property != None ? request.property : request.target;
    XChangeProperty(display, request.requestor, property, atoms.uriList, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(uris.data()), static_cast<int>(uris.size()));
    reply.xselection.property = property;
  }
  XSendEvent(display, request.requestor, False, NoEventMask, &reply);
  XFlush(display);
}

// Owns an unmapped 1x1 window that holds XdndSelection and is named as the source in every
// message. It must outlive the wait for Finished, because the target fetches the files while the
// tool waits.
class Source {
 public:
  Source(Display* display, const Atoms& atoms, std::string uris) : display_(display), atoms_(atoms), uris_(std::move(uris)) {
    window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, atoms.selection, window_, CurrentTime);
  }
  ~Source() { XDestroyWindow(display_, window_); }
  Window window() const { return window_; }

  // Serves the selection while it waits for a client message of this type.
  std::optional<XClientMessageEvent> waitFor(Atom type) {
    const auto deadline = std::chrono::steady_clock::now() + ANSWER_TIME;
    while (std::chrono::steady_clock::now() < deadline) {
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        // Selection requests are answered during either wait, because the target reads the files
        // after Drop and before it sends Finished.
        if (event.type == SelectionRequest) answerSelectionRequest(display_, event.xselectionrequest, atoms_, uris_);
        // Client messages of any other type are discarded.
        if (event.type == ClientMessage && event.xclient.message_type == type) return event.xclient;
      }
      // Sleeps until the server has something for us, or a while.
      pollfd connection{ConnectionNumber(display_), POLLIN, 0};
      // The 100 ms cap makes the loop check the deadline even when the server is silent.
      poll(&connection, 1, 100);
    }
    return std::nullopt;
  }

 private:
  Display* display_;
  // A reference, so the `Atoms` must outlive the `Source`; in `dropFiles` it is declared first.
  const Atoms& atoms_;
  std::string uris_;
  Window window_ = 0;
};

// The order is: find the target, move the pointer, send Enter and Position, wait for Status, send
// Drop, then wait for Finished.
int dropFiles(Display* display, Window given, int x, int y, const std::string& uris) {
  const Atoms atoms(display);
  // A window id of 0, which is what a failed parse of the argument gives, skips the search.
  std::optional<Window> target = given != 0 ? awareWindow(display, given, atoms) : std::nullopt;
  if (!target || xErrorSeen) {
    std::fprintf(stderr, "xdnd_drop: window 0x%lx takes no drops\n", given);
    return NO_DROP_MADE;
  }
  // `awareWindow` returned this window only because `xdndVersion` had a value for it, so the
  // version is read again here.
  const long version = std::min(XDND_VERSION, *xdndVersion(display, *target, atoms));
  // The pointer is moved to the drop point and `XSync` waits for the move, so the target sees the
  // pointer where the files fall.
  XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x, y);
  XSync(display, False);

  Source source(display, atoms, uris);
  const long from = static_cast<long>(source.window());
  // The version goes in the top byte of l1 with bit 0 clear, which means the types are listed
  // inline; text/uri-list is the first and only one.
  sendClientMessage(display, *target, atoms.enter, from, version << 24, static_cast<long>(atoms.uriList), 0, 0);
  // Root coordinates are packed with x in the high 16 bits and y in the low: x=100, y=50 gives
  // 6553650.
  sendClientMessage(display, *target, atoms.position, from, 0, (static_cast<long>(x) << 16) | (y & 0xFFFF),
                    CurrentTime, static_cast<long>(atoms.actionCopy));
  std::optional<XClientMessageEvent> status = source.waitFor(atoms.status);
  // Bit 0 of the Status message's l1 says whether the target accepts the drop.
  if (!status || (status->data.l[1] & 1) == 0) {
    std::fprintf(stderr, "xdnd_drop: the window %s the drop\n", status ? "refused" : "did not answer");
    return NO_DROP_MADE;
  }
  sendClientMessage(display, *target, atoms.drop, from, 0, CurrentTime, 0, 0);
  if (!source.waitFor(atoms.finished)) {
    std::fprintf(stderr, "xdnd_drop: the drop was never finished\n");
    // Returns 1, not `NO_DROP_MADE`: the drop was sent, so trying again could drop the files
    // twice.
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: xdnd_drop WINDOW ROOT_X ROOT_Y FILE...\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "xdnd_drop: no X display\n");
    return 1;
  }
  XSetErrorHandler(noteXError);
  // Base 0 accepts hex with "0x", octal with a leading "0", or decimal.
  const Window given = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
  std::string uris;
  // text/uri-list ends each URI with CRLF.
  for (int i = 4; i < argc; ++i) uris += fileUri(argv[i]) + "\r\n";
  const int result = dropFiles(display, given, std::atoi(argv[2]), std::atoi(argv[3]), uris);
  XCloseDisplay(display);
  return result;
}
