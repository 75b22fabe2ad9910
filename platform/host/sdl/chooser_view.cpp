#include "platform/host/sdl/chooser_view.h"

namespace host::sdl {

namespace {

constexpr SDL_Rect kPanel{100, 50, 440, 380};
constexpr SDL_Rect kList{116, 90, 408, ChooserView::kVisibleRows * 22};
constexpr int kRowHeight = 22;
constexpr SDL_Rect kField{206, 344, 318, 26};
constexpr SDL_Rect kOk{330, 388, 90, 28};
constexpr SDL_Rect kCancel{434, 388, 90, 28};
constexpr SDL_Color kInk{20, 20, 30, 255};
constexpr SDL_Color kPaper{250, 247, 236, 255};
constexpr SDL_Color kHighlight{80, 120, 200, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kGrey{110, 110, 120, 255};

bool inside(const SDL_Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

void fill(SDL_Renderer* renderer, const SDL_Rect& r, SDL_Color c) {
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(renderer, &r);
}

void frame(SDL_Renderer* renderer, const SDL_Rect& r, SDL_Color c) {
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  SDL_RenderDrawRect(renderer, &r);
}

}  // namespace

ChooserView::ChooserView(std::string title, TextRenderer& text) : title_(std::move(title)), text_(text) {}

void ChooserView::draw(SDL_Renderer* renderer, const ChooserModel& model) const {
  // Dim the game so the chooser reads as modal.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  fill(renderer, SDL_Rect{0, 0, 640, 480}, SDL_Color{0, 0, 0, 140});
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);

  fill(renderer, kPanel, kPaper);
  frame(renderer, kPanel, kInk);
  text_.draw(renderer, title_, kPanel.x + 16, kPanel.y + 12, kPanel.w - 32, kInk);

  fill(renderer, kList, kWhite);
  frame(renderer, kList, kGrey);
  const auto& entries = model.entries();
  if (entries.empty()) {
    text_.draw(renderer, "(no files here)", kList.x + 8, kList.y + 3, kList.w - 16, kGrey);
  }
  for (int row = 0; row < kVisibleRows; ++row) {
    int index = model.firstVisible() + row;
    if (index >= static_cast<int>(entries.size())) break;
    SDL_Rect line{kList.x + 1, kList.y + row * kRowHeight + 1, kList.w - 2, kRowHeight};
    bool chosen = index == model.selected();
    if (chosen) fill(renderer, line, kHighlight);
    text_.draw(renderer, entries[static_cast<std::size_t>(index)], line.x + 7, line.y + 2, line.w - 14,
               chosen ? kWhite : kInk);
  }

  text_.draw(renderer, "File name:", kPanel.x + 16, kField.y + 4, kField.x - kPanel.x - 20, kInk);
  fill(renderer, kField, kWhite);
  frame(renderer, kField, kInk);
  text_.draw(renderer, model.name() + "_", kField.x + 6, kField.y + 4, kField.w - 12, kInk);

  text_.draw(renderer, "Enter: OK   Esc: Cancel", kPanel.x + 16, kOk.y + 5, kOk.x - kPanel.x - 24, kGrey);
  for (const auto& [rect, label] : {std::pair{kOk, "OK"}, std::pair{kCancel, "Cancel"}}) {
    fill(renderer, rect, SDL_Color{225, 222, 212, 255});
    frame(renderer, rect, kInk);
    text_.draw(renderer, label, rect.x + 12, rect.y + 5, rect.w - 16, kInk);
  }
}

ChooserView::Hit ChooserView::hitTest(const ChooserModel& model, int x, int y) const {
  Hit hit;
  if (inside(kOk, x, y)) {
    hit.kind = Hit::Kind::Ok;
  } else if (inside(kCancel, x, y)) {
    hit.kind = Hit::Kind::Cancel;
  } else if (inside(kList, x, y)) {
    int index = model.firstVisible() + (y - kList.y) / kRowHeight;
    if (index < static_cast<int>(model.entries().size())) {
      hit.kind = Hit::Kind::Entry;
      hit.index = index;
    }
  }
  return hit;
}

}  // namespace host::sdl
