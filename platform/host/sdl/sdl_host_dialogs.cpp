// Message boxes and file dialogs of the SDL host. Both are modal: the game's
// window is kept alive while they are open, and what happened to it in the
// meantime (a close, a change of activation) reaches the game afterwards.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/host/desktop/chooser_model.h"
#include "platform/host/desktop/text_fit.h"
#include "platform/host/posix/external_dialog.h"
#include "platform/host/posix/quit_signals.h"
#include "platform/host/sdl/chooser_preview.h"
#include "platform/host/sdl/chooser_view.h"
#include "platform/host/sdl/display_loss.h"
#include "platform/host/sdl/event_translation.h"
#include <SDL_syswm.h>
#include "platform/host/sdl/key_codes.h"
#include "platform/host/sdl/message_box_guard.h"
#include "platform/host/sdl/missed_release.h"
#include "platform/host/sdl/sdl_host_impl.h"
#include "platform/host/sdl/text_renderer.h"

namespace host::sdl {

namespace {
// A dialog open then counts as cancelled, and none opens: the game is on its
// way to saving and ending.
bool gameMustEnd() { return posix::quitSignalled() || displayLost(); }

// SDL makes its box as wide as the longest line: a long one made it wider
// than the game's window it is centred on, and partly off the screen.
constexpr int kBoxColumns = 64;

std::string wrapForBox(const std::string& text) {
  const desktop::TextWidth columns = [](std::string_view piece) { return static_cast<int>(piece.size()); };
  std::string wrapped;
  std::string::size_type start = 0;
  while (true) {
    const std::string::size_type end = text.find('\n', start);
    const std::string_view paragraph =
        std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::vector<std::string> lines = desktop::wrapToWidth(paragraph, kBoxColumns, columns, INT_MAX);
    for (std::size_t i = 0; i < lines.size(); ++i) wrapped += (i == 0 ? "" : "\n") + lines[i];
    if (end == std::string::npos) break;
    wrapped += '\n';
    start = end + 1;
  }
  return wrapped;
}
}  // namespace

// A box is centred on the window it belongs to; on a window partly off the
// screen it is centred on the screen instead.
SDL_Window* SdlHost::boxParent() {
  if (window_ == nullptr) return nullptr;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &w, &h);
  SDL_Rect screen;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayBounds(display, &screen) != 0) return nullptr;
  const bool onScreen = x >= screen.x && y >= screen.y && x + w <= screen.x + screen.w && y + h <= screen.y + screen.h;
  return onScreen ? window_ : nullptr;
}

void SdlHost::messageBox(const std::string& caption, const std::string& text, bool errorIcon) {
  std::fprintf(stderr, "%s: %s: %s\n", app_.name.c_str(), caption.c_str(), text.c_str());
  if (gameMustEnd()) return;
  // What the game drew last stays visible behind the box.
  if (pacing_.dirty()) showNow();
  // A plain box has no icon at all.
  const Uint32 flags = errorIcon ? SDL_MESSAGEBOX_ERROR : 0;
  {
    MessageBoxGuard guard(gameMustEnd);
    SDL_ShowSimpleMessageBox(flags, caption.c_str(), wrapForBox(text).c_str(), boxParent());
  }
  finishModal();
}

std::optional<std::string> SdlHost::fileDialog(const DialogRequest& request) {
  posix::DialogPlace place;
  place.folder = posix::dialogStartFolder(lastDialogFolder_, std::getenv("HOME"), std::getenv("XDG_CONFIG_HOME"));
  place.parentWindow = parentWindowId();
  const std::vector<posix::ChooserProgram> programs = {
      {"zenity", [&](bool optional) { return posix::zenityArguments(request, place, optional); }},
      {"kdialog", [&](bool optional) { return posix::kdialogArguments(request, place, optional); }},
  };
  posix::ChooserResult result =
      posix::runFirstChooser(programs, std::getenv("PATH"), [this] { return pumpWhileModal(); }, true);
  std::optional<std::string> chosen;
  if (result.outcome == posix::ChooserOutcome::NotStarted) {
    chosen = builtInChooser(request, place.folder);
  } else if (result.outcome == posix::ChooserOutcome::Chosen) {
    chosen = result.path;
  }
  finishModal();
  // Another program's chooser may give a path the game's buffer cannot take:
  // said, rather than dropped without a word.
  if (chosen && chosen->size() > request.maxNameLength) {
    messageBox(request.title.empty() ? app_.name : request.title,
               "The name chosen is too long: " + std::to_string(chosen->size()) + " characters, and at most " +
                   std::to_string(request.maxNameLength) + " can be used.",
               true);
    return std::nullopt;
  }
  if (chosen) {
    std::string::size_type slash = chosen->find_last_of('/');
    if (slash != std::string::npos) lastDialogFolder_ = slash == 0 ? "/" : chosen->substr(0, slash);
  }
  return chosen;
}

