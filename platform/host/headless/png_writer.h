// Screenshots: the screen's 16-bit pixels as an 8-bit RGB PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/host.h"

namespace headless {

// Widens a 5- or 6-bit channel by repeating its high bits: 31 -> 255,
// 63 -> 255, 0 -> 0.
std::uint8_t widenChannel(unsigned value, int bits);

// Row-major RGB bytes of the screen; empty when the source is unusable.
std::vector<std::uint8_t> screenToRgb(const host::ScreenSource& screen);

// Writes rgb (width * height * 3 bytes) as a PNG. False on any failure; a
// partly written file is removed.
bool writeRgbPng(const std::string& path, int width, int height,
                 const std::vector<std::uint8_t>& rgb);

}  // namespace headless
