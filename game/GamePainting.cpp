// The in-game frame: the map layers, the ambient actors, the full-screen effects, every visible
// actor in draw order with what it carries, the cut-scene's letterbox and prompts, the HUD and the
// touch controls, then fades, the hurt border, the level-start curtain and the centred message.

#include <algorithm>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "framework/Brevix.h"
#include "framework/KSLib.h"
#include "framework/KSLibPlayer.h"
#include "framework/Waypoint.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameDebugStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameStatics.h"
#include "game/GameText.h"
#include "platform/Graphics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"
#include "runtime/JavaInt.h"
#include "runtime/String.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"

using Graphics = javax_microedition_lcdui_Graphics;

namespace {

// Paints one frame back to front into the shared frame graphics. paintGame sets the order of the
// layers, and paintActors rebuilds the draw list, sorts it and sends each entry through paintEntry
// and paintActor, which picks a palette before painting the body. The steps communicate through
// the game's statics, including the clip that each may change for the next. Painting also moves
// state on: flashes, fades, prompts, hit blinks and the curtain count by painted frames, so an
// extra call speeds them up.
constexpr int32_t kWidth = cGame::kScreenWidth, kHeight = cGame::kScreenHeight;
constexpr int32_t kCell = 30;
// The view in cells: the far layer's parallax maps the main layer's scroll range onto its own.
constexpr int32_t kViewColumns = 28, kViewRows = 17;
constexpr int32_t kCurtainStep = 20;
constexpr int32_t kHurtPulseStart = 80;
constexpr int32_t kChainSprite = 69, kChainLink = 9;

cGameActorStatics& actors() { return statics<cGameActorStatics>(); }
cGameHudStatics& hud() { return statics<cGameHudStatics>(); }
cGameCameraStatics& camera() { return statics<cGameCameraStatics>(); }
cActorStatics& actorStatics() { return statics<cActorStatics>(); }
Graphics* graphics() { return statics<cGameStatics>().frameGraphics; }
int32_t gameState() { return statics<KSLibLoopStatics>().gameState; }
int32_t popupType() { return hud().popupType; }

void clipToFrame() { graphics()->setClip(0, 0, kWidth, kHeight); }

void fillFrame(int32_t rgb) {
  clipToFrame();
  graphics()->setColor(rgb);
  graphics()->fillRect(0, 0, kWidth, kHeight);
}

bool hidden(const cActor* a) { return a->flags & ActorFlag::kHidden; }

// Missing params or an index past their end read as 0, so callers can test a parameter without
// checking the array first. The index must not be negative.
int32_t param(const cActor* a, int32_t i) { return a->params && i < a->params->length ? (*a->params)[i] : 0; }

bool scriptFlag(const cActor* a, int32_t i) { return a->scriptFlags && i < a->scriptFlags->length && (*a->scriptFlags)[i]; }

// The cut-scene actor while its script runs, else null.
cActor* runningScene() {
  cActor* scene = actors().cutsceneActor;
  return scene && cActor::isScriptRunning(scene) ? scene : nullptr;
}

bool letterboxedSceneRuns() {
  cActor* scene = runningScene();
  return scene && scriptFlag(scene, ScriptFlag::kLetterbox);
}

// A popup of type 8 counts as gameplay here; paintCompanion uses this to decide whether the
// companion is drawn and animated.
bool gameRunsUnderPopup() {
  return gameState() == GameState::kGameplay || (gameState() == GameState::kPopup && popupType() == 8);
}

// A view of a level no larger than the screen has nowhere to scroll: its far layer stays put.
int32_t parallax(int32_t cameraPos, int32_t farCells, int32_t mapCells, int32_t viewCells) {
  // Both ranges are in cells, so their ratio scales the camera's pixels. With a map of 128 cells,
  // a far layer of 53 and a view of 28, the ranges are 100 and 25, and a camera at 400 gives 25 *
  // 400 / 100 = 100. Multiplying first keeps the fraction; 25 / 100 alone would be 0.
  int32_t range = java::isub(mapCells, viewCells);
  if (range == 0) return 0;
  return java::idiv(java::imul(java::isub(farCells, viewCells), cameraPos), range);
}

void paintFar() {
  const cGameLevelStatics& l = statics<cGameLevelStatics>();
  cGame::paintFarLayer(parallax(camera().cameraX, l.farWidth, l.mapWidth, kViewColumns),
                       parallax(camera().cameraY, l.farHeight, l.mapHeight, kViewRows));
}

void paintAmbientActors() {
  clipToFrame();
  ObjectArray* slots = actors().ambientActors;
  for (int32_t i = 0; slots && i < slots->length; ++i) {
    auto* a = static_cast<cActor*>((*slots)[i]);
    if (!a) continue;  // a level with fewer than three
    if (a->state == 1 && a->sprite) {
      int32_t frame = java::irem(statics<KSLibLoopStatics>().frameCounter, 2);
      // The x comes from the first parameter as a screen position, so the actor does not scroll
      // sideways; just its y follows the camera.
      a->sprite->paintAnimFrame(graphics(), 1, frame, param(a, 0), java::isub(a->y, camera().cameraY), 0, 0, 0);
    } else if (a->state == 2) {
      a->paintPointTrails();
    }
  }
}

void paintMapLayers() {
  // A vertical level paints neither of these layers. A layered one gets layer 3 over layer 2.
  int32_t kind = (*statics<cGameLevelStatics>().levelKinds)[statics<cGameLevelStatics>().level];
  if (kind == LevelKind::kVertical) return;
  cGame::paintLayer2(graphics(), camera().cameraX, camera().cameraY);
  if (kind == LevelKind::kLayered) cGame::paintLayer3(graphics(), camera().cameraX, camera().cameraY);
}

// A started flash alternates white and red, the red on every fourth frame.
void paintFlash() {
  cActorStatics& s = actorStatics();
  // The counter runs down once per paint: from 4 the colours are white, red, white, white. White
  // mode fills the frame after the flash has run out. Either fill covers the map painted before
  // it, while the actors come later and stay visible.
  if (s.flashFrames > 0) {
    fillFrame(java::irem(s.flashFrames, 4) == 3 ? 0xFF0000 : 0xFFFFFF);
    --s.flashFrames;
  } else if (s.whiteMode) {
    fillFrame(0xFFFFFF);
  }
}

void paintKeyPrompt(cActor* scene) {
  IntArray* prompt = scene->keyPrompt;
  if (!prompt || prompt->length < 2) return;
  int32_t result = (*prompt)[1];
  // The icon shows for the values 0 and 2 of the prompt's second entry. It is also advanced here,
  // so its animation stands still while it is not shown.
  if (result != 0 && result != 2) return;
  ObjectArray* icons = actorStatics().keyIcons;
  auto* icon = icons && icons->length > 0 ? static_cast<KSLibPlayer*>((*icons)[0]) : nullptr;
  if (!icon) return;
  icon->x = 400;
  icon->y = 400;
  icon->update(statics<KSLibLoopStatics>().frameTime);
  icon->render();
}

// Set to 20 by the script, the prompt text shows on the last 16 of its frames.
void paintPromptText(cActor* scene) {
  IntArray* prompt = scene->keyPrompt;
  if (!scriptFlag(scene, ScriptFlag::kPromptText) || !prompt || prompt->length < 4 || (*prompt)[3] <= 0) return;
  Brevix* font = statics<cGameStatics>().font;
  if (font && font->paletteCount > 3) cGame::selectPalette(font, 3);
  // The count drops before the test, and drops even without a font. From 20 the first four paints
  // leave 19 to 16 and draw nothing; the next sixteen leave 15 to 0 and draw the text.
  if (--(*prompt)[3] > 15 || !font) return;
  if (String* text = cGame::getText(0, GameText::kKeyPromptText)) font->drawString(graphics(), text, 400, 240, 3, false);
}

void paintCutsceneDecorations() {
  cActor* scene = runningScene();
  if (!scene) return;
  if (scriptFlag(scene, ScriptFlag::kLetterbox)) {
    graphics()->setColor(0);
    graphics()->fillRect(0, 0, kWidth, 35);
    graphics()->fillRect(0, 445, kWidth, 35);
  }
  paintKeyPrompt(scene);
  paintPromptText(scene);
}

bool isPadShown() {
  if (statics<cGameKeyStatics>().touchControlMode != 1) return false;
  int32_t state = gameState();
  if (state == GameState::kPauseMenu || state == GameState::kHelp) return false;
  if (state == GameState::kPopup && popupType() == 9) return false;
  cActor* scene = actors().cutsceneActor;
  cActor* player = actors().player;
  // A scene hides the pad when its prompt's second entry is negative, unless the player carries
  // the cutscene-proof flag. A scene without a prompt leaves the pad shown.
  return !scene || !scene->keyPrompt || scene->keyPrompt->length < 2 || (*scene->keyPrompt)[1] >= 0 ||
         (player && (player->flags & ActorFlag::kCutsceneProof));
}

void paintFades() {
  // The fade-out goes first and may clear its flag. The fade-in paints nothing here; it just
  // lowers the shared level. With a step of 50 it goes 255, 205, 155, 105, 55, 5, and the next
  // paint ends it with the level still at 5.
  cGameHudStatics& h = hud();
  if (h.fadeOut) cGame::paintFadeOut(graphics());
  if (h.fadeIn) {
    if (h.fadeLevel > 255) h.fadeLevel = 255;
    if (h.fadeLevel >= h.fadeStep) h.fadeLevel -= h.fadeStep;
    else h.fadeIn = false;
  }
}

// The message grows to its largest size, then shrinks back; the size only times it.
void paintTimedMessage() {
  // With a start of 20, a step of 10 and a maximum of 40, the paints give 30, 40 and 30 with text;
  // the next reaches 20, ends the message and draws nothing.
  cActorStatics& s = actorStatics();
  if (s.messagePhase <= 0) return;
  if (s.messagePhase == 1) {
    s.messageSize = java::iadd(s.messageSize, s.messageStep);
    if (s.messageSize >= s.messageMax) s.messagePhase = 2;
  } else if (s.messagePhase == 2) {
    s.messageSize = java::isub(s.messageSize, s.messageStep);
    if (s.messageSize <= 20) {
      s.messagePhase = 0;
      return;
    }
  }
  Brevix* font = statics<cGameStatics>().textFont;
  if (!font || !s.messageText) return;
  cGame::selectPalette(font, 0);
  ShortArray* lines = font->wrapText(s.messageText, 640);
  if (lines) font->drawTextPage(graphics(), s.messageText, lines, 400, 50, 0, 4, 17, -1);
}

// Each pass to the list: an actor not hidden (save the two types that draw while hidden), in
// view, or one of the few that draw while off screen.
bool isDrawnOffScreen(const cActor* a) {
  switch (a->type) {
    case 15: return a->state == 9 || a->state == 10;
    case 9: return a->state == 5;
    case 66: return true;
    case 14: return a->state == 74;
    default: return false;
  }
}

void insertWithIcon(cActor* a) {
  // The icon is a list entry of its own, sorted by its own layer and y. Its animation is advanced
  // here, even if the full list did not take it.
  cGame::insertDrawList(a);
  if (a->icon && !hidden(a->icon)) {
    cGame::insertDrawList(a->icon);
    cActor::updateAnim(a->icon);
  }
}

// Active actors pass two filters: white mode keeps type 9, and a level of kind 3 keeps group -1.
// The player is added afterwards and skips both.
void collectDrawList() {
  cGameActorStatics& g = actors();
  bool white = actorStatics().whiteMode;
  bool kind3 = cGame::isLevelKind3();
  for (int32_t i = 0; i < g.actorCount; ++i) {
    auto* a = static_cast<cActor*>((*g.actors)[i]);
    if (!a || (hidden(a) && a->type != 10 && a->type != 51)) continue;
    if (cActor::isActive(a)) {
      if (white && a->type != 9) continue;
      if (kind3 && a->group != -1) continue;
      // Written into the actor itself, so the layer stays 301 after this frame unless other code
      // changes it.
      if (a->type == 14 && a->state == 38) a->layer = 301;
      insertWithIcon(a);
    } else if ((a->flags & ActorFlag::kAlwaysAwake) && isDrawnOffScreen(a)) {
      // These are the inactive actors flagged always awake. They skip the white-mode and kind-3
      // filters and bring no icon along.
      cGame::insertDrawList(a);
    }
  }
  if (g.player && !hidden(g.player)) insertWithIcon(g.player);
}

// A box holds left, top, right and bottom in level coordinates. Four zeros stand for no box and
// draw nothing.
void outlineBox(IntArray* box, int32_t rgb) {
  if (!box || box->length < 4) return;
  const IntArray& b = *box;
  if (b[0] == 0 && b[1] == 0 && b[2] == 0 && b[3] == 0) return;
  Graphics* g = graphics();
  g->setColor(rgb);
  g->drawRect(b[0] - camera().cameraX, b[1] - camera().cameraY, b[2] - b[0], b[3] - b[1]);
}

void drawNumber(int32_t value, int32_t x, int32_t y, int32_t rgb) {
  String* text = String::valueOf(value);
  if (!text) return;
  graphics()->setColor(rgb);
  graphics()->drawString(text, x, y, 20);
}

// The debug view's boxes and labels of one actor.
void paintDebugBoxes(cActor* a) {
  Graphics* g = graphics();
  int32_t camX = camera().cameraX, camY = camera().cameraY;
  outlineBox(a->bodyBox, 0xFFFFFF);
  if (a->bodyBox && a->bodyBox->length >= 4) {
    int32_t left = (*a->bodyBox)[0] - camX, top = (*a->bodyBox)[1] - camY;
    bool wide = a->type == 25 && cGame::isLevelKind3();
    g->setColor(0);
    g->fillRect(left, top, wide ? 30 : 20, wide ? 20 : 12);
    if (wide) {
      drawNumber(a->x, left, top, 0xFF0000);
      drawNumber(a->y, left, top + 10, 0xFF0000);
    } else {
      drawNumber(a->id, left, top, 0xFFFFFF);
    }
    if (cActor::isSelfScriptedType(a) && a->scriptId >= 0) {
      drawNumber(a->scriptId, left, top + 12, 0xFF0000);
      drawNumber(a->x, left, top + 24, 0xFF0000);
      drawNumber(a->y, left, top + 36, 0xFF0000);
    }
  }
  if (a->child) outlineBox(a->child->bodyBox, 0xFFFFFF);
  outlineBox(a->attackBox, 0xFF0000);
  if (a->type == 11 && a->params && a->params->length > 12) {
    g->setColor(0xFF00FF);
    // These parameters run left, right, top, bottom, unlike the boxes above, which run left, top,
    // right, bottom.
    g->drawRect(param(a, 9) - camX, param(a, 11) - camY, param(a, 10) - param(a, 9), param(a, 12) - param(a, 11));
  }
  if ((a->type == 54 || a->type == 30) && a->params && a->params->length > 4) {
    for (int32_t k = 1; k <= 4; ++k) {
      // Parameters 1 to 4 are waypoint ids, and a negative one is an empty place. pathIndex counts
      // from 0, so with pathIndex 2 the waypoint of parameter 3 is the red one.
      Waypoint* point = param(a, k) >= 0 ? Waypoint::findById(param(a, k)) : nullptr;
      if (!point) continue;
      int32_t wx = point->x - camX, wy = point->y - camY;
      g->setColor(k - 1 == a->pathIndex ? 0xFF0000 : 0x00FF00);
      g->drawLine(a->x - camX, a->y - camY, wx, wy);
      g->drawArc(wx - 5, wy - 5, 10, 10, 0, 360);
    }
  }
  if (a == actors().player) {
    int32_t px = a->x - camX, py = a->y - camY;
    // Lines run from the player to the actors it is tied to at the moment; a null target draws
    // none.
    auto line = [&](cActor* to, int32_t rgb) {
      if (!to) return;
      g->setColor(rgb);
      g->drawLine(px, py, to->x - camX, to->y - camY);
    };
    line(a->attached, 0x00FF00);
    line(actorStatics().platformUnderPlayer, 0x0000FF);
    line(statics<cGameKeyStatics>().actionTarget, 0xFF00FF);
  }
}

void paintCompanion() {
  cActor* companion = actors().companionActor;
  if (!companion || hidden(companion) || !gameRunsUnderPopup()) return;
  cGame::paintActor(companion);
  cActor::updateAnim(companion);
}

void paintEntry(cActor* e, bool frozen) {
  // Children of these two types go in front of their parent and are animated here. Other children
  // go behind it, and this function does not animate them.
  bool childAfter = e->type == 76 || e->type == 29;
  if (e->child && !childAfter) cGame::paintActor(e->child);
  cGame::paintActor(e);
  if (e->child && childAfter) {
    cGame::paintActor(e->child);
    cActor::updateAnim(e->child);
  }
  if (e->hasEchoPlayers()) {
    e->paintEchoPlayers();
  } else if (e->type == 0) {
    // The companion is painted as part of the type 0 entry, so it shares that entry's place in the
    // draw order. While that entry has echo players, it is not painted from here.
    paintCompanion();
  }
  // A frozen frame shows no speech bubbles, and types 11 and 17 lose theirs once their health is
  // below 1.
  if (!frozen && !((e->type == 11 || e->type == 17) && e->health < 1)) cActor::paintSpeechBubble(e);
  if (e->carried && !hidden(e->carried) && cActor::isActive(e->carried)) cGame::paintActor(e->carried);
  cActor::paintOverlay(e);
  if (statics<cGameDebugStatics>().debugBoxes) paintDebugBoxes(e);
}

void setPalette(Brevix* sprite, int32_t palette) {
  // A palette number the sprite does not have leaves the current one in place.
  if (sprite && palette >= 0 && palette < sprite->paletteCount) sprite->currentPalette = palette;
}

void setPaletteOpaque(Brevix* sprite, int32_t palette, int32_t alpha) {
  if (sprite && palette >= 0 && palette < sprite->paletteCount) sprite->setPaletteAlpha(palette, alpha, true, false);
}

// The bright spirit of type 9: white mode plays its vanishing, state 5 fades it out over the view.
// False when it is not painted.
bool prepareType9(cActor* a) {
  Brevix* sprite = a->sprite;
  bool white = actorStatics().whiteMode;
  // With the alternative content off, states 4 and 5 are not painted, and their animation checks
  // and timer below do not run either.
  if (!statics<cGameStatics>().altContentFlag && (a->state == 4 || a->state == 5)) return false;
  if (white && a->state == 4 && cActor::isAnimOver(a)) {
    // Answering true lets paintActor go on to paint this actor once more, so removeActor must
    // leave the object readable until the frame is done.
    cGame::removeActor(a);
    return true;
  }
  if (white && a->state == 2 && cActor::isAnimOver(a)) a->flags |= ActorFlag::kAnimStopped;
  if (a->state != 5) {
    setPaletteOpaque(sprite, 1, 255);
    return true;
  }
  // Pinned to the camera's corner, so the picture stays fixed on the screen while the level
  // scrolls.
  a->x = camera().cameraX;
  a->y = camera().cameraY;
  if (cActor::isAnimOver(a)) a->flags |= ActorFlag::kAnimStopped;
  if ((a->flags & ActorFlag::kAnimStopped) && a->timer >= 1) {
    // The timer sets the opacity: 10 gives 255, 5 gives 127 and 1 gives 25. It starts to run once
    // the animation has stopped.
    setPaletteOpaque(sprite, 1, a->timer * 255 / 10);
    if (--a->timer == 0) {
      // The alpha was set on the sprite's palette, not on the actor, so it is made opaque again
      // before the actor goes.
      setPaletteOpaque(sprite, 1, 255);
      cGame::removeActor(a);
      return false;
    }
  }
  return true;
}

// The palette each type paints with; false when the actor is not painted this frame.
bool choosePalette(cActor* a) {
  // The chosen palette is stored in the sprite, and actors may share a sprite, so this has to run
  // right before each body is painted.
  Brevix* sprite = a->sprite;
  switch (a->type) {
    case 1: setPalette(sprite, a->valueC); break;
    case 45: setPalette(sprite, param(a, 0)); break;
    case 30: case 32: {
      int32_t palette = 0;
      // Hit stun counts down per paint and blinks: from 4 it leaves 3, 2, 1, 0, which gives
      // palettes 1, 0, 1, 0.
      if (a->hitStun != 0 && (--a->hitStun & 1)) palette = 1;
      setPalette(sprite, palette);
      break;
    }
    case 11: setPalette(sprite, param(a, 0) == 1 || param(a, 0) == 2 ? 1 : 0); break;
    case 17: case 73: setPalette(sprite, 0); break;
    case 0: case 9:
      // On a level of kind 3 both types keep the sprite's current palette, and type 9 skips
      // prepareType9 with its fading and removal.
      if (cGame::isLevelKind3()) break;
      setPalette(sprite, actorStatics().whiteMode ? 1 : 0);
      if (a->type == 9) return prepareType9(a);
      break;
    default: break;
  }
  return true;
}

void paintSoldierExtras(cActor* a) {
  // Parameter 20 is a countdown. At 40 a shout is picked once and kept for forty paints, and the
  // last of them clears the text. The caller has already checked that params has more than 20
  // entries, which the direct write below relies on.
  if (param(a, 19) != -1 && param(a, 20) > 0) {
    if (param(a, 20) == 40) a->speechText = cGame::getText(0, KSLibMath::randomRange(GameText::kSoldierShout, GameText::kSoldierShout + 2));
    cGame::paintSoldierBubble(a);
    if (--(*a->params)[20] == 0) a->speechText = nullptr;
  }
  if (a->state == 169) {
    // Without vertical speed the chain hangs over a fixed 20 pixels, from y - 65 to y - 45;
    // otherwise its top is taken from offsetY.
    int32_t top = a->vy != 0 ? a->offsetY : a->y - 65;
    cGame::paintChain(a, a->x, top, a->x, a->y - 45, 64);
  }
}

// The label shows while the leader's subState is 8, though it is placed at this actor. Facing 1
// puts the bubble's left edge at the actor's x; otherwise the bubble ends there.
void paintLeaderLabel(cActor* a) {
  cActor* leader = actors().leaderActor;
  if (!leader || leader->subState != 8) return;
  ObjectArray* texts = statics<cGameLevelStatics>().levelTexts;
  String* text = texts && texts->length > 4 ? static_cast<String*>((*texts)[4]) : nullptr;
  bool left = a->facing == 1;
  int32_t x = a->x - camera().cameraX - (left ? 0 : 85);
  cGame::paintLabelBubble(text, x, a->y - camera().cameraY - 40, 85, 20, left);
}

}  // namespace

