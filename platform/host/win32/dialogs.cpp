// Message boxes and the common file dialogs. Both run modal loops of the
// system's own that still dispatch to the game's window.
#include <algorithm>
#include <cstdio>

#include "platform/host/win32/win32_host_impl.h"

#include <commdlg.h>
#include <shlobj.h>

namespace host::windows {

void Win32Host::messageBox(const std::string& caption, const std::string& text, bool errorIcon) {
  std::fprintf(stderr, "%s: %s: %s\n", app_.name.c_str(), caption.c_str(), text.c_str());
  beginModal();
  // A plain box has no icon at all.
  ::MessageBoxA(window_, text.c_str(), caption.c_str(), MB_OK | (errorIcon ? MB_ICONERROR : 0));
  endModal();
}

bool Win32Host::askYesNo(const std::string& caption, const std::string& text) {
  std::fprintf(stderr, "%s: %s: %s\n", app_.name.c_str(), caption.c_str(), text.c_str());
  beginModal();
  const int answer = ::MessageBoxA(window_, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONWARNING);
  endModal();
  return answer == IDYES;
}

std::optional<std::string> Win32Host::fileDialog(const DialogRequest& request) {
  // "EGG files\0*.egg\0\0"
  std::string filter = request.filterName + '\0' + request.filterPattern + '\0' + '\0';
  std::string extension = request.filterPattern;
  const auto point = extension.rfind('.');
  extension = point == std::string::npos ? std::string() : extension.substr(point + 1);
  char documents[MAX_PATH] = {};
  const bool haveDocuments =
      SUCCEEDED(::SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents));
  char chosen[MAX_PATH] = {};
  request.suggestedName.copy(chosen, std::min<std::size_t>(request.suggestedName.size(), sizeof chosen - 1));

  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = window_;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = chosen;
  // A longer name than the game can take is refused by the dialog itself.
  dialog.nMaxFile = static_cast<DWORD>(std::min<std::size_t>(sizeof chosen, request.maxNameLength + 1));
  dialog.lpstrInitialDir = haveDocuments ? documents : nullptr;
  dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  dialog.lpstrTitle = request.title.empty() ? nullptr : request.title.c_str();
  // NOCHANGEDIR: the game finds dat\ and game.dat in the working directory.
  // No overwrite prompt: the game asks itself, for the name it will write.
  dialog.Flags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY |
                 (request.kind == DialogKind::Open ? OFN_FILEMUSTEXIST : 0);
  beginModal();
  const BOOL accepted = request.kind == DialogKind::Open ? ::GetOpenFileNameA(&dialog) : ::GetSaveFileNameA(&dialog);
  endModal();
  if (accepted) return std::string(chosen);
  if (const DWORD error = ::CommDlgExtendedError(); error != 0) {
    std::fprintf(stderr, "%s: the file dialog failed (error %lu)\n", app_.name.c_str(), error);
  }
  return std::nullopt;
}

}  // namespace host::windows
