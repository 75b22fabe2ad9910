// The DirectDraw object and its surfaces, in software: 16-bit pixels in
// memory, the primary shown by the host. Names, structures and values are
// the documented ones; only what the game calls is offered.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/win32/types.h"

namespace ddraw {

using win32::DWORD;
using win32::HRESULT;
using win32::LONG;
using ULONG = std::uint32_t;

// Puts the code in the low word under the 0x8876 prefix: makeDdResult(100) gives 0x88760064. A
// code above 0xFFFF would change the prefix bits.
constexpr HRESULT makeDdResult(int code) {
  return static_cast<HRESULT>(0x88760000u | static_cast<std::uint32_t>(code));
}

// Success is zero. Every failure below has its high bit set, so it is negative as a signed
// HRESULT.
constexpr HRESULT DD_OK = 0;
// These four use the generic COM failure values instead of the DirectDraw prefix.
constexpr HRESULT DDERR_GENERIC = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT DDERR_UNSUPPORTED = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT DDERR_INVALIDPARAMS = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DDERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT DDERR_INVALIDCAPS = makeDdResult(100);
constexpr HRESULT DDERR_INVALIDOBJECT = makeDdResult(130);
constexpr HRESULT DDERR_INVALIDRECT = makeDdResult(150);
constexpr HRESULT DDERR_NOCOOPERATIVELEVELSET = makeDdResult(212);
constexpr HRESULT DDERR_NOCOLORKEY = makeDdResult(215);
constexpr HRESULT DDERR_NOEXCLUSIVEMODE = makeDdResult(225);
constexpr HRESULT DDERR_INVALIDMODE = makeDdResult(240);
constexpr HRESULT DDERR_NOTFOUND = makeDdResult(255);
constexpr HRESULT DDERR_SURFACEBUSY = makeDdResult(430);
constexpr HRESULT DDERR_SURFACELOST = makeDdResult(450);
constexpr HRESULT DDERR_WASSTILLDRAWING = makeDdResult(540);
constexpr HRESULT DDERR_PRIMARYSURFACEALREADYEXISTS = makeDdResult(564);
constexpr HRESULT DDERR_NOTFLIPPABLE = makeDdResult(582);
constexpr HRESULT DDERR_NOTLOCKED = makeDdResult(584);

// Cooperative levels.
constexpr DWORD DDSCL_FULLSCREEN = 0x1;
// setCooperativeLevel accepts EXCLUSIVE with FULLSCREEN, or NORMAL alone. Other bits such as
// ALLOWREBOOT are stored with them unchecked.
constexpr DWORD DDSCL_ALLOWREBOOT = 0x2;
constexpr DWORD DDSCL_NORMAL = 0x8;
constexpr DWORD DDSCL_EXCLUSIVE = 0x10;
constexpr DWORD DDSCL_ALLOWMODEX = 0x40;

// Surface description flags.
constexpr DWORD DDSD_CAPS = 0x1;
// createSurface reads ddsCaps only when DDSD_CAPS is set. It needs WIDTH and HEIGHT together for
// an offscreen surface and refuses either for the primary.
constexpr DWORD DDSD_HEIGHT = 0x2;
constexpr DWORD DDSD_WIDTH = 0x4;
constexpr DWORD DDSD_PITCH = 0x8;
// A flipping primary must give this flag with dwBackBufferCount equal to 1.
constexpr DWORD DDSD_BACKBUFFERCOUNT = 0x20;
constexpr DWORD DDSD_LPSURFACE = 0x800;
constexpr DWORD DDSD_PIXELFORMAT = 0x1000;

// Surface capabilities.
constexpr DWORD DDSCAPS_BACKBUFFER = 0x4;
// createSurface adds VIDEOMEMORY, FRONTBUFFER, BACKBUFFER and OFFSCREENPLAIN itself. On a request,
// SYSTEMMEMORY outranks VIDEOMEMORY.
constexpr DWORD DDSCAPS_COMPLEX = 0x8;
constexpr DWORD DDSCAPS_FLIP = 0x10;
constexpr DWORD DDSCAPS_FRONTBUFFER = 0x20;
constexpr DWORD DDSCAPS_OFFSCREENPLAIN = 0x40;
constexpr DWORD DDSCAPS_PRIMARYSURFACE = 0x200;
constexpr DWORD DDSCAPS_SYSTEMMEMORY = 0x800;
constexpr DWORD DDSCAPS_VIDEOMEMORY = 0x4000;

// Pixel format flags.
constexpr DWORD DDPF_PALETTEINDEXED8 = 0x20;
constexpr DWORD DDPF_RGB = 0x40;

// Blt, BltFast, Flip, Lock, colour keys, vertical blank.
constexpr DWORD DDBLT_COLORFILL = 0x400;
constexpr DWORD DDBLT_WAIT = 0x1000000;
constexpr DWORD DDBLTFAST_NOCOLORKEY = 0x0;
constexpr DWORD DDBLTFAST_SRCCOLORKEY = 0x1;
constexpr DWORD DDBLTFAST_DESTCOLORKEY = 0x2;
constexpr DWORD DDBLTFAST_WAIT = 0x10;
constexpr DWORD DDFLIP_WAIT = 0x1;
// Being zero, this flag can never be found by testing bits. It only names the default.
constexpr DWORD DDLOCK_SURFACEMEMORYPTR = 0x0;
constexpr DWORD DDLOCK_WAIT = 0x1;
constexpr DWORD DDLOCK_READONLY = 0x10;
constexpr DWORD DDLOCK_WRITEONLY = 0x20;
constexpr DWORD DDLOCK_NOSYSLOCK = 0x800;
constexpr DWORD DDCKEY_SRCBLT = 0x8;
constexpr DWORD DDWAITVB_BLOCKBEGIN = 0x1;

// The documented sizes callers put in dwSize; our own structures may be
// larger on 64-bit machines, so both are accepted.
constexpr DWORD DDSURFACEDESC_SIZE = 108;
constexpr DWORD DDBLTFX_SIZE = 100;
// A caller may pass either the documented size or sizeof of the structure here.
constexpr DWORD DDPIXELFORMAT_SIZE = 32;

// The low and high values bound the key inclusively. blitFast raises a high below low to low, and
// treats equal bounds that fit 16 bits as one key colour.
struct DDCOLORKEY {
  DWORD dwColorSpaceLowValue = 0;
  DWORD dwColorSpaceHighValue = 0;
};

struct DDPIXELFORMAT {
  DWORD dwSize = 0;
  DWORD dwFlags = 0;
  DWORD dwFourCC = 0;
  DWORD dwRGBBitCount = 0;
  DWORD dwRBitMask = 0;
  DWORD dwGBitMask = 0;
  DWORD dwBBitMask = 0;
  DWORD dwRGBAlphaBitMask = 0;
};

struct DDSCAPS {
  DWORD dwCaps = 0;
};

// Fields keep this order and these types so that callers filling the documented structure find
// each one where they expect.
struct DDSURFACEDESC {
  DWORD dwSize = 0;
  DWORD dwFlags = 0;
  DWORD dwHeight = 0;
  DWORD dwWidth = 0;
  LONG lPitch = 0;
  DWORD dwBackBufferCount = 0;
  DWORD dwRefreshRate = 0;
  DWORD dwAlphaBitDepth = 0;
  DWORD dwReserved = 0;
  void* lpSurface = nullptr;
  DDCOLORKEY ddckCKDestOverlay;
  DDCOLORKEY ddckCKDestBlt;
  DDCOLORKEY ddckCKSrcOverlay;
  DDCOLORKEY ddckCKSrcBlt;
  DDPIXELFORMAT ddpfPixelFormat;
  DDSCAPS ddsCaps;
};

// The fields keep their documented order. Drawing::colourFill takes its colour as 16 bits.
struct DDBLTFX {
  DWORD dwSize = 0;
  DWORD dwDDFX = 0;
  DWORD dwROP = 0;
  DWORD dwDDROP = 0;
  DWORD dwRotationAngle = 0;
  DWORD dwZBufferOpCode = 0;
  DWORD dwZBufferLow = 0;
  DWORD dwZBufferHigh = 0;
  DWORD dwZBufferBaseDest = 0;
  DWORD dwZDestConstBitDepth = 0;
  DWORD dwZDestConst = 0;
  DWORD dwZSrcConstBitDepth = 0;
  DWORD dwZSrcConst = 0;
  DWORD dwAlphaEdgeBlendBitDepth = 0;
  DWORD dwAlphaEdgeBlend = 0;
  DWORD dwReserved = 0;
  DWORD dwAlphaDestConstBitDepth = 0;
  DWORD dwAlphaDestConst = 0;
  DWORD dwAlphaSrcConstBitDepth = 0;
  DWORD dwAlphaSrcConst = 0;
  DWORD dwFillColor = 0;
  DDCOLORKEY ddckDestColorkey;
  DDCOLORKEY ddckSrcColorkey;
};

// createSurface hands the object's shared Device to each SurfaceImpl it makes. The surface-loss
// handler reaches the Device only through a weak pointer.
struct Device;
class SurfaceImpl;

// A surface. Created by IDirectDraw::CreateSurface, freed by its last Release
// (an attached back buffer goes with its primary).
class IDirectDrawSurface {
 public:
  ULONG AddRef();
  ULONG Release();