void cGame::paintGame(bool frozen) {
  int32_t state = gameState();
  // In these two states an ordinary call paints nothing; a frozen one still draws the level,
  // without speech bubbles or the skip key.
  if (!frozen && (state == GameState::kMessageOverGame || state == GameState::kFailureMessage)) return;
  Graphics* g = graphics();
  if (!g) return;
  captureStillFrame();
  paintFar();
  if (actors().ambientActorsOn) paintAmbientActors();
  paintMapLayers();
  if (hud().stillFrameRequested) clipToFrame();
  if (statics<cGameDebugStatics>().debugCollisionMap) paintCollisionMap(camera().cameraX, camera().cameraY);
  paintFlash();
  paintActors(frozen);
  paintCutsceneDecorations();
  // Asked once and used twice, so the HUD, the countdown bar and the pause button disappear
  // together. The touch pad follows its own test.
  bool letterbox = letterboxedSceneRuns();
  if (!letterbox) {
    paintHud(frozen);
    if (!cOmbrist::isPlayerDead()) paintCountdownBar();
  }
  if (isPadShown()) paintTouchPad();
  if (!letterbox) paintPauseButton();
  cActor* scene = runningScene();
  if (!frozen && scene && scriptFlag(scene, ScriptFlag::kSkippable))
    paintSoftKeys(StringPool::get(StringPoolIndex::kStrEmpty), getText(0, GameText::kSoftKeySkip));
  // Earlier steps may leave a smaller clip behind, and the effects that follow cover the whole
  // frame.
  clipToFrame();
  paintFades();
  if (actorStatics().hurtFlash >= 1 && state == GameState::kGameplay) paintHurtBorder(0xFF0000);
  // The curtain moves as it is painted, so skipping it also halts it while the pause menu is open.
  if (state != GameState::kPauseMenu) paintCurtain();
  paintTimedMessage();
}

