#include "platform/host/sdl/chooser_view.h"

namespace host::sdl {

namespace {

// The layout, from the panel's top-left corner; the panel is centred on the
// picture.
constexpr SDL_Rect kPanel{0, 0, 440, 380};
constexpr SDL_Rect kList{16, 40, 408, ChooserView::kVisibleRows * 22};
constexpr int kRowHeight = 22;
constexpr SDL_Rect kField{106, 294, 318, 26};
constexpr SDL_Rect kOk{230, 338, 90, 28};
constexpr SDL_Rect kCancel{334, 338, 90, 28};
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

ChooserView::ChooserView(std::string title, TextRenderer& text, int pictureWidth, int pictureHeight)
    : title_(std::move(title)), text_(text), pictureWidth_(pictureWidth), pictureHeight_(pictureHeight) {}

SDL_Rect ChooserView::place(const SDL_Rect& layout) const {
  return SDL_Rect{layout.x + (pictureWidth_ - kPanel.w) / 2, layout.y + (pictureHeight_ - kPanel.h) / 2, layout.w,
                  layout.h};
}

void ChooserView::draw(SDL_Renderer* renderer, const desktop::ChooserModel& model) const {
  // Dim the picture so the chooser reads as modal.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  fill(renderer, SDL_Rect{0, 0, pictureWidth_, pictureHeight_}, SDL_Color{0, 0, 0, 140});
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  const SDL_Rect panel = place(kPanel);
  const SDL_Rect list = place(kList);
  const SDL_Rect field = place(kField);
  const SDL_Rect ok = place(kOk);
  const SDL_Rect cancel = place(kCancel);

  fill(renderer, panel, kPaper);
  frame(renderer, panel, kInk);
  text_.draw(renderer, title_, panel.x + 16, panel.y + 12, panel.w - 32, kInk);

  fill(renderer, list, kWhite);
  frame(renderer, list, kGrey);
  const auto& entries = model.entries();
  if (entries.empty()) {
    text_.draw(renderer, "(no files here)", list.x + 8, list.y + 3, list.w - 16, kGrey);
  }
  for (int row = 0; row < kVisibleRows; ++row) {
    int index = model.firstVisible() + row;
    if (index >= static_cast<int>(entries.size())) break;
    SDL_Rect line{list.x + 1, list.y + row * kRowHeight + 1, list.w - 2, kRowHeight};
    bool chosen = index == model.selected();
    if (chosen) fill(renderer, line, kHighlight);
    text_.draw(renderer, entries[static_cast<std::size_t>(index)], line.x + 7, line.y + 2, line.w - 14,
               chosen ? kWhite : kInk);
  }

  text_.draw(renderer, "File name:", panel.x + 16, field.y + 4, field.x - panel.x - 20, kInk);
  fill(renderer, field, kWhite);
  frame(renderer, field, kInk);
  text_.draw(renderer, model.name() + "_", field.x + 6, field.y + 4, field.w - 12, kInk);

  text_.draw(renderer, "Enter: OK   Esc: Cancel", panel.x + 16, ok.y + 5, ok.x - panel.x - 24, kGrey);
  for (const auto& [rect, label] : {std::pair{ok, "OK"}, std::pair{cancel, "Cancel"}}) {
    fill(renderer, rect, SDL_Color{225, 222, 212, 255});
    frame(renderer, rect, kInk);
    text_.draw(renderer, label, rect.x + 12, rect.y + 5, rect.w - 16, kInk);
  }
}

ChooserView::Hit ChooserView::hitTest(const desktop::ChooserModel& model, int x, int y) const {
  Hit hit;
  const SDL_Rect list = place(kList);
  if (inside(place(kOk), x, y)) {
    hit.kind = Hit::Kind::Ok;
  } else if (inside(place(kCancel), x, y)) {
    hit.kind = Hit::Kind::Cancel;
  } else if (inside(list, x, y)) {
    int index = model.firstVisible() + (y - list.y) / kRowHeight;
    if (index < static_cast<int>(model.entries().size())) {
      hit.kind = Hit::Kind::Entry;
      hit.index = index;
    }
  }
  return hit;
}

}  // namespace host::sdl
