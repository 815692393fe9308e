/*
 * Feeds hand-made and datatool-written bytes to KSLibStream and compares what comes back: typed
 * arrays, little-endian numbers and the text table. Arrays are turned into plain Value trees, so
 * that whole nested results can be compared at once. Two statics carry state from call to call:
 * streamByteCount keeps adding up until a test sets it to 0, and textTable keeps the first table
 * loaded until it is cleared.
 */
#include "framework/KSLibStream.h"

#include <gtest/gtest.h>

#include "framework/KSLibPack.h"
#include "runtime/Array.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "tests/framework/PackTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tools/datatool/TextTableWriter.h"
#include "tools/datatool/TypedArrayWriter.h"

namespace {

using datatool::TypedArray;

class KSLibStreamTest : public ::testing::Test {
 protected:
  Object* read(const Bytes& bytes) { return KSLibStream::readArray(streamOf(bytes)); }
  TestApplication app;
};

// What a value read back holds: its class and numbers, or its children.
struct Value {
  // A default Value stands for null. It differs from an empty array, which has a class index and
  // isNull false.
  uint16_t classIndex = 0;
  std::vector<int32_t> numbers;
  std::vector<Value> children;
  bool isNull = true;
  // The default comparison takes in the children too, so two trees are equal if they match at
  // every level.
  bool operator==(const Value&) const = default;
};

template <class A>
std::vector<int32_t> numbersOf(Object* object) {
  auto* array = static_cast<A*>(object);
  std::vector<int32_t> numbers;
  for (int32_t i = 0; i < array->length; i++) numbers.push_back((*array)[i]);
  return numbers;
}

// Calls itself for the slots of an object array, so a null inside an array stays visible as a null
// child.
Value valueOf(Object* object) {
  Value value;
  if (!object) return value;
  value.isNull = false;
  value.classIndex = object->classIndex;
  if (object->classIndex == ByteArray::kClassIndex) value.numbers = numbersOf<ByteArray>(object);
  if (object->classIndex == ShortArray::kClassIndex) value.numbers = numbersOf<ShortArray>(object);
  if (object->classIndex == IntArray::kClassIndex) value.numbers = numbersOf<IntArray>(object);
  if (object->classIndex == ObjectArray::kClassIndex) {
    auto* array = static_cast<ObjectArray*>(object);
    for (int32_t i = 0; i < array->length; i++) value.children.push_back(valueOf((*array)[i]));
  }
  return value;
}

Value numbers(uint16_t classIndex, std::vector<int32_t> n) { return {classIndex, std::move(n), {}, false}; }
Value nested(std::vector<Value> children) { return {ObjectArray::kClassIndex, {}, std::move(children), false}; }
const Value kNull{};

TEST_F(KSLibStreamTest, ReadsEachKindAndEncoding) {
  struct Case {
    const char* name;
    Bytes bytes;
    Value expected;
  };
  // The low three bits of the first byte give the kind, bit 3 a two-byte count, and the high four
  // bits the element encoding. So 0x12 means ints stored in 16 bits, and 0x0B a nested array whose
  // count 2, 0 is read as two. A byte array takes one byte per element whatever the encoding, as
  // 0x70 shows.
  const Case cases[] = {
      {"ints from 16 bits", {0x12, 2, 0xFF, 0xFF, 0x01, 0x00}, numbers(IntArray::kClassIndex, {-1, 1})},
      {"shorts from a byte", {0x01, 1, 0x80}, numbers(ShortArray::kClassIndex, {-128})},
      {"shorts from two bytes", {0x11, 1, 0x80, 0xFF}, numbers(ShortArray::kClassIndex, {-128})},
      {"shorts keep 16 bits", {0xF1, 1, 0x00, 0x80}, numbers(ShortArray::kClassIndex, {-32768})},
      {"bytes", {0x70, 2, 0xC8, 0x05}, numbers(ByteArray::kClassIndex, {-56, 5})},
      {"ints from a byte", {0x02, 1, 0x9C}, numbers(IntArray::kClassIndex, {-100})},
      {"ints from four bytes", {0x52, 1, 0x78, 0x56, 0x34, 0x92}, numbers(IntArray::kClassIndex, {int32_t(0x92345678)})},
      {"two-byte count", {0x0B, 2, 0, 0x00, 0, 0x00, 1, 7}, nested({numbers(6, {}), numbers(6, {7})})},
      {"kind 7 nests", {0x07, 1, 0x02, 1, 3}, nested({numbers(IntArray::kClassIndex, {3})})},
      {"empty", {0x02, 0}, numbers(IntArray::kClassIndex, {})},
  };
  for (const Case& c : cases) EXPECT_EQ(valueOf(read(c.bytes)), c.expected) << c.name;
}

TEST_F(KSLibStreamTest, ReadsBackWhatDatatoolWrites) {
  std::vector<TypedArray> leaves;
  const std::vector<int32_t> small = {-128, 0, 127}, wide = {-32768, 300, 32767}, large = {INT32_MIN, 70000, INT32_MAX};
  for (int encoding = 0; encoding < 16; encoding++) {
    // Each kind gets values that its encoding can hold: encoding 0 stores one byte, 1 stores two,
    // and higher ones store two for shorts and four for ints.
    leaves.push_back({TypedArray::kBytes, encoding, false, small, {}});
    leaves.push_back({TypedArray::kShorts, encoding, false, encoding == 0 ? small : wide, {}});
    leaves.push_back({TypedArray::kInts, encoding, false, encoding == 0 ? small : encoding == 1 ? wide : large, {}});
  }
  // 300 elements are too many for a one-byte count.
  leaves.push_back(TypedArray::bytes(std::vector<int32_t>(300, 9)));
  TypedArray tree = TypedArray::nested(leaves);
  // Each kind from kNested up to 7 is expected to read back as an object array, here with the
  // two-byte count and differing encodings.
  for (int kind = TypedArray::kNested; kind <= 7; kind++) tree.children.push_back({kind, kind + 5, true, {}, {TypedArray::ints({kind})}});

  Value expected = nested({});
  for (const TypedArray& leaf : tree.children) {
    if (leaf.kind >= TypedArray::kNested) {
      expected.children.push_back(nested({numbers(IntArray::kClassIndex, leaf.children[0].elements)}));
      continue;
    }
    uint16_t index = leaf.kind == 0 ? ByteArray::kClassIndex : leaf.kind == 1 ? ShortArray::kClassIndex : IntArray::kClassIndex;
    expected.children.push_back(numbers(index, leaf.elements));
  }
  auto bytes = datatool::writeTypedArray(tree);
  ASSERT_TRUE(bytes);
  // The counter is not reset by reading, so it starts from 0 here; afterwards it must equal the
  // bytes written, with nothing left over or read twice.
  statics<KSLibStreamStatics>().streamByteCount = 0;
  EXPECT_EQ(valueOf(read(*bytes)), expected);
  EXPECT_EQ(statics<KSLibStreamStatics>().streamByteCount, static_cast<int32_t>(bytes->size()));
}

TEST_F(KSLibStreamTest, TheEndOfTheStreamEndsTheValueAndItsEnclosingArrays) {
  struct Case {
    const char* name;
    Bytes bytes;
    Value expected;
  };
  // An array that is cut short becomes null as a whole: "short elements" has its first int
  // complete and still gives nothing. In the nested cut, the first child {4} is kept, the second
  // promises two ints but has one byte, and the third is not reached, so both of those slots are
  // null.
  const Case cases[] = {
      {"nothing", {}, kNull},
      {"no count", {0x02}, kNull},
      {"half a wide count", {0x08, 5}, kNull},
      {"short elements", {0x22, 2, 1, 0, 0, 0, 2}, kNull},
      {"nested cut in a child", {0x03, 3, 0x00, 1, 4, 0x02, 2, 1}, nested({numbers(6, {4}), kNull, kNull})},
      {"outer arrays stop too", {0x03, 2, 0x03, 2, 0x00, 0}, nested({nested({numbers(6, {}), kNull}), kNull})},
  };
  for (const Case& c : cases) EXPECT_EQ(valueOf(read(c.bytes)), c.expected) << c.name;
}

TEST_F(KSLibStreamTest, DeepNestingIsRefused) {
  Bytes bytes;
  // Each pair of bytes is a nested array with one child, so this opens 100 levels before the
  // innermost byte array.
  for (int i = 0; i < 100; i++) bytes.insert(bytes.end(), {0x03, 1});
  bytes.insert(bytes.end(), {0x00, 0});
  Object* value = read(bytes);
  int depth = 0;
  // Follows slot 0 downwards. The arrays above the limit still exist, and the slot of the deepest
  // one holds null.
  while (value && value->classIndex == ObjectArray::kClassIndex) {
    depth++;
    value = (*static_cast<ObjectArray*>(value))[0];
  }
  EXPECT_EQ(depth, KSLibStream::kMaxNesting);
  EXPECT_EQ(value, nullptr);
}

// A stream whose reads raise java_io_IOException after `good` bytes.
class FailingStream : public java_io_ByteArrayInputStream {
 public:
  FailingStream(ByteArray* bytes, int32_t good) : java_io_ByteArrayInputStream(bytes), good(good) {}
  int32_t read() override {
    if (position == good) {
      // The failing byte is stepped over, so the error is raised once and later reads go on behind
      // it.
      position++;
      throwNew(ExceptionClass::kIO, nullptr);
      return 0;
    }
    return java_io_ByteArrayInputStream::read();
  }
  int32_t good;
};

TEST_F(KSLibStreamTest, ARaisedExceptionLeavesNullInTheSlotAndReadingGoesOn) {
  // The first child's count read fails; the second child follows it.
  Bytes bytes = {0x03, 2, 0x00, 0xEE, 0x00, 1, 9};
  // Three good bytes cover the outer kind, its count and the first child's kind. The failure hits
  // 0xEE, where that child's count stands, and the second child then starts cleanly at 0x00, 1, 9.
  auto* in = newObject<FailingStream>(byteArrayOf(bytes), 3);
  EXPECT_EQ(valueOf(KSLibStream::readArray(in)), nested({kNull, numbers(ByteArray::kClassIndex, {9})}));
  EXPECT_FALSE(exceptionPending());
}

TEST_F(KSLibStreamTest, LittleEndianReadersCountTheirBytes) {
  auto* in = streamOf({0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFF});
  statics<KSLibStreamStatics>().streamByteCount = 0;
  EXPECT_EQ(KSLibStream::readU16LE(in), 0x1234);
  EXPECT_EQ(KSLibStream::readU32LE(in), 0x12345678);
  EXPECT_EQ(KSLibStream::readU8(in), 0xFF);
  EXPECT_EQ(KSLibStream::readU8(in), -1);
  // Two, four and one bytes make 7; the read that met the end and gave -1 is not counted.
  EXPECT_EQ(statics<KSLibStreamStatics>().streamByteCount, 7);

  ByteArray* buffer = newByteArray(8);
  EXPECT_EQ(KSLibStream::readFully(streamOf({1, 2, 3}), buffer, 2, 5), 3);
  EXPECT_EQ(bytesOf(buffer), (Bytes{0, 0, 1, 2, 3, 0, 0, 0}));
  // The counter grows by the five bytes asked for, not by the three that arrived: 7 + 5 = 12.
  EXPECT_EQ(statics<KSLibStreamStatics>().streamByteCount, 12);
}

class TextTableTest : public KSLibStreamTest {
 protected:
  void install(const Bytes& table) { installArchive(app, {{"sounds.txt", table}}); }
  std::u16string text(int32_t id) { return textOf(KSLibStream::getText(id)); }
};

TEST_F(TextTableTest, EntriesDecodeAsUtf8AndOtherIdsGiveTheEmptyText) {
  install(*datatool::writeTextTable({"intro", "caf\xC3\xA9", ""}));
  KSLibStream::loadTextTable(stringOf("/sounds.txt"));
  // The second text stores its last letter as two UTF-8 bytes, which must become a single
  // character.
  EXPECT_EQ(text(0), u"intro");
  EXPECT_EQ(text(1), u"caf\u00E9");
  EXPECT_EQ(text(2), u"");
  EXPECT_EQ(text(3), u"");
  EXPECT_EQ(text(-1), u"");
  // Compares addresses: an unknown id gives the pooled empty string itself, not a new empty one.
  EXPECT_EQ(KSLibStream::getText(3), StringPool::get(StringPoolIndex::kStrEmpty));

  install(*datatool::writeTextTable({"other"}));
  KSLibStream::loadTextTable(stringOf("/sounds.txt"));
  EXPECT_EQ(text(0), u"intro");  // loaded once
}

TEST_F(TextTableTest, LoadingLeavesThePackReaderAsItWas) {
  install(*datatool::writeTextTable({"a"}));
  KSLibPackStatics& pack = statics<KSLibPackStatics>();
  java_io_InputStream* stream = streamOf({1});
  // The stream and the 17 are mere markers. A load that went through the pack reader's statics
  // without restoring them would change one or the other.
  pack.packStream = stream;
  pack.packPosition = 17;
  KSLibStream::loadTextTable(stringOf("/sounds.txt"));
  EXPECT_EQ(pack.packStream, stream);
  EXPECT_EQ(pack.packPosition, 17);
  EXPECT_EQ(text(0), u"a");
}

TEST_F(TextTableTest, EmptyAndTruncatedTables) {
  struct Case {
    const char* name;
    Bytes bytes;
    bool loaded;
  };
  // A table is a count followed by a length and the bytes of each text. {2, 1, 'a'} ends where the
  // second length should be, and {1, 5, 'a', 'b'} has two of its five bytes. A count of 0 is a
  // valid table.
  const Case cases[] = {
      {"count 0", {0}, true},
      {"nothing", {}, false},
      {"missing length", {2, 1, 'a'}, false},
      {"short text", {1, 5, 'a', 'b'}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A table that is already present would make the next load do nothing.
    statics<KSLibStreamStatics>().textTable = nullptr;
    install(c.bytes);
    LogCapture log;
    KSLibStream::loadTextTable(stringOf("/sounds.txt"));
    EXPECT_EQ(statics<KSLibStreamStatics>().textTable != nullptr, c.loaded);
    EXPECT_EQ(text(0), u"");
    // A failed load logs one message, and asking for a text afterwards adds none.
    EXPECT_EQ(log.messages().size(), c.loaded ? 0u : 1u);
  }
}

}  // namespace