void cGame::paintActors(bool frozen) {
  clipToFrame();
  cGameActorStatics& g = actors();
  // The list is built anew each frame. Collecting, sorting and painting must keep this order,
  // since the sort relies on the order in which actors were added.
  g.drawCount = 0;
  collectDrawList();
  sortDrawList();
  for (int32_t i = 0; i < g.drawCount; ++i) paintEntry(static_cast<cActor*>((*g.drawList)[i]), frozen);
}

// Appends; cGame::sortDrawList puts the frame's list in order once it is whole. A full list takes
// no more this frame.
void cGame::insertDrawList(cActor* actor) {
  cGameActorStatics& g = actors();
  // The player is collected after the other actors, so when the list is full it is among those
  // left out.
  if (g.drawCount >= g.drawList->length) return;
  (*g.drawList)[g.drawCount++] = actor;
  actorlists::drawListChanged();
}

// Layer, then y, ascending; of equals, the one added later goes first, as if each had been
// inserted before its equals. One stable sort of the reversed list gives that order.
void cGame::sortDrawList() {
  actorlists::drawListChanged();
  cGameActorStatics& g = actors();
  if (g.drawCount < 2) return;
  Object** first = g.drawList->elements();
  Object** last = first + g.drawCount;
  // If A and then B are added with the same layer and y, reversing puts B first and the stable
  // sort keeps it there, so A is painted later and lies on top. An unstable sort could let equals
  // change places between frames.
  std::reverse(first, last);
  std::stable_sort(first, last, [](const Object* a, const Object* b) {
    auto* left = static_cast<const cActor*>(a);
    auto* right = static_cast<const cActor*>(b);
    return left->layer != right->layer ? left->layer < right->layer : left->y < right->y;
  });
}

