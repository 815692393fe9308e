/*
 * Keeps the render option and request bits, and fills translucent rectangles with a cached tile of
 * one colour. prepareFillTile must come before fillAlphaRect, which takes no colour of its own and
 * draws nothing while there is no tile. The request bits alone decide what needsBackBuffer
 * answers, until they are cleared one by one or by initBackBuffer.
 */
#include <algorithm>

#include "framework/Brevix.h"
#include "framework/KSLib.h"
#include "platform/Graphics.h"
#include "platform/Image.h"

namespace {

constexpr int kFillTileSize = 16;
// Option bits a back buffer would act on; without one, setting any of them clears them all.
constexpr int32_t kBackBufferOptions = 0x27F;
constexpr int kRequestBits = 5;

}  // namespace

void KSLib::setRenderFlag(int bit, int) {
  KSLibRenderStatics& r = statics<KSLibRenderStatics>();
  // The option bit wraps at 32 but the request test below uses the unwrapped number: bit 33 acts
  // on option bit 1 and makes no request.
  int32_t mask = static_cast<int32_t>(1u << (bit & 31));
  r.renderOptions |= mask;
  if (mask & kBackBufferOptions) r.renderOptions &= ~kBackBufferOptions;
  if (bit >= 0 && bit < kRequestBits) r.renderRequests |= mask;
}

void KSLib::clearRenderFlag(int bit, int) {
  KSLibRenderStatics& r = statics<KSLibRenderStatics>();
  int32_t mask = static_cast<int32_t>(1u << (bit & 31));
  r.renderOptions &= ~mask;
  if (bit >= 0 && bit < kRequestBits) r.renderRequests &= ~mask;
}

bool KSLib::needsBackBuffer() { return statics<KSLibRenderStatics>().renderRequests != 0; }

void KSLib::initBackBuffer() {
  statics<KSLibRenderStatics>().renderOptions = 0;
  statics<KSLibRenderStatics>().renderRequests = 0;
}

void KSLib::selectBackBuffer(int) {}

void KSLib::prepareFillTile(int argb) {
  KSLibRenderStatics& r = statics<KSLibRenderStatics>();
  if (argb == r.fillTileColour && r.fillTileImage) return;
  r.fillTileColour = argb;
  constexpr int kPixels = kFillTileSize * kFillTileSize;
  // Borrows the sprite code's pixel buffer when it holds at least 256 elements, overwriting its
  // first 256.
  IntArray* buffer = statics<BrevixStatics>().rgbBuffer;
  if (!buffer || buffer->length < kPixels) buffer = newIntArray(kPixels);
  if (!buffer) return;
  std::fill_n(buffer->elements(), kPixels, argb);
  r.fillTileImage = javax_microedition_lcdui_Image::createRGBImage(buffer, kFillTileSize, kFillTileSize, true);
}

// Clipped to the Graphics it draws on, so a fill into an off-screen image respects that image's clip.
void KSLib::fillAlphaRect(javax_microedition_lcdui_Graphics* g, int x, int y, int w, int h) {
  javax_microedition_lcdui_Image* tile = statics<KSLibRenderStatics>().fillTileImage;
  if (!g || !tile) return;
  int cx = g->getClipX(), cy = g->getClipY(), cw = g->getClipWidth(), ch = g->getClipHeight();
  int x0 = std::max(x, cx), y0 = std::max(y, cy);
  int x1 = std::min(x + w, cx + cw), y1 = std::min(y + h, cy + ch);
  if (x1 - x0 < 1 || y1 - y0 < 1) return;
  g->setClip(x0, y0, x1 - x0, y1 - y0);
  // Tiles start at the clipped corner and never overlap, which would blend the colour twice. For x
  // = 10, w = 40 within a wide clip they land at 10, 26 and 42, and the clip cuts the last one at
  // 50.
  for (int tx = x0; tx < x1; tx += kFillTileSize)
    for (int ty = y0; ty < y1; ty += kFillTileSize) g->drawImage(tile, tx, ty, 0);
  g->setClip(cx, cy, cw, ch);
}

void KSLib::drawRGB(javax_microedition_lcdui_Graphics* g, IntArray* argb, int offset, int scanLength, int x, int y, int w,
                    int h, bool processAlpha) {
  g->drawRGB(argb, offset, scanLength, x, y, w, h, processAlpha);
}
