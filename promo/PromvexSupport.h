#pragma once
// Small helpers the promotion screen's files share: tables read with their bounds checked, and
// image sizes where an absent image counts as 0 x 0.

#include <cstdint>

#include "platform/Image.h"
#include "platform/MIDlet.h"
#include "promo/Promvex.h"
#include "runtime/Array.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"
#include "runtime/StringPool.h"

namespace promvex {

// The kind of a promoted entry's page whose link was accepted.
inline constexpr int32_t kPromotedKind = 4;
inline constexpr int32_t kSpace = 32;

inline Object* objectAt(ObjectArray* table, int32_t i) {
  return table && i >= 0 && i < table->length ? (*table)[i] : nullptr;
}
inline javax_microedition_lcdui_Image* imageAt(ObjectArray* table, int32_t i) {
  return static_cast<javax_microedition_lcdui_Image*>(objectAt(table, i));
}
inline String* stringAt(ObjectArray* table, int32_t i) { return static_cast<String*>(objectAt(table, i)); }
inline ObjectArray* tableAt(ObjectArray* table, int32_t i) { return static_cast<ObjectArray*>(objectAt(table, i)); }
inline IntArray* intsAt(ObjectArray* table, int32_t i) { return static_cast<IntArray*>(objectAt(table, i)); }
inline int32_t intAt(IntArray* table, int32_t i) { return table && i >= 0 && i < table->length ? (*table)[i] : 0; }
inline bool flagAt(BoolArray* table, int32_t i) { return table && i >= 0 && i < table->length && (*table)[i]; }
inline int32_t lengthOf(Array* array) { return array ? array->length : 0; }

inline int32_t widthOf(javax_microedition_lcdui_Image* image) { return image ? image->getWidth() : 0; }
inline int32_t heightOf(javax_microedition_lcdui_Image* image) { return image ? image->getHeight() : 0; }

inline String* poolText(int index) { return StringPool::get(index); }
// An application property keyed by a pool text; null before initialize gives the MIDlet.
inline String* property(String* key) {
  auto& p = statics<PromvexStatics>();
  return p.midlet ? p.midlet->getAppProperty(key) : nullptr;
}
inline String* property(int index) { return property(poolText(index)); }
inline bool variantOn() { return flagAt(statics<PromvexStatics>().variantFlags, 0); }
// Text equality, where null equals nothing.
inline bool sameText(String* a, String* b) { return a && b && a->equals(b); }

// The texts one after another; null pieces are left out.
template <class... Texts>
String* concat(Texts*... texts) {
  StringBuffer* buffer = newObject<StringBuffer>(16);
  if (!buffer) return nullptr;
  (([&] { if (texts) buffer->append(texts); })(), ...);
  return buffer->toString();
}

}  // namespace promvex