// Each path answers true, including those that paint no body. The rope of type 15 goes behind its
// body, while the ropes of types 60 and 40 go in front.
bool cGame::paintActor(cActor* a) {
  switch (a->type) {
    case 15: a->paintHangingRope(); break;
    case 10: cActor::paintType10Overlay(a); return true;
    case 70: return true;
    default: break;
  }
  if (!choosePalette(a)) return true;
  // Hiding skips just the body; the ropes, label and extras below are still painted.
  if (!hidden(a)) {
    if (a->type == 33 && a->state == 36) a->paintHistoryEchoes();
    else a->paint(camera().cameraX, camera().cameraY);
  }
  switch (a->type) {
    case 60: a->paintSegmentedRope(); break;
    case 58: paintLeaderLabel(a); break;
    case 40: a->paintTightrope(); break;
    case 11: if (a->params && a->params->length > 20) paintSoldierExtras(a); break;
    default: break;
  }
  return true;
}

// The first frame after a request draws nothing, so the picture on screen stays as it is.
void cGame::captureStillFrame() {
  cGameHudStatics& h = hud();
  if (!h.stillFrameRequested || h.stillFrameTaken) return;
  // This mark makes the capture happen once per request. endStillFrame clears both marks, so a
  // later request can capture again.
  h.stillFrameTaken = true;
  graphics()->setClip(-1, -1, 1, 1);
  setRenderFlag(0, 0);
}

