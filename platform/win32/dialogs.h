// The open and save file dialogs. Modal: the host runs them while the game's
// window procedure keeps receiving messages.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/host/file_formats/rgba_image.h"
#include "platform/win32/types.h"

namespace win32 {

// Room for any path this system can name, its NUL included.
constexpr DWORD MAX_PATH_NAME = 4096;

struct OPENFILENAMEA {
  DWORD lStructSize = sizeof(OPENFILENAMEA);
  HWND hwndOwner = nullptr;
  HINSTANCE hInstance = nullptr;
  // Pairs of NUL-terminated strings ("EGG files\0*.egg\0"), ending in an
  // extra NUL.
  const char* lpstrFilter = nullptr;
  char* lpstrCustomFilter = nullptr;
  DWORD nMaxCustFilter = 0;
  DWORD nFilterIndex = 0;
  char* lpstrFile = nullptr;  // in: initial name; out: the chosen path
  DWORD nMaxFile = 0;
  char* lpstrFileTitle = nullptr;
  DWORD nMaxFileTitle = 0;
  const char* lpstrInitialDir = nullptr;
  const char* lpstrTitle = nullptr;
  DWORD Flags = 0;
  WORD nFileOffset = 0;
  WORD nFileExtension = 0;
  const char* lpstrDefExt = nullptr;
};

// Non-zero when the player chose a name that fits lpstrFile; zero when the
// dialog was cancelled or the name does not fit.
BOOL GetOpenFileNameA(OPENFILENAMEA* dialog);
BOOL GetSaveFileNameA(OPENFILENAMEA* dialog);

// Our own extension: what an open dialog that can show pictures shows of the
// selected file (nothing: no picture). Set once by the program.
using FilePreview = std::function<std::optional<file_formats::RgbaImage>(const std::string& path)>;
void setOpenFilePreview(FilePreview preview);

}  // namespace win32
