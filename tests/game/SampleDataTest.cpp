// The sample data read back by the game's own readers: every pack, sprite bank, level, text
// table and sound that datatool makes from content/ is what the game finds in "data.bar".

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <set>

#include "framework/Brevix.h"
#include "framework/KSLib.h"
#include "framework/KSLibStream.h"
#include "platform/ApplicationImpl.h"
#include "runtime/Application.h"
#include "game/LevelRecords.h"
#include "game/cGame.h"
#include "game/cGameMenuStatics.h"
#include "game/cGameActorStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameSoundStatics.h"
#include "game/cGameStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "runtime/classlib/ResourceArchive.h"
#include "tests/game/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourceLog.h"
#include "tests/support/TestApplication.h"
#include "tools/datatool/ArchiveWriter.h"
#include "tools/datatool/ByteWriter.h"
#include "tools/datatool/GamePacks.h"
#include "tools/datatool/LevelPacks.h"
#include "tools/datatool/PackWriter.h"
#include "tools/datatool/SampleData.h"
#include "tools/datatool/SampleSounds.h"
#include "tools/datatool/SampleSprites.h"

namespace {

using datatool::LayerName;

std::filesystem::path content() { return KASTRELO_CONTENT_FOLDER; }

std::vector<uint8_t> bytesOf(ByteArray* array) {
  std::vector<uint8_t> bytes;
  for (int32_t i = 0; array && i < array->length; ++i) bytes.push_back(static_cast<uint8_t>((*array)[i]));
  return bytes;
}

std::u16string textOf(String* s) {
  std::u16string text;
  for (int32_t i = 0; s && i < s->length(); ++i) text.push_back(s->charAt(i));
  return text;
}

int animCount(Brevix* sprite) { return sprite && sprite->animFrameCount ? sprite->animFrameCount->length : 0; }

class SampleData : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    std::string error;
    ASSERT_TRUE(datatool::readLevels(content(), levels, error)) << error;
    ASSERT_EQ(levels.size(), 9u);
  }
  cGameLevelStatics& level() { return statics<cGameLevelStatics>(); }
  // Loads every entry of the level sprite pack into the level's sprite table (a root).
  void loadLevelSprites() {
    KSLib::packOpen(StringPool::get(StringPoolIndex::kStrLevelSpritePack));
    for (int id = 0; id < datatool::kLevelSpriteCount; ++id) (*level().sprites)[id] = cGame::loadSprite(id);
    KSLib::packClose();
  }
  Brevix* sprite(int id) { return cGame::getSprite(id); }
  const datatool::LevelSource& source(int n) {
    for (const auto& l : levels)
      if (l.number == n) return l;
    return levels.front();
  }

  std::vector<datatool::LevelSource> levels;
};

TEST_F(SampleData, EveryLevelSpriteLoadsWithMoreAnimationsThanItsActorsEnter) {
  bootToSoundQuestion();
  loadLevelSprites();
  for (int id = 0; id < datatool::kLevelSpriteCount; ++id)
    EXPECT_EQ(sprite(id) != nullptr, !datatool::sampleLevelSprite(id).empty()) << "sprite " << id;
  struct Need {
    int sprite, anims;
  };
  // The player's highest state, the zones', the HUD's pause button, the icons' key prompts and
  // the bosses' markers, the pickups' taken states, the switch's looks, the token's absorbed
  // state, the squad boss's states, its squad's, its rider's and the moving block's, the
  // duelling boss's, the flight's (the formation leader, the second form, the attackers' poses,
  // the shots and effects), and the objects' (containers, thrown objects, blast objects,
  // scenery, effects), and the carriers' (platforms, platforms with a hang and mounts, boarded
  // carriers, rope handles), and the soldier's, and the closet and gate's, the grabber's, the
  // crowd's, the walker's, the hiding slot's, the cycling trap's, the burst's and the blinking
  // zone's; the bridge's crates, springboards, planks, holding object, grab bar and targets; the
  // touch marker's two looks; the path shooter's second look.
  for (Need n : {Need{0, 319}, Need{2, 11}, Need{13, 69}, Need{10, 105}, Need{3, 4}, Need{5, 8}, Need{12, 21},
                 Need{18, 17}, Need{24, 13}, Need{59, 3}, Need{43, 5}, Need{46, 1}, Need{57, 37}, Need{64, 32},
                 Need{65, 3}, Need{25, 18}, Need{56, 27}, Need{14, 2}, Need{17, 35}, Need{40, 28}, Need{44, 36},
                 Need{4, 34}, Need{11, 42}, Need{34, 8}, Need{51, 18}, Need{6, 18}, Need{32, 9},
                 Need{35, 8}, Need{42, 13}, Need{49, 3}, Need{8, 180}, Need{52, 8}, Need{26, 6}, Need{37, 14},
                 Need{23, 28}, Need{1, 21}, Need{61, 7}, Need{36, 26}, Need{47, 4}, Need{48, 1}, Need{29, 11}, Need{33, 13},
                 Need{27, 23}, Need{68, 2}, Need{15, 2}, Need{31, 44}, Need{70, 2}})
    EXPECT_GE(animCount(sprite(n.sprite)), n.anims) << "sprite " << n.sprite;
}

