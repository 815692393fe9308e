/*
 * Reads numbered entries from a pack that may be spread over several files. packOpen checks the
 * header and the first file's offset table; packReadData and packReadArray then have
 * packPositionAt choose the file that holds an entry, seek to it and read its type byte, before
 * the body is read raw or through lzmaUnpack. All of this works on one set of shared fields, so
 * one pack is open at a time. packPosition must match the bytes consumed from packStream, since
 * packSeek works from it.
 */
#include "framework/KSLibPack.h"

#include <algorithm>

#include "framework/KSLibStream.h"
#include "framework/LzmaDecoder.h"
#include "framework/PackFormat.h"
#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Exceptions.h"
#include "runtime/JavaInt.h"
#include "runtime/Log.h"
#include "runtime/LogText.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "runtime/classlib/ByteArrayStreams.h"
#include "runtime/classlib/InputStream.h"
#include "runtime/classlib/System.h"

namespace {

constexpr int32_t kSubPackNameCapacity = 16;

void closeQuietly(java_io_InputStream* stream) {
  stream->close();
  if (exceptionPending()) catchException(ExceptionClass::kException);
}

}  // namespace

java_io_InputStream* KSLibPack::getResourceAsStream(String* name) { return Class::getResourceAsStream(name); }

void KSLibPack::packOpen(String* name) {
  KSLibPackStatics& f = statics<KSLibPackStatics>();
  // packClose keeps packName, so asking for the same pack again returns here even with the stream
  // closed; packPositionAt reopens it when needed.
  if (f.packName && name && f.packName->compareTo(name) == 0) return;
  packClose();
  f.packName = name;
  f.packStream = getResourceAsStream(name);
  if (!readHeader()) {
    f.packSubFirst = nullptr;
    f.packOffsets = nullptr;
    logLine("bad pack header");
  }
}

bool KSLibPack::readLittleEndian(int bytes, uint32_t& value) {
  value = 0;
  for (int i = 0; i < bytes; i++) {
    int32_t byte = packReadByte();
    if (byte < 0) return false;
    value |= static_cast<uint32_t>(byte) << (8 * i);
  }
  return true;
}

// E and S, then first[0..S-1]: S at least 1, first[0] = 0, the rest ascending up to E, so no
// sub-pack has a negative number of entries.
bool KSLibPack::readHeader() {
  KSLibPackStatics& f = statics<KSLibPackStatics>();
  uint32_t entries, subPacks;
  if (!readLittleEndian(PackFormat::kCountBytes, entries) || !readLittleEndian(PackFormat::kCountBytes, subPacks))
    return false;
  // Narrowing to 16 signed bits turns a count such as 40000 into -25536, which the test below
  // rejects.
  f.packEntryCount = java::i2s(static_cast<int32_t>(entries));
  f.packSubCount = java::i2s(static_cast<int32_t>(subPacks));
  if (f.packEntryCount < 0 || f.packSubCount < 1) return false;
  f.packSubFirst = newShortArray(f.packSubCount);
  if (!f.packSubFirst) return false;
  for (int32_t k = 0; k < f.packSubCount; k++) {
    uint32_t first;
    if (!readLittleEndian(PackFormat::kCountBytes, first)) return false;
    int16_t value = java::i2s(static_cast<int32_t>(first));
    int16_t floor = k == 0 ? 0 : (*f.packSubFirst)[k - 1];
    // Equal neighbours are allowed and mean an empty sub-pack: 10 entries with firsts 0, 4, 4 give
    // entries 0..3, none, and 4..9.
    if ((k == 0 && value != 0) || value < floor || value > f.packEntryCount) return false;
    (*f.packSubFirst)[k] = value;
  }
  // packReadOffsets takes its entry count from packSub, and the stream now stands at the first
  // file's offset table. If that table is bad, the header still counts as read but packOffsets
  // stays null, and packPositionAt answers -1.
  f.packSub = 0;
  packReadOffsets();
  return true;
}

int32_t KSLibPack::subPackEntryCount(int32_t k) {
  KSLibPackStatics& f = statics<KSLibPackStatics>();
  int32_t first = (*f.packSubFirst)[k];
  return k + 1 < f.packSubCount ? (*f.packSubFirst)[k + 1] - first : f.packEntryCount - first;
}

// The positions must ascend from the end of the table to at most the end of the file.
void KSLibPack::packReadOffsets() {
  KSLibPackStatics& f = statics<KSLibPackStatics>();
  f.packOffsets = nullptr;
  if (!f.packSubFirst) return;
  int32_t n = subPackEntryCount(f.packSub);
  // One position more than there are entries: the last marks the end of the final entry, so a size
  // is the difference of two neighbours.
  IntArray* offsets = newIntArray(n + 1);
  if (!offsets) return;
  for (int32_t i = 0; i <= n; i++) {
    uint32_t position;
    if (!readLittleEndian(PackFormat::kPositionBytes, position) || position > PackFormat::kMaxPosition) {
      logLine("bad pack offset table");
      return;
    }
    (*offsets)[i] = static_cast<int32_t>(position);
  }
  // At least one position was read by now, so the stream is not null.
  int64_t fileEnd = int64_t{f.packPosition} + f.packStream->available();
  int32_t floor = f.packPosition;
  for (int32_t i = 0; i <= n; i++) {
    if ((*offsets)[i] < floor || (*offsets)[i] > fileEnd) {
      logLine("bad pack offset table");
      return;
    }
    floor = (*offsets)[i];
  }
  f.packOffsets = offsets;
}

