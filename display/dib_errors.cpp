/*
 * Maps DIB error codes to fixed message texts and shows them in a captionless error box. Codes
 * index the table directly, so the order of the entries is the code numbering.
 */
#include "display/dib_reader.h"
#include "platform/win32/windows.h"

namespace {
constexpr const char* kMessages[] = {
    "Not a Windows DIB file!",
    "Couldn't allocate memory!",
    "Error reading file!",
    "Error locking memory!",
    "Error opening file!",
    "Error creating palette!",
    "Error getting a DC!",
    "Error creating Device Dependent Bitmap",
    "StretchBlt() failed!",
    "StretchDIBits() failed!",
    "SetDIBitsToDevice() failed!",
    "Printer: StartDoc failed!",
    "Printing: GetModuleHandle() couldn't find GDI!",
    "Printer: SetAbortProc failed!",
    "Printer: StartPage failed!",
    "Printer: NEWFRAME failed!",
    "Printer: EndPage failed!",
    "Printer: EndDoc failed!",
    "SetDIBits() failed!",
    "File Not Found!",
    "Invalid Handle",
    "General Error on call to DIB function",
};
// Taken from the table itself, so adding a message widens the range of accepted codes.
constexpr int kMessageCount = sizeof(kMessages) / sizeof(kMessages[0]);
}  // namespace

const char* dibErrorText(int code) {
  // Out-of-range codes, such as -1 or 22, get the fallback text.
  return code >= 0 && code < kMessageCount ? kMessages[code] : "Undefined Error!";
}

void showDibError(int code) { win32::MessageBoxA(nullptr, dibErrorText(code), nullptr, win32::MB_ICONERROR); }
