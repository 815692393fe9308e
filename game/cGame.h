#pragma once
// The game's canvas. It holds no state of its own: everything lives in the class-wide structs of
// the cGame*Statics headers, and nearly every operation is class-wide. The operations are grouped
// by screen, one source file per group.

#include <cstdint>

#include "framework/KSLib.h"
#include "game/KeyBits.h"

class Brevix;
class cActor;
class ByteArray;
class ObjectArray;
class String;
class javax_microedition_lcdui_Graphics;

// The values of KSLib's game state.
namespace GameState {
inline constexpr int32_t kBoot = 0;
inline constexpr int32_t kCompletionMessage = 1;
inline constexpr int32_t kMainMenu = 2;
inline constexpr int32_t kRecords = 4;
inline constexpr int32_t kHelp = 5;
inline constexpr int32_t kAbout = 6;
inline constexpr int32_t kGameplay = 8;
inline constexpr int32_t kLevelLoading = 9;
inline constexpr int32_t kQuit = 11;
inline constexpr int32_t kMessageOverGame = 12;
inline constexpr int32_t kFailureMessage = 13;
inline constexpr int32_t kPauseMenu = 14;
inline constexpr int32_t kLevelResults = 15;
inline constexpr int32_t kFrozen16 = 16;
inline constexpr int32_t kFrozenScene = 17;
inline constexpr int32_t kTitle = 18;
inline constexpr int32_t kLevelSelect = 19;
inline constexpr int32_t kStoryIntro = 20;
inline constexpr int32_t kPopup = 21;
inline constexpr int32_t kSoundQuestion = 23;
inline constexpr int32_t kEnding = 24;
inline constexpr int32_t kFadingText = 25;
inline constexpr int32_t kMenuScreen = 27;
inline constexpr int32_t kPromotion = 28;
}  // namespace GameState

class cGame : public KSLib {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("cGame");
  static constexpr int32_t kScreenWidth = 800;
  static constexpr int32_t kScreenHeight = 480;

  cGame(javax_microedition_midlet_MIDlet* midlet, javax_microedition_lcdui_Display* display);

  // The frame and the state machine (GameStates.cpp).
  void runFrame(javax_microedition_lcdui_Graphics* g) override;
  static void setGameState(int32_t state);

  // The gameplay frame and the actor loop (Gameplay.cpp).
  static void updateGameplay();
  static void updateActors();
  static void activateGroup(int group);
  static void advanceSection();
  // Only with the level-start curtain open and no letterboxed cut-scene.
  static bool canOpenPauseMenu();
  static void updatePopupProjectiles();

  // The in-game frame and the actors' draw pass (GamePainting.cpp); frozen leaves a still picture
  // under a message.
  static void paintGame(bool frozen);
  static void paintActors(bool frozen);
  static void insertDrawList(cActor* actor);
  static void sortDrawList();
  static bool paintActor(cActor* actor);
  static void captureStillFrame();
  static void endStillFrame();
  static void paintCurtain();
  static void paintCollisionMap(int32_t camX, int32_t camY);
  static void paintFadeOut(javax_microedition_lcdui_Graphics* g);
  static void paintHurtBorder(int32_t rgb);
  static void paintLabelBubble(String* text, int32_t x, int32_t y, int32_t w, int32_t h, bool tailLeft);
  static void paintSoldierBubble(cActor* actor);
  // The actor argument has no effect.
  static void paintChain(cActor* actor, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t angle);

  // The popup state (Popup.cpp).
  static void updatePopup();

  // Pause and interruption (Interruption.cpp).
  static void updatePauseMenu();
  static void updateMessageOverGame();
  void pauseGame() override;
  void resumeGame() override;
  static void onInterrupt();
  static void restoreAfterInterrupt();

  // Keys (Keys.cpp).
  void keyPressed(int keyCode) override;
  void keyReleased(int keyCode) override;
  static int32_t keyCodeToBit(int32_t keyCode);
  static bool isKeyPressed(int32_t mask);
  static bool isKeyHeld(int32_t mask);
  static bool isKeyReleased(int32_t mask);
  static bool isOnlyKeyHeld(int32_t mask);
  static bool isKeyDoublePressed(int32_t mask);
  static bool isAnyInput();
  static bool isAnyKeyButSoftKeys();
  static void resetKeys();
  static void rollOverKeys();
  // A touch confirms like the select key: '5' pressed into the pending, down and held words.
  static void pressSelectByTouch();

