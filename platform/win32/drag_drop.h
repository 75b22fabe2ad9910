// Files dropped on the window: WM_DROPFILES and the calls that read it, for a
// window that said it takes files. Names are UTF-8, as everywhere inside.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/types.h"

namespace win32 {

constexpr UINT WM_DROPFILES = 0x0233;

struct DropTag;
using HDROP = DropTag*;

// Asks for WM_DROPFILES (wParam: the HDROP) when files reach the window.
void DragAcceptFiles(HWND window, BOOL accept);

// index 0xFFFFFFFF: the number of files. Otherwise the length of file index
// (without its NUL) when buffer is null, or the characters copied into
// buffer, cut to fit size and always NUL-terminated; 0 for a bad index.
UINT DragQueryFileA(HDROP drop, UINT index, char* buffer, UINT size);
// Where the files fell, in the window's pixels; FALSE (and 0, 0) when the
// files came with no point, as a hand-over from another copy does.
BOOL DragQueryPoint(HDROP drop, POINT* point);
// Frees the drop; the handle is dead afterwards.
void DragFinish(HDROP drop);

namespace detail {

// The drop that WM_DROPFILES will carry. The stand-in owns it until
// DragFinish, or until its message is thrown away with its window.
HDROP makeDrop(std::vector<std::string> files, bool atPoint, POINT point);
bool acceptsFiles(HWND window);

}  // namespace detail

}  // namespace win32
