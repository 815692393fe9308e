/*
 * Plays short tunes through SystemSoundPlayer and compares the audio the host captured with a
 * separate decoding of the same temporary file. Players come from the Manager, which is handed the
 * bytes and, if given, a content type. Playing happens on a worker, so the tests pump until it
 * ends before they look at samples, states or the number of plays. Other cases follow the
 * temporary files, the loaded libraries and the device volume through a player's life.
 */
#include "platform/SystemSoundPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "host/SoundDecoder.h"
#include "platform/Manager.h"
#include "platform/winapi/DynamicLibrary.h"
#include "platform/winapi/ShellSound.h"
#include "platform/winapi/WaveOut.h"
#include "runtime/String.h"
#include "tests/platform/MediaTestSupport.h"
#include "tests/support/TestApplication.h"

namespace {

class SystemSound : public testing::Test {
 protected:
  // Without a type the Manager has to judge by the bytes. The result is null if it makes another
  // kind of player, so a test that depends on the kind can assert on it.
  SystemSoundPlayer* create(const std::vector<uint8_t>& bytes, const char* type = nullptr) {
    return dynamic_cast<SystemSoundPlayer*>(javax_microedition_media_Manager::createPlayer(
        bytes.data(), static_cast<int32_t>(bytes.size()), type ? String::create(type) : nullptr));
  }
  std::filesystem::path hostFile(const SystemSoundPlayer* player) const {
    std::string name = player->tempFileName.substr(std::string("\\temp\\").size());
    return app.deviceRoot() / "temp" / name;
  }
  int soundNumber(const SystemSoundPlayer* player) const {
    // The conversion stops at the first character that is no digit, so \temp\sound12.mid gives 12.
    return std::stoi(player->tempFileName.substr(std::string("\\temp\\sound").size()));
  }
  bool waitForWorker(const SystemSoundPlayer* player) {
    // The worker's end is only seen while pumping; the limit keeps a stuck worker from hanging the
    // test.
    return pumpUntil([&] { return !player->workerPlaying(); }, 60000);
  }

