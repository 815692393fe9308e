/*
 * These tests cover the start of the runtime: the string pool read from constants.bin inside
 * data.bar, the root table, and the class initialisers that depend on both. Constructing a
 * TestApplication runs the whole start, and started() tells how it went. Tests that need a bad or
 * unusual pool ask for no sample data and plant their own archive through a callback that runs
 * before the start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "runtime/Application.h"
#include "runtime/Class.h"
#include "runtime/ObjectManager.h"
#include "runtime/StaticClass.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "tests/runtime/io/IoTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestApplication.h"
#include "tools/datatool/ArchiveWriter.h"
#include "tools/datatool/ConstantsWriter.h"

namespace {

using namespace StringPoolIndex;

// What the start-up observes of the class initialisers: the order they run in, and whether the
// pool and the root table are ready by then.
std::vector<int>& clinitOrder() {
  // Being local to the function, the vector exists from the first call on, whatever the order of
  // static initialisation.
  static std::vector<int> order;
  return order;
}

// A stand-alone class with one root, whose initialiser records its index as positive when its root
// is registered and the pool is loaded, and as negative otherwise. Class 47 run too early would
// appear as -47, so one list shows both order and readiness.
template <uint16_t Index>
struct RecordingStatics {
  static constexpr uint16_t kClassIndex = Index;
  Object* held;
  void roots(RootTable& table) { table.add(held); }
  void clinit() {
    const auto& roots = getStaticClass()->rootTable().entries();
    // The table holds addresses of fields, not objects, so the search is for the address of
    // `held`; the field itself may be null.
    bool rooted = std::find(roots.begin(), roots.end(), &held) != roots.end();
    bool pooled = StringPool::get(kStrTrue) != nullptr;
    clinitOrder().push_back(rooted && pooled ? Index : -Index);
  }
};

// Registered in an order unlike the fixed one.
const size_t kRegistered[] = {
    detail::staticsOffset<RecordingStatics<44>>,  detail::staticsOffset<RecordingStatics<113>>,
    detail::staticsOffset<RecordingStatics<47>>,  detail::staticsOffset<RecordingStatics<110>>,
    detail::staticsOffset<RecordingStatics<108>>, detail::staticsOffset<RecordingStatics<29>>,
};

// The order must come from the runtime's fixed list and not from registration, so the expected
// sequence differs from the one in kRegistered.
TEST(Startup, RunsTheInitialisersInTheirFixedOrderAfterPoolAndRoots) {
  (void)kRegistered;
  // The list lives as long as the process and grows with each application started, so entries of
  // earlier tests have to go before this start.
  clinitOrder().clear();
  TestApplication app;
  ASSERT_TRUE(app.started());
  EXPECT_EQ(clinitOrder(), (std::vector<int>{47, 108, 29, 113, 110, 44}));
}

TEST(Startup, LoadsTheWholePoolFromTheSampleArchive) {
  TestApplication app;
  ASSERT_TRUE(app.started());
  ObjectArray* pool = getStaticClass()->stringPool();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->length, kStringPoolSize);
  EXPECT_EQ(textOf(StringPool::get(kStrEmpty)), u"");
  EXPECT_EQ(textOf(StringPool::get(kStrPathSeparator)), u"\\");
  EXPECT_EQ(textOf(StringPool::get(kStrTrue)), u"true");
  // The first index past the end answers null instead of reading beyond the array.
  EXPECT_EQ(StringPool::get(kStringPoolSize), nullptr);
}

TEST(Startup, ACollectionLeavesThePoolInPlace) {
  TestApplication app;
  ASSERT_TRUE(app.started());
  // The pointer is kept across the collection to show that the entry is still the same object and
  // not a fresh copy.
  String* entry = StringPool::get(kStrFalse);
  getObjectManager()->gc(0);
  for (int i = 0; i < kStringPoolSize; ++i) {
    String* s = StringPool::get(i);
    ASSERT_NE(s, nullptr) << i;
    // A freed string would still leave a non-null pointer in the pool, so the object's header
    // fields are checked as well.
    EXPECT_EQ(s->collectable, 0) << i;
    EXPECT_EQ(s->classIndex, String::kClassIndex) << i;
  }
  EXPECT_EQ(StringPool::get(kStrFalse), entry);
  EXPECT_EQ(textOf(entry), u"false");
}

// Takes the device root and not an application because it runs while the application is still
// being built. The archive holds constants.bin alone.
void installConstants(const std::filesystem::path& root, const Bytes& constants) {
  datatool::ArchiveWriter archive;
  archive.add("constants.bin", constants);
  writeHostFile(installFolderOf(root) / "data.bar", archive.build());
}

TEST(Startup, StopsWhenThePoolIsMissing) {
  // The capture has to begin before the application is constructed, since the messages are printed
  // during construction.
  LogCapture log;
  TestApplication app(TestApplication::Data::None);
  EXPECT_FALSE(app.started());
  std::vector<std::string> lines = log.messages();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "/constants.bin"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "/constants.bin: no such entry in the archive, cannot start"),
            lines.end());
  EXPECT_EQ(getStaticClass()->stringPool(), nullptr);
}

TEST(Startup, StopsWhenThePoolIsCutShort) {
  Bytes constants = datatool::writeConstants({u"", u"abc", u"def"});
  // The last text keeps its length of 3 but only the letter d, so the data ends inside a text.
  constants.resize(constants.size() - 2);
  LogCapture log;
  TestApplication app(TestApplication::Data::None, [&](const auto& root) { installConstants(root, constants); });
  EXPECT_FALSE(app.started());
  std::vector<std::string> lines = log.messages();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "/constants.bin: cut short or damaged, cannot start"), lines.end());
  // StringPool::read may leave a partly filled array behind when it fails; after a failed start
  // none may remain, nor the exception that the short read raised.
  EXPECT_EQ(getStaticClass()->stringPool(), nullptr);
  EXPECT_EQ(getPendingException(), nullptr);
}

// A well-formed pool shorter than the code's names would answer null for literals the code
// relies on (the save path's parts among them): the program must not start on it.
TEST(Startup, StopsWhenThePoolIsShorterThanTheCodesNames) {
  std::vector<std::u16string> texts(StringPoolIndex::kStringPoolSize - 1, u"x");
  // Tries a pool far too short and one that lacks just the last text, which is the tightest case
  // that must be refused.
  for (size_t count : {size_t{5}, texts.size()}) {
    Bytes constants = datatool::writeConstants({texts.begin(), texts.begin() + static_cast<ptrdiff_t>(count)});
    LogCapture log;
    TestApplication app(TestApplication::Data::None, [&](const auto& root) { installConstants(root, constants); });
    EXPECT_FALSE(app.started()) << count;
    std::vector<std::string> lines = log.messages();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "/constants.bin: cut short or damaged, cannot start"), lines.end())
        << count;
    EXPECT_EQ(getStaticClass()->stringPool(), nullptr) << count;
  }
}

// Enough long texts that loading the pool fills the library heap and collects while the archive
// index, read just before, is held only by class-wide fields.
TEST(Startup, ACollectionWhileThePoolLoadsKeepsTheArchiveIndex) {
  datatool::ArchiveWriter archive;
  std::vector<std::u16string> texts(kStringPoolSize, u"p");
  // 65535 is the longest text a two-byte length can describe, as each r takes one byte. The texts
  // follow the regular ones, so the pool is larger than the code needs, which is allowed.
  texts.insert(texts.end(), 50, std::u16string(65535, u'r'));
  archive.add("constants.bin", datatool::writeConstants(texts));
  for (int i = 0; i < 2000; ++i) archive.add("entry" + std::to_string(i), {static_cast<uint8_t>(i)});
  TestApplication app(TestApplication::Data::None,
                      [&](const auto& root) { writeHostFile(installFolderOf(root) / "data.bar", archive.build()); });
  ASSERT_TRUE(app.started());
  // Takes the first, an inner and the last of the numbered entries. Their content is the low byte
  // of the number: 1234 gives 210 and 1999 gives 207.
  for (int i : {0, 1234, 1999}) {
    java_io_InputStream* in = Class::getResourceAsStream(stringOf(("entry" + std::to_string(i)).c_str()));
    ASSERT_NE(in, nullptr) << i;
    EXPECT_EQ(in->read(), i & 0xFF) << i;
  }
}

TEST(Startup, ConstantsFilesReadOnBytes) {
  TestApplication app;
  struct Case {
    Bytes bytes;
    bool whole;
    int length;
  };
  std::vector<std::u16string> six(6, u"x");
  // An empty text at the very end is only a zero length with no bytes after it, and must still
  // count as read.
  six[5] = u"";
  // A length of -1 means that no array was made: the count is refused before allocating when it is
  // negative or cannot fit the bytes left. Once the count is accepted the array stays, even when a
  // text in it fails, as with the second of two texts that claims 5 bytes and has none.
  const Case cases[] = {
      {datatool::writeConstants({}), true, 0},
      {datatool::writeConstants(six), true, 6},
      {{0xFF, 0xFF, 0xFF, 0xFF}, false, -1},  // negative count
      {{0x7F, 0xFF, 0xFF, 0xFF, 0x00, 0x00}, false, -1},  // more texts than bytes
      {{0x00, 0x00, 0x00}, false, -1},
      {{0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 'a', 0x00, 0x05}, false, 2},
      {{0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0xFF}, false, 1},
  };
  for (const Case& c : cases) {
    StaticClass& statics = *getStaticClass();
    // Cleared so that the length seen below comes from this case and not from the one before.
    statics.stringPool() = nullptr;
    EXPECT_EQ(StringPool::read(statics, streamOf(c.bytes)), c.whole);
    // A failed read may leave an exception pending, which would otherwise carry over into the next
    // case.
    takeException();
    ObjectArray* pool = statics.stringPool();
    EXPECT_EQ(pool ? pool->length : -1, c.length);
  }
  StringPool::read(*getStaticClass(), streamOf(datatool::writeConstants(six)));
  EXPECT_EQ(textOf(StringPool::get(5)), u"");
  EXPECT_EQ(textOf(StringPool::get(4)), u"x");
}

}  // namespace
