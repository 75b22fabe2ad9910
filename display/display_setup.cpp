/*
 * Creates the game window and the DirectDraw objects in the one display context. initDisplay
 * stores the size and flags and registers a window class whose procedure forwards to whatever
 * setAppWindowProc stored. It then makes a popup window that is topmost and screen-sized unless
 * windowed, and sets the cooperative level, the display mode, the primary and an optional back
 * buffer. Last it checks the pixel format and derives the channel shifts. Each DirectDraw failure
 * goes through failSetUp, which releases the surfaces, shows a message, destroys the window and
 * returns 0.
 */
#include "display/display.h"
#include "display/display_context.h"
#include "display/pixel_format.h"
#include "platform/win32/windows.h"

using namespace ddraw;

win32::HWND mainWindow = nullptr;

namespace {

constexpr const char* kClassName = "Tessel-V0.9";
constexpr const char* kInitFailureCaption = "Game Init Failure";

int failSetUp(const char* text) {
  // Release first so the desktop has its display mode back under the message.
  releaseDisplay();
  win32::MessageBoxA(mainWindow, text, kInitFailureCaption, win32::MB_OK);
  win32::DestroyWindow(mainWindow);
  return 0;
}

}  // namespace

void setAppWindowProc(win32::WNDPROC procedure) { display().appWindowProc = procedure; }

win32::LRESULT libraryWindowProc(win32::HWND window, win32::UINT message, win32::WPARAM wParam,
                                 win32::LPARAM lParam) {
  win32::WNDPROC procedure = display().appWindowProc;
  // Until setAppWindowProc is called, every message returns 0 and gets no other handling.
  return procedure != nullptr ? procedure(window, message, wParam, lParam) : 0;
}

int initDisplay(win32::HINSTANCE instance, int showCommand, int width, int height, int bitsPerPixel,
                win32::DWORD flags) {
  DisplayContext& context = display();
  context.flags = flags;
  context.width = width;
  context.height = height;
  context.bitsPerPixel = bitsPerPixel;
  // Windowed mode keeps the requested size and normal cooperation; otherwise the window covers the
  // screen and takes exclusive full-screen control in the requested mode.
  const bool windowed = (flags & DISPLAY_WINDOWED) != 0;

  win32::WNDCLASSA windowClass;
  windowClass.style = win32::CS_HREDRAW | win32::CS_VREDRAW;
  windowClass.lpfnWndProc = libraryWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = win32::LoadIconA(instance, win32::IDI_APPLICATION);
  windowClass.hCursor = (flags & DISPLAY_NO_CURSOR) ? nullptr : win32::LoadCursorA(nullptr, win32::IDC_ARROW);
  windowClass.lpszMenuName = kClassName;
  windowClass.lpszClassName = kClassName;
  win32::RegisterClassA(&windowClass);

  const int windowWidth = windowed ? width : win32::GetSystemMetrics(win32::SM_CXSCREEN);
  const int windowHeight = windowed ? height : win32::GetSystemMetrics(win32::SM_CYSCREEN);
  mainWindow = win32::CreateWindowExA(windowed ? 0 : win32::WS_EX_TOPMOST, kClassName, DISPLAY_WINDOW_TITLE, win32::WS_POPUP,
                                      0, 0, windowWidth, windowHeight, nullptr, nullptr, instance, nullptr);
  // Failures before DirectDraw exists return 0 without any message.
  if (mainWindow == nullptr) return 0;
  win32::ShowWindow(mainWindow, showCommand);
  // The desktop may have failed to make the window it shows.
  if (!win32::IsWindow(mainWindow)) {
    mainWindow = nullptr;
    return 0;
  }
  win32::UpdateWindow(mainWindow);

  if (DirectDrawCreate(nullptr, &context.directDraw, nullptr) != DD_OK) {
    // Nulled so that releaseSurfaces, reached through failSetUp, finds no object to release.
    context.directDraw = nullptr;
    return failSetUp("DirectDrawCreate failed.");
  }
  const DWORD level = windowed ? DDSCL_NORMAL
                               : DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_ALLOWMODEX;
  if (context.directDraw->SetCooperativeLevel(mainWindow, level) != DD_OK) {
    return failSetUp("SetCooperativeLevel failed.");
  }
  if (!windowed && context.directDraw->SetDisplayMode(width, height, bitsPerPixel) != DD_OK) {
    return failSetUp("SetDisplayMode failed.");
  }

  DDSURFACEDESC desc;
  desc.dwSize = DDSURFACEDESC_SIZE;
  // Either flip or copy asks for a flipping chain with one back buffer; with neither, only a
  // single primary is made and there is no back buffer.
  if (flags & (DISPLAY_FLIP | DISPLAY_COPY)) {
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    desc.dwBackBufferCount = 1;
    if (context.directDraw->CreateSurface(&desc, &context.primary, nullptr) != DD_OK) {
      context.primary = nullptr;
      return failSetUp("CreateSurface (primary, exclusive) failed.");
    }
    context.backBuffer = nullptr;
    // DISPLAY_NO_BACK_BUFFER leaves backBuffer null even though the chain still holds one.
    if (!(flags & DISPLAY_NO_BACK_BUFFER)) {
      DDSCAPS caps;
      caps.dwCaps = DDSCAPS_BACKBUFFER;
      context.primary->GetAttachedSurface(&caps, &context.backBuffer);
    }
  } else {
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    if (context.directDraw->CreateSurface(&desc, &context.primary, nullptr) != DD_OK) {
      context.primary = nullptr;
      return failSetUp("CreateSurface (primary, friendly) failed.");
    }
    context.backBuffer = nullptr;
  }

  context.colourKey = DDCOLORKEY{};
  // The clip is inclusive: a 640 x 480 display clips to 0,0 through 639,479.
  context.clip = win32::RECT{0, 0, width - 1, height - 1};
  context.pixelFormat = DDPIXELFORMAT{};
  // dwSize must be set before GetPixelFormat fills the structure.
  context.pixelFormat.dwSize = DDPIXELFORMAT_SIZE;
  context.primary->GetPixelFormat(&context.pixelFormat);
  // A palette or a missing channel mask cannot be drawn or recoloured in.
  if (!isUsablePixelFormat(context.pixelFormat)) {
    return failSetUp("The display's pixel format is not 16-bit RGB.");
  }
  // Fills each channel's shift and bit count from its mask.
  analyseChannelMask(context.pixelFormat.dwRBitMask, context.redShift, context.redBits);
  analyseChannelMask(context.pixelFormat.dwGBitMask, context.greenShift, context.greenBits);
  analyseChannelMask(context.pixelFormat.dwBBitMask, context.blueShift, context.blueBits);
  // No surface is locked through the scratch description yet.
  context.scratchDesc.lpSurface = nullptr;
  return 1;
}

// The window and the fonts stay; only the DirectDraw objects go.
void releaseDisplay() { display().releaseSurfaces(); }