String* KSLibPack::subPackName(int32_t k) {
  StringBuffer* name = newObject<StringBuffer>(kSubPackNameCapacity);
  if (!name) return nullptr;
  name->append(statics<KSLibPackStatics>().packName)
      ->append(StringPool::get(StringPoolIndex::kStrSubPackSeparator))
      ->append(k);
  return name->toString();
}

int32_t KSLibPack::packPositionAt(int32_t entry) {
  KSLibPackStatics& f = statics<KSLibPackStatics>();
  if (!f.packSubFirst || entry < 0 || entry >= f.packEntryCount) {
    logLine("no pack entry %d", entry);
    return -1;
  }
  // Searching from the end passes over empty sub-packs: with firsts 0, 4, 4, entry 4 is found in
  // sub-pack 2.
  int32_t k = f.packSubCount - 1;
  while ((*f.packSubFirst)[k] > entry) k--;

  if (k != f.packSub || !f.packStream) {
    // Must be taken before packSub changes; a sub-pack after the first that is merely reopened
    // keeps the offsets already read.
    bool otherFile = k != f.packSub;
    f.packSub = k;
    packClose();
    if (k > 0) {
      f.packStream = getResourceAsStream(subPackName(k));
      if (otherFile) packReadOffsets();
    } else {
      String* name = f.packName;
      // Without this, packOpen would find its own name and return without opening anything.
      f.packName = nullptr;
      packOpen(name);
    }
  }
  if (!f.packSubFirst || !f.packOffsets) return -1;

  int32_t j = entry - (*f.packSubFirst)[k];
  if (j + 1 >= f.packOffsets->length) return -1;
  int32_t start = (*f.packOffsets)[j];
  int32_t size = (*f.packOffsets)[j + 1] - start;
  if (!packSeek(start)) return -1;
  f.packCompressed = false;
  // The first byte is the type, so an entry from 100 to 141 returns 40. An empty entry has no type
  // byte and returns 0, which is not a failure.
  if (size > 0) {
    int32_t type = packReadByte();
    if (type < 0) return -1;
    f.packEntryType = type & 0xFF;
    if (f.packEntryType >= PackFormat::kCompressedType) {
      f.packEntryType -= PackFormat::kCompressedType;
      f.packCompressed = true;
    }
    size--;
  }
  return size;
}

ByteArray* KSLibPack::packReadData(int32_t entry) {
  int32_t size = packPositionAt(entry);
  return size < 0 ? nullptr : readPositionedData(entry, size);
}

// A failed read may leave the stream short of where the position says: closing it makes the
// next read reopen the file and skip from its start.
ByteArray* KSLibPack::readPositionedData(int32_t entry, int32_t size) {
  KSLibPackStatics& f = statics<KSLibPackStatics>();
  ByteArray* data;
  if (f.packCompressed) {
    lzmaUnpack(f.packStream, size);
    // lzmaUnpack reads the stream directly, not through packRead, so the position is moved by
    // hand.
    f.packPosition += size;
    data = f.lzmaOutput;
    f.lzmaOutput = nullptr;
    if (exceptionPending() && catchException(ExceptionClass::kException)) data = nullptr;
  } else {
    data = newByteArray(size);
    if (data && packRead(data, 0, size) < size) {
      logLine("pack entry %d cut short", entry);
      data = nullptr;
    }
  }
  if (!data) {
    logLine("pack %s entry %d not read", logTextOf(f.packName).c_str(), entry);
    packClose();
  }
  return data;
}

Object* KSLibPack::packReadArray(int32_t entry) {
  KSLibPackStatics& f = statics<KSLibPackStatics>();
  int32_t size = packPositionAt(entry);
  if (size < 0) return nullptr;
  // The raw path moves packPosition by the bytes counted from here, not by the entry's size; the
  // compressed path has its position moved in readPositionedData.
  statics<KSLibStreamStatics>().streamByteCount = 0;
  if (f.packCompressed) {
    ByteArray* data = readPositionedData(entry, size);
    if (!data) return nullptr;
    auto* in = newObject<java_io_ByteArrayInputStream>(data);
    return in ? KSLibStream::readArray(in) : nullptr;
  }
  Object* value = KSLibStream::readArray(f.packStream);
  f.packPosition += statics<KSLibStreamStatics>().streamByteCount;
  return value;
}

