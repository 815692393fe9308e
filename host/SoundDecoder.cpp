#include "host/SoundDecoder.h"

#include "host/FluidSynthLibrary.h"

#include <mpg123.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

namespace host {

namespace {

constexpr int kMidiRate = 22050;
// A MIDI file that never reports its end is cut here rather than rendered for ever.
constexpr size_t kMaxRenderedFrames = size_t{kMidiRate} * 60 * 10;
constexpr int kRenderBlock = 1024;

uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Only a regular file, not through a link at its name: a FIFO there would wait for ever.
bool readWhole(const std::filesystem::path& file, std::vector<uint8_t>& bytes) {
  std::error_code error;
  if (std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::regular) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Walks the chunks of a RIFF/WAVE file for "fmt " and "data"; the data is cut to what is there.
bool decodeWave(const std::vector<uint8_t>& bytes, DecodedSound& sound) {
  if (bytes.size() < 12 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) return false;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + at;
    size_t size = std::min<size_t>(le32(chunk + 4), bytes.size() - at - 8);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      if (le16(chunk + 8) != 1) return false;
      sound.format = PcmFormat{le16(chunk + 10), static_cast<int>(le32(chunk + 12)), le16(chunk + 22)};
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
      sound.pcm.assign(chunk + 8, chunk + 8 + size);
      return !sound.pcm.empty();
    }
    at += 8 + size + (size & 1);
  }
  return false;
}

// The sound font is loaded once per process, into a synthesiser that only keeps it: loading the
// font costs more than rendering a short tune, and each load keeps megabytes. Each file is
// rendered by a fresh synthesiser that borrows the font, so that it renders the same whatever
// came before it (a synthesiser's clock and voices carry over from one file to the next).
// Decoding may run on a player's worker thread, hence the lock.
class MidiRenderer {
 public:
  static MidiRenderer& instance() {
    static MidiRenderer renderer;
    return renderer;
  }

  bool render(const std::filesystem::path& file, DecodedSound& sound) {
    std::lock_guard guard(lock_);
    if (!fluid_) return false;
    fluid_sfont_t* font = soundFont();
    fluid_synth_t* synth = font ? fluid_->new_fluid_synth(settings_) : nullptr;
    if (!synth) return false;
    fluid_->fluid_synth_add_sfont(synth, font);
    bool ok = play(synth, file, sound);
    fluid_->fluid_synth_system_reset(synth);
    fluid_->fluid_synth_remove_sfont(synth, font);
    fluid_->delete_fluid_synth(synth);
    return ok;
  }

  size_t fontLoads() {
    std::lock_guard guard(lock_);
    return fontLoads_;
  }

 private:
  MidiRenderer() : fluid_(fluidSynth()) {
    if (!fluid_) return;
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) fluid_->fluid_set_log_function(level, nullptr, nullptr);
    settings_ = fluid_->new_fluid_settings();
    fluid_->fluid_settings_setnum(settings_, "synth.sample-rate", kMidiRate);
    fluid_->fluid_settings_setstr(settings_, "player.timing-source", "sample");
    fluid_->fluid_settings_setint(settings_, "synth.lock-memory", 0);
  }
  ~MidiRenderer() {
    if (!fluid_) return;
    if (keeper_) fluid_->delete_fluid_synth(keeper_);
    fluid_->delete_fluid_settings(settings_);
  }

  // Null when the font cannot be loaded; it is tried again with the next file.
  fluid_sfont_t* soundFont() {
    if (font_) return font_;
    if (!keeper_) keeper_ = fluid_->new_fluid_synth(settings_);
    if (!keeper_) return nullptr;
    ++fontLoads_;
    int id = fluid_->fluid_synth_sfload(keeper_, kGeneralMidiSoundFont, 0);
    if (id != FLUID_FAILED) font_ = fluid_->fluid_synth_get_sfont_by_id(keeper_, id);
    return font_;
  }

  // Renders in sample time, block by block, until the MIDI player reports its end.
  bool play(fluid_synth_t* synth, const std::filesystem::path& file, DecodedSound& sound) {
    fluid_player_t* player = fluid_->new_fluid_player(synth);
    bool ok = player && fluid_->fluid_player_add(player, file.c_str()) == FLUID_OK && fluid_->fluid_player_play(player) == FLUID_OK;
    sound.format = PcmFormat{2, kMidiRate, 16};
    int16_t block[2 * kRenderBlock];
    while (ok && fluid_->fluid_player_get_status(player) == FLUID_PLAYER_PLAYING &&
           sound.pcm.size() / 4 < kMaxRenderedFrames) {
      fluid_->fluid_synth_write_s16(synth, kRenderBlock, block, 0, 2, block, 1, 2);
      const auto* bytes = reinterpret_cast<const uint8_t*>(block);
      sound.pcm.insert(sound.pcm.end(), bytes, bytes + sizeof block);
    }
    if (player) {
      fluid_->fluid_player_stop(player);
      fluid_->delete_fluid_player(player);
    }
    return ok && !sound.pcm.empty();
  }

  std::mutex lock_;
  const FluidSynthLibrary* fluid_;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* keeper_ = nullptr;
  fluid_sfont_t* font_ = nullptr;
  size_t fontLoads_ = 0;
};

bool decodeMp3(const std::filesystem::path& file, DecodedSound& sound) {
  static const bool initialised = mpg123_init() == MPG123_OK;
  if (!initialised) return false;
  int error = 0;
  mpg123_handle* decoder = mpg123_new(nullptr, &error);
  if (!decoder) return false;
  mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  long rate = 0;
  int channels = 0, encoding = 0;
  bool ok = mpg123_open(decoder, file.c_str()) == MPG123_OK &&
            mpg123_getformat(decoder, &rate, &channels, &encoding) == MPG123_OK;
  if (ok) {
    mpg123_format_none(decoder);
    ok = mpg123_format(decoder, rate, channels, MPG123_ENC_SIGNED_16) == MPG123_OK;
  }
  sound.format = PcmFormat{channels, static_cast<int>(rate), 16};
  unsigned char block[16384];
  while (ok) {
    size_t got = 0;
    int result = mpg123_read(decoder, block, sizeof block, &got);
    sound.pcm.insert(sound.pcm.end(), block, block + got);
    if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;
  }
  mpg123_close(decoder);
  mpg123_delete(decoder);
  return ok && !sound.pcm.empty();
}

}  // namespace

bool decodeSoundFile(const std::filesystem::path& file, DecodedSound& sound) {
  sound = DecodedSound{};
  std::vector<uint8_t> bytes;
  bool ok = false;
  if (!readWhole(file, bytes) || bytes.size() < 4)
    ok = false;
  else if (std::memcmp(bytes.data(), "MThd", 4) == 0)
    ok = MidiRenderer::instance().render(file, sound);
  else if (std::memcmp(bytes.data(), "RIFF", 4) == 0)
    ok = decodeWave(bytes, sound);
  else
    ok = decodeMp3(file, sound);
  if (!ok) std::fprintf(stderr, "cannot decode sound file %s\n", file.string().c_str());
  return ok;
}

size_t soundFontLoads() { return MidiRenderer::instance().fontLoads(); }

}  // namespace host