  // Touch (Touch.cpp).
  void pointerPressed(int x, int y) override;
  void pointerReleased(int x, int y) override;
  void pointerDragged(int x, int y) override;
  static int32_t getTouchZone(int32_t x, int32_t y);
  static void pressTouchKey(int32_t bits);
  static bool isPointInRect(int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height);
  static bool isTapInRect(int32_t left, int32_t top, int32_t width, int32_t height);
  static bool isPointerInRect(int32_t left, int32_t top, int32_t width, int32_t height);
  static bool isPointInRadius(int32_t px, int32_t py, int32_t cx, int32_t cy, int32_t r);
  static int32_t getGridCell(int32_t x, int32_t y, int32_t x1, int32_t x2, int32_t y1, int32_t y2);
  static bool isTapOutsideSoftKeys();
  static void paintSoftKeyBar(int32_t x, int32_t width, bool leftSide);
  static void rollOverPointer();
  static void paintTouchPad();
  static void paintPauseButton();
  static void paintButtonBar(int32_t x, int32_t y, int32_t width, int32_t flags);

  // Debug keys (DebugKeys.cpp).
  static void detectDebugKeys();
  static void paintOverlays();
  // The hidden touch panel: its taps and its painting.
  static void updateDebugPanel();
  static void paintDebugPanel();

  // Boot, title, completion message and fading text (Boot.cpp, Title.cpp).
  static void updateBoot();
  static void updateTitle();
  static void updateCompletionMessage();
  static void updateFadingText();

  // Information screens (InfoScreens.cpp, LevelSelect.cpp, StoryIntro.cpp, LevelResults.cpp).
  static void updateRecords();
  static void updateHelp();
  static void updateAbout();
  static void updateLevelSelect();
  static void updateStoryIntro();
  static void updateLevelResults();
  static void updateEnding();
  // The entry actions of the help pages and the about screen.
  static void layOutHelpPages();
  static void completeAboutText();
  // The about text's `marker` gives way to the application's info text, after `separator` when
  // there is one; nothing changes without the text, the info or the marker.
  static void insertInfoText(String* marker, String* separator);
  // One frame of text rising through (0, top, 800, height); in the credits its end leaves the state.
  static void paintScrollingText(Brevix* font, int32_t palette, String* text, int32_t x, int32_t top, int32_t width,
                                 int32_t height, int32_t firstLine, int32_t anchor, bool wrap);
  // 1234567 as "1,234,567".
  static String* formatThousands(int32_t value);
  static void paintResultsPanel(int32_t centreX, int32_t top, int32_t width);

  // Menus (Menus.cpp, MenuActions.cpp, MenuPainting.cpp).
  static void openMenu(int32_t menuId);
  static void pushMenu();
  static void popMenu();
  static int32_t menuItemIndex(int32_t menuId, int32_t visibleIndex);
  static bool hasProgress();
  static bool hasAnyProgress();
  static bool isPromotionAvailable();
  static bool isMainMenuShown();
  // Entry i of the interface actors: 1 the cursor, 0 and 2 its companions, 3 the decoration.
  static cActor* interfaceActor(int32_t i);
  static void updateMenuSelection(int32_t itemCount);
  static void runMenuAction();
  static void paintMenu(int32_t centreX, int32_t top);
  static void paintMenuFrame(int32_t centreX, int32_t top);
  static void paintMenuBackground();
  static void paintMenuDecoration();
  static void paintSoftKeys(String* left, String* right);
  // The first visit of the promotion screen is saved.
  static void markPromotionVisited();

  // The world services of the actors (cGameWorld.cpp): the level sprite of an id (null outside
  // 0..70), the actor list, the collision map (20 outside it, 0 above row 0 in kind-3 levels) and
  // the level's scripts.
  static Brevix* getSprite(int index);
  static void addActor(cActor* actor);
  static void removeActor(cActor* actor);
  static cActor* findActorById(int id);
  static int getTile(int col, int row);
  static bool isLevelKind3();
  static int findScriptIndex(int id);
  // Operand bytes of a cut-scene opcode (CutsceneScripts.cpp).
  static int32_t scriptOperandBytes(int32_t op);
  // |dx| + |dy| less about two thirds of the smaller: a cheap length of (dx, dy).
  static int approxDistance(int dx, int dy);
  // Player damage, item slots and the action target (PlayerDamage.cpp).
  static void damagePlayer(int32_t amount);
  // The item selector's slots from the owned items.
  static void buildItemSlots();
  // The 90 x 90 box in front of the player, on its facing side.
  static void updatePlayerFrontRect();
  // Forgets the action target, for a behaviour whose target goes away.
  static void clearActionTarget();

  // The HUD (Hud.cpp) and the item selector (ItemSelector.cpp).
  static void paintHud(bool frozen);
  static void paintCountdownBar();
  static void countCollectible();
  static void paintLevelTimer();
  static void paintBanner();
  static void paintTargetIndicator();
  // n in decimal, with a leading zero below 10.
  static String* twoDigits(int32_t n);
  // The size of the first frame of a HUD animation, 0 without one.
  static int32_t hudFrameWidth(int32_t anim);
  static int32_t hudFrameHeight(int32_t anim);
  static void layoutItemSelector();
  static void updateItemSelector();
  static void paintItemSelector();

