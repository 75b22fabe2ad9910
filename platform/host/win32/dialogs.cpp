// Message boxes and the common file dialogs. Both run modal loops of the
// system's own that still dispatch to the game's window. Their text goes
// through the wide calls, so any name the player can type comes back whole.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/host/win32/wide_text.h"
#include "platform/host/win32/win32_host_impl.h"

#include <commdlg.h>
#include <shlobj.h>

namespace host::windows {

namespace {

// The longest name the system's dialogs take.
constexpr std::size_t LONGEST_DIALOG_NAME = 32767;

}  // namespace

void Win32Host::messageBox(const std::string& caption, const std::string& text, bool errorIcon) {
  std::fprintf(stderr, "%s: %s: %s\n", app_.name.c_str(), caption.c_str(), text.c_str());
  beginModal();
  // A plain box has no icon at all.
  ::MessageBoxW(window_, wideText(text).c_str(), wideText(caption).c_str(), MB_OK | (errorIcon ? MB_ICONERROR : 0));
  endModal();
}

bool Win32Host::askYesNo(const std::string& caption, const std::string& text) {
  std::fprintf(stderr, "%s: %s: %s\n", app_.name.c_str(), caption.c_str(), text.c_str());
  beginModal();
  const int answer =
      ::MessageBoxW(window_, wideText(text).c_str(), wideText(caption).c_str(), MB_YESNO | MB_ICONWARNING);
  endModal();
  return answer == IDYES;
}

std::optional<std::string> Win32Host::fileDialog(const DialogRequest& request) {
  // "EGG files\0*.egg\0\0"
  const std::wstring filter = wideText(request.filterName) + L'\0' + wideText(request.filterPattern) + L'\0' + L'\0';
  std::wstring extension = wideText(request.filterPattern);
  const auto point = extension.rfind(L'.');
  extension = point == std::wstring::npos ? std::wstring() : extension.substr(point + 1);
  const std::wstring title = wideText(request.title);
  wchar_t documents[MAX_PATH] = {};
  const bool haveDocuments =
      SUCCEEDED(::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents));
  // A UTF-16 unit takes at least one byte of UTF-8: no name the game could
  // take is cut by the dialog.
  std::vector<wchar_t> chosen(std::min(LONGEST_DIALOG_NAME, request.maxNameLength) + 1, L'\0');
  const std::wstring suggested = wideText(request.suggestedName);
  suggested.copy(chosen.data(), std::min(suggested.size(), chosen.size() - 1));

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = window_;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = chosen.data();
  dialog.nMaxFile = static_cast<DWORD>(chosen.size());
  dialog.lpstrInitialDir = haveDocuments ? documents : nullptr;
  dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
  // NOCHANGEDIR: the game finds dat\ and game.dat in the working directory.
  // No overwrite prompt: the game asks itself, for the name it will write.
  dialog.Flags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY |
                 (request.kind == DialogKind::Open ? OFN_FILEMUSTEXIST : 0);
  beginModal();
  const BOOL accepted = request.kind == DialogKind::Open ? ::GetOpenFileNameW(&dialog) : ::GetSaveFileNameW(&dialog);
  endModal();
  if (!accepted) {
    if (const DWORD error = ::CommDlgExtendedError(); error != 0) {
      std::fprintf(stderr, "%s: the file dialog failed (error %lu)\n", app_.name.c_str(), error);
    }
    return std::nullopt;
  }
  // Refused, never changed into another name.
  const std::optional<std::string> name = utf8Text(chosen.data());
  if (!name) {
    messageBox(request.title, "That name holds a character that cannot be stored; please choose another.", true);
    return std::nullopt;
  }
  if (name->size() > request.maxNameLength) {
    messageBox(request.title, "That name is too long; please choose a shorter one.", true);
    return std::nullopt;
  }
  return name;
}

}  // namespace host::windows
