// Fitting names into the widths the built-in chooser draws them in, apart
// from any typeface: the caller says how wide a piece of text is.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host::desktop {

// Width in pixels of a piece of text as it would be drawn.
using TextWidth = std::function<int(std::string_view)>;

// Shown where text is left out.
inline constexpr std::string_view kEllipsis = "...";

// The text in lines no wider than maxWidth, each line a piece of the text in
// order, so a long name stays readable in full. A line is broken after a
// space, '-', '_', '.' or '/' when one lies in its second half, else where
// the width runs out (never inside a UTF-8 character). Text needing more
// than maxLines keeps its start and ends its last line with the ellipsis.
std::vector<std::string> wrapToWidth(std::string_view text, int maxWidth, const TextWidth& width, int maxLines);

// What a one-line text field shows: all of the text when it fits, else the
// ellipsis and as much of its end as fits, so what is being typed at the
// end stays in sight.
std::string fieldTail(std::string_view text, int maxWidth, const TextWidth& width);

}  // namespace host::desktop
