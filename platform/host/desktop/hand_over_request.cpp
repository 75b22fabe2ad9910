/*
 * Encodes and decodes hand-over requests: a format line, a decimal count line, and each path
 * followed by a NUL. writeRequest and splitIntoRequests share one size formula, so every group
 * split off fits in one request. readRequest checks the format line, the count, every path and the
 * absence of trailing bytes before it returns anything.
 */
#include "platform/host/desktop/hand_over_request.h"

#include <charconv>
#include <filesystem>

namespace host::desktop {

namespace {

constexpr std::string_view FORMAT_LINE = "wuzzles hand-over 1\n";

std::filesystem::path utf8Path(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// A path another copy can open as the sender meant it.
bool carriable(std::string_view file) {
  return !file.empty() && file.find('\0') == std::string_view::npos && isUtf8(file) &&
         utf8Path(file).is_absolute();
}

std::string countLine(std::size_t count) { return std::to_string(count) + "\n"; }

// The request's length for these paths, without writing it.
std::size_t requestBytes(std::size_t count, std::size_t pathBytes) {
  // Example: two paths of 10 and 20 bytes give 20 for the format line, 2 for "2\n", 30 path bytes
  // and 2 NULs, 54 in all.
  return FORMAT_LINE.size() + countLine(count).size() + pathBytes + count;
}

}  // namespace

bool isUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 0;
    char32_t code = 0;
    // Leads from 0x80 to 0xC1 and from 0xF5 up fall to the final branch. That refuses stray
    // continuation bytes, overlong two-byte forms and leads that could only encode values past
    // U+10FFFF.
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    // The remaining length is checked before any continuation byte is read, so a sequence cut off
    // at the end is refused instead of read past.
    if (bytes.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
    i += length;
  }
  return true;
}

std::string writeRequest(const std::vector<std::string>& files) {
  if (files.empty() || files.size() > MAX_REQUEST_FILES) return {};
  std::size_t pathBytes = 0;
  for (const std::string& file : files) {
    if (!carriable(file)) return {};
    pathBytes += file.size();
  }
  if (requestBytes(files.size(), pathBytes) > MAX_REQUEST_BYTES) return {};
  std::string request(FORMAT_LINE);
  request += countLine(files.size());
  for (const std::string& file : files) {
    request += file;
    request += '\0';
  }
  return request;
}

RequestReading readRequest(std::string_view bytes) {
  if (bytes.size() > MAX_REQUEST_BYTES) return std::string("longer than a request can be");
  if (bytes.substr(0, FORMAT_LINE.size()) != FORMAT_LINE) return std::string("not a hand-over request");
  bytes.remove_prefix(FORMAT_LINE.size());
  const std::size_t lineEnd = bytes.find('\n');
  std::size_t count = 0;
  // Digits only: from_chars alone would take a sign or stop at a space.
  const bool digits = lineEnd != std::string_view::npos && lineEnd > 0 && lineEnd <= 3 &&
                      bytes.substr(0, lineEnd).find_first_not_of("0123456789") == std::string_view::npos;
  // Up to three digits pass here, so counts up to 999 parse; counts from 101 to 999 are then
  // refused by the range check below.
  if (!digits || std::from_chars(bytes.data(), bytes.data() + lineEnd, count).ec != std::errc()) {
    return std::string("no count of files");
  }
  if (count == 0 || count > MAX_REQUEST_FILES) return std::string("a count of files out of range");
  bytes.remove_prefix(lineEnd + 1);
  std::vector<std::string> files;
  while (files.size() < count) {
    const std::size_t end = bytes.find('\0');
    if (end == std::string_view::npos) return std::string("cut short");
    const std::string_view file = bytes.substr(0, end);
    if (!isUtf8(file)) return std::string("a path that is not UTF-8");
    if (!carriable(file)) return std::string("a path that is empty or not absolute");
    files.emplace_back(file);
    bytes.remove_prefix(end + 1);
  }
  // Bytes after the last counted NUL make the whole request refused, not just ignored.
  if (!bytes.empty()) return std::string("more than its count of files");
  return files;
}

std::vector<std::vector<std::string>> splitIntoRequests(const std::vector<std::string>& files,
                                                        std::vector<std::string>& refused) {
  std::vector<std::vector<std::string>> requests;
  std::vector<std::string> group;
  std::size_t groupBytes = 0;
  for (const std::string& file : files) {
    // A path that passes this check fits a request alone. So the full check below never fires on
    // an empty group, and no empty group is pushed.
    if (!carriable(file) || requestBytes(1, file.size()) > MAX_REQUEST_BYTES) {
      refused.push_back(file);
      continue;
    }
    const bool full = group.size() == MAX_REQUEST_FILES ||
                      requestBytes(group.size() + 1, groupBytes + file.size()) > MAX_REQUEST_BYTES;
    if (full) {
      requests.push_back(std::move(group));
      group.clear();
      groupBytes = 0;
    }
    group.push_back(file);
    groupBytes += file.size();
  }
  if (!group.empty()) requests.push_back(std::move(group));
  return requests;
}

}  // namespace host::desktop
