// FIFOs where the sound players write and read their temporary files: nothing waits for ever,
// and the player that cannot have its file stays silent.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Manager.h"
#include "platform/OggPlayer.h"
#include "platform/SystemSoundPlayer.h"
#include "runtime/String.h"
#include "tests/platform/MediaTestSupport.h"
#include "tests/support/PlantedFiles.h"
#include "tests/support/TestApplication.h"

namespace {

// Null when the factory makes no player; playEachKind asserts on that.
javax_microedition_media_Player* create(const std::vector<uint8_t>& bytes, const char* type) {
  return dynamic_cast<javax_microedition_media_Player*>(javax_microedition_media_Manager::createPlayer(
      bytes.data(), static_cast<int32_t>(bytes.size()), String::create(type)));
}

// The names the players' counters give, far enough ahead for every player of this process.
std::vector<std::filesystem::path> soundFileNames(const std::filesystem::path& root) {
  std::vector<std::filesystem::path> names;
  // 64 numbers with three extensions give 192 names. A player numbered 64 or higher would miss the
  // planted files.
  for (int n = 0; n < 64; ++n)
    for (const char* extension : {"ogg", "mid", "mp3"})
      names.push_back(root / "temp" / ("sound" + std::to_string(n) + "." + extension));
  return names;
}

void playEachKind() {
  javax_microedition_media_Player* players[] = {create(testSound("tone.ogg"), "audio/ogg"),
                                                create(testSound("tune.mid"), "audio/midi"),
                                                create(testSound("tone.mp3"), "audio/mpeg")};
  // All three players are started before any time is pumped, so they are alive together and each
  // needs a temporary file of its own.
  for (javax_microedition_media_Player* player : players) {
    ASSERT_NE(player, nullptr);
    player->start();
  }
  pump(500);
  for (javax_microedition_media_Player* player : players) player->close();
}

TEST(PlantedSoundFiles, FifosAtTheTemporarySoundFilesNeitherHangNorPlay) {
  TestApplication app;
  std::vector<std::filesystem::path> fifos = soundFileNames(app.deviceRoot());
  // The FIFOs must be in place before a player opens its file. Opening a FIFO normally blocks
  // until the other end is opened too, which is the hang the watchdog looks for.
  for (const std::filesystem::path& fifo : fifos) plantFifo(fifo);
  FifoWatchdog watchdog(fifos);
  playEachKind();
  EXPECT_FALSE(watchdog.fired());
  EXPECT_TRUE(app.audio().captured().empty());
}

TEST(PlantedSoundFiles, LinksAtTheTemporarySoundFilesChangeNothingOutside) {
  TestApplication app;
  std::filesystem::path outside = makeDeviceRoot("kastrelo-outside");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // snapshot.
  std::ofstream(outside / "kept") << "kept";
  // Every name leads to the same outside file, so a player that wrote through a link would change
  // "kept".
  for (const std::filesystem::path& name : soundFileNames(app.deviceRoot())) plantLink(name, outside / "kept");
  // Taken after the links are planted and before anything plays, so a difference can only come
  // from the players.
  std::string before = folderSnapshot(outside);
  playEachKind();
  EXPECT_EQ(folderSnapshot(outside), before);
  EXPECT_TRUE(app.audio().captured().empty());
  std::filesystem::remove_all(outside);
}

}  // namespace
