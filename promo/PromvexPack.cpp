// The promotion data pack: its index, one entry at a time, and the readers of an entry's
// elements. Every reader stays inside the entry: one that would pass its end answers -1 or null
// and puts the cursor past the end, so a caller can tell a short entry from a whole one.

#include "framework/KSLibStream.h"
#include "promo/Promvex.h"
#include "promo/PromvexPackFormat.h"
#include "promo/PromvexSupport.h"
#include "runtime/Class.h"
#include "runtime/Exceptions.h"
#include "runtime/Log.h"
#include "runtime/StringPoolIndex.h"
#include "runtime/classlib/InputStream.h"
#include "runtime/classlib/System.h"

using namespace PromvexPackFormat;
using namespace promvex;

namespace {

constexpr uint32_t kMaxOffset = 0x7FFFFFFF;
constexpr uint32_t kCrcPolynomial = 0xEDB88320;
constexpr char kPaletteChunk[] = "PLTE";

java_io_InputStream* openPack() { return Class::getResourceAsStream(poolText(StringPoolIndex::kStrPromoPack)); }

void closeQuietly(java_io_InputStream* stream) {
  stream->close();
  if (exceptionPending()) catchException(ExceptionClass::kException);
}

// A little-endian value of `bytes` bytes; false at the end of the stream or on an exception.
bool readLittleEndian(java_io_InputStream* stream, int bytes, uint32_t& value) {
  value = 0;
  for (int i = 0; i < bytes; ++i) {
    int32_t byte = stream->read();
    if (exceptionPending()) {
      catchException(ExceptionClass::kException);
      return false;
    }
    if (byte < 0) return false;
    value |= static_cast<uint32_t>(byte) << (8 * i);
  }
  return true;
}

// K offsets that ascend and end inside the resource.
IntArray* readOffsets(java_io_InputStream* stream) {
  uint32_t count;
  if (!readLittleEndian(stream, kCountBytes, count)) return nullptr;
  IntArray* offsets = newIntArray(static_cast<int32_t>(count));
  if (!offsets) return nullptr;
  uint32_t floor = 0;
  for (int32_t i = 0; i < offsets->length; ++i) {
    uint32_t offset;
    if (!readLittleEndian(stream, kOffsetBytes, offset) || offset > kMaxOffset || offset < floor) return nullptr;
    (*offsets)[i] = static_cast<int32_t>(offset);
    floor = offset;
  }
  if (floor > static_cast<uint32_t>(stream->available())) return nullptr;
  return offsets;
}

bool skipFully(java_io_InputStream* stream, int64_t n) {
  while (n > 0) {
    int64_t skipped = stream->skip(n);
    if (exceptionPending()) {
      catchException(ExceptionClass::kException);
      return false;
    }
    if (skipped <= 0) return false;
    n -= skipped;
  }
  return true;
}

// Marks the entry as read past its end.
void overrun(ByteArray* data) { statics<PromvexStatics>().readCursor = lengthOf(data) + 1; }

// True when `n` more bytes lie inside the entry; otherwise marks the overrun.
bool hasBytes(ByteArray* data, int32_t n) {
  int32_t cursor = statics<PromvexStatics>().readCursor;
  if (data && n >= 0 && cursor >= 0 && cursor <= data->length && n <= data->length - cursor) return true;
  overrun(data);
  return false;
}

uint8_t byteAt(ByteArray* data, int32_t i) { return static_cast<uint8_t>((*data)[i]); }

uint32_t bigEndianAt(ByteArray* data, int32_t i) {
  return uint32_t{byteAt(data, i)} << 24 | uint32_t{byteAt(data, i + 1)} << 16 | uint32_t{byteAt(data, i + 2)} << 8 |
         byteAt(data, i + 3);
}

// The PNG chunk CRC over data[from .. from + count - 1]; the table is made on each call.
uint32_t chunkCrc(ByteArray* data, int32_t from, int32_t count) {
  uint32_t table[256];
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? kCrcPolynomial ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  uint32_t crc = 0xFFFFFFFF;
  for (int32_t i = from; i < from + count; ++i) crc = table[(crc ^ byteAt(data, i)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFF;
}

// The first position of the palette chunk's type inside [off, end), or -1.
int32_t findPalette(ByteArray* png, int32_t off, int32_t end) {
  for (int32_t p = off; p + 4 <= end; ++p) {
    bool match = true;
    for (int k = 0; k < 4 && match; ++k) match = byteAt(png, p + k) == static_cast<uint8_t>(kPaletteChunk[k]);
    if (match) return p;
  }
  return -1;
}

// Writes the colour and the chunk's new CRC when both lie inside the chunk and the data.
void recolorPalette(ByteArray* png, int32_t off, int32_t end, int32_t paletteIndex, int32_t rgb) {
  int32_t p = findPalette(png, off, end);
  if (p < off + 4) return;
  int64_t length = bigEndianAt(png, p - 4);
  int64_t colour = p + 4 + int64_t{3} * paletteIndex;
  int64_t crcAt = p + 4 + length;
  if (paletteIndex < 0 || 3 * int64_t{paletteIndex} + 3 > length || crcAt + 4 > end) return;
  for (int k = 0; k < 3; ++k) (*png)[static_cast<int32_t>(colour) + k] = static_cast<int8_t>(rgb >> (16 - 8 * k));
  uint32_t crc = chunkCrc(png, p, static_cast<int32_t>(length) + 4);
  for (int k = 0; k < 4; ++k) (*png)[static_cast<int32_t>(crcAt) + k] = static_cast<int8_t>(crc >> (24 - 8 * k));
}

}  // namespace

void Promvex::dropPackIndex() {
  auto& p = statics<PromvexStatics>();
  p.packEntryCount = 0;
  p.packOffsets = nullptr;
}

bool Promvex::openPackIndex() {
  auto& p = statics<PromvexStatics>();
  dropPackIndex();
  java_lang_System::gc();
  java_io_InputStream* stream = openPack();
  if (!stream) return false;
  IntArray* offsets = readOffsets(stream);
  closeQuietly(stream);
  if (!offsets) {
    logLine("bad promotion pack index");
    return false;
  }
  p.packOffsets = offsets;
  p.packEntryCount = offsets->length;
  return true;
}

ByteArray* Promvex::readPackEntry(int32_t i) {
  auto& p = statics<PromvexStatics>();
  if (!p.packOffsets || i < 0 || i >= p.packEntryCount - 1) return nullptr;
  int32_t start = (*p.packOffsets)[i];
  int32_t size = (*p.packOffsets)[i + 1] - start;
  if (size <= 0) return nullptr;
  java_io_InputStream* stream = openPack();
  if (!stream) return nullptr;
  ByteArray* data = nullptr;
  if (skipFully(stream, kCountBytes + int64_t{kOffsetBytes} * p.packEntryCount + start)) data = newByteArray(size);
  if (data && KSLibStream::readBlocks(stream, data, 0, size) < size) data = nullptr;
  closeQuietly(stream);
  return data;
}

bool Promvex::packEntryOver(ByteArray* data) { return statics<PromvexStatics>().readCursor > lengthOf(data); }

bool Promvex::skipBytes(ByteArray* data, int32_t n) {
  if (!hasBytes(data, n)) return false;
  statics<PromvexStatics>().readCursor += n;
  return true;
}

int32_t Promvex::readU16(ByteArray* data) {
  auto& p = statics<PromvexStatics>();
  if (!hasBytes(data, 2)) return -1;
  int32_t value = byteAt(data, p.readCursor) + 256 * byteAt(data, p.readCursor + 1);
  p.readCursor += 2;
  return value;
}

ByteArray* Promvex::readBlock(ByteArray* data) {
  auto& p = statics<PromvexStatics>();
  int32_t length = readU16(data);
  if (length < 0 || !hasBytes(data, length)) return nullptr;
  ByteArray* block = newByteArray(length);
  if (!block) return nullptr;
  for (int32_t k = 0; k < length; ++k) (*block)[k] = (*data)[p.readCursor + k];
  p.readCursor += length;
  return block;
}

javax_microedition_lcdui_Image* Promvex::readImage(ByteArray* data) {
  ByteArray* block = readBlock(data);
  return block ? javax_microedition_lcdui_Image::createImage(block, 0, block->length) : nullptr;
}

ObjectArray* Promvex::readStringArray(ByteArray* data) {
  int32_t count = readU16(data);
  if (count < 0) return nullptr;
  ObjectArray* strings = newObjectArray(0, count);
  if (!strings) return nullptr;
  for (int32_t k = 0; k < count; ++k) {
    ByteArray* block = readBlock(data);
    if (!block) return nullptr;
    (*strings)[k] = String::create(block, 0, block->length);
  }
  return strings;
}

javax_microedition_lcdui_Image* Promvex::recolorPngAndCreate(ByteArray* png, int32_t off, int32_t len,
                                                             int32_t paletteIndex, int32_t rgb) {
  if (png && off >= 0 && len >= 0 && len <= png->length - off) recolorPalette(png, off, off + len, paletteIndex, rgb);
  java_lang_System::gc();
  return javax_microedition_lcdui_Image::createImage(png, off, len);
}
