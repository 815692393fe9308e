// The MIDlet's application properties, the browser request, Display and Command.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ApplicationImpl.h"
#include "platform/Command.h"
#include "platform/Displayable.h"
#include "platform/MIDlet.h"
#include "runtime/Application.h"
#include "runtime/Class.h"
#include "runtime/ObjectManager.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "runtime/classlib/Hashtable.h"
#include "runtime/classlib/ResourceArchive.h"
#include "tests/support/DeadStack.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestApplication.h"
#include "tools/datatool/ArchiveWriter.h"

namespace {

// A null string becomes readable text, so a missing property fails as a mismatch instead of a
// crash. Each character is cut to one byte, which suits the plain ASCII compared here.
std::string text(String* s) {
  if (!s) return "(null)";
  std::string out;
  for (int32_t i = 0; i < s->length(); ++i) out += static_cast<char>(s->charAt(i));
  return out;
}

// Makes a new String for the key on every call, so it needs free room in the object heap.
String* property(javax_microedition_midlet_MIDlet* midlet, const char* key) {
  return midlet->getAppProperty(String::create(key));
}

// Shaped like the game's MIDlet: the base registers its properties, the subclass its own field.
class HoldingMidlet : public javax_microedition_midlet_MIDlet {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("KastrOMV2");
  // The base constructor runs first and registers its own field, so held is added behind it in the
  // class record.
  HoldingMidlet() : javax_microedition_midlet_MIDlet(kClassIndex) { Class::registerRefFields(this, {&held}); }
  Object* held = nullptr;
};

// Kept out of line so that the address of the new object stays in a frame that has ended by the
// time of the collection, and not in the test's own.
[[gnu::noinline]] void holdNewObject(HoldingMidlet* midlet) { midlet->held = newObject<java_util_Hashtable>(); }

class MIDletTest : public ::testing::Test {
 protected:
  // Has to stand before midlet: members are initialised in this order, and creating the midlet
  // already reads the descriptor that the application installs.
  TestApplication app;
  javax_microedition_midlet_MIDlet* midlet = newObject<javax_microedition_midlet_MIDlet>();
};

}  // namespace

TEST_F(MIDletTest, PropertiesAnswerByKeyAndALaterLineReplacesAnEarlierOne) {
  // Drops the properties that construction has loaded, so that only the text below can answer.
  midlet->properties->clear();
  // Mixes both line endings, a value with colons of its own, a line without a colon, an empty line
  // and a last line without an end. Only the first colon separates key from value, so the address
  // keeps its port.
  const std::string jad =
      "MIDlet-Name:  Kastrelo game  \r\nPromo-URL: http://example.com:80/x\nbroken line\n\nMIDlet-Name: Second";
  midlet->loadAppProperties(reinterpret_cast<const uint8_t*>(jad.data()), jad.size());

  EXPECT_EQ(text(property(midlet, "MIDlet-Name")), "Second");
  EXPECT_EQ(text(property(midlet, "Promo-URL")), "http://example.com:80/x");
  EXPECT_EQ(property(midlet, "broken line"), nullptr);
  EXPECT_EQ(property(midlet, "Missing"), nullptr);
}

TEST_F(MIDletTest, ConstructionReadsTheInstalledDescriptor) {
  // Nothing is loaded here: the fixture's newObject has already filled the properties.
  EXPECT_EQ(text(property(midlet, "MIDlet-Name")), "Ombrevant 2");
  EXPECT_EQ(text(property(midlet, "MIDlet-Vendor")), "Kastrelo");
}

TEST(MIDletSubclass, TracesItsOwnFieldAfterItsBasesFields) {
  TestApplication app;
  auto* midlet = newObject<HoldingMidlet>();
  const Class* record = Class::forIndex(HoldingMidlet::kClassIndex);
  // One field from the base and one from the subclass.
  ASSERT_EQ(record->refFieldCount, 2);
  EXPECT_EQ(reinterpret_cast<char*>(midlet) + record->refFieldOffsets[0], reinterpret_cast<char*>(&midlet->properties));
  EXPECT_EQ(reinterpret_cast<char*>(midlet) + record->refFieldOffsets[1], reinterpret_cast<char*>(&midlet->held));

  holdNewObject(midlet);
  // The order matters: the object is stored, then traces of its address are wiped from the dead
  // stack, and only then does the collector run. What keeps the object is then the registered
  // field, not a leftover pointer.
  clearDeadStack();
  getObjectManager()->gc(0);
  // Reads the object through held, which still finds a Hashtable only if the collector followed
  // the second offset.
  EXPECT_EQ(midlet->held->classIndex, java_util_Hashtable::kClassIndex);
}

