#include "platform/host/desktop/text_fit.h"


namespace host::desktop {

namespace {

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool breaksAfter(char c) { return c == ' ' || c == '-' || c == '_' || c == '.' || c == '/'; }

// Where characters start in text, and its end.
std::vector<std::size_t> characterEdges(std::string_view text) {
  std::vector<std::size_t> edges;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (!continuationByte(text[at])) edges.push_back(at);
  }
  edges.push_back(text.size());
  return edges;
}

// The longest start of text (in whole characters) no wider than maxWidth;
// widths grow with the length, so the edges are searched by halves.
std::size_t fittingPrefix(std::string_view text, int maxWidth, const TextWidth& width) {
  const std::vector<std::size_t> edges = characterEdges(text);
  std::size_t low = 0;  // edges[low] fits (the empty start always does)
  std::size_t high = edges.size();
  while (high - low > 1) {
    std::size_t middle = (low + high) / 2;
    if (width(text.substr(0, edges[middle])) <= maxWidth) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return edges[low];
}

// The earliest start of text whose end part is no wider than maxWidth.
std::size_t fittingSuffix(std::string_view text, int maxWidth, const TextWidth& width) {
  const std::vector<std::size_t> edges = characterEdges(text);
  std::size_t low = 0;                 // edges[low] may not fit
  std::size_t high = edges.size() - 1;  // edges[high] (the empty end) fits
  while (high - low > 0) {
    std::size_t middle = (low + high) / 2;
    if (width(text.substr(edges[middle])) <= maxWidth) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return edges[high];
}

// One whole character, for a width too narrow for any: lines always advance.
std::size_t firstCharacter(std::string_view text) {
  std::size_t end = 1;
  while (end < text.size() && continuationByte(text[end])) ++end;
  return end;
}

}  // namespace

std::vector<std::string> wrapToWidth(std::string_view text, int maxWidth, const TextWidth& width, int maxLines) {
  std::vector<std::string> lines;
  if (maxLines <= 0) return lines;
  while (!text.empty()) {
    if (static_cast<int>(lines.size()) == maxLines - 1 && width(text) > maxWidth) {
      // The last line there is room for: its start, then the ellipsis.
      const int room = maxWidth - width(kEllipsis);
      std::string last(text.substr(0, room > 0 ? fittingPrefix(text, room, width) : 0));
      lines.push_back(last + std::string(kEllipsis));
      return lines;
    }
    std::size_t cut = fittingPrefix(text, maxWidth, width);
    if (cut == 0) cut = firstCharacter(text);
    if (cut < text.size()) {
      for (std::size_t at = cut; at > cut / 2; --at) {
        if (breaksAfter(text[at - 1])) {
          cut = at;
          break;
        }
      }
    }
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
  }
  if (lines.empty()) lines.emplace_back();
  return lines;
}

std::string fieldTail(std::string_view text, int maxWidth, const TextWidth& width) {
  if (width(text) <= maxWidth) return std::string(text);
  const int room = maxWidth - width(kEllipsis);
  const std::size_t start = room > 0 ? fittingSuffix(text, room, width) : text.size();
  return std::string(kEllipsis) + std::string(text.substr(start));
}

}  // namespace host::desktop