// The holding object drives the held player's frame by its own: it has no frame the player's
// held animation lacks.
TEST_F(SampleData, TheHoldingObjectsSwingIsNoLongerThanThePlayersHeldAnimation) {
  bootToSoundQuestion();
  loadLevelSprites();
  auto frames = [](Brevix* s, int anim) { return static_cast<uint8_t>((*s->animFrameCount)[anim]); };
  EXPECT_LE(frames(sprite(68), 1), frames(sprite(0), 313));
}

TEST_F(SampleData, BodiesStandOnTheFeetLineAndAttacksReachWhereTheArmIs) {
  bootToSoundQuestion();
  loadLevelSprites();
  IntArray* rect = newIntArray(4);
  for (int id : {0, 2, 3, 12, 24, 59}) {
    Brevix* s = sprite(id);
    ASSERT_NE(s, nullptr);
    for (int anim = 0; anim < animCount(s); ++anim) {
      s->getAnimFrameRect(anim, 0, 0, rect, 0, false);
      ASSERT_EQ((*rect)[1] + (*rect)[3], 0) << "sprite " << id << " animation " << anim;
      ASSERT_GT((*rect)[2], 0);
    }
  }
  // The player's attack rectangle is its front arm: ahead of the body when it reaches forward.
  sprite(0)->getAnimFrameRect(1, 0, 1, rect, 0, false);
  EXPECT_GT((*rect)[0] + (*rect)[2], 30);
  sprite(0)->getAnimFrameRect(0, 0, 1, rect, 0, false);
  EXPECT_LT((*rect)[0] + (*rect)[2], 20);
}

// The spark of a batted missile (sprite 54, state 4) stands at the missile's feet for a few
// frames and harms only at the missile's middle line: a batter whose body the missile had not
// come into stays clear, one it came into is hurt.
TEST_F(SampleData, ABattedMissilesSparkHurtsOnlyABatterTheMissileCameInto) {
  constexpr int kMissileFeet = 70;  // a level missile flies this high above the floor
  constexpr int kSparkFrames = 30;
  bootToMainMenu();
  ASSERT_TRUE(loadLevel(0));  // a quiet start: nothing else reaches the player there
  holdAndRelease(kFire);
  ASSERT_EQ(state(), GameState::kGameplay);
  auto hurtBySparkAt = [&](int dx) {
    cActor* p = statics<cGameActorStatics>().player;
    const int before = (*statics<cOmbristStatics>().playerHealth)[1];
    cActor::create(8, 54, 4, p->facing, p->x + dx, p->y - kMissileFeet, 300);
    for (int f = 0; f < kSparkFrames; ++f) frame();
    return (*statics<cOmbristStatics>().playerHealth)[1] < before;
  };
  // The missile's near edge 6 px short of the body on either side, and at the blow's reach.
  for (int dx : {20, -20, 40}) EXPECT_FALSE(hurtBySparkAt(dx)) << dx;
  EXPECT_TRUE(hurtBySparkAt(8));
}