void cGame::endStillFrame() {
  cGameHudStatics& h = hud();
  if (!h.stillFrameRequested) return;
  h.stillFrameRequested = h.stillFrameTaken = false;
  clearRenderFlag(0, 0);  // the option and the back-buffer request alike
}

// The bars move 20 pixels a frame towards their target height.
void cGame::paintCurtain() {
  cGameHudStatics& h = hud();
  int32_t gap = h.curtainTargetHeight - h.curtainHeight;
  // From 0 towards 50 the height goes 20, 40, 50: a gap of 20 or less is closed in one step, so
  // the bars cannot overshoot and swing.
  if (gap != 0) h.curtainHeight = gap > kCurtainStep ? h.curtainHeight + kCurtainStep
                                 : gap < -kCurtainStep ? h.curtainHeight - kCurtainStep
                                                       : h.curtainTargetHeight;
  // Set before the early return, so what is painted afterwards has the full clip even with the
  // curtain open.
  clipToFrame();
  if (h.curtainHeight <= 0) return;
  Graphics* g = graphics();
  g->setColor(0);
  g->fillRect(0, 0, kWidth, h.curtainHeight);
  g->fillRect(0, kHeight - h.curtainHeight, kWidth, h.curtainHeight);
}

void cGame::paintCollisionMap(int32_t camX, int32_t camY) {
  const cGameLevelStatics& l = statics<cGameLevelStatics>();
  IntArray* colours = hud().collisionColours;
  if (!l.mapTiles || !colours) return;
  clipToFrame();
  Graphics* g = graphics();
  // The first cell may lie partly off the screen: with a camera x of 45 the loop starts at column
  // 1, drawn at 30 - 45 = -15.
  for (int32_t column = camX / kCell; column <= (camX + kWidth - 1) / kCell; ++column) {
    for (int32_t row = camY / kCell; row <= (camY + kHeight - 1) / kCell; ++row) {
      // Worked out in 64 bits, so a large row times the map's width cannot overflow before the
      // range check.
      int64_t index = static_cast<int64_t>(row) * l.mapWidth + column;
      if (column < 0 || row < 0 || index >= l.mapTiles->length) continue;
      // Map bytes are signed; the cast turns a stored -56 back into 200, so it can index the
      // colours.
      int32_t code = static_cast<uint8_t>((*l.mapTiles)[static_cast<int32_t>(index)]);
      if (code == 0 || code >= colours->length) continue;
      g->setColor((*colours)[code]);
      // One pixel less than the cell each way, which leaves a gap between neighbours and makes the
      // grid visible.
      g->fillRect(column * kCell - camX, row * kCell - camY, kCell - 1, kCell - 1);
    }
  }
}

