// The player's input on the play field: carrying and dropping creatures,
// the keys, and the egg file dialogs.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/object_list.h"
#include "creatures/creature.h"
#include "creatures/genome.h"
#include "display/display.h"
#include "platform/win32/dialogs.h"
#include "platform/win32/windows.h"
#include "playfield/arcade_mode.h"
#include "playfield/breeder.h"
#include "playfield/population_file.h"
#include "playfield/rocket.h"
#include "playfield/world_state.h"
#include "shell/picture_mode.h"
#include "shell/shell_state.h"

namespace {

// Virtual-key codes for letter keys are their upper-case ASCII letters, so these match the L and S
// keys whether or not Shift is held.
constexpr int KEY_IMPORT = 'L';
constexpr int KEY_EXPORT = 'S';
// Pairs of strings, ending in an extra zero.
constexpr char EGG_FILTER[] = "EGG files\0*.egg\0";
constexpr const char* SAVE_TITLE = "Save egg";
constexpr const char* LOAD_TITLE = "Load egg";
constexpr const char* SUGGESTED_EGG = "wuzzle.egg";
constexpr float IMPORT_X = 320.0f;
constexpr float IMPORT_Y = -20.0f;
// The kind and name of the PictureMode that F1 pushes as the help screen.
constexpr std::int32_t HELP_KIND = 1;
constexpr const char* HELP_NAME = "HELP_MODE";

// Mouse-message lParam packs 16-bit client coordinates. Casting through int16_t keeps a position
// left of or above the window negative. Pick-up, drop, delete and groundLineForDrop all read the
// stored mouseX and mouseY.
void trackMouse(win32::LPARAM lParam) {
  mouseX = static_cast<std::int16_t>(win32::GET_X_LPARAM(lParam));
  mouseY = static_cast<std::int16_t>(win32::GET_Y_LPARAM(lParam));
}

// The first test that holds decides. A y at or above GROUND_TOP gives the top line, a y up to
// GROUND_MIDDLE gives the middle line, and anything lower gives the bottom line.
std::int32_t groundLineForDrop(int y) {
  if (y <= GROUND_TOP) return GROUND_TOP;
  if (y <= GROUND_MIDDLE) return GROUND_MIDDLE;
  return GROUND_BOTTOM;
}

void restoreArrowCursor() { win32::SetCursor(win32::LoadCursorA(nullptr, win32::IDC_ARROW)); }

// The dialog writes the chosen path straight into fileName's storage, with nMaxFile as its whole
// size, so the vector must stay alive and unresized until the dialog call returns.
win32::OPENFILENAMEA eggDialog(std::vector<char>& fileName, const char* title) {
  win32::OPENFILENAMEA dialog;
  dialog.hwndOwner = mainWindow;
  dialog.lpstrFilter = EGG_FILTER;
  dialog.lpstrFile = fileName.data();
  dialog.nMaxFile = static_cast<win32::DWORD>(fileName.size());
  dialog.lpstrTitle = title;
  return dialog;
}

// The name the player chose for an export, once the egg file it makes may be
// written: a file already there is replaced only when the player says so;
// otherwise the dialog comes back. Nothing when the player cancels.
std::optional<std::string> chooseEggToWrite() {
  // The buffer starts zero-filled so the suggested name copied in is terminated, and the rest of
  // the buffer is room for the dialog's answer.
  std::vector<char> fileName(win32::MAX_PATH_NAME, '\0');
  std::strcpy(fileName.data(), SUGGESTED_EGG);
  // The same buffer is reused on every turn, so after a "No" the dialog reopens showing the name
  // the player last chose.
  while (true) {
    win32::OPENFILENAMEA dialog = eggDialog(fileName, SAVE_TITLE);
    if (win32::GetSaveFileNameA(&dialog) == 0) return std::nullopt;
    std::string chosen = fileName.data();
    // The check is made on the file writeEgg will really write, not on the typed name: "pet.txt"
    // is checked as "pet.egg". An empty result (name too long) is returned as chosen, so writeEgg
    // reports ENAMETOOLONG.
    std::string written = eggFileName(chosen.c_str());
    if (written.empty() || !fileExists(written)) return chosen;
    std::string question = written + " already exists.\nDo you want to replace it?";
    if (win32::MessageBoxA(mainWindow, question.c_str(), SAVE_TITLE, win32::MB_YESNO | win32::MB_ICONWARNING) ==
        win32::IDYES) {
      return chosen;
    }
  }
}

// Names the egg path that was tried, or the typed name when no egg path could be formed, followed
// by the system's text for the error.
void tellEggNotSaved(const std::string& chosen, const WriteOutcome& outcome) {
  std::string written = eggFileName(chosen.c_str());
  std::string text = "The egg could not be saved to " + (written.empty() ? chosen : written) + ": " +
                     systemErrorText(outcome.error);
  win32::MessageBoxA(mainWindow, text.c_str(), SAVE_TITLE, win32::MB_OK | win32::MB_ICONERROR);
}

}  // namespace