TEST_F(SampleData, TileSpritesHoldEveryTileTheLevelsUse) {
  std::set<int> used;
  for (const auto& l : levels)
    for (LayerName name : {LayerName::kTiles, LayerName::kFar, LayerName::kFront})
      for (uint8_t cell : l.layer(name).cells)
        if (cell != datatool::kEmptyTile) used.insert(cell);
  bootToSoundQuestion();
  KSLib::packOpen(StringPool::get(StringPoolIndex::kStrTileSpritePack));
  for (int entry = 0; entry < datatool::kTileSpriteCount; ++entry) {
    Brevix* tiles = cGame::loadSprite(entry);
    (*level().sprites)[0] = tiles;
    ASSERT_NE(tiles, nullptr) << "tile sprite " << entry;
    EXPECT_GT(animCount(tiles), *used.rbegin()) << "tile sprite " << entry;
  }
  KSLib::packClose();
}

TEST_F(SampleData, EveryLevelPackReadsBackAsItsSource) {
  bootToSoundQuestion();
  for (int n = 0; n < 9; ++n) {
    const datatool::LevelSource& l = source(n);
    level().level = n;
    cGame::loadMapLayers(n);
    const datatool::MapLayer& collision = l.layer(LayerName::kCollision);
    EXPECT_GT(level().mapWidth, 28) << "level " << n;
    EXPECT_GT(level().mapHeight, 17) << "level " << n;
    EXPECT_EQ(level().levelPixelWidth, collision.width * 30);
    EXPECT_EQ(bytesOf(level().mapTiles), collision.cells) << "level " << n;
    if (n != 1 && n != 5) {
      EXPECT_EQ(bytesOf(level().layer2Cells), l.layer(LayerName::kTiles).cells);
    }

    cGame::loadLevelPack(n);
    EXPECT_EQ(bytesOf(level().levelActorBlock), datatool::writeActorBlock(l.actors));
    ShortArray* words = newShortArray(25);
    LevelRecords records(level().levelActorBlock);
    std::set<int> ids;
    int count = 0;
    while (records.next(words)) {
      EXPECT_NE((*words)[1], 0);
      EXPECT_TRUE(ids.insert((*words)[1]).second) << "level " << n << " id " << (*words)[1];
      if (count++ == 0) {
        // On foot, or the second form of the two climbing levels (the tower and the well).
        EXPECT_EQ((*words)[0], n == 1 || n == 5 ? 25 : 0) << "level " << n << ": the player first";
      }
    }
    EXPECT_EQ(count, static_cast<int>(l.actors.size()));
    for (const auto& record : l.actors) EXPECT_EQ(record.words.size(), 25u);

    KSLib::packOpen(StringPool::get(StringPoolIndex::kStrTextPack));
    ObjectArray* texts = cGame::readStringTable(KSLib::packReadData(1 + n));
    KSLib::packClose();
    ASSERT_NE(texts, nullptr);
    ASSERT_EQ(texts->length, static_cast<int32_t>(l.texts.size()));
    for (size_t i = 0; i < l.texts.size(); ++i)
      EXPECT_EQ(textOf(static_cast<String*>((*texts)[static_cast<int32_t>(i)])), datatool::fromUtf8(l.texts[i]));
  }
}

