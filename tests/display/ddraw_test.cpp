#include "display_fixture.h"

using namespace display_test;
using namespace ddraw;

namespace {

class DirectDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    faults::clearAll();
    ASSERT_EQ(DirectDrawCreate(nullptr, &dd_, nullptr), DD_OK);
    ASSERT_EQ(dd_->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
    a_ = create(8, 8);
    b_ = create(8, 8);
    DDCOLORKEY key;
    ASSERT_EQ(a_->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
  }
  void TearDown() override {
    a_->Release();
    b_->Release();
    dd_->Release();
  }
  IDirectDrawSurface* create(int w, int h) {
    DDSURFACEDESC desc = testing_support::offscreenSurfaceDesc(w, h);
    IDirectDrawSurface* surface = nullptr;
    EXPECT_EQ(dd_->CreateSurface(&desc, &surface, nullptr), DD_OK);
    return surface;
  }
  testing_support::FakeHostScope host_;
  IDirectDraw* dd_ = nullptr;
  IDirectDrawSurface* a_ = nullptr;
  IDirectDrawSurface* b_ = nullptr;
};

TEST_F(DirectDrawTest, BltFastKeyedAndOpaque) {
  fillSurface(a_, [](int x, int) { return static_cast<std::uint16_t>(x % 2 ? 0x1111 : 0); });
  fillSurface(b_, [](int, int) { return std::uint16_t{0x2222}; });
  ASSERT_EQ(b_->BltFast(0, 0, a_, nullptr, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
  EXPECT_EQ(pixelAt(b_, 0, 0), 0x2222);
  EXPECT_EQ(pixelAt(b_, 1, 0), 0x1111);
  ASSERT_EQ(b_->BltFast(0, 0, a_, nullptr, DDBLTFAST_WAIT), DD_OK);
  EXPECT_EQ(pixelAt(b_, 0, 0), 0);
}

TEST_F(DirectDrawTest, RectanglesThatDoNotFitFailWithoutDrawing) {
  fillSurface(b_, [](int, int) { return std::uint16_t{0x2222}; });
  struct Case {
    DWORD x, y;
    win32::RECT rect;
  };
  const Case cases[] = {
      {0, 0, {-1, 0, 4, 4}}, {0, 0, {0, 0, 9, 4}},  {0, 0, {4, 4, 4, 8}}, {0, 0, {5, 0, 3, 4}},
      {5, 0, {0, 0, 4, 4}},  {0, 7, {0, 0, 4, 2}},  {0xFFFFFFFFu, 0, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    win32::RECT rect = c.rect;
    EXPECT_EQ(b_->BltFast(c.x, c.y, a_, &rect, DDBLTFAST_WAIT), DDERR_INVALIDRECT) << c.x << "," << c.y;
  }
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) ASSERT_EQ(pixelAt(b_, x, y), 0x2222);
  }
  EXPECT_EQ(b_->BltFast(0, 0, nullptr, nullptr, DDBLTFAST_WAIT), DDERR_INVALIDPARAMS);
  EXPECT_EQ(a_->BltFast(0, 0, b_, nullptr, DDBLTFAST_SRCCOLORKEY), DDERR_NOCOLORKEY);
}

TEST_F(DirectDrawTest, LostSurfacesRefuseUntilRestored) {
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
  EXPECT_EQ(a_->Restore(), DD_OK);
  EXPECT_EQ(a_->IsLost(), DD_OK);
  EXPECT_EQ(a_->GetSurfaceDesc(&desc), DD_OK);
  EXPECT_EQ(desc.dwWidth, 8u);
}

TEST_F(DirectDrawTest, LockAndDcAreExclusive) {
  DDSURFACEDESC desc;
  desc.dwSize = DDSURFACEDESC_SIZE;
  ASSERT_EQ(a_->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  EXPECT_EQ(desc.ddpfPixelFormat.dwRGBBitCount, 16u);
  EXPECT_GE(desc.lPitch, 16);
  win32::HDC dc = nullptr;
  EXPECT_EQ(a_->GetDC(&dc), DDERR_SURFACEBUSY);
  EXPECT_EQ(b_->BltFast(0, 0, a_, nullptr, DDBLTFAST_WAIT), DDERR_SURFACEBUSY);
  EXPECT_EQ(a_->Unlock(desc.lpSurface), DD_OK);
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
  const std::pair<DWORD, DWORD> sizes[] = {{0, 4}, {4, 0}, {100000, 4}, {16384, 16384}};
  for (auto [w, h] : sizes) {
    desc.dwWidth = w;
    desc.dwHeight = h;
    EXPECT_NE(dd_->CreateSurface(&desc, &surface, nullptr), DD_OK) << w << "x" << h;
    EXPECT_EQ(surface, nullptr);
  }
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
  EXPECT_NE(host_.fake.screen.pixels, nullptr);
  IDirectDrawSurface* second = nullptr;
  EXPECT_EQ(dd_->CreateSurface(&desc, &second, nullptr), DDERR_PRIMARYSURFACEALREADYEXISTS);
  IDirectDrawSurface* frame = create(640, 480);
  int presents = host_.fake.presents;
  int changes = host_.fake.screenChanges;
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
