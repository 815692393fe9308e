// Boot (game state 0): one step per frame loads what the menus need, behind two splash pictures
// and a loading text, each shown for at least three seconds of the clock.

#include "framework/Brevix.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameScreenStatics.h"
#include "game/cGameStatics.h"
#include "game/GameText.h"
#include "game/KastrOMV2.h"
#include "game/Promotion.h"
#include "game/SaveRecord.h"
#include "game/Tables.h"
#include "platform/Graphics.h"
#include "runtime/Array.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "runtime/classlib/System.h"

namespace {

constexpr int64_t kSplashTime = 3000;  // ms
constexpr int32_t kCentreX = cGame::kScreenWidth / 2;
constexpr int32_t kCentreY = cGame::kScreenHeight / 2;

cGameStatics& game() { return statics<cGameStatics>(); }
javax_microedition_lcdui_Graphics* graphics() { return game().frameGraphics; }
int64_t now() { return java_lang_System::currentTimeMillis(); }

// Less than the splash time since the waiting period began: repeat this step next frame.
bool stillWaiting() { return now() - statics<cGameScreenStatics>().bootTime < kSplashTime; }

void nextStep() {
  ++game().stateStep;
  statics<cGameScreenStatics>().bootTime = now();
}

void fillScreen(int32_t rgb) {
  graphics()->setColor(rgb);
  graphics()->fillRect(0, 0, cGame::kScreenWidth, cGame::kScreenHeight);
}

void drawSplashFrame(int32_t frame, int32_t x, int32_t y) {
  if (game().splash) game().splash->paintFrame(graphics(), frame, x, y, 0, 0, 0);
}

void drawLoadingText() {
  fillScreen(0);
  cGame::drawTextPageAt(game().textFont, 2, cGame::getText(0, GameText::kLoadingText), kCentreX, kCentreY, 780, 480,
                        0, Anchor::kHCenter | Anchor::kVCenter);
}

// A loading call of the step left an exception: only java_lang_Exception is taken.
bool loadFailed() { return exceptionPending(); }

void loadBootPack() {
  cGameStatics& g = game();
  statics<cGameActorStatics>().collectibleCount = 0;
  KSLib::packOpen(StringPool::get(StringPoolIndex::kStrBootPack));
  g.splash = cGame::loadSprite(0);
  if (loadFailed()) return;
  if (g.splash) {
    g.splash->buildPaletteImages(0, 0, -1, -1);
    g.splash->freeSourceData();
  }
  graphics()->setColor(0xFFFFFF);
  statics<cGameLevelStatics>().sprites = newObjectArray(0, cGameLevelStatics::kSpriteCount);
  g.font = cGame::loadSprite(1);
  if (loadFailed()) return;
  if (g.font) g.font->charSpacing = 1;
  g.textFont = cGame::loadSprite(3);
  if (loadFailed()) return;
  ShortArray* charMap = arrayOrNull<ShortArray>(KSLib::packReadArray(2));
  if (loadFailed()) return;
  if (g.font) g.font->setCharMap(charMap);
  if (g.textFont) g.textFont->setCharMap(charMap);
  KSLib::packClose();
  KSLib::packOpen(StringPool::get(StringPoolIndex::kStrTextPack));
  g.texts = cGame::readStringTable(KSLib::packReadData(0));
  if (loadFailed()) return;
  // The about text carries a marker where the application's info text goes.
  cGame::insertInfoText(StringPool::get(StringPoolIndex::kStrVersionMarker), nullptr);
}

void loadTrigonometry() {
  KSLib::packOpen(StringPool::get(StringPoolIndex::kStrTrigPack));
  statics<KSLibMathStatics>().cosTable = arrayOrNull<IntArray>(KSLib::packReadArray(0));
  KSLib::packClose();
  KSLib::initBackBuffer();
}

void loadBootLevelSprites() {
  ObjectArray* sprites = statics<cGameLevelStatics>().sprites;
  KSLib::packOpen(StringPool::get(StringPoolIndex::kStrLevelSpritePack));
  for (int32_t id : {12, 59, 18}) {
    if (!sprites) break;
    (*sprites)[id] = nullptr;
    Brevix* sprite = cGame::loadSprite(id);
    if (loadFailed()) return;
    (*sprites)[id] = sprite;
  }
  if (Brevix* glow = cGame::getSprite(59)) glow->setPaletteAlphaFrom(0, 1);
}

// Steps 0 and 3 end alike, also when their loading failed: the pack is closed and the splash
// shown again. Step 3 has moved on before it loads, so a failure there must not skip the next
// step (the one that loads the saved game).
void endLoadingStep(bool advance) {
  if (exceptionPending() && !catchException(ExceptionClass::kException)) return;
  KSLib::packClose();
  graphics()->setClip(0, 0, cGame::kScreenWidth, cGame::kScreenHeight);
  graphics()->fillRect(0, 0, cGame::kScreenWidth, cGame::kScreenHeight);
  drawSplashFrame(0, kCentreX, kCentreY);
  if (advance) nextStep();
}

// The saved difficulty indexes three-entry tables: anything else starts as the first, and the
// hardest is open only once the game was finished.
int32_t savedDifficulty(ByteArray* save) {
  int32_t d = (*save)[SaveRecord::kDifficulty] % 3;
  if (d < 0 || (d == 2 && (*save)[SaveRecord::kGameFinished] == 0)) return 0;
  return d;
}

void loadSavedGame() {
  auto& actors = statics<cGameActorStatics>();
  ByteArray* save = actors.saveRecord;
  for (int32_t i = 0; i < save->length; ++i) (*save)[i] = 0;
  cGame::saveGame(false);
  actors.promotionVisited = (*save)[SaveRecord::kPromotionVisited] != 0;
  actors.difficulty = savedDifficulty(save);
}

void showFirstSplash() {
  bool portrait = game().portraitShown;
  fillScreen(0xFFFFFF);
  if (portrait) graphics()->fillRect(0, 0, cGame::kScreenHeight, cGame::kScreenWidth);
  drawSplashFrame(0, portrait ? kCentreY : kCentreX, portrait ? kCentreX : kCentreY);
}

void showSecondSplash() {
  fillScreen(0);
  drawSplashFrame(1, kCentreX, kCentreY);
  cGame::drawTextPageAt(game().textFont, 2, cGame::getText(0, GameText::kSplashText), kCentreX, 260, 780, 480, 0,
                        Anchor::kTop | Anchor::kHCenter);
}

}  // namespace

void cGame::updateBoot() {
  switch (game().stateStep) {
    case 0:
      loadBootPack();
      endLoadingStep(true);
      break;
    case 1:
      loadSounds();
      game().stateStep = 2;
      [[fallthrough]];
    case 2:
      showFirstSplash();
      if (stillWaiting()) return;
      nextStep();
      loadTrigonometry();
      break;
    case 3:
      showSecondSplash();
      if (stillWaiting()) return;
      nextStep();
      game().splash = nullptr;
      loadBootLevelSprites();
      if (exceptionPending()) {
        endLoadingStep(false);
        break;
      }
      KSLib::packClose();
      break;
    case 4:
      drawLoadingText();
      ++game().stateStep;
      loadSavedGame();
      break;
    case 5:
      loadInterfaceSprites();
      game().stateStep = 6;
      [[fallthrough]];
    case 6:
      drawLoadingText();
      if (stillWaiting()) return;
      nextStep();
      Promotion::initialize(statics<KastrOMV2Statics>().midlet, statics<KastrOMV2Statics>().canvas, kScreenWidth,
                            kScreenHeight, nullptr);
      setGameState(GameState::kSoundQuestion);
      break;
    default:
      break;
  }
}