// The fade only counts up; once it would pass full black the frame is black and the fade ends.
void cGame::paintFadeOut(Graphics* g) {
  cGameHudStatics& h = hud();
  if (h.fadeLevel < 0) h.fadeLevel = 0;
  // With a step of 50 the level climbs from 0 to 250 in five paints that draw nothing here. The
  // sixth would pass 255, so it paints the frame black and ends the fade.
  if (h.fadeLevel <= 255 - h.fadeStep) {
    h.fadeLevel += h.fadeStep;
    return;
  }
  g->setClip(0, 0, kWidth, kHeight);
  g->setColor(0);
  g->fillRect(0, 0, kWidth, kHeight);
  h.fadeOut = false;
}

void cGame::paintHurtBorder(int32_t rgb) {
  cGameHudStatics& h = hud();
  // The pulse runs from 80 down to 1 and starts over, which takes the border's alpha from 204 down
  // to 2 before it jumps back.
  if (--h.hurtPulse < 1) h.hurtPulse = kHurtPulseStart;
  int32_t alpha = h.hurtPulse * 255 / 100;
  // The shift is done unsigned because an alpha of 128 or more reaches the sign bit.
  prepareFillTile(static_cast<int32_t>(static_cast<uint32_t>(alpha) << 24 | (static_cast<uint32_t>(rgb) & 0xFFFFFF)));
  Graphics* g = graphics();
  // The top and bottom strips leave out the corners, which the side strips cover, so no pixel is
  // blended twice.
  fillAlphaRect(g, 5, 0, 790, 5);
  fillAlphaRect(g, 5, 475, 790, 5);
  fillAlphaRect(g, 0, 0, 5, 480);
  fillAlphaRect(g, 795, 0, 5, 480);
}

