// wuzzles in a web page: the game over the web host. The page keeps the
// population between visits (page.js) and asks for it to be written when
// the page is left, since a closed tab never ends the game.
#include <emscripten.h>

#include <string>

#include "app/game.h"
#include "app/state_report.h"
#include "platform/host/web/web_host.h"
#include "platform/win32/windows.h"
#include "playfield/population_file.h"
#include "playfield/world_state.h"
#include "shell/shell_state.h"

namespace {
bool gameOver = false;
}

EM_JS(void, wz_page_game_ended, (), { wzPage.gameEnded(); });

extern "C" {

// 1 when game.dat now holds the world in play. Nothing is written before the
// world is built or after it is taken down: an empty world is not the player's.
EMSCRIPTEN_KEEPALIVE int wz_save_population() {
  if (gameOver || currentMode == nullptr) return 0;
  return writePopulationFile(&creatureList).ok() ? 1 : 0;
}

// The headless host's state report, for the page's tests.
EMSCRIPTEN_KEEPALIVE const char* wz_state() {
  static std::string line;
  line = worldStateJson();
  return line.c_str();
}
}

int main() {
  host::AppIdentity identity;
  identity.name = "wuzzles";
  identity.windowTitle = "Wuzzles";
  identity.pictureWidth = PICTURE_WIDTH;
  identity.pictureHeight = PICTURE_HEIGHT;
  host::web::WebHost host(identity);
  host::setCurrent(&host);
  int result = gameMain(nullptr, "", win32::SW_SHOWNORMAL);
  gameOver = true;
  host::setCurrent(nullptr);
  wz_page_game_ended();
  return result;
}
