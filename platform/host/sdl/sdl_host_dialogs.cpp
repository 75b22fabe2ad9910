// Message boxes and file dialogs of the SDL host. Both are modal: the game's
// window is kept alive while they are open, and what happened to it in the
// meantime (a close, a change of activation) reaches the game afterwards.
#include <cstdio>
#include <cstdlib>

#include "platform/host/desktop/chooser_model.h"
#include "platform/host/desktop/external_dialog.h"
#include "platform/host/sdl/chooser_view.h"
#include "platform/host/sdl/event_translation.h"
#include "platform/host/sdl/key_codes.h"
#include "platform/host/sdl/sdl_host_impl.h"
#include "platform/host/sdl/text_renderer.h"

namespace host::sdl {

void SdlHost::messageBox(const std::string& caption, const std::string& text, bool errorIcon) {
  std::fprintf(stderr, "%s: %s: %s\n", app_.name.c_str(), caption.c_str(), text.c_str());
  // What the game drew last stays visible behind the box.
  if (screenDirty_) showNow();
  // A plain box has no icon at all.
  const Uint32 flags = errorIcon ? SDL_MESSAGEBOX_ERROR : 0;
  SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), window_);
  finishModal();
}

std::optional<std::string> SdlHost::fileDialog(const DialogRequest& request) {
  const char* searchPath = std::getenv("PATH");
  const std::pair<const char*, std::vector<std::string>> programs[] = {
      {"zenity", desktop::zenityArguments(request)},
      {"kdialog", desktop::kdialogArguments(request)},
  };
  for (const auto& [name, arguments] : programs) {
    std::optional<std::string> program = desktop::findProgram(name, searchPath);
    if (!program) continue;
    desktop::ChooserResult result = desktop::runChooserProgram(*program, arguments, [this] { pumpWhileModal(); });
    if (result.outcome == desktop::ChooserOutcome::NotStarted) continue;
    finishModal();
    if (result.outcome == desktop::ChooserOutcome::Chosen) return result.path;
    return std::nullopt;
  }
  std::optional<std::string> chosen = builtInChooser(request);
  finishModal();
  return chosen;
}

void SdlHost::pumpWhileModal() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) noteModalEvent(event);
  showIfDue();
}

void SdlHost::noteModalEvent(const SDL_Event& event) {
  std::optional<Event> translated = handle(event);
  if (!translated) return;
  if (translated->type == EventType::Close) modalClose_ = true;
  if (translated->type == EventType::Activate) modalActive_ = translated->active;
}

void SdlHost::finishModal() {
  // Activation first: a close must be the last thing the game hears.
  if (modalActive_) {
    Event activate;
    activate.type = EventType::Activate;
    activate.active = *modalActive_;
    pending_.push_back(activate);
  }
  if (modalClose_) {
    Event close;
    close.type = EventType::Close;
    pending_.push_back(close);
  }
  modalActive_.reset();
  modalClose_ = false;
}

std::optional<std::string> SdlHost::builtInChooser(const DialogRequest& request) {
  if (!presenter_.attached()) return std::nullopt;
  SDL_Renderer* renderer = presenter_.renderer();
  TextRenderer text("sans-serif", 15);
  std::string title = std::string(request.kind == DialogKind::Save ? "Save as" : "Open") + ": " +
                      request.filterName + " (" + request.filterPattern + ")";
  ChooserView view(title, text, width_, height_);
  desktop::ChooserModel model(desktop::listMatchingFiles(".", request.filterPattern), ChooserView::kVisibleRows,
                              request.maxNameLength);

  bool textInputWasOn = SDL_IsTextInputActive() == SDL_TRUE;
  SDL_StartTextInput();
  // The key that opened the dialog also typed its letter; it is not a name.
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_TEXTINPUT);
  while (model.state() == desktop::ChooserModel::State::Open) {
    presenter_.drawPicture();
    view.draw(renderer, model);
    presenter_.show();
    screenDirty_ = false;

    SDL_Event event;
    // The timeout only bounds how long a missed repaint can last.
    if (SDL_WaitEventTimeout(&event, 500) == 0) continue;
    do {
      switch (event.type) {
        case SDL_KEYDOWN: model.key(virtualKeyFromSdl(event.key.keysym.sym)); break;
        case SDL_TEXTINPUT: model.text(event.text.text); break;
        case SDL_MOUSEBUTTONDOWN:
          if (event.button.button == SDL_BUTTON_LEFT) {
            ChooserView::Hit hit = view.hitTest(model, event.button.x, event.button.y);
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
          if (modalClose_) model.cancel();
          break;
      }
    } while (model.state() == desktop::ChooserModel::State::Open && SDL_PollEvent(&event) != 0);
  }
  if (!textInputWasOn) SDL_StopTextInput();
  screenDirty_ = true;
  if (model.state() == desktop::ChooserModel::State::Accepted) return model.name();
  return std::nullopt;
}

}  // namespace host::sdl
