/*
 * Exercises the DirectDraw surfaces through the host fake. It covers keyed and opaque BltFast,
 * keyed blits that follow changes to their source, rejected rectangles and parameters, surface
 * loss and Restore, exclusive Lock and GetDC, refused surface sizes, and when the primary
 * presents. DirectDrawTest gives each of its tests two 8 x 8 surfaces, a_ with a source key and b_
 * without, and releases both in TearDown; other surfaces come from create and are released by the
 * test that makes them. keyedResult predicts a keyed blit's pixel from the source's own key, and
 * FlippingChainFixture supplies the primary and back buffer for the present test.
 */
#include "display_fixture.h"
#include "platform/gdi/gdi.h"

using namespace display_test;
using namespace ddraw;

namespace {

class DirectDrawTest : public DirectDrawFixture {
 protected:
  void SetUp() override {
    DirectDrawFixture::SetUp();
    // Stops when the base SetUp failed fatally, so no surfaces are made on a fixture that is not
    // ready.
    if (HasFatalFailure()) return;
    a_ = create(8, 8);
    b_ = create(8, 8);
    DDCOLORKEY key;
    // Only a_ gets a source key, so a keyed blit from b_ has none to use, which is checked with
    // DDERR_NOCOLORKEY below.
    ASSERT_EQ(a_->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
  }
  void TearDown() override {
    a_->Release();
    b_->Release();
    DirectDrawFixture::TearDown();
  }
  IDirectDrawSurface* a_ = nullptr;
  IDirectDrawSurface* b_ = nullptr;
};

TEST_F(DirectDrawTest, BltFastKeyedAndOpaque) {
  // Odd columns of a_ hold 0x1111 and even ones 0; the keyed blit leaves b_'s 0x2222 where a_
  // matches its key, while the unkeyed one copies every pixel.
  fillSurface(a_, [](int x, int) { return static_cast<std::uint16_t>(x % 2 ? 0x1111 : 0); });
  fillSurface(b_, [](int, int) { return std::uint16_t{0x2222}; });
  ASSERT_EQ(b_->BltFast(0, 0, a_, nullptr, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
  EXPECT_EQ(pixelAt(b_, 0, 0), 0x2222);
  EXPECT_EQ(pixelAt(b_, 1, 0), 0x1111);
  ASSERT_EQ(b_->BltFast(0, 0, a_, nullptr, DDBLTFAST_WAIT), DD_OK);
  EXPECT_EQ(pixelAt(b_, 0, 0), 0);
}

// What a keyed blit of `from` onto a target of `under` must leave at (x, y).
std::uint16_t keyedResult(IDirectDrawSurface* from, int x, int y, std::uint16_t under) {
  // Reads the key from the surface itself rather than assuming a value, so the expectation follows
  // any SetColorKey a test has made.
  DDSURFACEDESC desc;
  desc.dwSize = DDSURFACEDESC_SIZE;
  from->GetSurfaceDesc(&desc);
  const std::uint16_t source = pixelAt(from, x, y);
  return source == desc.ddckCKSrcBlt.dwColorSpaceLowValue ? under : source;
}

// Each change of the source after a keyed blit must show in the next one;
// every change here turns transparent pixels opaque or opaque ones clear.
// The sources are wide with long opaque stretches, the shape the runs serve.
TEST_F(DirectDrawTest, KeyedBlitsFollowEveryChangeOfTheSource) {
  IDirectDrawSurface* a = create(32, 8);
  IDirectDrawSurface* b = create(32, 8);
  IDirectDrawSurface* patch = create(4, 4);
  // Column 1 of the patch is 0 and the rest 0x5555, so an opaque and a keyed blit of it can differ
  // in that column.
  fillSurface(patch, [](int x, int) { return static_cast<std::uint16_t>(x == 1 ? 0 : 0x5555); });
  DDCOLORKEY black;
  ASSERT_EQ(patch->SetColorKey(DDCKEY_SRCBLT, &black), DD_OK);
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  // Each change alters which of a's pixels match its key: new opaque stretches, cleared ones, a
  // new key, or a loss.
  const Change changes[] = {
      {"written through a lock", [&] { fillSurface(a, [](int x, int y) { return static_cast<std::uint16_t>(x >= 4 + y && x < 28 ? 0x4444 : 0); }); }},
      {"colour fill", [&] {
         DDBLTFX fx;
         fx.dwSize = DDBLTFX_SIZE;
         fx.dwFillColor = 0;
         win32::RECT hole{2, 2, 6, 6};
         // The hole covers columns and rows 2..5, cutting into the 0x1111 stretch that fills
         // columns 0..11.
         ASSERT_EQ(a->Blt(&hole, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
       }},
      {"opaque blit into it", [&] { ASSERT_EQ(a->BltFast(3, 3, patch, nullptr, DDBLTFAST_WAIT), DD_OK); }},
      {"keyed blit into it", [&] { ASSERT_EQ(a->BltFast(12, 4, patch, nullptr, DDBLTFAST_SRCCOLORKEY), DD_OK); }},
      {"colour key changed", [&] {
         DDCOLORKEY key;
         // With the key now 0x1111, the former opaque stretches become the ones skipped.
         key.dwColorSpaceLowValue = key.dwColorSpaceHighValue = 0x1111;
         ASSERT_EQ(a->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
       }},
      {"drawn through a device context", [&] {
         win32::HDC dc = nullptr;
         ASSERT_EQ(a->GetDC(&dc), DD_OK);
         // Columns 13 and 14 lie where x % 16 is 12..15, the stretches that held 0, so these two
         // pixels now differ from it.
         win32::SetPixel(dc, 13, 0, 0x00FFFFFF);
         win32::SetPixel(dc, 14, 0, 0x00FFFFFF);
         ASSERT_EQ(a->ReleaseDC(dc), DD_OK);
       }},
      {"lost and restored", [&] {
         // The loss reaches b too, so both are restored before b is refilled and blitted onto.
         host_.fake.loseSurfaces();
         ASSERT_EQ(a->Restore(), DD_OK);
         ASSERT_EQ(b->Restore(), DD_OK);
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    DDCOLORKEY key;
    // Each change starts from the same key and picture, so the changes do not build on one
    // another.
    ASSERT_EQ(a->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    fillSurface(a, [](int x, int) { return static_cast<std::uint16_t>(x % 16 < 12 ? 0x1111 : 0); });
    // This first keyed blit reads a before the change; the second must show the change, not what
    // the first one saw.
    ASSERT_EQ(b->BltFast(0, 0, a, nullptr, DDBLTFAST_SRCCOLORKEY), DD_OK);
    change.apply();
    fillSurface(b, [](int, int) { return std::uint16_t{0x2222}; });
    ASSERT_EQ(b->BltFast(0, 0, a, nullptr, DDBLTFAST_SRCCOLORKEY), DD_OK);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 32; ++x) ASSERT_EQ(pixelAt(b, x, y), keyedResult(a, x, y, 0x2222)) << x << "," << y;
    }
  }
  patch->Release();
  a->Release();
  b->Release();
}

// Opaque stretches that cross the edges of the source rectangle are cut there.
TEST_F(DirectDrawTest, KeyedBlitOfAPartCopiesOnlyThatPart) {
  IDirectDrawSurface* a = create(32, 8);
  IDirectDrawSurface* b = create(32, 8);
  DDCOLORKEY black;
  ASSERT_EQ(a->SetColorKey(DDCKEY_SRCBLT, &black), DD_OK);
  // Columns 0..2 and 16..18 hold 0, and every other pixel a distinct nonzero value, so a pixel
  // copied from the wrong place shows.
  fillSurface(a, [](int x, int y) { return static_cast<std::uint16_t>(x % 16 < 3 ? 0 : 0x100 * y + x + 1); });
  fillSurface(b, [](int, int) { return std::uint16_t{0x2222}; });
  // Source columns 5..24 and rows 1..5 land at destination columns 1..20 and rows 2..6; the
  // stretch starting at column 19 crosses the right edge at 25 and must stop there.
  win32::RECT part{5, 1, 25, 6};
  ASSERT_EQ(b->BltFast(1, 2, a, &part, DDBLTFAST_SRCCOLORKEY), DD_OK);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 32; ++x) {
      // Maps destination to source: destination (1, 2) reads source (5, 1), while destination (21,
      // 2) gives sx 25, outside the part, so 0x2222 stays.
      const int sx = x - 1 + part.left;
      const int sy = y - 2 + part.top;
      const bool inside = sx >= part.left && sx < part.right && sy >= part.top && sy < part.bottom;
      const std::uint16_t want = inside ? keyedResult(a, sx, sy, 0x2222) : 0x2222;
      ASSERT_EQ(pixelAt(b, x, y), want) << x << "," << y;
    }
  }
  a->Release();
  b->Release();
}

TEST_F(DirectDrawTest, RectanglesThatDoNotFitFailWithoutDrawing) {
  fillSurface(b_, [](int, int) { return std::uint16_t{0x2222}; });
  struct Case {
    DWORD x, y;
    win32::RECT rect;
  };
  // In order: a left edge of -1, a right edge of 9 on an 8-wide source, an empty rectangle, an
  // inverted one, a 4-wide copy at x 5 and a 2-high copy at y 7 that overrun the 8 x 8 target, and
  // the largest DWORD x position.
  const Case cases[] = {
      {0, 0, {-1, 0, 4, 4}}, {0, 0, {0, 0, 9, 4}},  {0, 0, {4, 4, 4, 8}}, {0, 0, {5, 0, 3, 4}},
      {5, 0, {0, 0, 4, 4}},  {0, 7, {0, 0, 4, 2}},  {0xFFFFFFFFu, 0, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    win32::RECT rect = c.rect;
    EXPECT_EQ(b_->BltFast(c.x, c.y, a_, &rect, DDBLTFAST_WAIT), DDERR_INVALIDRECT) << c.x << "," << c.y;
  }
  // A refused blit must leave every pixel of b_ as it was filled.
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) ASSERT_EQ(pixelAt(b_, x, y), 0x2222);
  }
  // A null source is a parameter error rather than a rectangle one, and a keyed blit from b_,
  // which has no key, is refused.
  EXPECT_EQ(b_->BltFast(0, 0, nullptr, nullptr, DDBLTFAST_WAIT), DDERR_INVALIDPARAMS);
  EXPECT_EQ(a_->BltFast(0, 0, b_, nullptr, DDBLTFAST_SRCCOLORKEY), DDERR_NOCOLORKEY);
}

TEST_F(DirectDrawTest, LostSurfacesRefuseUntilRestored) {
  // The loss reaches both fixture surfaces, so the BltFast below fails whether the target or the
  // source is checked.
  host_.fake.loseSurfaces();
  DDSURFACEDESC desc;
  desc.dwSize = DDSURFACEDESC_SIZE;
  win32::HDC dc = nullptr;
  DDBLTFX fx;
  fx.dwSize = DDBLTFX_SIZE;
  EXPECT_EQ(a_->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(a_->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
  EXPECT_EQ(a_->GetDC(&dc), DDERR_SURFACELOST);
  EXPECT_EQ(a_->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DDERR_SURFACELOST);
  EXPECT_EQ(b_->BltFast(0, 0, a_, nullptr, DDBLTFAST_WAIT), DDERR_SURFACELOST);
  // Only a_ is restored; it then reports whole and keeps its 8-pixel width.
  EXPECT_EQ(a_->Restore(), DD_OK);
  EXPECT_EQ(a_->IsLost(), DD_OK);
  EXPECT_EQ(a_->GetSurfaceDesc(&desc), DD_OK);
  EXPECT_EQ(desc.dwWidth, 8u);
}

// Surfaces freed first, last and between others leave the rest to be lost.
TEST_F(DirectDrawTest, LossReachesEverySurfaceStillAlive) {
  IDirectDrawSurface* made[5];
  for (IDirectDrawSurface*& surface : made) surface = create(4, 4);
  // Frees the first, middle and last of the five, so the two kept ones each sit beside freed
  // surfaces.
  for (int freed : {0, 2, 4}) made[freed]->Release();
  host_.fake.loseSurfaces();
  EXPECT_EQ(a_->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(b_->IsLost(), DDERR_SURFACELOST);
  for (int kept : {1, 3}) {
    EXPECT_EQ(made[kept]->IsLost(), DDERR_SURFACELOST) << kept;
    made[kept]->Release();
  }
  // One made after the loss is whole, and the fixture's two restore.
  IDirectDrawSurface* fresh = create(4, 4);
  EXPECT_EQ(fresh->IsLost(), DD_OK);
  fresh->Release();
  // Both fixture surfaces are restored before TearDown releases them.
  EXPECT_EQ(a_->Restore(), DD_OK);
  EXPECT_EQ(b_->Restore(), DD_OK);
}

TEST_F(DirectDrawTest, LockAndDcAreExclusive) {
  DDSURFACEDESC desc;
  desc.dwSize = DDSURFACEDESC_SIZE;
  ASSERT_EQ(a_->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  // Surfaces are 16 bits a pixel, so an 8-pixel row needs a pitch of at least 16 bytes.
  EXPECT_EQ(desc.ddpfPixelFormat.dwRGBBitCount, 16u);
  EXPECT_GE(desc.lPitch, 16);
  win32::HDC dc = nullptr;
  // While the lock is held, neither a device context nor a blit reading a_ is granted.
  EXPECT_EQ(a_->GetDC(&dc), DDERR_SURFACEBUSY);
  EXPECT_EQ(b_->BltFast(0, 0, a_, nullptr, DDBLTFAST_WAIT), DDERR_SURFACEBUSY);
  EXPECT_EQ(a_->Unlock(desc.lpSurface), DD_OK);
  // A second unlock finds nothing locked.
  EXPECT_EQ(a_->Unlock(nullptr), DDERR_NOTLOCKED);
  // Lost while a context is out: the memory stays until it is released.
  ASSERT_EQ(a_->GetDC(&dc), DD_OK);
  host_.fake.loseSurfaces();
  EXPECT_EQ(a_->ReleaseDC(dc), DD_OK);
}

TEST_F(DirectDrawTest, BadSurfaceRequestsFail) {
  DDSURFACEDESC desc;
  desc.dwSize = DDSURFACEDESC_SIZE;
  desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  IDirectDrawSurface* surface = nullptr;
  // Zero width, zero height, a width of 100000, and 16384 x 16384, which at 2 bytes a pixel would
  // need 512 MB.
  const std::pair<DWORD, DWORD> sizes[] = {{0, 4}, {4, 0}, {100000, 4}, {16384, 16384}};
  for (auto [w, h] : sizes) {
    desc.dwWidth = w;
    desc.dwHeight = h;
    EXPECT_NE(dd_->CreateSurface(&desc, &surface, nullptr), DD_OK) << w << "x" << h;
    // A failed request must leave the out pointer null.
    EXPECT_EQ(surface, nullptr);
  }
  // A dwSize of 7 is not a descriptor size the call accepts, so the request is a parameter error.
  desc.dwSize = 7;
  EXPECT_EQ(dd_->CreateSurface(&desc, &surface, nullptr), DDERR_INVALIDPARAMS);
}

TEST_F(DirectDrawTest, PrimaryIsShownAndOnlyBackBufferCopiesPresent) {
  DDSURFACEDESC desc;
  desc.dwSize = DDSURFACEDESC_SIZE;
  desc.dwFlags = DDSD_CAPS;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  IDirectDrawSurface* primary = nullptr;
  ASSERT_EQ(dd_->CreateSurface(&desc, &primary, nullptr), DD_OK);
  // Making the primary gives the host screen its pixels, and releasing it at the end takes them
  // away again.
  EXPECT_NE(host_.fake.screen.pixels, nullptr);
  IDirectDrawSurface* second = nullptr;
  // Only one primary may exist at a time.
  EXPECT_EQ(dd_->CreateSurface(&desc, &second, nullptr), DDERR_PRIMARYSURFACEALREADYEXISTS);
  IDirectDrawSurface* frame = create(640, 480);
  int presents = host_.fake.presents;
  int changes = host_.fake.screenChanges;
  // Blitting an ordinary 8 x 8 surface changes the screen once but presents nothing.
  EXPECT_EQ(primary->BltFast(0, 0, a_, nullptr, DDBLTFAST_WAIT), DD_OK);
  EXPECT_EQ(host_.fake.screenChanges, changes + 1);
  EXPECT_EQ(host_.fake.presents, presents);
  // A windowed frame starts with a full-size blit; showing it then would
  // show the background without what is drawn over it.
  EXPECT_EQ(primary->BltFast(0, 0, frame, nullptr, DDBLTFAST_WAIT), DD_OK);
  EXPECT_EQ(host_.fake.screenChanges, changes + 2);
  EXPECT_EQ(host_.fake.presents, presents);
  frame->Release();
  primary->Release();
  EXPECT_EQ(host_.fake.screen.pixels, nullptr);
}

}  // namespace

// Copying the whole back buffer to the primary presents it; both surfaces
// then show the frame, and later drawing on either leaves the other alone.
using DirectDrawPresent = FlippingChainFixture;

TEST_F(DirectDrawPresent, CopiedFrameStaysInBothSurfaces) {
  IDirectDrawSurface* primary = primary_;
  IDirectDrawSurface* back = back_;
  // Each pixel of the 16 x 8 frame has its own value, so a pixel taken from the wrong surface or
  // place is caught.
  auto frame = [](int x, int y) { return static_cast<std::uint16_t>(0x100 + 16 * y + x); };
  auto expectFrame = [&](IDirectDrawSurface* surface, const char* which) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 16; ++x) ASSERT_EQ(pixelAt(surface, x, y), frame(x, y)) << which << " " << x << "," << y;
    }
  };
  DDBLTFX fx;
  fx.dwSize = DDBLTFX_SIZE;
  fx.dwFillColor = 0x7777;
  win32::RECT corner{0, 0, 2, 2};

  fillSurface(back, frame);
  int presents = host_.fake.presents;
  // A whole back-buffer copy counts as one present and leaves the frame in both surfaces.
  ASSERT_EQ(primary->BltFast(0, 0, back, nullptr, DDBLTFAST_WAIT), DD_OK);
  EXPECT_EQ(host_.fake.presents, presents + 1);
  expectFrame(primary, "primary");
  expectFrame(back, "back buffer");

  // A part drawn on the back buffer keeps the rest of the frame under it.
  ASSERT_EQ(primary->BltFast(0, 0, back, nullptr, DDBLTFAST_WAIT), DD_OK);
  // Filling a 2 x 2 corner of the back buffer keeps the frame elsewhere and does not reach the
  // primary.
  ASSERT_EQ(back->Blt(&corner, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
  EXPECT_EQ(pixelAt(back, 0, 0), 0x7777);
  EXPECT_EQ(pixelAt(back, 5, 5), frame(5, 5));
  EXPECT_EQ(pixelAt(primary, 0, 0), frame(0, 0));

  // Drawing on the primary does not reach the back buffer.
  fillSurface(back, frame);
  ASSERT_EQ(primary->BltFast(0, 0, back, nullptr, DDBLTFAST_WAIT), DD_OK);
  ASSERT_EQ(primary->Blt(&corner, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
  EXPECT_EQ(pixelAt(primary, 1, 1), 0x7777);
  expectFrame(back, "back buffer after drawing on the primary");

  // What the host shows is the presented frame.
  ASSERT_EQ(primary->BltFast(0, 0, back, nullptr, DDBLTFAST_WAIT), DD_OK);
  ASSERT_NE(host_.fake.screen.pixels, nullptr);
  // The host shows the last presented frame, so the 0x7777 corner drawn on the primary before it
  // is gone.
  EXPECT_EQ(shown(1, 1), frame(1, 1));
}
