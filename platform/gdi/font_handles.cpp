#include "platform/gdi/font.h"

#include <unordered_set>

namespace win32 {

namespace {

std::unordered_set<Font*>& liveFonts() {
  static auto* fonts = new std::unordered_set<Font*>;
  return *fonts;
}

}  // namespace

Font* fontFrom(HGDIOBJ object) {
  auto* font = reinterpret_cast<Font*>(object);
  return liveFonts().count(font) != 0 ? font : nullptr;
}

namespace {
Font* stock = nullptr;
}

Font* stockFont() {
  // Made on first use and kept in the live set for the whole run; like the
  // system's stock objects it cannot be deleted.
  if (stock == nullptr) {
    std::unique_ptr<Font> font = Font::create(16, FW_NORMAL, "sans-serif");
    if (font) {
      stock = font.release();
      liveFonts().insert(stock);
    }
  }
  return stock;
}

HFONT CreateFontA(int height, int, int, int, int weight, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                  DWORD, DWORD, const char* faceName) {
  std::unique_ptr<Font> font = Font::create(height, weight, faceName);
  if (!font) return nullptr;
  Font* raw = font.release();
  liveFonts().insert(raw);
  return reinterpret_cast<HFONT>(raw);
}

BOOL DeleteObject(HGDIOBJ object) {
  Font* font = fontFrom(object);
  if (font == nullptr || font == stock) return FALSE;
  liveFonts().erase(font);
  delete font;
  return TRUE;
}

}  // namespace win32