TEST_F(SampleData, GameTextsAndSoundsAreTheContentOnes) {
  bootToSoundQuestion();
  std::vector<std::u16string> texts;
  std::string error;
  ASSERT_TRUE(datatool::readGameTexts(content(), texts, error)) << error;
  // The boot puts the version into the text that names it.
  for (size_t i = 0; i < texts.size(); ++i)
    if (!texts[i].empty() && texts[i].find(u"%VER") == std::u16string::npos) {
      EXPECT_EQ(textOf(cGame::getText(0, static_cast<int32_t>(1000 + i))), texts[i]);
    }

  std::vector<datatool::SoundSource> sounds;
  ASSERT_TRUE(datatool::readSounds(content(), sounds, error)) << error;
  cGameSoundStatics& s = statics<cGameSoundStatics>();
  for (int id = 0; id < datatool::kSoundCount; ++id) {
    // Every sound the content names has a player that took its bytes: the music as Ogg Vorbis,
    // the effects as WAV.
    EXPECT_EQ((*s.soundLoaded)[id] != 0, sounds[id].kind != datatool::SoundKind::kAbsent) << "sound " << id;
    if ((*s.soundLoaded)[id]) {
      EXPECT_EQ((*s.soundKinds)[id], sounds[id].kind == datatool::SoundKind::kMusic ? 1 : 0);
    }
    EXPECT_EQ(textOf(KSLibStream::getText(id)), datatool::fromUtf8(sounds[id].name));
  }
}

TEST_F(SampleData, TheMusicIsRenderedMidiAndTheEffectsTheirRecipes) {
  bootToSoundQuestion();
  std::vector<datatool::SoundSource> sounds;
  std::string error;
  ASSERT_TRUE(datatool::readSounds(content(), sounds, error)) << error;
  KSLib::packOpen(StringPool::get(StringPoolIndex::kStrSoundPack));
  for (int id = 0; id < datatool::kSoundCount; ++id) {
    std::vector<uint8_t> bytes = bytesOf(KSLib::packReadData(id));
    if (sounds[id].kind == datatool::SoundKind::kMusic) {
      ASSERT_GT(bytes.size(), 4u);
      EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "OggS") << "sound " << id;
      EXPECT_EQ(sounds[id].midi[0], 'M');
    } else if (sounds[id].kind == datatool::SoundKind::kEffect) {
      EXPECT_EQ(bytes, datatool::wavFile(datatool::synthesiseEffect(sounds[id].effect))) << "sound " << id;
    } else {
      EXPECT_TRUE(bytes.empty());
    }
  }
  KSLib::packClose();
}

// The type a level record makes: soldiers in states 80 and 93 become type 47, lesser enemies in
// state 120 type 50 (the record constructor's conversions).
int typeMadeBy(const datatool::ActorRecord& r) {
  int type = r.words[0], state = r.words[5];
  if (type == 11 && (state == 80 || state == 93)) return 47;
  if (type == 17 && state == 120) return 50;
  return type;
}

// Every actor type that a level record makes and that has its behaviour stands on some sample
// level, where the player meets it.
TEST_F(SampleData, EveryPlacedActorTypeStandsOnASampleLevel) {
  std::set<int> placed;
  for (const auto& l : levels)
    for (const auto& r : l.actors) placed.insert(typeMadeBy(r));
  struct Type {
    int type;
    const char* what;
  };
  for (Type t : {Type{0, "player"}, Type{1, "pacing walker"}, Type{2, "checkpoint"}, Type{3, "pickup"},
                 Type{4, "container"}, Type{5, "zone"}, Type{6, "trinket"}, Type{7, "holding object"},
                 Type{9, "scenery"}, Type{10, "controller"}, Type{11, "soldier"}, Type{14, "icon"}, Type{15, "crate"},
                 Type{16, "item object"}, Type{17, "watcher"}, Type{19, "refill"}, Type{21, "formation leader"},
                 Type{22, "grab bar"}, Type{23, "lookout"}, Type{24, "projectile"}, Type{25, "second form"},
                 Type{27, "closet and gate"}, Type{28, "item"}, Type{29, "duelling boss"}, Type{30, "path shooter"},
                 Type{31, "blinking zone"}, Type{32, "attacker"}, Type{33, "squad boss"}, Type{34, "marker"},
                 Type{36, "rider"}, Type{37, "camera zone"}, Type{40, "rope and handle"}, Type{41, "blast object"},
                 Type{42, "timed exit"}, Type{43, "platform with a hang"}, Type{44, "cycling trap"},
                 Type{45, "crowd figure"}, Type{46, "springboard"}, Type{47, "soldier in 93"},
                 Type{50, "watcher in 120"}, Type{51, "platform"}, Type{54, "path shooter's second look"},
                 Type{55, "waypoint"}, Type{58, "switch"}, Type{60, "moving block"}, Type{61, "squad"},
                 Type{64, "grabber"}, Type{66, "type-66 platform"}, Type{67, "target and niche"},
                 Type{69, "boarded carrier"}, Type{70, "burst"}, Type{73, "heavy guard"}, Type{74, "token"},
                 Type{76, "hiding slot"}})
    EXPECT_TRUE(placed.count(t.type)) << "no " << t.what << " (type " << t.type << ") on any level";
}

