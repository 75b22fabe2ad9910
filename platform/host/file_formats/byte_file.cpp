/*
 * Moves whole files between disk and memory, with a size limit on reading.
 */
#include "platform/host/file_formats/byte_file.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace file_formats {

bool writeByteFile(const std::string& path, const Bytes& bytes) {
  // The deleter closes the file on every return path.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return false;
  return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

std::optional<std::string> readByteFileBounded(const std::filesystem::path& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Reading one byte past limit shows whether the file is longer. A short file only sets eof, not
  // bad, so it is kept and trimmed to gcount.
  std::string bytes(limit + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

}  // namespace file_formats