  // Resources shared by boot, menus and levels (Resources.cpp).
  static ObjectArray* readStringTable(ByteArray* data);
  static String* getText(int32_t table, int32_t id);
  static Brevix* loadSprite(int32_t entry);
  static Brevix* setPaletteAlpha(Brevix* sprite, int palette, int percent, bool scaleExisting);
  static void loadInterfaceSprites();
  static void reloadMenuSprites();
  static void prepareBackgroundImage();
  // An interface sprite, null when the table or the sprite is not loaded.
  static Brevix* interfaceSprite(int32_t index);

  // Level loading (LevelLoading.cpp, CutsceneScripts.cpp).
  static void updateLevelLoading();
  static bool loadLevelStep(int32_t step);
  static void markLevelSprites();
  static void loadLayerSprites(int32_t substep);
  static void loadLevelPack(int32_t level);
  static void parseScripts(ByteArray* block);
  static void clipOutFrame();
  static void paintLoadingScreen();
  static void paintLoadingText();
  static void restartLevel(bool fromCheckpoint);
  static void resetLevelStats();

  // The camera (Camera.cpp).
  static void setupCamera();
  static void updateCamera(int mask);
  static void updateCameraKind3();
  static void computeScrollBounds(cActor* actor);
  static void startCameraShake(int frames);

  // The level's actors (LevelActors.cpp).
  static void loadLevelActors(bool restoring);
  static void finishLevelActors();
  static void saveActorState(cActor* actor, int32_t ordinal);
  static void restoreActorState(cActor* actor, int32_t ordinal);
  static void markRecordGone(int32_t ordinal);
  static void clearActorList();
  static void createHudActor();
  static void unloadLevel();

  // Map layers (Map.cpp).
  static void loadMapLayers(int32_t level);
  static ByteArray* readMapLayer(int32_t entry);
  static void paintLayer2(javax_microedition_lcdui_Graphics* g, int32_t x, int32_t y);
  static void paintLayer3(javax_microedition_lcdui_Graphics* g, int32_t x, int32_t y);
  static void paintFarLayer(int32_t x, int32_t y);
  static void paintFarCells(int32_t c0, int32_t r0, int32_t c1, int32_t r1);
  static void blitBackground(int32_t x, int32_t y);
  static void paintFarCell(javax_microedition_lcdui_Graphics* g, int32_t x, int32_t y, int32_t cell);
  static void paintLayer2Cell(javax_microedition_lcdui_Graphics* g, int32_t x, int32_t y, int32_t cell);
  static void paintLayer3Cell(javax_microedition_lcdui_Graphics* g, int32_t x, int32_t y, int32_t cell);

  // Popups and text painting (TextBoxes.cpp). A popup's texts are cut into chunks of a few lines;
  // `table` 0 is the game's text table, any other the level's.
  static bool openPopupText(int32_t type, int32_t table, int32_t first, int32_t last);
  static bool openScriptPopup(int32_t portrait, int32_t textId, int32_t placement);
  // Stores the text's chunks from `index` on; answers the index of its last chunk.
  static int32_t wrapPopupText(String* text, int32_t index, bool readPortrait, int32_t type);
  static void showTutorialHint(int32_t hint);
  static void paintPopup();
  static void paintPopupBox(int32_t x, int32_t y);
  static void drawTextBox(int32_t x, int32_t y, int32_t w, int32_t h);
  static void selectPalette(Brevix* font, int32_t palette);
  static int32_t drawTextPageAt(Brevix* font, int32_t palette, String* text, int32_t x, int32_t y, int32_t width,
                                int32_t height, int32_t flags, int32_t anchor);

  // The overlay mini-game (MiniGame.cpp): true when it painted the frame.
  static bool updateMiniGame();
  static void resetMiniGame();

  // Saved game (SavedGame.cpp).
  // False loads the record from the store, true stores it.
  static void saveGame(bool save);

  // Sounds and music (Sounds.cpp).
  static void loadSounds();
  static void createSoundPlayer(ByteArray* data, int32_t kind, int32_t id);
  // Plays once, or without end when `plays` is 0.
  static void playSound(int32_t id, int32_t plays);
  static void playSoundOnChannel(int32_t channel, int32_t id, bool endless);
  static void stopMusic();
  // Stops the music where it is: played again, it goes on from there.
  static void pauseMusic();
  static void stopEffect();
  static bool isMusicPlaying();
  static bool isEffectPlaying();

 private:
  static void runStateHandler(int32_t state);
  static void runGameplayStates(int32_t state);
  static void countPlayTime();
  static void runSoundQuestion();
  static void runPromotion();
  static void runMenuFrame(int32_t top);
  static bool checkOrientation(cGame* canvas);
  static void enterState(int32_t state);
  static void enterMessageOverGame(int32_t state);
  static void enterPauseMenu();
};