TEST_F(SampleData, EveryLevelPlays300FramesWithoutAFault) {
  bootToMainMenu();
  for (int n = 0; n < 9; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    // The captured output holds the test's own failure messages too: they are checked after it.
    LogCapture log;
    bool loaded = loadLevel(n);
    holdAndRelease(kFire);
    int32_t started = state();
    // Walking right, then left for the last hundred frames.
    int faultFrame = -1;
    ApplicationImpl::instance().application->keyPressed(kRight);
    for (int i = 0; i < 300 && faultFrame < 0; ++i) {
      if (i == 200) {
        ApplicationImpl::instance().application->keyReleased(kRight);
        ApplicationImpl::instance().application->keyPressed(kLeft);
      }
      frame();
      if (exceptionPending()) faultFrame = i;
    }
    ApplicationImpl::instance().application->keyReleased(kLeft);
    std::vector<std::string> lines = log.messages();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(started, GameState::kGameplay);
    ASSERT_EQ(faultFrame, -1) << "an exception is pending";
    for (const std::string& line : lines) EXPECT_FALSE(refusesAResource(line)) << line;
    cGame::unloadLevel();
    cGame::setGameState(GameState::kMainMenu);
    frame();
  }
}

// A level whose pack is refused is left for the main menu with a log line.
TEST_F(SampleData, ARefusedLevelReturnsToTheMainMenu) {
  bootToMainMenu();
  installArchiveWith({{"level3.pak", {1, 2, 3}}});

  level().level = 3;
  cGame::setGameState(GameState::kLevelLoading);
  LogCapture log;
  ASSERT_TRUE(waitOutLoading());
  holdAndRelease(kFire);
  EXPECT_EQ(state(), GameState::kMainMenu);
  std::vector<std::string> lines = log.messages();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "level 3 has no player: back to the main menu"), lines.end());
}

// Interface banks that load but hold fewer frames than the menus ask for: the menus run on
// them, sized 0 where a frame is missing, and read nothing outside the banks.
TEST_F(SampleData, ShortInterfaceBanksLeaveTheMenusRunning) {
  std::ifstream in(content() / "../fuzz/corpus/SpriteBank/empty-frame-bounds", std::ios::binary);
  std::vector<uint8_t> shortBank{std::istreambuf_iterator<char>(in), {}};
  ASSERT_FALSE(shortBank.empty());
  datatool::PackWriter pack;
  for (int i = 0; i < 4; ++i) pack.add(datatool::PackEntry::plain(0, shortBank));
  auto files = pack.build();
  ASSERT_TRUE(files);
  installArchiveWith({{"iface.pak", (*files)[0]}});
  restartGame();
  bootToSoundQuestion();
  press(kFire);
  ASSERT_TRUE(framesUntil([this] {
    if (state() != GameState::kMainMenu) ApplicationImpl::instance().application->keyPressed(kFire);
    return state() == GameState::kMainMenu;
  }));
  ApplicationImpl::instance().application->keyReleased(kFire);
  ASSERT_EQ(cGame::interfaceSprite(2)->getFrameCount(), 1);
  EXPECT_EQ(cGame::interfaceSprite(2)->getFrameWidth(3), 0);
  int32_t selection = statics<cGameMenuStatics>().menuSelection;
  press(kDown);
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_NE(statics<cGameMenuStatics>().menuSelection, selection);
}

}  // namespace
