/*
 * Decodes a run-length stream of 8- or 4-bit colour indices into rows, handing each row to a
 * callback as soon as the stream leaves it. decodeRleRows reads two-byte commands and drives a
 * RowBuilder. The RowBuilder holds one row of indices, a written flag for each pixel, and a cursor
 * made of a row counted from the bottom and a column. Moving to a later row flushes the current
 * one, and row numbers only grow, so each row is emitted at most once, in rising order, and the
 * buffers are reused.
 */
#include "platform/gdi/rle_rows.h"

#include <algorithm>
#include <vector>

namespace win32 {

namespace {

// The row being filled; skipped pixels stay unwritten.
class RowBuilder {
 public:
  RowBuilder(int width, int height, const std::function<void(const RleRow&)>& emit)
      : indices_(static_cast<std::size_t>(width)), written_(static_cast<std::size_t>(width)),
        width_(width), height_(height), emit_(emit) {}

  // Once row_ reaches height_ the decoder stops reading; finish() forces this.
  bool finished() const { return row_ >= height_; }

  // Pixels beyond the right edge are dropped.
  void put(std::uint8_t index) {
    if (column_ >= width_) return;
    indices_[static_cast<std::size_t>(column_)] = index;
    written_[static_cast<std::size_t>(column_)] = 1;
    dirty_ = true;
    ++column_;
  }
  void skipColumns(int count) { column_ = std::min(column_ + count, width_); }
  void skipRows(int count) {
    flush();
    row_ = std::min(row_ + count, height_);
  }
  void endLine() {
    skipRows(1);
    column_ = 0;
  }
  void finish() {
    flush();
    row_ = height_;
  }

 private:
  // Only rows where put() stored a pixel are emitted. Afterwards the flags are cleared while
  // indices_ keeps stale values, which the cleared flags mask out.
  void flush() {
    if (!dirty_) return;
    if (row_ < height_) emit_(RleRow{row_, indices_.data(), written_.data()});
    std::fill(written_.begin(), written_.end(), std::uint8_t{0});
    dirty_ = false;
  }

  std::vector<std::uint8_t> indices_;
  std::vector<std::uint8_t> written_;
  int width_;
  int height_;
  int row_ = 0;
  int column_ = 0;
  bool dirty_ = false;
  const std::function<void(const RleRow&)>& emit_;
};

// Even i takes the high nibble and odd i the low one: a run of 5 with byte 0x12 gives 1, 2, 1, 2,
// 1.
std::uint8_t nibble(std::uint8_t byte, int i) { return (i & 1) ? (byte & 0x0F) : (byte >> 4); }

}  // namespace

void decodeRleRows(const std::uint8_t* stream, std::size_t size, int bitsPerPixel, int width, int height,
                   const std::function<void(const RleRow&)>& row) {
  if (stream == nullptr || width <= 0 || height <= 0) return;
  const bool nibbles = bitsPerPixel == 4;
  RowBuilder rows(width, height, row);
  std::size_t at = 0;
  // Each command needs two bytes; at never passes size, so the unsigned difference cannot wrap.
  while (!rows.finished() && size - at >= 2) {
    const std::uint8_t count = stream[at];
    const std::uint8_t code = stream[at + 1];
    at += 2;
    if (count != 0) {
      // A run: one index, or two alternating nibbles.
      for (int i = 0; i < count; ++i) rows.put(nibbles ? nibble(code, i) : code);
      continue;
    }
    // A zero count starts an escape: 0 ends the line, 1 ends the picture, 2 is a move, and 3 or
    // more is a copy of stored indices.
    if (code == 0) {
      rows.endLine();
    } else if (code == 1) {
      break;
    } else if (code == 2) {
      if (size - at < 2) break;
      rows.skipColumns(stream[at]);
      // The vertical part of a move keeps the column, so the cursor moves right and up in the
      // picture.
      if (stream[at + 1] != 0) rows.skipRows(stream[at + 1]);
      at += 2;
    } else {
      // `code` indices stored as they are, padded to an even byte count.
      const std::size_t bytes = nibbles ? (code + 1u) / 2 : code;
      const std::size_t present = std::min(bytes, size - at);
      for (int i = 0; i < code; ++i) {
        const std::size_t byte = nibbles ? static_cast<std::size_t>(i) / 2 : static_cast<std::size_t>(i);
        if (byte >= present) break;
        rows.put(nibbles ? nibble(stream[at + byte], i) : stream[at + byte]);
      }
      if (present < bytes) break;
      // Code 3 with 4-bit pixels takes 2 bytes, already even; code 3 with 8-bit pixels takes 3
      // bytes, padded to 4.
      at += std::min(bytes + (bytes & 1), size - at);
    }
  }
  rows.finish();
}

}  // namespace win32
