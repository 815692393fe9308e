// The HUD over the actors: the life bar and its upgrades, the vertical level's time gauge, the
// boss and leader bars, the collectible counter, the button-mash meter, the level timer, the
// bottom banner, the target indicator and the countdown bar. Everything is drawn at fixed frame
// positions from the HUD sprite's animations unless another sprite is named.

#include <algorithm>

#include "actors/cActor.h"
#include "framework/Brevix.h"
#include "game/GameText.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameStatics.h"
#include "platform/Graphics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"
#include "runtime/JavaInt.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"

namespace {

constexpr int32_t kHudSprite = 13;
constexpr int32_t kGaugeSprite = 18;
constexpr int32_t kIndicatorSprite = 11;
constexpr int32_t kCounterSprite = 59;

constexpr int32_t kUpgradeState = 14;  // the HUD actor's life-upgrade animation
constexpr int32_t kRestState = 13;
constexpr int32_t kTopLife = 100;
constexpr int32_t kLifeStep = 20;
constexpr int32_t kSegmentWidth = 40;

constexpr int32_t kWhite = 0xFFFFFF, kBlack = 0, kRed = 0xFF0000, kGreen = 0x00FF00, kYellow = 0xFFFF00;
// The banner's band is light: its words are the first font's palette 0, the dark one of the
// popups and the menus' titles (on a black band they could not be read).
constexpr int32_t kBannerGround = 0xF0F4FA;

javax_microedition_lcdui_Graphics* graphics() { return statics<cGameStatics>().frameGraphics; }
cGameActorStatics& actors() { return statics<cGameActorStatics>(); }
cGameHudStatics& hud() { return statics<cGameHudStatics>(); }
int32_t frameCounter() { return statics<KSLibLoopStatics>().frameCounter; }

void paintAnim(Brevix* sprite, int32_t anim, int32_t frame, int32_t x, int32_t y) {
  if (sprite) sprite->paintAnimFrame(graphics(), anim, frame, x, y, 0, 0, 0);
}

// The animation's frame picked by the frame counter; a missing sprite or an animation without
// frames draws nothing.
void paintCycling(Brevix* sprite, int32_t anim, int32_t x, int32_t y) {
  int32_t count = sprite ? sprite->getAnimFrameCount(anim) : 0;
  if (count == 0) return;
  int32_t frame = frameCounter() % count;
  paintAnim(sprite, anim, frame < 0 ? frame + count : frame, x, y);
}

void fill(int32_t colour, int32_t x, int32_t y, int32_t w, int32_t h) {
  graphics()->setColor(colour);
  graphics()->fillRect(x, y, w, h);
}

void outline(int32_t colour, int32_t x, int32_t y, int32_t w, int32_t h) {
  graphics()->setColor(colour);
  graphics()->drawRect(x, y, w, h);
}

// Low values blink red and white, one colour a frame.
int32_t barColour(int32_t value, int32_t high, int32_t low) {
  if (value >= high) return kGreen;
  if (value >= low) return kYellow;
  return frameCounter() % 2 == 0 ? kRed : kWhite;
}

int32_t scaled(int32_t value, int32_t width, int32_t of) { return java::idiv(java::imul(value, width), of); }

int32_t life() {
  IntArray* health = statics<cOmbristStatics>().playerHealth;
  return health && health->length > 1 ? (*health)[1] : 0;
}

void setLife(int32_t value) {
  IntArray* health = statics<cOmbristStatics>().playerHealth;
  if (health && health->length > 1) (*health)[1] = value;
}

bool cutsceneScriptRuns() {
  cActor* scene = actors().cutsceneActor;
  return scene && cActor::isScriptRunning(scene);
}

String* joined(int32_t a, int32_t separator, int32_t b) {
  auto* text = newObject<StringBuffer>(16);
  if (!text) return nullptr;
  text->append(a)->append(StringPool::get(separator))->append(b);
  return text->toString();
}

void drawText(Brevix* font, String* text, int32_t x, int32_t y, int32_t anchor) {
  if (!font || !text) return;
  cGame::selectPalette(font, 0);
  font->drawString(graphics(), text, x, y, anchor, false);
}

// While the HUD actor plays the upgrade, the maximum life grows by one step when it ends.
void stepLifeUpgrade() {
  cGameActorStatics& a = actors();
  cActor* upgrade = a.hudActor;
  if (!upgrade || upgrade->state != kUpgradeState) return;
  int32_t frameBefore = upgrade->frame;
  cActor::updateAnim(upgrade);
  if (upgrade->frame == 1 && frameBefore != 1) cGame::playSound(18, 1);
  if (!cActor::isAnimOver(upgrade)) return;
  int32_t raised = a.maxLife + kLifeStep;
  if (raised > kTopLife) {
    raised = kTopLife;
  } else {
    a.maxLifeBase = static_cast<int8_t>(a.maxLifeBase + kLifeStep);
  }
  a.maxLife = static_cast<int8_t>(raised);
  setLife(raised);
  cActor::setAnim(upgrade, kRestState);
}

void paintLifeBar() {
  cGameActorStatics& a = actors();
  javax_microedition_lcdui_Graphics* g = graphics();
  Brevix* sprite = cGame::getSprite(kHudSprite);
  g->setClip(68, 0, cGame::kScreenWidth, 60);
  paintAnim(sprite, 43, 0, a.maxLife / kLifeStep * 42 - 190, 0);
  g->setClip(0, 0, cGame::kScreenWidth, 60);
  if (a.maxLife == 0) a.maxLife = 40;
  if (statics<cGameLevelStatics>().level == 8) a.maxLife = kTopLife;
  stepLifeUpgrade();
  if (life() > a.maxLife) setLife(a.maxLife);
  paintAnim(sprite, 12, 0, 2, 2);
  int32_t current = life();
  for (int32_t k = 0; kLifeStep * k < a.maxLife; ++k) {
    int32_t x = 70 + 43 * k;
    paintAnim(sprite, 13, 0, x, 2);
    int32_t left = current - kLifeStep * k;
    if (left > 0) fill(kWhite, x, 25, left < kLifeStep ? left * kSegmentWidth / kLifeStep : kSegmentWidth, 8);
  }
}

// The time gauge of a vertical level. False when its exit slide ended this frame: then nothing
// more of the HUD is painted.
bool paintTimeGauge() {
  cGameHudStatics& h = hud();
  if (h.timeOutro > 30) {
    --h.timeOutro;
  } else if (h.timeOutro >= 0 && --h.timeOutro < 0) {
    h.timeLeft = -1;
    h.timeOutro = 0;
    return false;
  }
  int32_t bonus = std::min(h.timeBonus, 3);
  if (bonus > 0) {
    h.timeLeft += bonus;
    h.timeBonus -= bonus;
  }
  int32_t slide = h.timeOutro >= 0 && h.timeOutro <= 30 ? 30 - h.timeOutro : 0;
  paintCycling(cGame::getSprite(kGaugeSprite), 8, 20, 80);
  IntArray* stats = actors().stats;
  int32_t done = stats && stats->length > 4 ? std::max((*stats)[4], 0) : 0;
  drawText(statics<cGameStatics>().font, joined(done, StringPoolIndex::kStrPageSeparator, actors().itemsTotal), 32,
           70, Anchor::kTop | Anchor::kLeft);
  Brevix* sprite = cGame::getSprite(kHudSprite);
  int32_t t = std::min(h.timeLeft, 150);
  if (h.timeLeft < 25)
    paintCycling(sprite, 48, 30 - slide, 280);
  else
    paintAnim(sprite, 44, 0, 30 - slide, 280);
  paintAnim(sprite, 45, 0, 20 - slide, 106 + (150 - t) * 174 / 150);
  return true;
}

// The boss's or the squad leader's health at the bottom. True while either holds the place, the
// boss also while a cut-scene hides its bar; false leaves the place to the collectible counter.
bool paintEnemyBar() {
  if (statics<KSLibLoopStatics>().gameState != GameState::kGameplay) return false;
  cGameActorStatics& a = actors();
  if (cActor* boss = a.bossActor) {
    if (cutsceneScriptRuns()) return true;
    int32_t h = boss->health;
    fill(kBlack, 49, 459, 142, 7);
    fill(kWhite, 50, 460, 140, 5);
    fill(barColour(h, 900, 180), 51, 461, scaled(h, 140, 1798), 3);
    return true;
  }
  cActor* leader = a.leaderActor;
  if (!leader || leader->subState == 9) return false;
  int32_t h = leader->health;
  outline(kWhite, 50, 460, 140, 5);
  fill(barColour(h, 500, 100), 51, 461, scaled(h, 139, 1000), 4);
  return true;
}

// The collectible stage: how many of the life thresholds the count has passed.
int32_t collectibleStage(int32_t count, const IntArray& t) {
  if (count >= t[2]) return 3;
  if (count >= t[1]) return 2;
  return count >= t[0] ? 1 : 0;
}

// The maximum life follows the stage, once no upgrade animation is playing.
void matchLifeToStage(int32_t stage) {
  cGameActorStatics& a = actors();
  if (stage == 0) {
    if (a.maxLife > 40) {
      a.maxLife = 40;
      setLife(40);
    }
    return;
  }
  int32_t target = 40 + kLifeStep * stage;
  bool upgradeDone = !a.hudActor || cActor::isAnimOver(a.hudActor);
  if (a.maxLife != target && upgradeDone) {
    a.maxLife = static_cast<int8_t>(target);
    setLife(target);
  }
}

// Collectibles towards the next life upgrade: "got/needed" within the stage, the count alone
// past the last one.
void paintCollectibleCounter() {
  cGameActorStatics& a = actors();
  Brevix* icon = cGame::getSprite(kCounterSprite);
  if (cGame::isLevelKind3() || !icon || statics<cGameLevelStatics>().level >= 8 || !a.lifeThresholds ||
      a.lifeThresholds->length < 3)
    return;
  int32_t tally = a.stats && a.stats->length > 5 ? (*a.stats)[5] : 0;
  int32_t offset = tally < 10 ? 10 : tally < 99 ? 5 : 0;
  a.collectibleCount = std::clamp(a.collectibleCount, 0, 32767);
  int32_t count = a.collectibleCount;
  const IntArray& t = *a.lifeThresholds;
  int32_t stage = collectibleStage(count, t);
  matchLifeToStage(stage);
  String* text = nullptr;
  switch (stage) {
    case 0: text = joined(count, StringPoolIndex::kStrPageSeparator, t[0]); break;
    case 1: text = joined(count - t[0], StringPoolIndex::kStrPageSeparator, t[1] - t[0]); break;
    case 2: text = joined(count - t[1], StringPoolIndex::kStrPageSeparator, t[2] - t[1]); break;
    default: text = String::valueOf(count - t[2]); break;
  }
  int32_t iconWidth = icon->getFrameCount() > 0 ? icon->getFrameWidth(0) : 0;
  drawText(statics<cGameStatics>().textFont, text, iconWidth + offset + 20, 69, Anchor::kTop | Anchor::kLeft);
  paintCycling(icon, 0, 20, 75);
}

// The meter of the enemy the player is mashing a key against, above its head.
void paintMashMeter() {
  cActor* target = statics<cActorStatics>().mashTarget;
  if (cOmbrist::isPlayerDead() || !target || target->mashMeter <= 0) return;
  int32_t max = target->type == 11 || target->type == 73 ? 80 : 20;
  const cGameCameraStatics& camera = statics<cGameCameraStatics>();
  int32_t x = target->x - camera.cameraX, y = target->y - camera.cameraY;
  outline(kWhite, x, y - 60, 42, 5);
  fill(kRed, x + 1, y - 59, scaled(target->mashMeter, 40, max), 4);
}

bool itemSelectorShown(bool frozen) {
  if (frozen || cGame::isLevelKind3() || hud().itemSlotCount < 2 || hud().miniGameActive) return false;
  cGameActorStatics& a = actors();
  if (a.cutsceneActor && !(a.player && (a.player->flags & ActorFlag::kCutsceneProof))) return false;
  int32_t state = statics<KSLibLoopStatics>().gameState;
  return state == GameState::kGameplay || (state == GameState::kPopup && hud().popupType == 8);
}

}  // namespace