bool SdlHost::askYesNo(const std::string& caption, const std::string& text) {
  posix::DialogPlace place;
  place.parentWindow = parentWindowId();
  const std::vector<posix::ChooserProgram> programs = {
      {"zenity", [&](bool optional) { return posix::zenityQuestion(caption, text, place, optional); }},
      {"kdialog", [&](bool optional) { return posix::kdialogQuestion(caption, text, place, optional); }},
  };
  posix::ChooserResult result =
      posix::runFirstChooser(programs, std::getenv("PATH"), [this] { return pumpWhileModal(); }, false);
  bool yes = result.outcome == posix::ChooserOutcome::NotStarted ? builtInQuestion(caption, text)
                                                                 : result.outcome == posix::ChooserOutcome::Chosen;
  finishModal();
  return yes;
}

bool SdlHost::builtInQuestion(const std::string& caption, const std::string& text) {
  if (gameMustEnd()) return false;
  if (pacing_.dirty()) showNow();
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
  };
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_WARNING;
  const std::string message = wrapForBox(text);
  box.window = boxParent();
  box.title = caption.c_str();
  box.message = message.c_str();
  box.numbuttons = 2;
  box.buttons = buttons;
  int pressed = 0;
  MessageBoxGuard guard(gameMustEnd);
  if (SDL_ShowMessageBox(&box, &pressed) != 0) return false;
  return pressed == 1;
}

unsigned long SdlHost::parentWindowId() {
  if (window_ == nullptr) return 0;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) != SDL_TRUE) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return static_cast<unsigned long>(info.info.x11.window);
#endif
  return 0;
}

bool SdlHost::pumpWhileModal() {
  if (gameMustEnd()) return false;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) noteModalEvent(event);
  showIfDue();
  return true;
}

void SdlHost::noteModalEvent(const SDL_Event& event) {
  std::optional<Event> translated = handle(event);
  if (!translated) return;
  modal_.note(*translated);
}

void SdlHost::finishModal() {
  for (const Event& event : modal_.takeReplay()) pending_.push_back(event);
  if (displayLost()) return;
  // A button let go while the dialog had the pointer is let go for the game
  // too. The dialog may have been another program's window, so the buttons
  // are asked of the desktop.
  Uint32 buttons = SDL_GetGlobalMouseState(nullptr, nullptr);
  int x = 0;
  int y = 0;
  Uint32 sdlButtons = SDL_GetMouseState(&x, &y);
  const std::pair<bool*, Uint8> tracked[] = {{&leftDown_, SDL_BUTTON_LEFT}, {&rightDown_, SDL_BUTTON_RIGHT}};
  for (const auto& [down, button] : tracked) {
    if (!*down || (buttons & SDL_BUTTON(button)) != 0) continue;
    // Another program's window took the release: SDL learns of it too, or
    // it would swallow the next press; the release then comes to the game
    // the ordinary way.
    if ((sdlButtons & SDL_BUTTON(button)) != 0 && replayMissedRelease(window_, button, x, y)) continue;
    *down = false;
    SDL_Event release{};
    release.type = SDL_MOUSEBUTTONUP;
    release.button.button = button;
    release.button.state = SDL_RELEASED;
    release.button.x = x;
    release.button.y = y;
    presenter_.toPicturePixels(release);
    if (std::optional<Event> translated = translateEvent(release, width_, height_)) pending_.push_back(*translated);
  }
}

