// The in-game frame of a sample level: the draw order of the actors, the curtain, the flash, the
// frozen frames under the messages and the far layer of a level no wider than the screen, checked
// on the frames the headless host presents.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameDebugStatics.h"
#include "game/cGameKeyStatics.h"
#include "host/headless/HeadlessHost.h"
#include "runtime/Array.h"
#include "runtime/Exceptions.h"
#include "tests/framework/SpriteBankFixture.h"
#include "tests/game/InGameplay.h"

namespace {

constexpr uint16_t kBlack = 0x0000, kWhite = 0xFFFF, kRed = 0xF800;

class GamePainting : public InGameplay {
 protected:
  std::vector<cActor*> drawList() {
    std::vector<cActor*> list;
    for (int32_t i = 0; i < actors().drawCount; ++i) list.push_back(static_cast<cActor*>((*actors().drawList)[i]));
    return list;
  }
  static cActor* unlisted(int layer, int y) {
    auto* a = newObject<cActor>();
    a->layer = layer;
    a->y = y;
    return a;
  }
  const host::Frame& shown() { return host->lastFrame(); }
  // True when every pixel of rows [top, bottom) has this colour.
  bool rowsAre(int top, int bottom, uint16_t colour) {
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < shown().width; ++x)
        if (shown().at(x, y) != colour) return false;
    return true;
  }
};

TEST_F(GamePainting, TheDrawListSortsByLayerThenYAndPutsANewcomerBeforeItsEquals) {
  actors().drawCount = 0;
  cActor* first = unlisted(100, 50);
  cActor* second = unlisted(100, 50);
  cActor* higher = unlisted(100, 40);
  cActor* lower = unlisted(100, 60);
  cActor* back = unlisted(50, 999);
  cActor* front = unlisted(300, -5);
  for (cActor* a : {first, second, front, higher, lower, back}) cGame::insertDrawList(a);
  cGame::sortDrawList();
  EXPECT_EQ(drawList(), (std::vector<cActor*>{back, higher, second, first, lower, front}));
}

// A crowd with many equal keys, in the order the one-at-a-time insertion gave: each newcomer
// goes before the first entry of a greater key or of its own key.
TEST_F(GamePainting, TheSortedDrawListKeepsTheOrderOfInsertingEachBeforeItsEquals) {
  actors().drawCount = 0;
  std::vector<cActor*> expected;
  uint32_t seed = 12345;
  for (int i = 0; i < 300; ++i) {
    seed = seed * 1103515245 + 12345;
    cActor* a = unlisted(static_cast<int>(seed >> 16) % 3 * 100, static_cast<int>(seed >> 8) % 5);
    auto before = std::find_if(expected.begin(), expected.end(), [&](cActor* e) {
      return e->layer > a->layer || (e->layer == a->layer && e->y >= a->y);
    });
    expected.insert(before, a);
    cGame::insertDrawList(a);
  }
  cGame::sortDrawList();
  EXPECT_EQ(drawList(), expected);
}

TEST_F(GamePainting, AFullDrawListTakesNoMoreThatFrame) {
  actors().drawCount = 0;
  cActor* a = unlisted(100, 0);
  int32_t capacity = actors().drawList->length;
  for (int32_t i = 0; i < capacity; ++i) cGame::insertDrawList(a);
  cActor* late = unlisted(0, 0);
  cGame::insertDrawList(late);
  EXPECT_EQ(actors().drawCount, capacity);
  EXPECT_EQ((*actors().drawList)[0], a);  // it would have gone first
}

// The draw list's actors of one type, found once per list, follow every change of the list:
// appending, sorting, painting it anew and clearing it.
TEST_F(GamePainting, TheDrawnActorsOfATypeFollowEachChangeOfTheDrawList) {
  auto ofType = [](int type) {
    std::vector<cActor*> found;
    actorlists::forEachDrawnOfType(type, [&](cActor* a) { found.push_back(a); });
    return found;
  };
  auto listedOfType = [&](int type) {
    std::vector<cActor*> listed;
    for (cActor* a : drawList())
      if (a && a->type == type) listed.push_back(a);
    return listed;
  };
  actors().drawCount = 0;
  std::vector<cActor*> made;
  for (int i = 0; i < 6; ++i) {
    made.push_back(unlisted(100, 10 - i));
    made.back()->type = i % 3 == 0 ? 10 : kNoBehaviour;
    cGame::insertDrawList(made.back());
  }
  EXPECT_EQ(ofType(10), (std::vector<cActor*>{made[0], made[3]}));
  cGame::sortDrawList();
  EXPECT_EQ(ofType(10), (std::vector<cActor*>{made[3], made[0]}));
  EXPECT_EQ(ofType(kNoBehaviour), listedOfType(kNoBehaviour));

  cActor* late = unlisted(0, 0);
  late->type = 10;
  cGame::insertDrawList(late);
  EXPECT_EQ(ofType(10), (std::vector<cActor*>{made[3], made[0], late}));

  cGame::paintActors(false);  // the level's own actors, none of the unlisted ones
  EXPECT_EQ(ofType(10), listedOfType(10));
  EXPECT_EQ(ofType(kNoBehaviour), listedOfType(kNoBehaviour));
  actors().drawCount = 0;
  EXPECT_TRUE(ofType(kNoBehaviour).empty());
}

