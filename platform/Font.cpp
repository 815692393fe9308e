/*
 * Creates fonts and keeps them for reuse. `getFont` looks in a hash table that is made on first
 * use, while `getDefaultFont` keeps its font in a static slot of its own. Creating a font measures
 * the stock system font once, and a failed allocation gives null.
 */
#include "platform/Font.h"

#include "platform/winapi/Gdi.h"
#include "runtime/Array.h"
#include "runtime/classlib/Hashtable.h"
#include "runtime/classlib/Integer.h"

namespace {

// The cache is small: a game asks for a handful of fonts.
constexpr int32_t kCacheBuckets = 4;
// Three quarters of the four buckets.
constexpr int32_t kCacheThreshold = 3;

java_util_Hashtable* fontCache() {
  // A reference to the static slot, filled only once both the table and its bucket array exist. A
  // half-built table is therefore never kept, and the next call tries again.
  java_util_Hashtable*& cache = statics<javax_microedition_lcdui_FontStatics>().cache;
  if (cache) return cache;
  auto* table = newObject<java_util_Hashtable>();
  if (!table) return nullptr;
  table->threshold = kCacheThreshold;
  table->table = newObjectArray(0, kCacheBuckets);
  if (table->table) cache = table;
  return cache;
}

}  // namespace

javax_microedition_lcdui_Font::javax_microedition_lcdui_Font(int faceAsked, int styleAsked, int sizeAsked)
    : Object(kClassIndex) {
  winapi::DCHandle dc = winapi::CreateCompatibleDC(nullptr);
  // Without a device context every field stays 0, and text drawn with such a font is skipped for
  // its zero height.
  if (!dc) return;
  face = faceAsked;
  style = styleAsked;
  size = sizeAsked;
  winapi::SelectObject(dc, winapi::GetStockObject(winapi::kStockSystemFont));
  winapi::TextMetrics metrics;
  if (winapi::GetTextMetricsW(dc, &metrics)) {
    ascent = metrics.ascent;
    height = metrics.height;
  }
  winapi::DeleteDC(dc);
}

javax_microedition_lcdui_Font* javax_microedition_lcdui_Font::getFont(int face, int style, int size) {
  java_util_Hashtable* cache = fontCache();
  // The three groups of constants use separate bits, so the OR is unique: monospace 32, bold 1 and
  // large 16 give 49.
  auto* key = newObject<java_lang_Integer>(face | style | size);
  if (!cache || !key) return nullptr;
  if (auto* font = static_cast<javax_microedition_lcdui_Font*>(cache->get(key))) return font;
  auto* font = newObject<javax_microedition_lcdui_Font>(face, style, size);
  if (font) cache->put(key, font);
  return font;
}

javax_microedition_lcdui_Font* javax_microedition_lcdui_Font::getDefaultFont() {
  javax_microedition_lcdui_Font*& font = statics<javax_microedition_lcdui_FontStatics>().defaultFont;
  if (!font) font = newObject<javax_microedition_lcdui_Font>(kFaceSystem, kStylePlain, kSizeMedium);
  return font;
}