// A descriptor that fills the object heap: reading stops with a log line and keeps what it
// stored, instead of putting a null key.
TEST_F(MIDletTest, ADescriptorLargerThanTheHeapKeepsThePropertiesThatFit) {
  midlet->properties->clear();
  std::string jad;
  // Has to be more than the heap can take; the check that fewer were kept notices if the heap ever
  // outgrows it.
  const int lines = 50000;
  for (int i = 0; i < lines; ++i) jad += "Property-" + std::to_string(i) + ": some value\n";
  LogCapture log;
  midlet->loadAppProperties(reinterpret_cast<const uint8_t*>(jad.data()), jad.size());
  std::vector<std::string> messages = log.messages();
  // All keys differ, so the size of the table equals the number of lines stored.
  int32_t kept = midlet->properties->size();
  EXPECT_GT(kept, 0);
  EXPECT_LT(kept, lines);
  std::string stopped = "app.jad: no room after " + std::to_string(kept) + " of 50000 properties";
  EXPECT_NE(std::find(messages.begin(), messages.end(), stopped), messages.end());
  // Running out of room is handled inside the loader and must not leave an exception for the
  // caller.
  EXPECT_EQ(getPendingException(), nullptr);
  // The heap is full: the key lives on the stack.
  String first;
  // The first line of the descriptor is certain to be among those kept, since at least one was.
  first.init("Property-0");
  EXPECT_EQ(text(midlet->getAppProperty(&first)), "some value");
}

// Replaces the sample archive by one whose "app.jad" entry runs past the file's end.
static void installArchiveCuttingTheDescriptor(const std::filesystem::path& installFolder) {
  datatool::ArchiveWriter archive;
  archive.add("app.jad", std::vector<uint8_t>(64, 'x'));
  std::vector<uint8_t> bar = archive.build();
  // The entry keeps its recorded length of 64 bytes while the file loses its last 32.
  bar.resize(bar.size() - 32);
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before anything can read it.
  std::ofstream(installFolder / "data.bar", std::ios::binary).write(reinterpret_cast<const char*>(bar.data()),
                                                                  static_cast<std::streamsize>(bar.size()));
  // Forgets the archive already in use, so that the next access has to open the new file.
  statics<ResourceArchiveStatics>().archive = nullptr;
}

TEST(MIDletWithDamagedData, ADescriptorPastTheArchivesEndLeavesNoPropertiesAndNothingPending) {
  TestApplication app;
  // The sample data must be installed before its archive can be replaced.
  ASSERT_TRUE(app.started());
  installArchiveCuttingTheDescriptor(app.installFolder());
  LogCapture log;
  // Created only after the archive has been exchanged, because construction reads the descriptor.
  // The fixture would have made its midlet too early.
  auto* midlet = newObject<javax_microedition_midlet_MIDlet>();
  std::vector<std::string> messages = log.messages();
  EXPECT_EQ(getPendingException(), nullptr);
  EXPECT_EQ(midlet->properties->size(), 0);
  EXPECT_NE(std::find(messages.begin(), messages.end(), "app.jad: unreadable, no application properties"),
            messages.end());
}

TEST(MIDletWithoutData, WithoutADescriptorEveryPropertyIsNull) {
  TestApplication app(TestApplication::Data::None);
  // Construction has to get through without any data installed.
  auto* midlet = newObject<javax_microedition_midlet_MIDlet>();
  EXPECT_EQ(property(midlet, "MIDlet-Name"), nullptr);
}

TEST_F(MIDletTest, DisplaysAreDistinctAndOnlyMakeADisplayableCurrent) {
  javax_microedition_lcdui_Display* first = javax_microedition_lcdui_Display::getDisplay(midlet);
  javax_microedition_lcdui_Display* second = javax_microedition_lcdui_Display::getDisplay(midlet);
  EXPECT_NE(first, second);
  auto* canvas = newObject<javax_microedition_lcdui_Canvas>();
  // Both displays set the one currentDisplayable of the application, so the second can clear what
  // the first has set.
  first->setCurrent(canvas);
  EXPECT_EQ(app.application()->currentDisplayable, canvas);
  second->setCurrent(nullptr);
  EXPECT_EQ(app.application()->currentDisplayable, nullptr);
}

