#include "runtime/String.h"

#include <cstring>

#include "runtime/Memory.h"

String* String::create(const char* text) {
  String* s = newObject<String>();
  if (!s) return nullptr;
  int32_t length = static_cast<int32_t>(std::strlen(text));
  s->chars = static_cast<uint16_t*>(ksl_malloc(sizeof(uint16_t) * (length + 1)));
  for (int32_t i = 0; i < length; ++i) s->chars[i] = static_cast<unsigned char>(text[i]);
  s->count = length + 1;
  return s;
}
