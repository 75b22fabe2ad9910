// A second copy of the program, started with files while another copy plays
// in its folder, hands them over in a request: the files' absolute paths,
// UTF-8, so that every message still names the player's own files. A request
// is read as bad input: bounded, checked whole, never trusted.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace host::desktop {

// More files than this go in several requests.
constexpr std::size_t MAX_REQUEST_FILES = 100;
// A request longer than this is refused unread.
constexpr std::size_t MAX_REQUEST_BYTES = 256 * 1024;

// The request's bytes: a first line naming the format, a line with the
// number of files, then each path followed by a NUL (a path may hold a line
// break, never a NUL). Empty when the files cannot make one request (too
// many, too long, a path that is empty, holds a NUL or is not UTF-8).
std::string writeRequest(const std::vector<std::string>& files);

// The files in order, or why the bytes are no request.
using RequestReading = std::variant<std::vector<std::string>, std::string>;
RequestReading readRequest(std::string_view bytes);

// The files in groups, each small enough for one request; the paths that
// no request can carry (empty, not UTF-8, holding a NUL, or longer than a
// request) go in refused.
std::vector<std::vector<std::string>> splitIntoRequests(const std::vector<std::string>& files,
                                                        std::vector<std::string>& refused);

// True when the bytes are UTF-8 (no overlong forms, surrogates or code
// points past U+10FFFF).
bool isUtf8(std::string_view bytes);

}  // namespace host::desktop