// The result is left in lzmaOutput, null after each failure logged here; size counts the LZMA
// header and the data after it, but not the type byte.
void KSLibPack::lzmaUnpack(java_io_InputStream* stream, int32_t size) {
  KSLibPackStatics& f = statics<KSLibPackStatics>();
  f.lzmaOutput = nullptr;
  if (size < LzmaDecoder::kHeaderSize) {
    logLine("LZMA entry too short");
    return;
  }
  ByteArray* header = newByteArray(LzmaDecoder::kHeaderSize);
  f.lzmaInput = newByteArray(size - LzmaDecoder::kHeaderSize);
  if (header && f.lzmaInput) {
    int32_t headerRead = KSLibStream::readFully(stream, header, 0, header->length);
    int32_t inputRead = KSLibStream::readFully(stream, f.lzmaInput, 0, f.lzmaInput->length);
    LzmaEntryHeader h;
    if (headerRead < header->length || inputRead < f.lzmaInput->length) {
      logLine("LZMA entry cut short");
    } else if (!LzmaEntryHeader::parse(reinterpret_cast<const uint8_t*>(header->elements()), header->length, h)) {
      logLine("bad LZMA header");
    } else {
      f.lzmaOutput = newByteArray(h.unpackedSize);
      f.lzmaProbs = newShortArray(static_cast<int32_t>(h.properties.probabilityCount()));
      // Nothing allocates from here on, so the buffers stay where they are.
      if (!f.lzmaOutput || !f.lzmaProbs) {
        logLine("LZMA entry of %u bytes unpacked: no room", static_cast<uint32_t>(h.unpackedSize));
        f.lzmaOutput = nullptr;
      } else if (!LzmaDecoder::decode(h.properties, reinterpret_cast<uint16_t*>(f.lzmaProbs->elements()),
                                      reinterpret_cast<const uint8_t*>(f.lzmaInput->elements()), f.lzmaInput->length,
                                      reinterpret_cast<uint8_t*>(f.lzmaOutput->elements()), f.lzmaOutput->length)) {
        logLine("corrupt LZMA entry");
        f.lzmaOutput = nullptr;
      }
    }
  }
  // The work buffers are released before the collection, so that it can reclaim them.
  f.lzmaProbs = nullptr;
  f.lzmaInput = nullptr;
  java_lang_System::gc();
}

bool KSLibPack::packSeek(int32_t position) {
  KSLibPackStatics& f = statics<KSLibPackStatics>();
  KASTRELO_ASSERT(position >= 0 && f.packPosition >= 0);
  if (position == f.packPosition) return true;
  if (position < f.packPosition) {
    // The stream is only read forward, so going back reopens the file at 0 and skips the whole
    // way: from 500 to 200 skips 200 bytes.
    reopenCurrentFile();
    return packSkip(position);
  }
  return packSkip(position - f.packPosition);
}

// Unlike packOpen, this keeps the header and the offsets, which still hold for the same file.
void KSLibPack::reopenCurrentFile() {
  KSLibPackStatics& f = statics<KSLibPackStatics>();
  packClose();
  f.packStream = getResourceAsStream(f.packSub > 0 ? subPackName(f.packSub) : f.packName);
}

bool KSLibPack::packSkip(int32_t n) {
  KSLibPackStatics& f = statics<KSLibPackStatics>();
  if (n == 0) return true;
  if (!f.packSkipBuffer) f.packSkipBuffer = newByteArray(KSLibPackStatics::kSkipBufferSize);
  if (!f.packSkipBuffer) return false;
  while (n > 0) {
    int32_t block = std::min(n, KSLibPackStatics::kSkipBufferSize);
    if (packRead(f.packSkipBuffer, 0, block) < block) return false;
    n -= block;
  }
  return true;
}

int32_t KSLibPack::packReadByte() {
  KSLibPackStatics& f = statics<KSLibPackStatics>();
  // No stream answers -1, like the end of a stream, so readLittleEndian fails the same way for
  // both.
  if (!f.packStream) return -1;
  int32_t value = f.packStream->read();
  f.packPosition++;
  if (exceptionPending()) {
    catchException(ExceptionClass::kException);
    return 0;
  }
  return value;
}

int32_t KSLibPack::packRead(ByteArray* buffer, int32_t offset, int32_t length) {
  KSLibPackStatics& f = statics<KSLibPackStatics>();
  int32_t arrived = KSLibStream::readBlocks(f.packStream, buffer, offset, length);
  f.packPosition += length;
  return arrived;
}

void KSLibPack::packClose() {
  KSLibPackStatics& f = statics<KSLibPackStatics>();
  if (f.packStream) {
    closeQuietly(f.packStream);
    f.packStream = nullptr;
  }
  // Position 0 goes with a closed stream, as the next open starts there. Name, sub-pack number and
  // tables stay, which is what lets packPositionAt resume.
  f.packPosition = 0;
  java_lang_System::gc();
}