  // The only attachment createSurface makes is the back buffer of a flipping primary, linked as
  // front->backBuffer and frontOfChain.
  HRESULT GetAttachedSurface(DDSCAPS* caps, IDirectDrawSurface** attached);
  HRESULT GetPixelFormat(DDPIXELFORMAT* format);
  HRESULT GetSurfaceDesc(DDSURFACEDESC* desc);
  HRESULT Blt(win32::RECT* destRect, IDirectDrawSurface* source, win32::RECT* sourceRect,
              DWORD flags, DDBLTFX* fx);
  HRESULT BltFast(DWORD x, DWORD y, IDirectDrawSurface* source, win32::RECT* sourceRect,
                  DWORD flags);
  // Only a primary created with FLIP, COMPLEX and exactly one back buffer is flippable.
  HRESULT Flip(IDirectDrawSurface* target, DWORD flags);
  HRESULT Lock(win32::RECT* rect, DDSURFACEDESC* desc, DWORD flags, void* event);
  HRESULT Unlock(void* memory);
  HRESULT GetDC(win32::HDC* dc);
  HRESULT ReleaseDC(win32::HDC dc);
  HRESULT SetColorKey(DWORD flags, DDCOLORKEY* key);
  HRESULT IsLost();
  HRESULT Restore();

