// The egg thumbnailer, for file managers (packaging/wuzzles.thumbnailer):
//   wuzzles-thumbnailer [-s SIZE] [--data FOLDER] EGG PNG
// draws the egg's creature as the game paints it. A file that is no egg gets
// no thumbnail and exit status 1; a wrong command line, 2.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/egg_picture/egg_check.h"
#include "app/egg_picture/egg_picture.h"
#include "app/egg_picture/thumbnail.h"
#include "platform/host/posix/user_folder.h"

namespace {

struct Arguments {
  int size = 128;
  std::string dataFolder;  // empty: where the game's own data is
  std::string egg;
  std::string png;
};

std::optional<Arguments> readArguments(int argc, char** argv) {
  Arguments arguments;
  int at = 1;
  for (; at + 1 < argc && argv[at][0] == '-'; at += 2) {
    const std::string option = argv[at], value = argv[at + 1];
    if (option == "-s") {
      char* end = nullptr;
      const long size = std::strtol(value.c_str(), &end, 10);
      if (end == value.c_str() || *end != '\0' || size < 1 || size > 100000) return std::nullopt;
      arguments.size = static_cast<int>(size);
    } else if (option == "--data") {
      arguments.dataFolder = value;
    } else {
      return std::nullopt;
    }
  }
  if (argc - at != 2) return std::nullopt;
  arguments.egg = argv[at];
  arguments.png = argv[at + 1];
  return arguments;
}

// As the game finds it: beside the program first (the prefix may have
// moved), then where it was configured to be.
std::string installedDataFolder() {
  const host::posix::InstalledData found =
      host::posix::findOwnInstalledData({WZ_INSTALL_BINDIR, WZ_DATA_DIR, WZ_DATA_FROM_BINDIR});
  return found.folder ? found.folder->string() : std::string(WZ_DATA_DIR);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Arguments> arguments = readArguments(argc, argv);
  if (!arguments) {
    std::fprintf(stderr, "usage: wuzzles-thumbnailer [-s SIZE] [--data FOLDER] EGG PNG\n");
    return 2;
  }
  const std::optional<std::string> egg = egg_picture::readEggFile(arguments->egg);
  if (!egg) {
    std::fprintf(stderr, "wuzzles-thumbnailer: %s: not a readable egg file\n", arguments->egg.c_str());
    return 1;
  }
  const std::string dataFolder = arguments->dataFolder.empty() ? installedDataFolder() : arguments->dataFolder;
  const std::optional<egg_picture::RgbaPicture> creature = egg_picture::paintEggCreature(*egg, dataFolder);
  if (!creature) {
    std::fprintf(stderr, "wuzzles-thumbnailer: %s: no creature could be drawn from it\n", arguments->egg.c_str());
    return 1;
  }
  if (!egg_picture::writeRgbaPng(arguments->png, egg_picture::scaleToThumbnail(*creature, arguments->size))) {
    std::fprintf(stderr, "wuzzles-thumbnailer: cannot write %s\n", arguments->png.c_str());
    return 1;
  }
  return 0;
}