// Left-button messages only set mouseButtons for the cursor picture, while right-button messages
// pick up and drop creatures. Every message is answered with 0, including ones this mode ignores.
win32::LRESULT ArcadeMode::handleMessage(win32::HWND, win32::UINT message, win32::WPARAM wParam,
                                         win32::LPARAM lParam) {
  switch (message) {
    case win32::WM_MOUSEMOVE:
      onMouseMove(lParam);
      break;
    case win32::WM_LBUTTONDOWN:
      // mouseButtons is what tick hands to the cursor's drawImage: 1 for the left button, 2 while
      // the right button carries, 0 when released.
      mouseButtons = 1;
      break;
    case win32::WM_LBUTTONUP:
      mouseButtons = 0;
      break;
    case win32::WM_RBUTTONDOWN:
      onPickUp(lParam);
      break;
    case win32::WM_RBUTTONUP:
      onDrop(lParam);
      break;
    case win32::WM_DROPFILES:
      // For WM_DROPFILES the drop handle arrives in wParam.
      onFilesDropped(reinterpret_cast<win32::HDROP>(wParam));
      break;
    case win32::WM_KEYDOWN:
      switch (static_cast<int>(wParam)) {
        case win32::VK_DELETE:
          onDelete();
          break;
        case KEY_IMPORT:
          onImport();
          break;
        case KEY_EXPORT:
          onExport();
          break;
        case win32::VK_F1:
          onHelp();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return 0;
}

// A carried creature is pinned to the cursor: its x and y become the mouse position on every move.
void ArcadeMode::onMouseMove(win32::LPARAM lParam) {
  trackMouse(lParam);
  if (heldCreature == nullptr) return;
  heldCreature->x = static_cast<float>(mouseX);
  heldCreature->y = static_cast<float>(mouseY);
}

// heldCreature is cleared first, so a right click that hits no creature leaves nothing carried.
// Only a hitTest result of exactly 1 counts as a hit.
void ArcadeMode::onPickUp(win32::LPARAM lParam) {
  mouseButtons = 2;
  trackMouse(lParam);
  heldCreature = nullptr;
  // The creature drawn on top is tried first.
  for (NamedObject* object = creatureList.last(); object != nullptr; object = creatureList.prev()) {
    if (object->kind() != KIND_CREATURE) continue;
    auto* creature = static_cast<Creature*>(object);
    if (creature->hitTest(mouseX, mouseY) == 1) {
      heldCreature = creature;
      creature->held = 1;
      return;
    }
  }
}

// The breeder is tried first, then the rocket, and otherwise the creature falls where it was
// released.
void ArcadeMode::onDrop(win32::LPARAM lParam) {
  mouseButtons = 0;
  if (heldCreature == nullptr) return;
  trackMouse(lParam);
  Creature* dropped = heldCreature;

  if (Breeder* cage = breeder(); cage != nullptr) {
    if (cage->hitTest(mouseX, mouseY) == 1) {
      if (cage->waitingParent == nullptr) {
        // Parked: it stays held, frozen where it was released.
        cage->waitingParent = dropped;
        heldCreature = nullptr;
        return;
      }
      // Both genomes are copied into the cage before the dropped creature falls as in an open
      // drop.
      cage->completePair(dropped);
      dropInOpen(dropped);
      return;
    }
    Rocket* ship = rocket();
    if (ship != nullptr && ship->hitTest(mouseX, mouseY) == 1 && ship->acceptsPassenger()) {
      // The creature leaves the creature list without being deleted. forgetCreature clears
      // heldCreature and the cage's waiting parent so neither goes on pointing at it.
      creatureList.remove(dropped);
      forgetCreature(dropped);
      ship->passenger = dropped;
      return;
    }
  }
  dropInOpen(dropped);
}

// Velocities are zeroed so the creature falls straight from where it was let go, onto the ground
// line chosen by the release height.
void ArcadeMode::dropInOpen(Creature* creature) {
  creature->held = 0;
  creature->airborne = 1;
  creature->vy = 0;
  creature->vx = 0;
  creature->groundLine = groundLineForDrop(mouseY);
  heldCreature = nullptr;
}

// It only marks the creature. The next thinkPass removes it, calls forgetCreature and deletes it.
void ArcadeMode::onDelete() {
  // Where creatures overlap this marks the one underneath.
  for (NamedObject* object = creatureList.first(); object != nullptr; object = creatureList.next()) {
    if (object->kind() != KIND_CREATURE) continue;
    auto* creature = static_cast<Creature*>(object);
    if (creature->hitTest(mouseX, mouseY) == 1) {
      creature->removeMe = 1;
      return;
    }
  }
}

// tickingMode is cleared for as long as the modal dialog is open and set back to this afterwards,
// whether or not a file was chosen.
void ArcadeMode::onImport() {
  tickingMode = nullptr;
  std::vector<char> fileName(win32::MAX_PATH_NAME, '\0');
  win32::OPENFILENAMEA dialog = eggDialog(fileName, LOAD_TITLE);
  if (win32::GetOpenFileNameA(&dialog) != 0) {
    heldCreature = nullptr;
    hatchEgg(fileName.data());
  }
  restoreArrowCursor();
  tickingMode = this;
}

// The creature starts with an empty genome. readEgg fills in the genome and a position, and the
// position is then replaced so the creature drops in. With a field from 0 to 640, a droppedX of
// 700 becomes 639 and -5 becomes 0.
bool ArcadeMode::hatchEgg(const char* fileName, std::optional<int> droppedX) {
  auto* creature = new Creature(Genome{}, KIND_CREATURE, CREATURE_NAME, &prototypeList);
  if (readEgg(creature, fileName) != 1) {
    delete creature;
    return false;
  }
  creature->held = 0;
  creature->airborne = 1;
  creature->vy = 0;
  creature->vx = 0;
  creature->x = droppedX ? static_cast<float>(std::clamp<int>(*droppedX, playFieldRect.left, playFieldRect.right - 1))
                         : IMPORT_X;
  creature->y = IMPORT_Y;
  creature->groundLine = GROUND_TOP;
  // When the list refuses the creature, it is deleted here, and true is still returned because the
  // egg itself was read.
  if (creatureList.append(creature) == nullptr) delete creature;
  return true;
}

void ArcadeMode::onExport() {
  if (heldCreature == nullptr) return;
  tickingMode = nullptr;
  std::optional<std::string> chosen = chooseEggToWrite();
  // Starting at ECANCELED makes a cancelled dialog, or a carried creature gone while the dialog
  // was open, count as not written.
  WriteOutcome outcome{ECANCELED};
  if (chosen && heldCreature != nullptr) outcome = writeEgg(heldCreature, chosen->c_str());
  if (chosen && !outcome.ok()) tellEggNotSaved(*chosen, outcome);
  restoreArrowCursor();
  if (heldCreature != nullptr) {
    // Only an egg on disk, whole, takes the creature out of play. Otherwise
    // it is let go where it was carried: the button was most likely released
    // while the dialog was open.
    if (outcome.ok()) {
      // thinkPass takes the creature out and deletes it on the next frame.
      heldCreature->removeMe = 1;
      heldCreature = nullptr;
    } else {
      dropInOpen(heldCreature);
    }
  }
  tickingMode = this;
}

// The new help mode is only handed over through pendingMode and REQUEST_PUSH. The shell acts on
// the request.
void ArcadeMode::onHelp() {
  pendingMode = new PictureMode(HELP_KIND, HELP_NAME);
  request = REQUEST_PUSH;
}