  // The surface behind this interface: one object, so that reaching its
  // state costs no second lookup.
  SurfaceImpl& impl();

 private:
  friend class IDirectDraw;
  friend class SurfaceImpl;
  // Private, so surfaces are built only by IDirectDraw and SurfaceImpl and freed through Release,
  // never by a caller's delete.
  IDirectDrawSurface() = default;
  ~IDirectDrawSurface() = default;
};

// The DirectDraw object. Freed by its last Release.
class IDirectDraw {
 public:
  // The count returned is the one after the change.
  ULONG AddRef();
  ULONG Release();

  HRESULT SetCooperativeLevel(win32::HWND window, DWORD flags);
  HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel);
  // The outer argument goes no further: the private createSurface takes no such parameter.
  HRESULT CreateSurface(DDSURFACEDESC* desc, IDirectDrawSurface** surface, void* outer);
  // Returns at once with DD_OK whatever the flags.
  HRESULT WaitForVerticalBlank(DWORD flags, void* event);

 private:
  // The only way to construct the object. It also ties the Device to the host's loss handler.
  friend HRESULT createDirectDraw(IDirectDraw** object);
  IDirectDraw();
  ~IDirectDraw();
  // The work of the calls above (entry_points.cpp hands each on).
  HRESULT setCooperativeLevel(win32::HWND window, DWORD flags);
  HRESULT setDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel);
  HRESULT createSurface(DDSURFACEDESC* desc, IDirectDrawSurface** surface);
  // The creator holds the first reference. Release at zero deletes the object, and a further
  // Release returns 0 without deleting again.
  ULONG references_ = 1;
  // Shared with every surface made from this object; it holds the cooperative level, display mode,
  // primary and layout.
  std::shared_ptr<Device> device_;
};

HRESULT DirectDrawCreate(void* driver, IDirectDraw** object, void* outer);

}  // namespace ddraw
