// Whole files to and from memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/host/file_formats/little_endian.h"

namespace file_formats {

// False when the file cannot be opened or not every byte is written.
bool writeByteFile(const std::string& path, const Bytes& bytes);

// The file's first limit + 1 bytes at most: more than limit tells a file too
// long, which is refused without reading the rest. Nothing when it cannot be
// opened or read.
std::optional<std::string> readByteFileBounded(const std::filesystem::path& path, std::size_t limit);

}  // namespace file_formats
