/*
 * Checks egg bytes strictly and reads egg files within a size bound. isWholeEgg writes the bytes
 * to a temporary file for the number scanner. It then expects one float, one decimal number,
 * GENOME_LENGTH hex numbers and the end of input, with no scan failure. readEggFile reads only
 * regular files.
 */
#include "app/egg_picture/egg_check.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "creatures/genome.h"
#include "platform/crt/number_scanner.h"
#include "platform/host/file_formats/byte_file.h"

namespace egg_picture {

bool isWholeEgg(const std::string& bytes) {
  // Oversized input is rejected before any temporary file is made.
  if (bytes.size() > EGG_SIZE_LIMIT) return false;
  // The scanner reads a stream; an egg this small goes through an unnamed
  // temporary file the system removes on close.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::tmpfile(), std::fclose);
  if (!stream || std::fwrite(bytes.data(), 1, bytes.size(), stream.get()) != bytes.size()) return false;
  std::rewind(stream.get());
  NumberScanner scanner(stream.get());
  if (!scanner.readFloat() || !scanner.readDecimal()) return false;
  for (int i = 0; i < GENOME_LENGTH; ++i)
    if (!scanner.readHex()) return false;
  // Trailing text after the last hex number makes atEnd false, so the bytes are refused.
  return scanner.atEnd() && !scanner.failed();
}

std::optional<std::string> readEggFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::optional<std::string> bytes = file_formats::readByteFileBounded(path, EGG_SIZE_LIMIT);
  if (!bytes || bytes->size() > EGG_SIZE_LIMIT) return std::nullopt;
  return bytes;
}

}  // namespace egg_picture
