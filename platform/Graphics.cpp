#include "platform/Graphics.h"

#include <algorithm>

#include "runtime/Class.h"

void javax_microedition_lcdui_Image::wrap(uint16_t* buffer, int w, int h) {
  pixels = buffer;
  width = w;
  height = h;
  pitch = w;
}

javax_microedition_lcdui_Graphics::javax_microedition_lcdui_Graphics(javax_microedition_lcdui_Image* target)
    : Object(kClassIndex), image(nullptr) {
  Class::registerRefFields(this, {&image});
  image = target;
  setClip(0, 0, target->width, target->height);
}

void javax_microedition_lcdui_Graphics::translate(int dx, int dy) {
  translateX += dx;
  translateY += dy;
}

void javax_microedition_lcdui_Graphics::setClip(int x, int y, int w, int h) {
  x += translateX;
  y += translateY;
  clipX = std::max(x, 0);
  clipY = std::max(y, 0);
  clipRight = std::min(x + w, image->width);
  clipBottom = std::min(y + h, image->height);
}

void javax_microedition_lcdui_Graphics::setColor(int rgb) { color = static_cast<int32_t>(0xFF000000u | static_cast<uint32_t>(rgb)); }

void javax_microedition_lcdui_Graphics::fillRect(int x, int y, int w, int h) {
  if (color == 0) return;
  int left = std::max(x + translateX, clipX), right = std::min(x + translateX + w, clipRight);
  int top = std::max(y + translateY, clipY), bottom = std::min(y + translateY + h, clipBottom);
  uint32_t c = static_cast<uint32_t>(color);
  auto rgb565 = static_cast<uint16_t>(((c >> 8) & 0xF800) | ((c >> 5) & 0x07E0) | ((c >> 3) & 0x001F));
  for (int py = top; py < bottom; ++py) std::fill(image->pixels + py * image->pitch + left, image->pixels + py * image->pitch + std::max(left, right), rgb565);
}
