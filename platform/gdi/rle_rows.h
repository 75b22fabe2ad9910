// Run-length encoded pixel bits (8 or 4 bits a pixel), decoded one row at a
// time so that no picture-sized buffer is needed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace win32 {

struct RleRow {
  int fromBottom;                // the stream's rows run bottom-up
  const std::uint8_t* indices;   // width colour indices
  const std::uint8_t* written;   // width flags: 0 where the stream skipped the pixel
};

// Calls `row` for every row the stream put a pixel in, lowest first. Runs,
// copies and moves are clipped to width x height; a stream that breaks off
// or lacks its end mark yields what came before. Reads only stream[0, size).
void decodeRleRows(const std::uint8_t* stream, std::size_t size, int bitsPerPixel, int width, int height,
                   const std::function<void(const RleRow&)>& row);

}  // namespace win32