int32_t cGame::hudFrameWidth(int32_t anim) {
  Brevix* sprite = getSprite(kHudSprite);
  int32_t frame = sprite ? sprite->getAnimFrame(anim, 0) : -1;
  return frame < 0 ? 0 : sprite->getFrameWidth(frame);
}

int32_t cGame::hudFrameHeight(int32_t anim) {
  Brevix* sprite = getSprite(kHudSprite);
  int32_t frame = sprite ? sprite->getAnimFrame(anim, 0) : -1;
  return frame < 0 ? 0 : sprite->getFrameHeight(frame);
}

void cGame::paintHud(bool frozen) {
  paintLifeBar();
  graphics()->setClip(0, 0, kScreenWidth, kScreenHeight);
  if (isLevelKind3() && hud().timeLeft > 0) {
    if (!paintTimeGauge()) return;
  } else if (!paintEnemyBar()) {
    paintCollectibleCounter();
  }
  paintMashMeter();
  if (itemSelectorShown(frozen)) {
    paintItemSelector();
    statics<cGameKeyStatics>().padButtonShift = hudFrameHeight(50);
  }
  paintLevelTimer();
  paintBanner();
  paintTargetIndicator();
}

void cGame::countCollectible() {
  cGameActorStatics& a = actors();
  a.collectibleCount = std::min(a.collectibleCount + 1, 32767);
  int32_t maxLife = std::max<int32_t>(a.maxLife, 40);
  if (maxLife >= kTopLife || !a.lifeThresholds) return;
  int32_t next = (maxLife - 40) / kLifeStep;
  if (next >= a.lifeThresholds->length || a.collectibleCount < (*a.lifeThresholds)[next]) return;
  // A sprite without the upgrade animation, or with an empty one, never plays it.
  cActor* upgrade = a.hudActor;
  if (!upgrade || upgrade->state == kUpgradeState || !upgrade->sprite ||
      upgrade->sprite->getAnimFrameCount(kUpgradeState) == 0)
    return;
  cActor::setAnim(upgrade, kUpgradeState);
}