  TestApplication app;
};

std::vector<uint8_t> fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The tune as the shell renders it, left channel.
std::vector<int16_t> renderedTune(const std::filesystem::path& file) {
  host::DecodedSound sound;
  EXPECT_TRUE(host::decodeSoundFile(file, sound));
  std::vector<int16_t> stereo = samplesOf(sound.pcm), left;
  // Stereo samples alternate left and right, so every second one from index 0 is the left channel.
  for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
  return left;
}

TEST(SystemSoundExtension, ComesFromTheSubtype) {
  // A bare subtype without a slash is accepted too. An unknown or empty type gives the text NULL,
  // not a null pointer, which is why the comparison is by string.
  struct Case {
    const char* type;
    const char* extension;
  } cases[] = {{"audio/midi", "mid"}, {"audio/MPEG", "mp3"}, {"audio/x-wav", "wav"},
               {"audio/x-ogg", "ogg"}, {"midi", "mid"},      {"audio/aac", "NULL"}, {"", "NULL"}};
  for (const Case& c : cases) EXPECT_STREQ(SystemSoundPlayer::extensionOf(c.type), c.extension) << c.type;
}

TEST_F(SystemSound, TemporaryFilesAreNamedFromAGrowingCounterAndDeletedOnClose) {
  std::vector<uint8_t> tune = testSound("tune.mid");
  SystemSoundPlayer* midi = create(tune);
  ASSERT_NE(midi, nullptr);
  // These six bytes, the start of an ID3 tag, are enough to be taken for an MP3; nothing here
  // needs to be playable.
  SystemSoundPlayer* mp3 = create({'I', 'D', '3', 3, 0, 0});
  ASSERT_NE(mp3, nullptr);
  EXPECT_EQ(soundNumber(mp3), soundNumber(midi) + 1);
  EXPECT_EQ(midi->tempFileName, "\\temp\\sound" + std::to_string(soundNumber(midi)) + ".mid");
  EXPECT_EQ(mp3->extension, "mp3");
  EXPECT_EQ(fileBytes(hostFile(midi)), tune);

  // The path is worked out before close because it is read from the player's own file name.
  std::filesystem::path midiFile = hostFile(midi);
  midi->close();
  EXPECT_FALSE(std::filesystem::exists(midiFile));
  EXPECT_TRUE(std::filesystem::exists(hostFile(mp3))) << "the other player's file is its own";
  SystemSoundPlayer* next = create(tune);
  // Only a greater number is required, not the very next one.
  EXPECT_GT(soundNumber(next), soundNumber(mp3)) << "a live player's number is never given again";
  mp3->close();
  next->close();
}

TEST_F(SystemSound, LoopCountPlaysTheFileThatManyTimesOnTheWorker) {
  SystemSoundPlayer* player = create(testSound("tune.mid"));
  std::vector<int16_t> once = renderedTune(hostFile(player));
  ASSERT_FALSE(once.empty());
  // The play count is shared by all players and never reset here, so tests compare differences.
  uint64_t before = winapi::shellSoundPlayCount();
  player->setLoopCount(3);
  // Setting the loop count is what starts the worker; the player's state does not show it.
  EXPECT_EQ(player->getState(), PlayerState::kPrefetched) << "playing begins without STARTED";
  ASSERT_TRUE(waitForWorker(player));
  EXPECT_EQ(winapi::shellSoundPlayCount() - before, 3u);
  // Equality with three copies end to end also proves that no silence or lost samples lie between
  // the repetitions.
  EXPECT_EQ(capturedChannel(app.audio(), 0), repeated(once, 3));
  EXPECT_EQ(player->getState(), PlayerState::kPrefetched);
  player->close();
}

TEST_F(SystemSound, AnMp3PlaysItsDecodedSamples) {
  SystemSoundPlayer* player = create(testSound("tone.mp3"));
  ASSERT_EQ(player->extension, "mp3");
  host::DecodedSound once;
  ASSERT_TRUE(host::decodeSoundFile(hostFile(player), once));
  // With one channel the decoded samples can be compared as they are, without picking out the left
  // ones as renderedTune does.
  EXPECT_EQ(once.format.channels, 1);
  player->setLoopCount(2);
  ASSERT_TRUE(waitForWorker(player));
  EXPECT_EQ(capturedChannel(app.audio(), 0), repeated(samplesOf(once.pcm), 2));
  player->close();
}

TEST_F(SystemSound, StartPlaysOnceAndTheWorkersEndReturnsToPrefetched) {
  SystemSoundPlayer* player = create(testSound("tune.mid"));
  uint64_t before = winapi::shellSoundPlayCount();
  player->setLoopCount(1);
  // The worker is already playing because of the loop count. Start only changes the state and must
  // not add a second play, hence the count of 1 below.
  player->start();
  EXPECT_EQ(player->getState(), PlayerState::kStarted);
  ASSERT_TRUE(waitForWorker(player));
  EXPECT_EQ(player->getState(), PlayerState::kPrefetched);
  EXPECT_EQ(winapi::shellSoundPlayCount() - before, 1u);
  player->close();
}

TEST_F(SystemSound, StopAndCloseEndEndlessMusic) {
  for (bool closing : {false, true}) {
    SystemSoundPlayer* player = create(testSound("tune.mid"));
    std::filesystem::path file = hostFile(player);
    uint64_t before = winapi::shellSoundPlayCount();
    player->setLoopCount(-1);
    player->start();
    EXPECT_EQ(player->getState(), PlayerState::kStarted) << "start finds the worker running";
    // Two plays show that the music really repeats before it is ended.
    ASSERT_TRUE(pumpUntil([&] { return winapi::shellSoundPlayCount() - before >= 2; }));
    if (closing)
      player->close();
    else
      player->stop();
    // Checked straight after the call, with no pumping between, so the call itself must have
    // waited for the worker.
    EXPECT_FALSE(player->workerPlaying()) << (closing ? "close" : "stop") << " waits for the worker";
    uint64_t played = winapi::shellSoundPlayCount() - before;
    // Gives a leftover repetition time to show up in the count.
    pump(3000);
    EXPECT_EQ(winapi::shellSoundPlayCount() - before, played) << "no repetition after " << (closing ? "close" : "stop");
    EXPECT_EQ(player->getState(), closing ? PlayerState::kClosed : PlayerState::kPrefetched);
    if (closing) {
      EXPECT_FALSE(std::filesystem::exists(file));
    }
    // In the closing round this is a second close of the same player, which has to be accepted.
    player->close();
  }
}

TEST_F(SystemSound, LibrariesStayLoadedWhileAPlayerLives) {
  // The libraries follow the number of live players, so a player left over from another test would
  // spoil the counts.
  ASSERT_EQ(SystemSoundPlayer::liveCount(), 0);
  SystemSoundPlayer* first = create(testSound("tune.mid"));
  std::vector<std::string> loaded = winapi::loadedLibraries();
  EXPECT_EQ(loaded.size(), 19u);
  EXPECT_EQ(std::set<std::string>(loaded.begin(), loaded.end()).size(), 18u) << "one name is listed twice";
  SystemSoundPlayer* second = create(testSound("tune.mid"));
  // A second player adds no entries, and closing the first removes none; only the last close
  // empties the list.
  EXPECT_EQ(winapi::loadedLibraries().size(), 19u);
  first->close();
  EXPECT_EQ(winapi::loadedLibraries().size(), 19u);
  second->close();
  EXPECT_TRUE(winapi::loadedLibraries().empty());
  SystemSoundPlayer* again = create(testSound("tune.mid"));
  // Comparing the whole vectors also fixes the loading order.
  EXPECT_EQ(winapi::loadedLibraries(), loaded);
  again->close();
}

TEST_F(SystemSound, VolumeIsTheDevicesOnBothChannels) {
  SystemSoundPlayer* player = create(testSound("tune.mid"));
  EXPECT_EQ(player->getLevel(), 0) << "unrealized";
  // The mute is kept although the getter denies it until the player is realized.
  player->setMute(true);
  EXPECT_FALSE(player->isMuted()) << "unrealized";
  player->realize();
  EXPECT_TRUE(player->isMuted());
  EXPECT_EQ(player->getLevel(), 100);
  // setLevel returns the level before the change, here the initial 100.
  EXPECT_EQ(player->setLevel(50), 100);
  uint32_t volume = 0;
  winapi::waveOutGetVolume(nullptr, &volume);
  // Half of 65535 is 32767.5, cut to 0x7FFF in each 16-bit half.
  EXPECT_EQ(volume, 0x7FFF7FFFu);
  // The level is read back from the device: 32767 * 100 / 65535 is 49.99, cut to 49. The request
  // for 120 is held at 100.
  EXPECT_EQ(player->setLevel(120), 49);
  EXPECT_EQ(player->getLevel(), 100);
  EXPECT_EQ(player->getControl(String::create("VolumeControl")), player);
  EXPECT_EQ(player->getControl(String::create("RateControl")), nullptr);
  player->close();
}

TEST_F(SystemSound, AFileTheShellRefusesStaysSilent) {
  // No type is given and the bytes match no known header, yet the player is made as audio/mpeg, so
  // the refusal comes only when it is to play.
  SystemSoundPlayer* player = create({'n', 'o', 't', ' ', 'a', 'n', ' ', 'm', 'p', '3'});
  ASSERT_EQ(player->contentType, "audio/mpeg");
  player->prefetch();
  EXPECT_EQ(player->getState(), PlayerState::kRealized);
  player->start();
  EXPECT_EQ(player->getState(), PlayerState::kRealized);
  uint64_t before = winapi::shellSoundPlayCount();
  // Even an endless loop count has to end by itself here, and the refused attempt does not count
  // as a play.
  player->setLoopCount(-1);
  ASSERT_TRUE(waitForWorker(player)) << "a refused file ends the repetitions at once";
  EXPECT_EQ(winapi::shellSoundPlayCount(), before);
  EXPECT_TRUE(app.audio().captured().empty());
  player->close();
}

}  // namespace

