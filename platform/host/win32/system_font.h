// A font of the system's GDI at one pixel size, rendering one ANSI character
// at a time as an 8-bit coverage map.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace host::windows {

struct GlyphImage {
  int width = 0;
  int height = 0;
  int left = 0;  // from the pen position
  int top = 0;   // from the baseline, upward
  int advance = 0;
  std::vector<std::uint8_t> coverage;  // width x height, 0..255
};

class SystemFont {
 public:
  // height as CreateFontA takes it (negative: the em height in pixels);
  // null when the system makes no font of it.
  static std::unique_ptr<SystemFont> open(int height, int weight, const char* faceName);
  ~SystemFont();
  SystemFont(const SystemFont&) = delete;
  SystemFont& operator=(const SystemFont&) = delete;

  int ascent() const { return ascent_; }
  int descent() const { return descent_; }
  // False when the character has no glyph in the font.
  bool render(unsigned char character, GlyphImage& glyph) const;

 private:
  SystemFont() = default;
  void* dc_ = nullptr;    // HDC
  void* font_ = nullptr;  // HFONT
  void* previous_ = nullptr;
  int ascent_ = 0;
  int descent_ = 0;
};

}  // namespace host::windows