TEST_F(GamePainting, AnIconOfTheSameLayerAndYPaintsBeforeItsOwner) {
  cActor* owner = actorFromCentre(0, 0);
  owner->boundsBox = intArrayOf({owner->x - 10, owner->y - 10, owner->x + 10, owner->y + 10});
  cActor* icon = unlisted(owner->layer, owner->y);
  owner->icon = icon;
  cGame::paintActors(false);
  std::vector<cActor*> list = drawList();
  auto at = [&](cActor* a) { return std::find(list.begin(), list.end(), a) - list.begin(); };
  ASSERT_LT(at(owner), static_cast<long>(list.size()));
  EXPECT_EQ(at(icon) + 1, at(owner));

  icon->flags |= ActorFlag::kHidden;  // a hidden icon is left out
  cGame::paintActors(false);
  list = drawList();
  EXPECT_EQ(std::find(list.begin(), list.end(), icon), list.end());
}

TEST_F(GamePainting, TheCurtainStepsTwentyPixelsAndPaintsNoBarsWhenOpen) {
  hud().curtainHeight = 30;
  hud().curtainTargetHeight = 0;
  frame();
  EXPECT_EQ(hud().curtainHeight, 10);
  EXPECT_TRUE(rowsAre(0, 10, kBlack));
  EXPECT_TRUE(rowsAre(470, 480, kBlack));
  frame();
  EXPECT_EQ(hud().curtainHeight, 0);
  EXPECT_FALSE(rowsAre(0, 10, kBlack));
}

TEST_F(GamePainting, AFourFrameFlashPaintsWhiteRedWhiteWhite) {
  statics<cActorStatics>().flashFrames = 4;
  // Above the player, left of the pause button: nothing but the map lies there.
  std::vector<uint16_t> seen;
  for (int i = 0; i < 5; ++i) {
    frame();
    seen.push_back(shown().at(300, 60));
  }
  EXPECT_EQ(seen[0], kWhite);
  EXPECT_EQ(seen[1], kRed);
  EXPECT_EQ(seen[2], kWhite);
  EXPECT_EQ(seen[3], kWhite);
  EXPECT_NE(seen[4], kWhite);  // over: the map again
  EXPECT_EQ(statics<cActorStatics>().flashFrames, 0);
}

TEST_F(GamePainting, AFrozenFrameLeavesOutTheSkipLabel) {
  cActor* scene = actorFromCentre(0, 0);
  scene->scriptId = 9999;
  scene->scriptFrame = 0;
  scene->scriptFlags = newBoolArray(ScriptFlag::kCount);
  (*scene->scriptFlags)[ScriptFlag::kSkippable] = 1;
  actors().cutsceneActor = scene;
  cGameKeyStatics& keys = statics<cGameKeyStatics>();
  keys.softKeyRightWidth = 0;
  cGame::paintGame(true);
  EXPECT_EQ(keys.softKeyRightWidth, 0);
  cGame::paintGame(false);
  EXPECT_GT(keys.softKeyRightWidth, 0);
}