std::optional<std::string> SdlHost::builtInChooser(const DialogRequest& request, const std::string& startFolder) {
  if (!presenter_.attached() || gameMustEnd()) return std::nullopt;
  TextRenderer text("sans-serif", 15);
  std::string heading = request.title.empty() ? (request.kind == DialogKind::Save ? "Save as" : "Open") : request.title;
  heading += " (" + request.filterName + ")";

  bool textInputWasOn = SDL_IsTextInputActive() == SDL_TRUE;
  SDL_StartTextInput();
  // The key that opened the dialog also typed its letter; it is not a name.
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_TEXTINPUT);
  std::filesystem::path folder = std::filesystem::absolute(startFolder).lexically_normal();
  std::optional<std::string> chosen;
  ChooserPreview preview(request.kind == DialogKind::Open ? request.preview : nullptr);
  bool open = true;
  while (open) {
    // The view shows the folder; a folder entry opens another.
    ChooserView view(heading, folder.string(), text, width_, height_, preview.offered());
    desktop::ChooserModel model(desktop::listChooserEntries(folder, request.filterPattern), ChooserView::kVisibleRows,
                                request.maxNameLength);
    model.setEntryLines(view.entryLines(model.entries()));
    runChooser(view, model, folder, preview);
    switch (model.state()) {
      case desktop::ChooserModel::State::EnteredFolder:
        folder = desktop::enterFolder(folder, model.name());
        break;
      case desktop::ChooserModel::State::Accepted:
        // A typed folder ("games/", "/tmp/") is opened, never taken as a name.
        if (model.name().back() == '/') {
          std::error_code error;
          std::filesystem::path typed = (folder / model.name()).lexically_normal();
          if (std::filesystem::is_directory(typed, error)) folder = typed;
          break;
        }
        chosen = (folder / model.name()).string();
        open = false;
        break;
      default:
        open = false;
        break;
    }
  }
  // A lost display is left alone: every call on it would wait for nothing.
  if (displayLost()) return std::nullopt;
  if (!textInputWasOn) SDL_StopTextInput();
  presenter_.releaseOverlay();
  pacing_.changed();
  return chosen;
}

void SdlHost::runChooser(const ChooserView& view, desktop::ChooserModel& model, const std::filesystem::path& folder,
                         ChooserPreview& preview) {
  while (model.state() == desktop::ChooserModel::State::Open) {
    if (gameMustEnd()) {
      model.cancel();
      break;
    }
    // Only a file has a picture; a folder entry ends in "/".
    const int selected = model.selected();
    const std::string entry = selected >= 0 ? model.entries()[static_cast<std::size_t>(selected)] : std::string();
    preview.select(entry.empty() || entry.back() == '/' ? std::string() : (folder / entry).string());
    // A resize may have changed the way the window is shown since the last frame.
    SDL_Renderer* renderer = presenter_.overlayRenderer();
    presenter_.drawPicture();
    if (renderer != nullptr) view.draw(renderer, model, preview.texture(renderer));
    presenter_.show();
    pacing_.shown(SDL_GetTicks());

    SDL_Event event;
    // The timeout only bounds how long a missed repaint can last.
    if (SDL_WaitEventTimeout(&event, 500) == 0) continue;
    do {
      switch (event.type) {
        case SDL_KEYDOWN: model.key(virtualKeyFromSdl(event.key.keysym.sym)); break;
        case SDL_TEXTINPUT: model.text(event.text.text); break;
        case SDL_MOUSEBUTTONDOWN:
          if (event.button.button == SDL_BUTTON_LEFT) {
            SDL_Event inPicture = event;
            presenter_.toPicturePixels(inPicture);
            ChooserView::Hit hit = view.hitTest(model, inPicture.button.x, inPicture.button.y);
            if (hit.kind == ChooserView::Hit::Kind::Entry) {
              if (hit.index == model.selected() && event.button.clicks >= 2) {
                model.accept();
              } else {
                model.select(hit.index);
              }
            } else if (hit.kind == ChooserView::Hit::Kind::Ok) {
              model.accept();
            } else if (hit.kind == ChooserView::Hit::Kind::Cancel) {
              model.cancel();
            }
          }
          break;
        default:
          noteModalEvent(event);
          // A player who closes the window is done with the dialog too.
          if (modal_.closeNoted()) model.cancel();
          break;
      }
    } while (model.state() == desktop::ChooserModel::State::Open && SDL_PollEvent(&event) != 0);
  }
}

}  // namespace host::sdl
