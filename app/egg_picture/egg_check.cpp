#include "app/egg_picture/egg_check.h"

#include <cstdio>
#include <memory>

#include "creatures/genome.h"
#include "platform/crt/number_scanner.h"

namespace egg_picture {

bool isWholeEgg(const std::string& bytes) {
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
  return scanner.atEnd() && !scanner.failed();
}

}  // namespace egg_picture
