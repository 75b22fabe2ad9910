#include "app/egg_picture/egg_picture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "app/egg_picture/egg_check.h"
#include "app/egg_picture/surface_picture.h"
#include "core/object_list.h"
#include "creatures/creature.h"
#include "display/display.h"
#include "display/display_context.h"
#include "platform/host/quiet_host.h"
#include "platform/win32/windows.h"
#include "playfield/population_file.h"
#include "playfield/world_state.h"

namespace egg_picture {
namespace {

// The pictures a creature is painted and drawn from, under the names the
// game loads them by.
const char* const CREATURE_PICTURES[] = {
    "blob-base.bmp",   "eyes-ahead.bmp",  "eyes-left.bmp",   "eyes-right.bmp",  "eyes-half.bmp",
    "eyes-closed.bmp", "mouth1.bmp",      "base-mask2.bmp",  "base-mask3.bmp",  "base-mask4.bmp",
    "base-mask5.bmp",  "base-mask6.bmp",  "base-mask7.bmp",  "base-mask8.bmp",
};
const char* const EGG_NAME = "thumbnail.egg";
// Where the creature stands while it is drawn: well inside the play field.
constexpr int STAND_X = 320;
constexpr int STAND_Y = 300;

std::optional<std::string> readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// The quiet host made current and the game's display opened on it, for the
// scope's life.
class OffscreenDisplay {
 public:
  OffscreenDisplay() {
    previous_ = host::currentOrNull();
    host::setCurrent(&quiet_);
    setAppWindowProc([](win32::HWND window, win32::UINT message, win32::WPARAM wParam, win32::LPARAM lParam) {
      return win32::DefWindowProcA(window, message, wParam, lParam);
    });
    open_ = initDisplay(nullptr, win32::SW_SHOW, 640, 480, 16, DISPLAY_WINDOWED) == 1;
  }
  ~OffscreenDisplay() {
    // As the game ends: window gone, then the surfaces, so the display can
    // be opened again for the next egg.
    if (mainWindow != nullptr) win32::DestroyWindow(mainWindow);
    releaseDisplay();
    host::setCurrent(previous_);
  }
  OffscreenDisplay(const OffscreenDisplay&) = delete;
  OffscreenDisplay& operator=(const OffscreenDisplay&) = delete;
  bool open() const { return open_; }

 private:
  host::QuietHost quiet_;
  host::Host* previous_ = nullptr;
  bool open_ = false;
};

bool writeWholeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

// The game's readers open "dat\\..." and the egg from the working folder. A
// folder of the thumbnailer's own, made fresh (never one that was there),
// holds copies of just what they read, and is the working folder for the
// scope's life; what the egg's folder holds is never read.
class ScratchWorkingFolder {
 public:
  ScratchWorkingFolder() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    if (error) return;
    std::random_device random;
    for (int attempt = 0; attempt < 16 && path_.empty(); ++attempt) {
      const fs::path candidate = base / ("wuzzles-thumbnail-" + std::to_string(random()));
      if (fs::create_directory(candidate, error)) path_ = candidate;
    }
    if (path_.empty()) return;
    previous_ = fs::current_path(error);
    if (error || !fs::create_directory(path_ / "dat", error)) return;
    fs::current_path(path_, error);
    entered_ = !error;
  }
  ~ScratchWorkingFolder() {
    std::error_code error;
    if (entered_) std::filesystem::current_path(previous_, error);
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  ScratchWorkingFolder(const ScratchWorkingFolder&) = delete;
  ScratchWorkingFolder& operator=(const ScratchWorkingFolder&) = delete;
  bool entered() const { return entered_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
  bool entered_ = false;
};

bool putCreaturePictures(const std::string& dataFolder) {
  for (const char* name : CREATURE_PICTURES) {
    std::optional<std::string> bytes = readWholeFile(dataFolder + "/" + name);
    if (!bytes || !writeWholeFile(std::filesystem::path("dat") / name, *bytes)) return false;
  }
  return true;
}

// The pixels of the drawing target inside the rectangle, black made clear.
std::optional<RgbaPicture> readBack(const win32::RECT& area) { return surfacePicture(drawTarget(), area); }

// The smallest rectangle holding both pictures, each centred on its point.
win32::RECT drawnArea(SpriteImage& body, SpriteImage& eyes) {
  const int bodyTop = STAND_Y - 30 - body.height() / 2, eyesTop = STAND_Y - 40 - eyes.height() / 2;
  const int left = STAND_X - std::max(body.width(), eyes.width()) / 2;
  win32::RECT area;
  area.left = left;
  area.top = std::min(bodyTop, eyesTop);
  area.right = left + std::max(body.width(), eyes.width());
  area.bottom = std::max(bodyTop + body.height(), eyesTop + eyes.height());
  return area;
}

}  // namespace

std::optional<RgbaPicture> paintEggCreature(const std::string& egg, const std::string& dataFolder) {
  if (!isWholeEgg(egg)) return std::nullopt;
  // The data folder is read before the working folder changes: it may be
  // given relative to it.
  const std::string absoluteData = std::filesystem::absolute(dataFolder).string();
  ScratchWorkingFolder scratch;
  if (!scratch.entered() || !putCreaturePictures(absoluteData) || !writeWholeFile(EGG_NAME, egg)) return std::nullopt;
  OffscreenDisplay offscreen;
  if (!offscreen.open()) return std::nullopt;

  ObjectList prototypes;
  auto* prototype = new Creature(Genome{}, KIND_CREATURE, CREATURE_NAME, nullptr);
  prototypes.append(prototype);
  if (prototype->images == nullptr || prototype->images[0].surface() == nullptr ||
      prototype->images[1].surface() == nullptr)
    return std::nullopt;
  Creature creature(Genome{}, KIND_CREATURE, CREATURE_NAME, &prototypes);
  if (readEgg(&creature, EGG_NAME) != 1 || creature.bodyImage.surface() == nullptr) return std::nullopt;

  // Standing, awake and quiet: eyes ahead, mouth shut.
  creature.x = STAND_X;
  creature.y = STAND_Y;
  creature.airborne = 0;
  creature.energy = 300;
  creature.blinkCountdown = 100;
  creature.mouthFrames = 0;
  resetClip();
  fillClip(0, 0, 0);
  creature.draw();
  return readBack(drawnArea(creature.bodyImage, prototype->images[1]));
}

}  // namespace egg_picture