namespace {

// The sound font is loaded once per process, however many MIDI files are rendered, and a file
// renders the same after another one as on its own.
TEST(SystemSoundDecoding, TwoMidiFilesInARowLoadTheSoundFontOnceAndRenderAlike) {
  // A folder of this process's own: test runs of other builds may share the temporary folder.
  std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) / ("kastrelo-midi-twice-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::vector<uint8_t> tune = testSound("tune.mid");
  std::vector<host::DecodedSound> sounds(2);
  for (size_t i = 0; i < sounds.size(); ++i) {
    std::filesystem::path file = folder / ("tune" + std::to_string(i) + ".mid");
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(tune.data()),
                                                 static_cast<std::streamsize>(tune.size()));
    ASSERT_TRUE(host::decodeSoundFile(file, sounds[i]));
  }
  // The counter covers the whole process, so tunes rendered by earlier tests must not have raised
  // it either.
  EXPECT_EQ(host::soundFontLoads(), 1u);
  EXPECT_EQ(sounds[0].pcm, sounds[1].pcm);
  std::vector<int16_t> samples = samplesOf(sounds[1].pcm);
  // Equal outputs alone would also be met by two silent ones.
  EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](int16_t s) { return s > 1000 || s < -1000; }))
      << "the borrowed font sounds";
  std::filesystem::remove_all(folder);
}

}  // namespace