String* cGame::twoDigits(int32_t n) {
  auto* text = newObject<StringBuffer>(8);
  if (!text) return nullptr;
  if (n < 10) text->append(StringPool::get(StringPoolIndex::kStrZero));
  return text->append(n)->toString();
}

// Minutes, seconds and hundredths of the level countdown; it slides in from the left edge.
void cGame::paintLevelTimer() {
  cGameHudStatics& h = hud();
  int32_t total = java::imul(actors().countdown, 1000);
  int32_t value = total - h.timerElapsed;
  switch (h.timerMode) {
    case 1:
      h.timerX += 10;
      if (h.timerX > 20) {
        h.timerX = 20;
        h.timerMode = 2;
        h.timerElapsed = 0;
      }
      value = total;
      break;
    case 2: break;
    case 3:
      h.timerX -= 20;
      if (h.timerX < -40) {
        h.timerX = -40;
        h.timerMode = 0;
        h.timerElapsed = 0;
      }
      break;
    default: return;
  }
  // A countdown that ran past its end reads zero.
  value = std::max(value, 0);
  Brevix* font = statics<cGameStatics>().textFont;
  drawText(font, getText(0, GameText::kTimerTitle), h.timerX, 90, 0);
  int32_t s = value / 1000, minutes = s / 60;
  auto* text = newObject<StringBuffer>(16);
  if (!text) return;
  String* separator = StringPool::get(StringPoolIndex::kStrTimeSeparator);
  text->append(twoDigits(minutes))->append(separator)->append(twoDigits(s - minutes * 60));
  text->append(separator)->append(twoDigits((value - s * 1000) / 10));
  drawText(font, text->toString(), h.timerX, 110, 0);
}

