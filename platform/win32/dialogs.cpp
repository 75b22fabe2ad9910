/*
 * Replaces the system's open and save dialogs. runDialog turns the caller's OPENFILENAMEA into a
 * host::DialogRequest, asks the current host's file dialog, and copies the chosen path back into
 * lpstrFile, then fills nFileOffset, nFileExtension and, where there is room, lpstrFileTitle. Open
 * dialogs also carry the preview function that setOpenFilePreview stores in a function-local
 * static.
 */
#include "platform/win32/dialogs.h"

#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "platform/host/host.h"

namespace win32 {

namespace {

// Built on first use, so setOpenFilePreview works whenever it is called, with no dependence on
// static initialization order.
FilePreview& openFilePreview() {
  static FilePreview preview;
  return preview;
}

// The filter is "name\0pattern\0...\0\0"; only the first pair is offered.
void readFilter(const char* filter, host::DialogRequest& request) {
  if (filter == nullptr || *filter == '\0') return;
  request.filterName = filter;
  // The pattern starts just past the name's NUL: for "EGG files\0*.egg\0\0" the name has 9
  // characters, so the pattern begins at filter + 10.
  const char* pattern = filter + request.filterName.size() + 1;
  request.filterPattern = pattern;
}

void markParts(OPENFILENAMEA* dialog, const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = path.find_last_of('.');
  // For "C:\games\a.egg" the last backslash is at 8, so nameStart is 9; the dot at 10 gives
  // nFileExtension 11. A dot only inside a folder name gives 0. runDialog refuses paths over
  // 0xFFFF characters, so both values fit a WORD.
  dialog->nFileOffset = static_cast<WORD>(nameStart);
  dialog->nFileExtension =
      dot == std::string::npos || dot < nameStart ? 0 : static_cast<WORD>(dot + 1);
  if (dialog->lpstrFileTitle != nullptr && dialog->nMaxFileTitle > 0) {
    std::string title = path.substr(nameStart);
    // The title is copied only when it fits with its NUL; otherwise the buffer stays as it was.
    if (title.size() < dialog->nMaxFileTitle) {
      std::memcpy(dialog->lpstrFileTitle, title.c_str(), title.size() + 1);
    }
  }
}

BOOL runDialog(OPENFILENAMEA* dialog, host::DialogKind kind) {
  if (dialog == nullptr || dialog->lpstrFile == nullptr || dialog->nMaxFile == 0) return FALSE;
  host::DialogRequest request;
  request.kind = kind;
  // Excludes the NUL; the check above guarantees nMaxFile is at least 1.
  request.maxNameLength = dialog->nMaxFile - 1;
  if (dialog->lpstrTitle != nullptr) request.title = dialog->lpstrTitle;
  // The buffer's starting text is the name offered first.
  request.suggestedName.assign(dialog->lpstrFile, strnlen(dialog->lpstrFile, dialog->nMaxFile));
  readFilter(dialog->lpstrFilter, request);
  if (kind == host::DialogKind::Open) request.preview = openFilePreview();
  if (!host::current().features().fileDialogs) {
    host::current().messageBox(request.title, "This display cannot show a file dialog.", true);
    return FALSE;
  }
  std::optional<std::string> answer = host::current().fileDialog(request);
  // A cancel or an empty answer leaves lpstrFile untouched.
  if (!answer || answer->empty()) return FALSE;
  // The name and its NUL must fit; a longer name is refused, never cut.
  if (answer->size() + 1 > dialog->nMaxFile || answer->size() > 0xFFFF) return FALSE;
  std::memcpy(dialog->lpstrFile, answer->c_str(), answer->size() + 1);
  markParts(dialog, *answer);
  return TRUE;
}

}  // namespace

void setOpenFilePreview(FilePreview preview) { openFilePreview() = std::move(preview); }

BOOL GetOpenFileNameA(OPENFILENAMEA* dialog) { return runDialog(dialog, host::DialogKind::Open); }

BOOL GetSaveFileNameA(OPENFILENAMEA* dialog) { return runDialog(dialog, host::DialogKind::Save); }

}  // namespace win32
