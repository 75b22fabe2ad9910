/*
 * Sends text for the player to standard output or standard error when that handle leads somewhere.
 * Otherwise it attaches to the parent process's console and writes through CONOUT$. Failing both,
 * it shows a message box. writeAll tries wide console output first and falls back to writing the
 * raw UTF-8 bytes.
 */
#include "platform/host/win32/player_text.h"

#include <windows.h>

namespace host::windows {

namespace {

std::wstring toWide(const std::string& text) {
  // The first call only measures; when conversion fails or the input is empty, the size is 0 and
  // an empty string comes back.
  const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
  if (size > 0) ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
  return out;
}

bool writeAll(HANDLE out, const std::string& text) {
  if (::GetFileType(out) == FILE_TYPE_CHAR) {
    // A console: wide text, so that any name shows as it is.
    const std::wstring wide = toWide(text);
    DWORD written = 0;
    if (::WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr)) return true;
  }
  // WriteFile may write fewer bytes than asked, so the loop resumes at the offset; a zero-byte
  // write stops it so that it cannot spin forever.
  std::size_t done = 0;
  while (done < text.size()) {
    DWORD written = 0;
    if (!::WriteFile(out, text.data() + done, static_cast<DWORD>(text.size() - done), &written, nullptr) ||
        written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

bool usable(HANDLE handle) {
  // FILE_TYPE_UNKNOWN marks a handle that leads nowhere, as for a program started without
  // redirected output.
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

bool tellPlayer(const std::string& title, const std::string& text, bool error) {
  HANDLE given = ::GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  if (usable(given)) return writeAll(given, text);
  if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
    HANDLE console = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, 0, nullptr);
    if (console != INVALID_HANDLE_VALUE) {
      // The shell printed its prompt already: start on a line of our own.
      const bool written = writeAll(console, "\r\n" + text);
      ::CloseHandle(console);
      ::FreeConsole();
      // When the console write fails, the console is already freed and control falls through to
      // the message box.
      if (written) return true;
    } else {
      ::FreeConsole();
    }
  }
  const std::wstring wideTitle = toWide(title), wideText = toWide(text);
  ::MessageBoxW(nullptr, wideText.c_str(), wideTitle.c_str(), MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
  // The box counts as delivered, so false only comes from a failed write to the given handle.
  return true;
}

}  // namespace host::windows
