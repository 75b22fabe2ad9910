// Generates every picture and sound the game loads into one folder:
//   wz-datagen OUTDIR            all data files
//   wz-datagen --preview FILE    a composed scene, for looking at the art
//   wz-datagen --icons OUTDIR    the application icon, SIZExSIZE/APP_ID.png, and
//                                the egg type's, SIZExSIZE/application-x-wuzzles-egg.png
//   wz-datagen --windows-icon FILE.ico   the application icon's sizes in one Windows icon
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/file_formats/byte_file.h"
#include "platform/host/file_formats/wave_format.h"
#include "tools/datagen/art_background.h"
#include "tools/datagen/art_cage.h"
#include "tools/datagen/art_creature.h"
#include "tools/datagen/art_cursor.h"
#include "tools/datagen/art_help.h"
#include "tools/datagen/art_icon.h"
#include "tools/datagen/ico_writer.h"
#include "tools/datagen/art_rocket.h"
#include "tools/datagen/bmp_writer.h"
#include "tools/datagen/png_writer.h"
#include "tools/datagen/preview.h"
#include "tools/datagen/sound_effects.h"
#include "tools/datagen/sound_voice.h"

namespace {

using namespace datagen;

// Writes every data file into dir and reports whether all of them were written. Every file is
// attempted even after an earlier one fails.
bool generate(const std::string& dir) {
  bool ok = true;
  auto picture = [&](const std::string& name, const Image& image) {
    // ok comes last in the expression, so a failure does not stop later files from being written.
    ok = file_formats::writeByteFile(dir + "/" + name, encodeBmp24(image)) && ok;
  };
  auto sound = [&](const std::string& name, const std::vector<std::int16_t>& samples, int rate) {
    // Each sound is mono 16-bit at its own sample rate.
    const file_formats::PcmFormat mono16{1, static_cast<std::uint32_t>(rate), 16};
    const auto file = file_formats::encodeWave(mono16, file_formats::pcm16Bytes(samples.data(), samples.size()));
    ok = file_formats::writeByteFile(dir + "/" + name, file) && ok;
  };

  picture("blob-base.bmp", creatureBody());
  picture("eyes-ahead.bmp", creatureEyes(EyeLook::Ahead));
  picture("eyes-left.bmp", creatureEyes(EyeLook::Left));
  picture("eyes-right.bmp", creatureEyes(EyeLook::Right));
  picture("eyes-half.bmp", creatureEyes(EyeLook::Half));
  picture("eyes-closed.bmp", creatureEyes(EyeLook::Closed));
  picture("mouth1.bmp", creatureMouth());
  // Masks 2 to 8, the same range paintCreatureBody accepts for a pattern.
  for (int n = 2; n <= 8; ++n) picture("base-mask" + std::to_string(n) + ".bmp", creatureMask(n));
  for (int f = 1; f <= 6; ++f) picture("birdcage" + std::to_string(f) + ".bmp", cageFrame(f));
  picture("rocket.bmp", rocket());
  for (int f = 1; f <= 3; ++f) picture("exhaust" + std::to_string(f) + ".bmp", exhaust(f));
  picture("background.bmp", background());
  picture("help.bmp", helpPicture());
  picture("mouse00.bmp", cursorArrow());
  picture("mouse01.bmp", cursorPoke());
  picture("mouse02.bmp", cursorGrab());

  for (int i = 0; i < kSyllableCount; ++i) sound("syl" + std::to_string(i) + ".wav", syllable(i), kVoiceRate);
  sound("purr.wav", purr(), kPurrRate);
  sound("egg.wav", eggHatch(), kEffectRate);
  sound("rocket1.wav", rocketLaunch(), kEffectRate);
  return ok;
}

// The egg file type's icon, named after its MIME type as the icon theme asks.
const char* const EGG_ICON_NAME = "application-x-wuzzles-egg";

// One file per hicolor size and icon, in folders named as the icon theme names them.
bool generateIcons(const std::string& dir, const std::string& name) {
  bool ok = true;
  // The error-code overloads never throw; checking is_directory afterwards also accepts a folder
  // that already existed.
  auto makeFolder = [](const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error);
  };
  for (int size : kIconSizes) {
    const std::string folder = dir + "/" + std::to_string(size) + "x" + std::to_string(size);
    const std::vector<std::uint8_t> png = encodePngRgba(appIcon(size));
    const std::vector<std::uint8_t> egg = encodePngRgba(eggIcon(size));
    // Within one size the first failure skips the remaining steps, so no folder is made when a PNG
    // is empty; ok last keeps the other sizes running.
    ok = !png.empty() && !egg.empty() && makeFolder(folder) &&
         file_formats::writeByteFile(folder + "/" + name + ".png", png) &&
         file_formats::writeByteFile(folder + "/" + EGG_ICON_NAME + ".png", egg) && ok;
  }
  return ok;
}

// All hicolor sizes in one file; an empty result from encodeIco counts as failure.
bool generateWindowsIcon(const std::string& file) {
  std::vector<RgbaImage> sizes;
  for (int size : kIconSizes) sizes.push_back(appIcon(size));
  const std::vector<std::uint8_t> ico = encodeIco(sizes);
  return !ico.empty() && file_formats::writeByteFile(file, ico);
}

}  // namespace

int main(int argc, char** argv) {
  // argv[0], the program's name, is left out.
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "--preview") {
    if (file_formats::writeByteFile(args[1], datagen::encodeBmp24(datagen::previewScene()))) return 0;
    std::fprintf(stderr, "wz-datagen: cannot write %s\n", args[1].c_str());
    return 1;
  }
  if (args.size() == 3 && args[0] == "--icons") {
    if (generateIcons(args[1], args[2])) return 0;
    std::fprintf(stderr, "wz-datagen: cannot write the icons into %s\n", args[1].c_str());
    return 1;
  }
  if (args.size() == 2 && args[0] == "--windows-icon") {
    if (generateWindowsIcon(args[1])) return 0;
    std::fprintf(stderr, "wz-datagen: cannot write %s\n", args[1].c_str());
    return 1;
  }
  // After the three option forms, only a single argument that is neither empty nor starting with
  // '-' is taken as the output folder. Usage errors exit with 2 and write failures with 1.
  if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
    std::fprintf(stderr,
                 "usage: wz-datagen OUTDIR | --preview FILE.bmp | --icons OUTDIR APP_ID | --windows-icon FILE.ico\n");
    return 2;
  }
  if (!generate(args[0])) {
    std::fprintf(stderr, "wz-datagen: cannot write into %s\n", args[0].c_str());
    return 1;
  }
  return 0;
}
