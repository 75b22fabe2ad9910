// A whole file written from memory.
#pragma once

#include <string>

#include "platform/host/file_formats/little_endian.h"

namespace file_formats {

// False when the file cannot be opened or not every byte is written.
bool writeByteFile(const std::string& path, const Bytes& bytes);

}  // namespace file_formats