// A letterboxed cut-scene hides the HUD and the pause button but keeps the touch pad, which
// goes only while the scene's key prompt is off (result -1) and the player is not kept running.
TEST_F(GamePainting, ALetterboxedSceneKeepsThePadUnlessItsKeyPromptIsOff) {
  struct Case {
    const char* what;
    int promptResult;  // none when below -1
    bool cutsceneProof;
    bool padShown;
  } const cases[] = {
      {"no key prompt", -2, false, true},
      {"a prompt waiting for its key", 0, false, true},
      {"a wrong key pressed", 2, false, true},
      {"the prompt off", -1, false, false},
      {"the prompt off, the player kept running", -1, true, true},
  };
  cGameKeyStatics& keys = statics<cGameKeyStatics>();
  keys.touchControlMode = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cActor* scene = actorFromCentre(0, 0);
    scene->scriptId = 9999;
    scene->scriptFrame = 0;
    scene->scriptFlags = newBoolArray(ScriptFlag::kCount);
    (*scene->scriptFlags)[ScriptFlag::kLetterbox] = 1;
    if (c.promptResult >= -1) {
      scene->keyPrompt = newIntArray(4);
      (*scene->keyPrompt)[1] = c.promptResult;
    }
    actors().cutsceneActor = scene;
    cActor* player = actors().player;
    player->flags = c.cutsceneProof ? player->flags | ActorFlag::kCutsceneProof : player->flags & ~ActorFlag::kCutsceneProof;
    keys.padX = -1;
    cGame::paintGame(false);
    EXPECT_EQ(keys.padX != -1, c.padShown);
  }
}

TEST_F(GamePainting, TheMessageStatesKeepTheirStillPictureUnlessPaintedFrozen) {
  statics<cActorStatics>().flashFrames = 8;
  cGame::setGameState(GameState::kMessageOverGame);  // takes the still picture: one flash frame
  EXPECT_EQ(statics<cActorStatics>().flashFrames, 7);
  cGame::paintGame(false);
  EXPECT_EQ(statics<cActorStatics>().flashFrames, 7);
}

TEST_F(GamePainting, TheDebugViewOutlinesThePlayersBodyBox) {
  statics<cGameDebugStatics>().debugBoxes = true;
  statics<cGameKeyStatics>().touchControlMode = 0;
  frame();
  IntArray* body = actors().player->bodyBox;
  ASSERT_NE(body, nullptr);
  int right = (*body)[2] - camera().cameraX, top = (*body)[1] - camera().cameraY;
  EXPECT_EQ(shown().at(right, top), kWhite);
  EXPECT_EQ(shown().at(right, (*body)[3] - camera().cameraY), kWhite);
}

// A map exactly one view wide or high has no scroll range to map the far layer onto.
TEST_F(GamePainting, AMapOneViewWideOrHighKeepsItsFarLayerAtTheOrigin) {
  cGameLevelStatics& level = statics<cGameLevelStatics>();
  level.mapWidth = 28;
  level.mapHeight = 17;
  camera().cameraX = 300;
  camera().cameraY = 200;
  statics<cGameStatics>().backgroundDirty = true;
  cGame::paintGame(false);
  EXPECT_FALSE(exceptionPending());
  EXPECT_EQ(level.farCacheCols[0], 0);
  EXPECT_EQ(level.farCacheCols[1], 0);
}

// The whole frame of a sample level as the host shows it, the player drawn as one block of its
// own colour.
TEST_F(GamePainting, AHeadlessCaptureShowsTheLevelAndThePlayerOnIt) {
  constexpr uint32_t kFigure = 0xFFE040A0;
  datatool::SpriteBank figure;
  figure.modules = {drawnModule(datatool::ModuleKind::kFilledRect, 20, 60, kFigure)};
  figure.frames = {frameOf({{0, -10, -60, 0, 0}})};
  figure.anims = {{{{0, 1, 0, 0, 0}}}};
  cActor* player = actors().player;
  ASSERT_NE(player, nullptr);
  player->sprite = loadBank(figure);
  cActor::setAnim(player, 0);
  statics<cGameKeyStatics>().touchControlMode = 0;  // no pad over the figure

  // The level's own opening: the curtain closes the frame and opens in twelve frames.
  hud().curtainHeight = 240;
  frame();
  EXPECT_TRUE(rowsAre(0, 220, kBlack));
  EXPECT_TRUE(rowsAre(260, 480, kBlack));
  for (int i = 0; i < 11; ++i) frame();
  EXPECT_EQ(hud().curtainHeight, 0);
  EXPECT_FALSE(rowsAre(0, 480, shown().at(0, 0)));  // the map, not one colour

  int sx = player->x - camera().cameraX, sy = player->y - camera().cameraY;
  for (auto [x, y] : {std::pair{sx - 9, sy - 59}, {sx, sy - 30}, {sx + 9, sy - 20}}) EXPECT_EQ(shown().at(x, y), rgb565(kFigure));
  EXPECT_NE(shown().at(sx - 11, sy - 30), rgb565(kFigure));
  EXPECT_NE(shown().at(sx, sy + 1), rgb565(kFigure));

  player->flags |= ActorFlag::kHidden;
  frame();
  EXPECT_NE(shown().at(sx, sy - 30), rgb565(kFigure));
}

}  // namespace
