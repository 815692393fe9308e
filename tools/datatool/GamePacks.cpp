#include "tools/datatool/GamePacks.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tools/datatool/ByteWriter.h"
#include "tools/datatool/FontWriter.h"
#include "tools/datatool/LevelPacks.h"
#include "tools/datatool/LittleEndianWriter.h"
#include "tools/datatool/PackWriter.h"
#include "tools/datatool/SampleScreens.h"
#include "tools/datatool/SampleSprites.h"
#include "tools/datatool/SpriteBankWriter.h"
#include "tools/datatool/TypedArrayWriter.h"

namespace datatool {

namespace {

constexpr size_t kLevels = 9;
constexpr const char* kTextChars =
    " !\"%'(),-./0123456789:;?ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

struct Rect {
  int x, y, w, h;
  uint32_t colour;
};

// A bank of filled rectangles: every frame is a list of rectangles (offsets from the point the
// frame is painted at), every animation a list of frames shown one tick each, or held for good
// when `hold` is set.
struct Drawing {
  std::vector<std::vector<Rect>> frames;
  std::vector<std::vector<int>> anims;
  bool hold = false;
};

SpriteBank bankOf(const Drawing& drawing) {
  SpriteBank bank;
  bank.flags = BankFlag::kWideModuleSize | BankFlag::kWideFrameValues | BankFlag::kComputedBounds;
  for (const auto& rects : drawing.frames) {
    BankFrame frame;
    for (const Rect& r : rects) {
      BankModule m;
      m.kind = ModuleKind::kFilledRect;
      m.w = r.w, m.h = r.h;
      m.colour = r.colour;
      frame.modules.push_back({static_cast<int>(bank.modules.size()), r.x, r.y, 0, 0});
      bank.modules.push_back(m);
    }
    bank.frames.push_back(frame);
  }
  for (const auto& frames : drawing.anims) {
    BankAnim anim;
    for (int f : frames) anim.frames.push_back({f, drawing.hold ? 0 : 1, 0, 0, 0});
    bank.anims.push_back(anim);
  }
  return bank;
}

std::vector<uint8_t> bankBytes(const Drawing& drawing) { return writeSpriteBank(bankOf(drawing)); }

// One frame per animation: animation i shows frame i.
Drawing oneFrameAnims(std::vector<std::vector<Rect>> frames) {
  Drawing d;
  d.frames = std::move(frames);
  for (size_t i = 0; i < d.frames.size(); ++i) d.anims.push_back({static_cast<int>(i)});
  return d;
}

// White in sixteen steps of alpha, recoloured: a palette for each of `colours`.
void addFontPalettes(SpriteBank& bank, const std::vector<uint32_t>& colours) {
  const std::vector<uint32_t> ramp = bank.palettes.at(0);
  bank.palettes.clear();
  for (uint32_t rgb : colours) {
    std::vector<uint32_t> palette;
    for (uint32_t c : ramp) palette.push_back((c & 0xFF000000u) | rgb);
    bank.palettes.push_back(palette);
  }
}

// The screens are light and their words dark, so that each palette reads on every ground the
// game draws it on (the menus' grey item area included). The title font's palettes: 0 and 1
// dark (titles, labels, soft keys, records, results), 2 the dark red of a touched label, 3 gold.
// The text font's: 0 and 1 dark (popups, speech bubbles, questions, help, the story), 2 light
// (the boot's words on black), 3 gold.
const std::vector<uint32_t> kTitlePalettes = {0x101010u, 0x101830u, 0x701808u, 0xF0C020u};
const std::vector<uint32_t> kTextPalettes = {0x202020u, 0x101830u, 0xE0E8FFu, 0xF0C020u};

bool font(int pixelSize, const std::vector<uint32_t>& palettes, FontBank& made, std::string& error) {
  FontSpec spec;
  spec.pixelSize = pixelSize;
  for (const char* c = kTextChars; *c; ++c) spec.characters.push_back(static_cast<char16_t>(*c));
  if (!makeFont(spec, made, error)) return false;
  addFontPalettes(made.bank, palettes);
  return true;
}

std::optional<std::vector<uint8_t>> packOf(std::vector<PackEntry> entries) {
  PackWriter pack;
  for (PackEntry& entry : entries) pack.add(std::move(entry));
  auto files = pack.build();
  if (!files) return std::nullopt;
  return std::move(files->front());
}

std::optional<std::vector<uint8_t>> bootPack(std::string& error) {
  FontBank titles, body;
  if (!font(18, kTitlePalettes, titles, error) || !font(16, kTextPalettes, body, error)) return std::nullopt;
  std::vector<int32_t> map(titles.charMap.begin(), titles.charMap.end());
  auto charMap = writeTypedArray(TypedArray::shorts(map));
  if (!charMap) return std::nullopt;
  return packOf({PackEntry::packed(0, sampleSplash()), PackEntry::packed(0, writeSpriteBank(titles.bank)),
                 PackEntry::plain(0, *charMap), PackEntry::packed(0, writeSpriteBank(body.bank))});
}

// The menu backdrop: animation 0 the whole screen, 1 the background image, 2 a header strip.
// Lighter bands at the top and the bottom carry the titles and the soft keys; every word on it is
// dark.
constexpr uint32_t kBackdrop = 0xFFB8C8E0, kBand = 0xFFD4DEEC, kLightPiece = 0xFFE8EEF6;

std::vector<uint8_t> backdrop() {
  return bankBytes(oneFrameAnims({
      {{0, 0, 800, 480, kBackdrop}, {0, 0, 800, 60, kBand}, {0, 60, 800, 3, 0xFF203050},
       {0, 417, 800, 3, 0xFF203050}, {0, 420, 800, 60, kBand}},
      {{0, 0, 840, 510, kBackdrop}, {0, 0, 840, 60, kBand}, {0, 60, 840, 4, 0xFFF0C020},
       {0, 416, 840, 4, 0xFFF0C020}, {0, 420, 840, 90, kBand}},
      {{-300, 0, 600, 6, 0xFFF0C020}},
  }));
}


// Interface elements: the title bar, item slots, corners, icons, soft-key bars and buttons by
// frame number, and the menu cursor's animations.
std::vector<uint8_t> elements() {
  std::vector<std::vector<Rect>> frames(48, {{-8, -8, 16, 16, 0xFF808080}});
  frames[0] = {{-161, 0, 322, 37, kLightPiece}};
  frames[1] = {{-12, 4, 24, 24, 0xFFF0C020}};
  frames[2] = {{-16, 0, 32, 32, 0xFFF0C020}};  // the loading animation
  frames[3] = {{-150, 0, 300, 40, 0xFF203858}, {-148, 2, 296, 36, kLightPiece}};
  for (int corner = 5; corner <= 8; ++corner) frames[corner] = {{0, 0, 9, 9, 0xFFD0D8E0}};
  for (int icon = 9; icon <= 26; ++icon) frames[icon] = {{-14, 0, 28, 28, icon < 18 ? 0xFF607080u : 0xFFF0C020u}};
  frames[36] = {{0, 0, 9, 52, 0xFFF4F7FB}};
  frames[37] = {{0, 0, 9, 52, kLightPiece}};
  frames[46] = {{0, 0, 9, 40, 0xFFF4F7FB}};
  frames[47] = {{0, 0, 9, 40, kLightPiece}};
  // The cursor: a highlight that grows over four ticks; its companions blink.
  frames[40] = {{-154, -2, 308, 44, 0xFFF0C020}};
  frames[41] = {{-156, -3, 312, 46, 0xFFF0C020}};
  frames[42] = {{-158, -4, 316, 48, 0xFFF0C020}};
  frames[43] = {{-160, -5, 320, 50, 0xFFFFE060}};
  Drawing d;
  d.frames = frames;
  d.anims = {{44, 45}, {40, 41, 42, 43}, {2, 4}, {44}, {44}, {44}, {44}, {44}, {44}, {45, 44}, {44, 45}};
  return bankBytes(d);
}

// More elements: two companion animations and the three falling decorations.
std::vector<uint8_t> moreElements() {
  return bankBytes(oneFrameAnims({
      {{-6, -6, 12, 12, 0xFFE0E8FF}},
      {{-10, -10, 20, 20, 0xFFB0C8F0}},
      {{-8, -8, 16, 16, 0xFFC0D8FF}},
      {{-6, -6, 12, 12, 0xFFD0E0FF}},
  }));
}

std::optional<std::vector<uint8_t>> interfacePack() {
  return packOf({PackEntry::packed(0, sampleTitlePicture()), PackEntry::packed(0, backdrop()),
                 PackEntry::packed(0, elements()), PackEntry::packed(0, moreElements())});
}

std::optional<std::vector<uint8_t>> tileSpritePack() {
  std::vector<PackEntry> entries;
  for (int i = 0; i < kTileSpriteCount; ++i) entries.push_back(PackEntry::packed(0, sampleTileSprite(i)));
  return packOf(std::move(entries));
}

// The text pack: the game text table, then each level's table.
std::optional<std::vector<uint8_t>> textPack(const std::vector<uint8_t>& gameTexts,
                                             const std::vector<LevelSource>& levels) {
  std::vector<PackEntry> entries = {PackEntry::packed(0, gameTexts)};
  for (const LevelSource& level : levels) {
    std::vector<std::u16string> texts;
    for (const std::string& text : level.texts) texts.push_back(fromUtf8(text));
    std::vector<uint8_t> table = writeStringTable(texts);
    if (table.empty()) return std::nullopt;
    entries.push_back(PackEntry::plain(0, table));
  }
  return packOf(std::move(entries));
}

std::optional<std::vector<uint8_t>> levelSpritePack() {
  std::vector<PackEntry> entries;
  for (int id = 0; id < kLevelSpriteCount; ++id) {
    std::vector<uint8_t> bank = sampleLevelSprite(id);
    entries.push_back(bank.empty() ? PackEntry::empty() : PackEntry::packed(0, std::move(bank)));
  }
  return packOf(std::move(entries));
}

// "\n" in a content text is a line break.
std::string unescaped(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace

std::vector<uint8_t> writeStringTable(const std::vector<std::u16string>& texts) {
  ByteWriter out;
  out.u8(static_cast<uint32_t>(texts.size()));
  out.u8(static_cast<uint32_t>(texts.size() >> 8));
  for (const std::u16string& text : texts)
    if (!out.utf(text)) return {};
  return out.bytes();
}

bool readGameTexts(const std::filesystem::path& content, std::vector<std::u16string>& texts, std::string& error) {
  std::ifstream in(content / "texts.txt");
  if (!in) {
    error = "cannot read " + (content / "texts.txt").string();
    return false;
  }
  texts.clear();
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int id = -1;
    if (!(fields >> id) || id < 0 || id >= 2000) {
      error = "texts.txt: not \"id text\": " + line;
      return false;
    }
    std::string text;
    std::getline(fields >> std::ws, text);
    size_t entry = static_cast<size_t>(id >= 1000 ? id - 1000 : id);
    if (texts.size() <= entry) texts.resize(entry + 1);
    texts[entry] = fromUtf8(unescaped(text));
  }
  return true;
}

std::optional<std::vector<uint8_t>> soundPack(const std::vector<SoundSource>& sounds, MusicRenderer renderMusic) {
  std::vector<PackEntry> entries;
  for (const SoundSource& sound : sounds) {
    std::vector<uint8_t> data;
    if (sound.kind == SoundKind::kMusic && renderMusic) data = renderMusic(sound.midi, sound.milliseconds);
    if (sound.kind == SoundKind::kEffect) data = wavFile(synthesiseEffect(sound.effect));
    if (data.empty())
      entries.push_back(PackEntry::empty());
    else if (sound.kind == SoundKind::kMusic)
      entries.push_back(PackEntry::plain(1, std::move(data)));
    else
      entries.push_back(PackEntry::packed(0, std::move(data)));
  }
  return packOf(std::move(entries));
}

bool addGamePacks(ArchiveWriter& archive, const std::filesystem::path& content, MusicRenderer renderMusic,
                  std::string& error) {
  std::vector<std::u16string> texts;
  if (!readGameTexts(content, texts, error)) return false;
  std::vector<LevelSource> levels;
  if (!readLevels(content, levels, error)) return false;
  std::sort(levels.begin(), levels.end(), [](const LevelSource& a, const LevelSource& b) { return a.number < b.number; });
  for (size_t i = 0; i < kLevels; ++i)
    if (levels.size() <= i || levels[i].number != static_cast<int>(i)) {
      error = "levels.txt: level " + std::to_string(i) + " is missing";
      return false;
    }
  std::vector<uint8_t> table = writeStringTable(texts);
  auto boot = bootPack(error);
  auto text = textPack(table, levels);
  auto tiles = tileSpritePack();
  auto iface = interfacePack();
  auto sprites = levelSpritePack();
  std::vector<SoundSource> soundSources;
  if (!readSounds(content, soundSources, error)) return false;
  auto sounds = soundPack(soundSources, renderMusic);
  if (!boot || table.empty() || !text || !iface || !sprites || !sounds || !tiles) {
    if (error.empty()) error = "a game pack cannot be built";
    return false;
  }
  archive.add("boot.pak", std::move(*boot));
  archive.add("text.pak", std::move(*text));
  archive.add("iface.pak", std::move(*iface));
  archive.add("sprites.pak", std::move(*sprites));
  archive.add("sounds.pak", std::move(*sounds));
  archive.add("sounds.txt", soundTextTable(soundSources));
  archive.add("tiles.pak", std::move(*tiles));
  for (size_t i = 0; i < levels.size(); ++i) {
    auto pack = levelPack(levels[i]);
    if (!pack) {
      error = "level " + std::to_string(i) + " cannot be built";
      return false;
    }
    archive.add("level" + std::to_string(i) + ".pak", std::move(*pack));
  }
  return true;
}

}  // namespace datatool
