/*
 * Keeps the frame in a DIB section that the game writes to directly and stretches it to the screen
 * size on each flush. `create` gets the target context first, since the bitmap and the memory
 * context are made from it. A failure in either frees what exists through `close`.
 */
#include "platform/GDIDisplay.h"

using namespace winapi;

GDIDisplay::GDIDisplay(int screenWidth, int screenHeight, int frameWidth, int frameHeight)
    : DisplayBackend(screenWidth, screenHeight, frameWidth, frameHeight) {}

GDIDisplay::~GDIDisplay() { close(); }

bool GDIDisplay::create(WindowHandle w) {
  window = w;
  windowDC = GetDC(window);
  bitsPerPixel = 16;
  bytesPerPixel = 2;
  screenPitch = screenWidth * 2;
  // DIB rows are padded to 4 bytes, so this product is the true pitch only for an even width, such
  // as 800 x 2 = 1600.
  framePitch = frameWidth * 2;

  BitmapInfo info;
  info.header.size = kBitmapInfoHeaderSize;
  info.header.width = frameWidth;
  info.header.height = -frameHeight;  // top-down rows
  info.header.planes = 1;
  info.header.bitCount = 16;
  info.header.compression = kCompressionBitFields;
  info.header.sizeImage = static_cast<uint32_t>(frameWidth * frameHeight * 2);
  // Bit-field compression needs the channel masks: 5 bits of red, 6 of green, 5 of blue.
  info.masks[0] = 0xF800;
  info.masks[1] = 0x07E0;
  info.masks[2] = 0x001F;
  void* pixels = nullptr;
  // GDI allocates the pixels, and they live until `dib` is deleted.
  dib = CreateDIBSection(windowDC, &info, kDibRgbColors, &pixels, nullptr, 0);
  if (!dib) {
    close();
    return false;
  }
  bitmap = BitmapDescriptor{0, frameWidth, frameHeight, framePitch, 1, 16, pixels};

  memoryDC = CreateCompatibleDC(windowDC);
  if (!memoryDC) {
    close();
    return false;
  }
  return true;
}

// `window` is cleared only after `ReleaseDC` has used it. The memory context goes before the
// bitmap, because a bitmap still selected into a context cannot be deleted.
void GDIDisplay::close() {
  if (windowDC) ReleaseDC(window, windowDC);
  windowDC = nullptr;
  window = nullptr;
  if (memoryDC) DeleteDC(memoryDC);
  memoryDC = nullptr;
  if (dib) DeleteObject(dib);
  dib = nullptr;
  bitmap = BitmapDescriptor{};
}

// A null window's context is the whole screen's, which presents as well as the window's.
bool GDIDisplay::flush() {
  if (!windowDC) return false;
  // A blit reads from a context, so the bitmap has to be selected into one first.
  SelectObject(memoryDC, dib);
  SetStretchBltMode(windowDC, stretchMode);
  return StretchBlt(windowDC, 0, 0, screenWidth, screenHeight, memoryDC, 0, 0, frameWidth, frameHeight, kSourceCopy);
}
