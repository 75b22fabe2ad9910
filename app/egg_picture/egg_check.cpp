#include "app/egg_picture/egg_check.h"

#include <memory>

#include "creatures/genome.h"
#include "platform/crt/number_scanner.h"
#include "platform/win32/memory_drive.h"

namespace egg_picture {

bool isWholeEgg(const std::string& bytes) {
  if (bytes.size() > EGG_SIZE_LIMIT) return false;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(win32::streamOfBytes(bytes), std::fclose);
  if (!stream) return false;
  NumberScanner scanner(stream.get());
  if (!scanner.readFloat() || !scanner.readDecimal()) return false;
  for (int i = 0; i < GENOME_LENGTH; ++i)
    if (!scanner.readHex()) return false;
  return scanner.atEnd() && !scanner.failed();
}

}  // namespace egg_picture