TEST_F(MIDletTest, CommandChecksItsLabelAndType) {
  const struct {
    bool label;
    int32_t type;
    uint16_t exception;  // 0: none
  } cases[] = {
      {true, 1, 0}, {true, 8, 0}, {true, 4, 0}, {true, 0, ExceptionClass::kIllegalArgument},
      {true, 9, ExceptionClass::kIllegalArgument}, {false, 4, ExceptionClass::kNullPointer},
  };
  for (auto c : cases) {
    auto* command = newObject<javax_microedition_lcdui_Command>();
    command->init(c.label ? String::create("OK") : nullptr, c.type, 1);
    java_lang_Throwable* pending = getPendingException();
    // Errors are left pending on the application and not thrown, so each must be cleared or it
    // would show up in the next case.
    app.application()->pendingException = nullptr;
    if (c.exception) {
      ASSERT_NE(pending, nullptr) << c.type;
      EXPECT_EQ(pending->classIndex, c.exception);
    } else {
      EXPECT_EQ(pending, nullptr) << c.type;
      EXPECT_EQ(text(command->label), "OK");
      EXPECT_EQ(command->commandType, c.type);
      EXPECT_EQ(command->priority, 1);
    }
  }
}

TEST_F(MIDletTest, BrowserRequestThatFailsOrDoesNotFitReturnsFalse) {
  // The host is asked and fails, so the address counts as opened in the list below although the
  // result is false.
  app.host().setOpenUrlResult(false);
  EXPECT_FALSE(midlet->platformRequest(String::create("http://example.com/")));
  // From here on the host would agree, so each refusal has to come from platformRequest itself. An
  // accepted address would end the test process.
  app.host().setOpenUrlResult(true);
  std::string tooLong = "http://example.com/" + std::string(181, 'a');  // 200 characters
  EXPECT_FALSE(midlet->platformRequest(String::create(tooLong.c_str())));
  EXPECT_FALSE(midlet->platformRequest(String::create("file:///etc/passwd")));
  EXPECT_FALSE(midlet->platformRequest(nullptr));
  // Only the first request got as far as the host.
  EXPECT_EQ(app.host().openedUrls(), std::vector<std::string>{"http://example.com/"});
}

// Through the whole path a game address takes: String, command line, the stand-in's process
// call, the host. None of them may reach the opener.
TEST_F(MIDletTest, BrowserRequestsOfHostileAddressesNeverStartTheOpener) {
  // The last two hold a zero character, so they are given an explicit length, 26 and 20; without
  // it the string would end at the zero.
  const std::u16string refused[] = {
      u"http://example.com/\u0085", u"http://example.com/\u009B", u"http://example.com/\u00A0",
      u"http://example.com/\u2028", u"http://example.com/\u3000", u"http://example.com/\u202E",
      u"http://example.com/\uFEFF", u"http://\u00A0example.com/", u"http://",
      std::u16string(u"http://example.com/\0--help", 26), std::u16string(u"http://\0example.com/", 20),
  };
  for (const std::u16string& url : refused) {
    // The length is passed along for the same reason, so the zero and what follows it reach the
    // String.
    String* text = String::create(reinterpret_cast<const uint16_t*>(url.data()), static_cast<int32_t>(url.size()));
    EXPECT_FALSE(midlet->platformRequest(text)) << url.size();
  }
  EXPECT_TRUE(app.host().openedUrls().empty());
}

namespace {
// An atexit handler takes no arguments, so the host is handed over through this pointer.
host::HeadlessHost* reportingHost = nullptr;
// Prints to standard error because that is the output EXPECT_EXIT compares with its pattern.
void reportUrls() {
  for (const std::string& url : reportingHost->openedUrls()) std::fprintf(stderr, "opened %s\n", url.c_str());
}
}  // namespace

TEST_F(MIDletTest, BrowserRequestThatSucceedsEndsTheProcessWithZero) {
  // One character less than the address refused above: 19 for the start and 180 more.
  std::string longest = "http://example.com/" + std::string(180, 'a');  // 199 characters
  // The block runs in a child process, since success ends it. The handler prints the opened
  // addresses on the way out. If platformRequest returned instead, _Exit(3) would end the child
  // with the wrong code and without running the handler, so both checks would fail.
  EXPECT_EXIT(
      {
        reportingHost = &app.host();
        std::atexit(reportUrls);
        midlet->platformRequest(String::create(longest.c_str()));
        std::_Exit(3);
      },
      ::testing::ExitedWithCode(0), "opened " + longest);
}
