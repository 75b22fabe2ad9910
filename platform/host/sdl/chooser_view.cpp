/*
 * Draws the modal file chooser and turns clicks into hits, from fixed rectangles given relative to
 * the panel's top-left corner that place moves so the panel stands centred on the picture. Names
 * are wrapped by wrapEntry; entryLines hands the line counts to the model, whose firstVisible and
 * entryAtLine draw and hitTest then use. With previews the panel is wider and a picture box stands
 * beside the list.
 */
#include "platform/host/sdl/chooser_view.h"

#include <algorithm>

#include "platform/host/desktop/text_fit.h"

namespace host::sdl {

namespace {

// The layout, from the panel's top-left corner; the panel is centred on the
// picture.
constexpr SDL_Rect kPanel{0, 0, 440, 400};
constexpr int kFolderTop = 31;
constexpr int kFolderLines = 2;
constexpr int kFolderLineHeight = 17;
// Eleven rows of 22 pixels make the list 242 high, from y 70 to 312, above the name field at 322.
constexpr SDL_Rect kList{16, 70, 408, ChooserView::kVisibleRows * 22};
// A wrapped name's further lines take rows of their own.
constexpr int kRowHeight = 22;
constexpr int kRowTextInset = 7;
// A wrapped name's further lines are indented, so they read as one entry.
constexpr int kContinuationIndent = 16;
constexpr SDL_Rect kField{106, 322, 318, 26};
constexpr int kFieldTextInset = 6;
constexpr SDL_Rect kOk{230, 360, 90, 28};
constexpr SDL_Rect kCancel{334, 360, 90, 28};
constexpr SDL_Color kInk{20, 20, 30, 255};
constexpr SDL_Color kPaper{250, 247, 236, 255};
constexpr SDL_Color kHighlight{80, 120, 200, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kGrey{110, 110, 120, 255};
// Beside the list, when the caller shows previews; the panel grows by it.
constexpr SDL_Rect kPreview{440, 70, 150, 150};
// 440 + 150 + 16 = 606 pixels: the preview box plus a margin on its right.
constexpr int kPreviewPanelWidth = kPreview.x + kPreview.w + 16;
// A creature is small: it is shown at a whole multiple of its size, so its
// pixels stay crisp.
constexpr int kLargestPreviewScale = 3;

// Half-open: a point at r.x + r.w or r.y + r.h is outside.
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

ChooserView::ChooserView(std::string title, std::string folder, TextRenderer& text, int pictureWidth,
                         int pictureHeight, bool withPreview)
    : title_(std::move(title)),
      folder_(std::move(folder)),
      text_(text),
      pictureWidth_(pictureWidth),
      pictureHeight_(pictureHeight),
      withPreview_(withPreview) {}

std::vector<std::string> ChooserView::wrapEntry(const std::string& entry) const {
  // Every line gets 408 - 14 - 16 = 378 pixels, the width left to an indented continuation, so the
  // first line wraps at the same width.
  return desktop::wrapToWidth(entry, kList.w - 2 * kRowTextInset - kContinuationIndent,
                              [this](std::string_view t) { return text_.width(t); }, kVisibleRows);
}

std::vector<int> ChooserView::entryLines(const std::vector<std::string>& entries) const {
  std::vector<int> lines;
  lines.reserve(entries.size());
  // These counts must come from the same wrap that draw uses, or the model's rows would not match
  // what is shown.
  for (const std::string& entry : entries) lines.push_back(static_cast<int>(wrapEntry(entry).size()));
  return lines;
}

SDL_Rect ChooserView::place(const SDL_Rect& layout) const {
  const int panelWidth = withPreview_ ? kPreviewPanelWidth : kPanel.w;
  // Only the position moves; the size is kept. For a 640 by 480 picture without preview the offset
  // is (100, 40), so OK lands at (330, 400); with preview the x offset is (640 - 606) / 2 = 17.
  return SDL_Rect{layout.x + (pictureWidth_ - panelWidth) / 2, layout.y + (pictureHeight_ - kPanel.h) / 2, layout.w,
                  layout.h};
}

void ChooserView::drawPreview(SDL_Renderer* renderer, SDL_Texture* preview) const {
  const SDL_Rect box = place(kPreview);
  fill(renderer, box, kWhite);
  frame(renderer, box, kGrey);
  int width = 0, height = 0;
  if (preview == nullptr || SDL_QueryTexture(preview, nullptr, nullptr, &width, &height) != 0 || width <= 0 ||
      height <= 0) {
    return;
  }
  const int room = box.w - 8;
  // Whole scales only, at most 3. A 32 by 32 texture has room 142: 142 / 32 = 4, capped to 3, so
  // 96 by 96. A 200 by 100 one gives scale 0 and takes the shrinking branch.
  const int scale = std::min({room / width, room / height, kLargestPreviewScale});
  int shownWidth = width * scale, shownHeight = height * scale;
  if (scale < 1) {
    // Larger than the box: shrunk to fit, its shape kept.
    const double fit = std::min(static_cast<double>(room) / width, static_cast<double>(room) / height);
    // For 200 by 100, fit = min(0.71, 1.42) = 0.71, giving 142 by 71; each side is at least 1.
    shownWidth = std::max(1, static_cast<int>(width * fit));
    shownHeight = std::max(1, static_cast<int>(height * fit));
  }
  const SDL_Rect shown{box.x + (box.w - shownWidth) / 2, box.y + (box.h - shownHeight) / 2, shownWidth, shownHeight};
  SDL_RenderCopy(renderer, preview, nullptr, &shown);
}

void ChooserView::draw(SDL_Renderer* renderer, const desktop::ChooserModel& model, SDL_Texture* preview) const {
  // Dim the picture so the chooser reads as modal.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  // Black at alpha 140 of 255 over the whole picture; blending is switched off again so the panel
  // draws opaque.
  fill(renderer, SDL_Rect{0, 0, pictureWidth_, pictureHeight_}, SDL_Color{0, 0, 0, 140});
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_Rect panel = place(kPanel);
  // place centred the panel for the wider width, but kPanel keeps 440, so the width is set here.
  if (withPreview_) panel.w = kPreviewPanelWidth;
  const SDL_Rect list = place(kList);
  const SDL_Rect field = place(kField);
  const SDL_Rect ok = place(kOk);
  const SDL_Rect cancel = place(kCancel);

  fill(renderer, panel, kPaper);
  frame(renderer, panel, kInk);
  const desktop::TextWidth measure = [this](std::string_view t) { return text_.width(t); };
  text_.draw(renderer, title_, panel.x + 16, panel.y + 10, panel.w - 32, kInk);
  const std::vector<std::string> folderLines = desktop::wrapToWidth(folder_, panel.w - 32, measure, kFolderLines);
  for (std::size_t line = 0; line < folderLines.size(); ++line) {
    text_.draw(renderer, folderLines[line], panel.x + 16, panel.y + kFolderTop + static_cast<int>(line) * kFolderLineHeight,
               panel.w - 32, kGrey);
  }

  fill(renderer, list, kWhite);
  frame(renderer, list, kGrey);
  if (withPreview_) drawPreview(renderer, preview);
  const auto& entries = model.entries();
  if (entries.empty()) {
    text_.draw(renderer, "(no files here)", list.x + 8, list.y + 3, list.w - 16, kGrey);
  }
  int row = 0;
  // Stops when the rows are full or the entries run out.
  for (int index = model.firstVisible(); row < kVisibleRows && index < static_cast<int>(entries.size()); ++index) {
    const std::vector<std::string> lines = wrapEntry(entries[static_cast<std::size_t>(index)]);
    // An entry wrapping past the last row is cut to the rows left: at row 9, a three-line name
    // shows two.
    const int shown = std::min(static_cast<int>(lines.size()), kVisibleRows - row);
    // Starts one pixel inside the list's frame so the highlight does not cover it.
    SDL_Rect band{list.x + 1, list.y + row * kRowHeight + 1, list.w - 2, shown * kRowHeight};
    bool chosen = index == model.selected();
    if (chosen) fill(renderer, band, kHighlight);
    for (int line = 0; line < shown; ++line) {
      const int indent = kRowTextInset + (line > 0 ? kContinuationIndent : 0);
      text_.draw(renderer, lines[static_cast<std::size_t>(line)], band.x + indent, band.y + 2 + line * kRowHeight,
                 band.w - indent - kRowTextInset, chosen ? kWhite : kInk);
    }
    row += shown;
  }

  text_.draw(renderer, "File name:", panel.x + 16, field.y + 4, field.x - panel.x - 20, kInk);
  fill(renderer, field, kWhite);
  frame(renderer, field, kInk);
  // A name wider than the field shows its end, where the typing goes on.
  text_.draw(renderer, desktop::fieldTail(model.name() + "_", field.w - 2 * kFieldTextInset, measure),
             field.x + kFieldTextInset, field.y + 4, field.w - 2 * kFieldTextInset, kInk);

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
  // Uses the same placed rectangles as draw, so both must change together.
  if (inside(place(kOk), x, y)) {
    hit.kind = Hit::Kind::Ok;
  } else if (inside(place(kCancel), x, y)) {
    hit.kind = Hit::Kind::Cancel;
  } else if (inside(list, x, y)) {
    int index = model.entryAtLine((y - list.y) / kRowHeight);
    if (index >= 0) {
      hit.kind = Hit::Kind::Entry;
      hit.index = index;
    }
  }
  return hit;
}

}  // namespace host::sdl