void cGame::paintLabelBubble(String* text, int32_t x, int32_t y, int32_t w, int32_t h, bool tailLeft) {
  Brevix* font = statics<cGameStatics>().textFont;
  // Without a font or a text the bubble is still drawn, just empty; paintSoldierBubble in the same
  // case draws nothing.
  ShortArray* lines = font && text ? font->wrapText(text, w) : nullptr;
  Graphics* g = graphics();
  g->setColor(0);
  g->drawRoundRect(x, y, w, h, 10, 10);
  g->setColor(0xFFFFFF);
  // An outline of width w covers w + 1 pixels, so a fill moved in by one and one smaller leaves a
  // black line on all sides.
  g->fillRoundRect(x + 1, y + 1, w - 1, h - 1, 10, 10);
  if (tailLeft) cActor::drawShadowLines(x + 5, x + 10, y + h + 1, x, y + h + 10);
  else cActor::drawShadowLines(x + w - 10, x + w - 5, y + h + 1, x + w, y + h + 10);
  if (!lines) return;
  selectPalette(font, 0);
  font->drawTextPage(g, text, lines, x + w / 2, y + 2, 0, 1, 17, -1);
}

void cGame::paintSoldierBubble(cActor* a) {
  Brevix* font = statics<cGameStatics>().textFont;
  ShortArray* lines = font && a->speechText ? font->wrapText(a->speechText, 135) : nullptr;
  if (!lines) return;
  int32_t count = (*lines)[0] < 3 ? (*lines)[0] : 3;
  // The first entry of lines is their count, limited here to three. With a line height of 12 and a
  // spacing of 2, three lines take 2 * 2 + 3 * 12 + 10 = 50 pixels. The bottom edge is fixed, so
  // longer text makes the bubble grow upwards.
  int32_t h = (count - 1) * font->lineSpacing + count * font->lineHeight + 10;
  int32_t bottom = a->y - camera().cameraY - 100;
  int32_t y = bottom - h;
  bool left = a->facing == 1;
  int32_t x = a->x - camera().cameraX - (left ? 135 : 0);
  Graphics* g = graphics();
  g->setColor(0);
  g->drawRoundRect(x, y, 135, h, 10, 10);
  g->setColor(0xFFFFFF);
  g->fillRoundRect(x + 1, y + 1, 134, h - 1, 10, 10);
  if (left) cActor::drawShadowLines(x + 105, x + 115, bottom, x + 125, bottom + 10);
  else cActor::drawShadowLines(x + 20, x + 30, bottom, x + 10, bottom + 10);
  selectPalette(font, 0);
  font->drawTextPage(g, a->speechText, lines, x + 67, y + 5, 0, count, 17, -1);
}

// Links every 9 pixels from (x2, y2) back along the angle.
void cGame::paintChain(cActor*, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t angle) {
  // The first point serves to measure the length and nothing else; the direction comes from the
  // angle, so the caller has to pass one that fits both points. A distance of 20 gives two links.
  int32_t links = approxDistance(x2 - x1, y2 - y1) / kChainLink;
  Brevix* sprite = getSprite(kChainSprite);
  if (links < 1 || !sprite) return;
  // A quarter turn is 64, so the cosine of 64 - angle is the sine. Both are scaled by 256, which
  // the shifts below take out again. At angle 64 the links rise straight up from (x2, y2), the
  // first 9 pixels above it.
  int32_t c = KSLibMath::cos(angle), s = KSLibMath::cos(64 - angle);
  for (int32_t k = 1; k <= links; ++k) {
    int32_t d = kChainLink * k;
    int32_t x = x2 + (java::imul(c, d) >> 8) - camera().cameraX;
    int32_t y = y2 - (java::imul(s, d) >> 8) - camera().cameraY;
    sprite->paintAnimFrame(graphics(), 0, 0, x, y, 0, 0, 0);
  }
}
