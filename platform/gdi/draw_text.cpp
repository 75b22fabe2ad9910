/*
 * Implements font selection and DrawTextA on a device context. DrawTextA takes the selected font,
 * falling back to the stock font, and layOut turns the text into lines by stripping mnemonics,
 * expanding tabs, splitting at line breaks and optionally wrapping words greedily. With
 * DT_CALCRECT it only reports the rectangle the lines need; otherwise it positions each line,
 * paints an opaque background when that mode is set, and alpha-blends each glyph's coverage onto
 * the surface inside a clip rectangle.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/font.h"
#include "platform/gdi/pixel_codec.h"

namespace win32 {

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DeviceContext* context = deviceContextFrom(dc);
  // Only live fonts are accepted; any other object returns null and leaves the selection
  // unchanged.
  if (context == nullptr || fontFrom(object) == nullptr) return nullptr;
  HGDIOBJ previous = context->font;
  context->font = object;
  // The stock font stands for "nothing selected yet".
  return previous != nullptr ? previous : reinterpret_cast<HGDIOBJ>(stockFont());
}

namespace {

struct Line {
  std::string text;
  int width = 0;
};

int measure(Font& font, const std::string& text) {
  int width = 0;
  // Width is the sum of glyph advances only; control bytes render as empty glyphs with advance 0
  // and so add nothing.
  for (unsigned char c : text) width += font.glyph(c).advance;
  return width;
}

// '&' marks a mnemonic and is not drawn; "&&" is one ampersand.
std::string stripPrefixes(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      // The byte after an '&' is kept and the '&' dropped: "&File" gives "File", "A&&B" gives
      // "A&B", and a trailing lone '&' disappears.
      if (++i < text.size()) out += text[i];
    } else {
      out += text[i];
    }
  }
  return out;
}

std::vector<Line> layOut(Font& font, std::string text, UINT format, int maxWidth) {
  if (!(format & DT_NOPREFIX)) text = stripPrefixes(text);
  if (format & DT_EXPANDTABS) {
    std::string expanded;
    // Every tab becomes eight spaces whatever its column, so "a\tb" is "a", eight spaces, "b".
    for (char c : text) expanded += c == '\t' ? std::string(8, ' ') : std::string(1, c);
    text = expanded;
  }
  std::vector<std::string> paragraphs;
  if (format & DT_SINGLELINE) {
    for (char& c : text) {
      // In single-line mode line breaks become spaces, so everything lands on one line.
      if (c == '\r' || c == '\n') c = ' ';
    }
    paragraphs.push_back(text);
  } else {
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r') {
        // "\r\n" counts as one break, a lone "\r" or "\n" as one each; "a\n" gives two paragraphs,
        // the second empty.
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        paragraphs.push_back(current), current.clear();
      } else if (text[i] == '\n') {
        paragraphs.push_back(current), current.clear();
      } else {
        current += text[i];
      }
    }
    // Always pushed, so empty text still yields one empty line whose height DrawTextA counts.
    paragraphs.push_back(current);
  }
  std::vector<Line> lines;
  // Wrapping needs DT_WORDBREAK and is ignored under DT_SINGLELINE.
  const bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
  for (const std::string& paragraph : paragraphs) {
    if (!wrap) {
      lines.push_back({paragraph, measure(font, paragraph)});
      continue;
    }
    // Greedy: words join a line while it fits; a word wider than the
    // rectangle stands alone on its line.
    std::string line;
    std::size_t pos = 0;
    bool any = false;
    // The <= lets an empty paragraph, or one ending in a space, still handle a final empty word;
    // consecutive spaces survive as empty words joined by single spaces.
    while (pos <= paragraph.size()) {
      std::size_t end = paragraph.find(' ', pos);
      if (end == std::string::npos) end = paragraph.size();
      std::string word = paragraph.substr(pos, end - pos);
      std::string candidate = line.empty() ? word : line + " " + word;
      // With maxWidth 50 and every advance 10, "aa bbb cc" tries "aa bbb" (60), emits "aa", then
      // "bbb cc" (60), emits "bbb", and ends with "cc".
      if (!line.empty() && measure(font, candidate) > maxWidth) {
        lines.push_back({line, measure(font, line)});
        line = word;
      } else {
        line = candidate;
      }
      any = true;
      pos = end + 1;
    }
    if (any) lines.push_back({line, measure(font, line)});
  }
  return lines;
}

struct Clip {
  int left, top, right, bottom;
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

void blend(DeviceContext& context, int x, int y, COLORREF colour, int alpha) {
  std::uint16_t* pixel = context.row(y) + x;
  const host::PixelLayout layout = context.target.layout;
  if (alpha >= 255) {
    *pixel = colourToPixelValue(layout, colour);
    return;
  }
  COLORREF under = pixelToColour(layout, *pixel);
  // Integer linear mix: under 0, colour 255, alpha 128 gives 0 + 255 * 128 / 255 = 128.
  auto mix = [alpha](int a, int b) { return a + (b - a) * alpha / 255; };
  *pixel = packPixel(layout, mix(GetRValue(under), GetRValue(colour)), mix(GetGValue(under), GetGValue(colour)),
                     mix(GetBValue(under), GetBValue(colour)));
}

}  // namespace

int DrawTextA(HDC dc, const char* text, int length, RECT* rect, UINT format) {
  DeviceContext* context = deviceContextFrom(dc);
  if (context == nullptr || text == nullptr || rect == nullptr) return 0;
  Font* font = context->font != nullptr ? fontFrom(context->font) : nullptr;
  if (font == nullptr) font = stockFont();
  if (font == nullptr) return 0;
  // A negative length reads up to the NUL; otherwise exactly length bytes are copied.
  std::string source = length < 0 ? std::string(text) : std::string(text, static_cast<std::size_t>(length));

  const int boxWidth = rect->right - rect->left;
  std::vector<Line> lines = layOut(*font, source, format, boxWidth);
  const int lineHeight = font->lineHeight();
  const int totalHeight = lineHeight * static_cast<int>(lines.size());

  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    // Only the right edge can change, and only when not wrapping or when an unbreakable word
    // overflows; the bottom always becomes top plus the lines' total height, and nothing is drawn.
    if (!(format & DT_WORDBREAK) || widest > boxWidth) rect->right = rect->left + widest;
    rect->bottom = rect->top + totalHeight;
    return totalHeight;
  }

  int y = rect->top;
  // Vertical alignment applies only to single-line text; top 0, bottom 30, line height 16 with
  // DT_VCENTER puts y at 7.
  if (format & DT_SINGLELINE) {
    if (format & DT_BOTTOM) {
      y = rect->bottom - lineHeight;
    } else if (format & DT_VCENTER) {
      y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    }
  }
  // The surface bounds are always applied because blend writes straight into row memory; DT_NOCLIP
  // drops only the rectangle's bounds.
  Clip clip{0, 0, context->target.width, context->target.height};
  if (!(format & DT_NOCLIP)) {
    clip.left = std::max(clip.left, static_cast<int>(rect->left));
    clip.top = std::max(clip.top, static_cast<int>(rect->top));
    clip.right = std::min(clip.right, static_cast<int>(rect->right));
    clip.bottom = std::min(clip.bottom, static_cast<int>(rect->bottom));
  }

  for (const Line& line : lines) {
    int x = rect->left;
    if (format & DT_CENTER) {
      x = rect->left + (boxWidth - line.width) / 2;
    } else if (format & DT_RIGHT) {
      x = rect->right - line.width;
    }
    // The opaque fill covers just each line's measured width and height, not the whole rectangle.
    if (context->backMode == OPAQUE) {
      for (int py = std::max(y, clip.top); py < std::min(y + lineHeight, clip.bottom); ++py) {
        for (int px = std::max(x, clip.left); px < std::min(x + line.width, clip.right); ++px) {
          blend(*context, px, py, context->backColour, 255);
        }
      }
    }
    const int baseline = y + font->ascent();
    int pen = x;
    for (unsigned char c : line.text) {
      const Glyph& glyph = font->glyph(c);
      for (int gy = 0; gy < glyph.height; ++gy) {
        // The baseline sits ascent below the line's top, and glyph.top counts upward from it.
        int py = baseline - glyph.top + gy;
        for (int gx = 0; gx < glyph.width; ++gx) {
          int px = pen + glyph.left + gx;
          int alpha = glyph.coverage[static_cast<std::size_t>(gy) * glyph.width + gx];
          // Zero coverage leaves the pixel untouched, and each glyph pixel is clipped on its own.
          if (alpha != 0 && clip.contains(px, py)) blend(*context, px, py, context->textColour, alpha);
        }
      }
      pen += glyph.advance;
    }
    y += lineHeight;
  }
  // The full layout height is returned even when lines fall outside the rectangle or the surface.
  return totalHeight;
}

}  // namespace win32