void cGame::paintBanner() {
  cGameHudStatics& h = hud();
  if (!h.bannerText || h.bannerFrames == 0) return;
  fill(kBannerGround, 0, 440, kScreenWidth, 40);
  drawTextPageAt(statics<cGameStatics>().font, 0, h.bannerText, 400, 442, kScreenWidth, 40, 0,
                 Anchor::kTop | Anchor::kHCenter);
  // Negative frames hold the banner until its zone takes the text away.
  if (h.bannerFrames > 0 && --h.bannerFrames == 0) h.bannerText = nullptr;
}

void cGame::paintTargetIndicator() {
  auto* player = static_cast<cOmbrist*>(actors().player);
  if (!statics<cActorStatics>().playerTarget || !player || (player->state != 303 && player->state != 295)) return;
  const cGameCameraStatics& camera = statics<cGameCameraStatics>();
  Brevix* sprite = getSprite(kIndicatorSprite);
  int32_t anim = player->state == 303 ? 41 : 29;
  // A strike leaves the frame past the animation's end (frame 6): the first frame stands in.
  int32_t frame = sprite && player->indicatorFrame < sprite->getAnimFrameCount(anim) ? player->indicatorFrame : 0;
  paintAnim(sprite, anim, frame, player->indicatorX - camera.cameraX, player->indicatorY - camera.cameraY);
}

// The time the countdown actor has left, red in its last fifth.
void cGame::paintCountdownBar() {
  cActor* gate = actors().countdownActor;
  if (!gate || !gate->params || gate->params->length < 3 || gate->state != 5) return;
  int32_t length = (*gate->params)[1], used = (*gate->params)[2];
  if (length <= 0) return;
  paintAnim(getSprite(kHudSprite), 49, 0, 40, 440);
  outline(kWhite, 45, 430, 710, 10);
  fill(used > length * 80 / 100 ? kRed : kGreen, 46, 431, scaled(length - used, 708, length), 9);
}
