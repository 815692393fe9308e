#pragma once
// The world object: every enemy, platform, rope, projectile, pickup, icon, zone and effect of a
// level, and (as cOmbrist) the player. Game code reads and writes the record's fields directly;
// every routine is class-wide and takes the actor it works on first. The routines of the actor
// core live in actors/ (one file per group), the per-type behaviours in behaviours/ and the
// player's in player/.

#include <cstdint>

#include "runtime/Array.h"
#include "runtime/Object.h"
#include "runtime/StaticClass.h"

class Brevix;
class String;
class javax_microedition_lcdui_Graphics;

// Bits of cActor::flags.
namespace ActorFlag {
inline constexpr int32_t kTransform = 0x7;  // sprite transform of the painting; 0x1 mirrored
inline constexpr int32_t kMirrored = 0x1;
inline constexpr int32_t kAlwaysAwake = 0x10;
inline constexpr int32_t kDormant = 0x20;
inline constexpr int32_t kAnimStopped = 0x40;
inline constexpr int32_t kHidden = 0x80;
inline constexpr int32_t kAttached = 0x100;   // updated by its owner, skipped by the actor loop
inline constexpr int32_t kCutsceneProof = 0x200;  // keeps running while a cut-scene runs
inline constexpr int32_t kScriptMark = 0x400;
inline constexpr int32_t kSolid = 0x1000;  // solid for the player
}  // namespace ActorFlag

// Indexes of cActor::scriptFlags.
namespace ScriptFlag {
inline constexpr int kEnded = 0;
inline constexpr int kSkipRequested = 1;
inline constexpr int kSkippable = 2;
inline constexpr int kLoop = 3;
inline constexpr int kKeep = 4;
inline constexpr int kFinished = 5;
inline constexpr int kLetterbox = 6;
inline constexpr int kOwnScript = 7;
inline constexpr int kPromptText = 8;
inline constexpr int kChainLine = 9;
inline constexpr int kCount = 10;
}  // namespace ScriptFlag

// Which of cActorStatics::difficultyTables holds what; each has one value per difficulty.
namespace DifficultyTable {
inline constexpr int kSoldierHealth = 0;  // also the soldiers' mode threshold
inline constexpr int kSecond = 1;
inline constexpr int kLesserHealth = 2;   // types 17 and 23
inline constexpr int kThrownDamage = 3;
inline constexpr int kLightDamage = 4;
inline constexpr int kHeavyDamage = 5;
inline constexpr int kToughDamage = 6;
inline constexpr int kEnemyHitDamage = 7;
inline constexpr int kCount = 8;
}  // namespace DifficultyTable

class cActor : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("cActor");
  static constexpr int kLastType = 76;  // types above have no behaviour
  static constexpr int kEchoCount = 5;
  static constexpr int kTrailDepth = 6;

  explicit cActor(uint16_t classIndex = kClassIndex);
  // From a level record (ActorConstruction.cpp): word 0 type, 1 id, 2 x, 3 y, 5 initial state,
  // 6 flags, the others per type. May overwrite words 0 and 5 while it builds a child.
  explicit cActor(ShortArray* record, uint16_t classIndex = kClassIndex);

  // The per-frame update (ActorUpdate.cpp).
  virtual void update();

  // Construction at run time (ActorConstruction.cpp).
  static cActor* create(int type, int spriteIndex, int state, int facing, int x, int y, int layer);
  static cActor* spawn(cActor* actor, int type, int spriteIndex, int state, int layer);
  static void spawnTriggerZone(cActor* actor, int scriptId, int p0, int p1, int p2, int p3);
  static void createGroundMarker(cActor* actor, int layer);
  static void createCompanion(cActor* actor);
  static void createThrownWeapon(cActor* actor);
  static void resetLevelState();

  // State and animation (ActorAnimation.cpp).
  static void setAnim(cActor* actor, int state);
  static void setAnimAligned(cActor* actor, int state, int alignFlags);
  static void updateAnim(cActor* actor);
  static bool isAnimOver(cActor* actor);
  static void restartAnim(cActor* actor);

  // Boxes, overlap tests and activity (ActorBoxes.cpp).
  static void updateRects(cActor* actor);
  static bool rectsOverlap(IntArray* a, IntArray* b);
  static bool rectOverlapsCoords(int x1, int y1, int x2, int y2, IntArray* box);
  static bool rectContains(IntArray* inner, IntArray* outer);
  static bool pointInRect(int x, int y, IntArray* box);
  static bool probeRectHitsActor(cActor* actor, cActor* other, int dx1, int dy1, int dx2, int dy2);
  static void computeScreenDistance(cActor* actor);
  static bool isActive(cActor* actor);
  static int getVisibilityZone(cActor* actor);

  // Map collision and line of sight (ActorCollision.cpp).
  static int getTileAt(cActor* actor, int col, int row);
  static int probeTiles(cActor* actor);
  static void collideWithMap(cActor* actor, bool move);
  static void dropToGround(cActor* actor);
  static bool isBlocked(cActor* actor);
  static void pushOutLeft(cActor* actor, int left, int right, int y);
  static void pushOutRight(cActor* actor, int left, int right, int y);
  static bool isWallContactAhead(cActor* actor);
  static bool isFullWallAhead(cActor* actor);
  static bool hasCode21Ahead(cActor* actor);
  static bool isLeftSideOpenFirst(cActor* actor);
  static bool isWallOrLedgeAhead(cActor* actor, bool far);
  static bool isLineBlocked(cActor* actor, int x1, int y1, int x2, int y2);
  static bool isViewBlocked(cActor* a, cActor* b);
  static bool checkSpotsPlayer(cActor* guard, cActor* player);

  // Motion and the solid test (ActorUpdate.cpp); the type table is in ActorDispatch.cpp.
  static void collideSolidWithPlayer(cActor* actor, cActor* player, int flags, IntArray* box);
  static void dispatchType(cActor* actor);

  // Links, icons and children (ActorLinks.cpp).
  static void releaseLinks(cActor* actor);
  static void removeIcon(cActor* actor);
  static void releaseCarried(cActor* actor);
  static bool removeIconIfDead(cActor* actor);
  static bool removeIconIfDeadAndSettled(cActor* actor);
  static void setAttachedActor(cActor* actor, cActor* other);
  static void updateChild(cActor* actor, bool follow);
  static void clampSpeedToZone(cActor* actor);

  // Script bookkeeping (ActorScripts.cpp).
  static void setScript(cActor* actor, int scriptIndex);
  static void startScript(cActor* actor, int scriptIndex);
  static void resetScriptTracks(cActor* actor);
  static void ensureScriptFlags(cActor* actor);
  static bool isScriptRunning(cActor* actor);
  static bool isSelfScriptedType(cActor* actor);
  static void onScriptFinished(cActor* actor);
  static void applyScriptCommand(cActor* actor, int command, int value);
  static void startSlowMotion(int divisor);
  // The script interpreter (game/ScriptInterpreter.cpp, game/ScriptActions.cpp).
  static void updateScript(cActor* actor);
  static bool runScriptIfActive(cActor* actor, int state);
  static void applyScriptAction(cActor* actor, int a, int b, int c, int n);
  static int runExtendedOpcode(cActor* actor, int op, ByteArray* track, int offset, int now, int keyTime);
  static void stopSlowMotion();

  // Damage reaction and blocking the player (ActorDamage.cpp).
  static bool reactToDamage(cActor* actor);
  static void blockPlayer(cActor* actor);

  // Sensing and combat (ActorSensing.cpp).
  static int sensePlayer(cActor* guard);
  static void resetGuardState(cActor* actor);
  static bool checkPlayerStrike(cActor* guard);
  static bool checkAttackRanges(cActor* actor, cActor* other);
  static bool checkPlayerDropAttack(cActor* enemy);
  static void killSoldier(cActor* soldier);
  static void killSoldiersTouched(cActor* crate);
  static bool applyThrownObjectHits(cActor* thrown);
  static void takeHitByKind(cActor* ignored, cActor* enemy);
  static void checkProbeHitAt(cActor* actor, int x, int y);
  static void updateType41Contact(cActor* actor);
  static bool mashAlternateKeys(cActor* actor, int keyA, int keyB);
  static bool mashKey(cActor* actor, int key);
  static bool mashKeyToLimit(cActor* actor, int key, int limit);
  static void followPlayerUntilAnimEnds(cActor* effect);
  static void followPlayerGrabState(cActor* held);
  static void pickType33Stance(cActor* actor);
  static int aimType33AtPlayerZone(cActor* actor);

  // Aimed fire and directional animation (ActorFire.cpp).
  static void fireBulletFan(cActor* shooter, int count, bool keepTarget);
  static void updateBulletFanAttack(cActor* shooter);
  static int aimDirectionCode(int x1, int y1, int x2, int y2);
  static void setAnimByAimDirection(cActor* actor, int variant, int code);
  static void setVelocityTowards(cActor* actor, int x1, int y1, int x2, int y2, int speed);
  static void setDirectionalAnim0to4(cActor* actor, int tx, int ty);
  static void setDirectionalAnim5to9(cActor* actor, int tx, int ty);
  static void spawnFlyingFragment(cActor* actor, bool scatter);

  // Group and follower movement (ActorGroups.cpp).
  static void updateGroupFollowers(cActor* leader);
  static void moveFollowersWithLeader(cActor* leader);
  static void cloneWaypoints(cActor* actor);
  static bool startGroundMove(cActor* player);
  static void landPlayerOnPlatform(cActor* platform);
  static void attachPlayerToLinkedActor(cActor* actor);
  static bool aimJumpAtPlayerBelow(cActor* actor);
  static void updateSolidFlag(cActor* actor);
  static void resetStateWhenPlayerLeaves(cActor* actor);
  static void enterState10(cActor* actor);

  // Painting and effects (ActorPaint.cpp).
  void paint(int camX, int camY);
  void paintRadialBurst();
  static void pushPositionHistory(cActor* actor);
  void paintHistoryEchoes();
  void initEchoPlayers(bool enabled, int value);
  void shiftEchoPlayers();
  bool hasEchoPlayers();
  void paintEchoPlayers();
  void stepPointTrails();
  void paintPointTrails();
  // The ropes (ActorRopes.cpp).
  void paintTightrope();
  void paintHangingRope();
  void paintSegmentedRope();
  static void drawShadowLines(int xa, int xb, int y1, int tipX, int y2);
  void paintDebugLine();

  // Predicates and small routines (ActorPredicates.cpp).
  static bool isFacing(cActor* a, cActor* b);
  static void clearActorGrid();
  static bool isPassiveState(cActor* actor);
  static bool isIdleState(cActor* actor);
  static bool isAttackState(cActor* actor);
  static bool isBossAttackState(cActor* actor);
  static bool isInSpecialState(cActor* actor);
  static bool isHarmlessNow(cActor* actor);
  static bool isFreeWithType51Partner(cActor* actor);
  static bool isFadeComplete();
  static bool isNearPlayer(cActor* actor, int range);
  static bool isPlayerClose(cActor* actor);
  static bool isWithinTwoRowsBelowPlayer(cActor* actor);
  static bool isInFrontOfPlayer(cActor* ignored, cActor* other);
  static bool touchesPlayerInState(cActor* actor);
  static bool touchesAtSameLevel(cActor* actor, cActor* other);
  static bool isVulnerableTo(cActor* ignored, cActor* other);
  static bool overlapsAttackOfType(cActor* actor, int type, int state);
  static cActor* findType4ReadyNearPlayer();
  static bool isLiveEnemyInView(cActor* actor);
  static bool anyLiveEnemyInView();
  static bool isGoneOrDead(cActor* ignored, cActor* other);
  static bool isPressedDown(cActor* actor);
  static bool releaseGridIcons();
  static int damageForAttackState(cActor* attacker);
  static int playerDirectionCode(cActor* actor);
  static int checkCounterThresholds(cActor* actor, int step);
  static void faceTowardsPlayer(cActor* actor);
  static void releaseLinkedByIdOnDeath(cActor* actor);
  static int placeOnSag(cActor* actor, cActor* other);
  static void ensureTargetSlots(cActor* actor);
  // The value of a DifficultyTable for the current difficulty.
  static int difficultyValue(int table);

  // Three collectible tokens fly out of the actor and are counted at once (behaviours/Helpers.cpp).
  static void dropPickups(cActor* actor);
  // One token in the direction given in degrees, or a random one for a negative angle; answers
  // the direction used.
  static int spawnDroppedToken(cActor* actor, int angle);

  // The duelling boss (behaviours/DuelBoss.cpp): its next attack state, whether it counters a
  // blow, its strike on the player and the player's blows against it.
  static int chooseBossAttack(cActor* boss);
  static bool rollAttackChance(cActor* boss);
  static void strikePlayerType29(cActor* boss);
  static void updateType29Melee(cActor* boss);
  // Its markers and fall (behaviours/DuelBossMarkers.cpp). The boss marker's modes: 0 hunts the
  // player, 1 stands over the boss, 2 warns a player who jumps into the distance attack.
  static bool updateThrowMarker(cActor* boss);
  static bool updateBossMarker(cActor* boss, int mode);
  static void attachPlayerEffect(cActor* boss);
  // True when the actor stands on a floor after the call, false while it falls.
  static bool startFallIfNoFloor(cActor* actor);
  // The formation leader (behaviours/FormationLeader.cpp): one step of its travel point towards
  // its target point, true on arrival; an effect that holds its offset from the actor.
  static bool moveTowardTargetPoint(cActor* actor, bool travelOnly);
  static void spawnAttachedEffect(cActor* actor, int dx, int dy);
  // The formation's attackers and their shot volleys (behaviours/FormationAttackers.cpp).
  static void updateAttackPhases(cActor* attacker);
  static void spawnDirectionalShot(cActor* attacker, int direction);
  static void spawnAimedShot(cActor* attacker);
  static void spawnShotPattern(cActor* attacker);

  // Behaviours of the other types (behaviours/, one file per family).
  static void updateEnemy(cActor* actor);
  static void updateType11(cActor* actor);
  static void updateType73(cActor* actor);
  // The lesser enemies (behaviours/LesserEnemies.cpp): the watcher that strikes towards the
  // player (17), its variant the player can land on (50), and the soldier variant taken down from
  // above (47).
  static void updateType17(cActor* actor);
  static void updateType47(cActor* actor);
  static void updateType50(cActor* actor);
  static bool canSeePlayer(cActor* actor);
  // The chase step of the soldier and the heavy guard (behaviours/GuardPursuit.cpp).
  static void updateGuardPursuit(cActor* guard);
  // Keeps a soldier on the carrier it rides or boards; true while it rides one
  // (behaviours/SoldierRiding.cpp).
  static bool updateRiding(cActor* soldier);
  // Combat between an enemy and the player (behaviours/EnemyCombat.cpp); each check answers
  // whether it changed the enemy's course this frame.
  static bool checkHitByThrownWeapon(cActor* enemy);
  static bool checkHitByPlayerMelee(cActor* enemy);
  static bool checkKillPrompt(cActor* enemy);
  static void strikePlayerByGuard(cActor* enemy);
  static bool checkAmbushPrompt(cActor* enemy);
  // Pushes the enemy out of the player's blow.
  static void knockBack(cActor* actor);
  // The strike state (61, 62, 63, 66 or 67) towards where the player is; faces the player.
  static int pickStrikeState(cActor* enemy);
  static void paintOverlay(cActor* actor);
  // Steps and paints the actor's dialogue bubble (game/TextBoxes.cpp).
  static void paintSpeechBubble(cActor* actor);
  static void paintType10Overlay(cActor* actor);
  // The arrival side of a type-10 door (behaviours/ControllerPlaces.cpp).
  static void releasePlayerFromType10(cActor* door);
  // The actor type of the soldiers a wave controller of that kind sends, -1 for a kind without
  // soldiers (behaviours/SoldierWaves.cpp).
  static int waveSoldierType(int kind);
  // The landing bookkeeping of a type-51 platform at rest or moving, and the carrier the
  // player's action jumps to (behaviours/Platforms.cpp).
  static void updatePlatformLanding(cActor* platform);
  static void checkCarryPrompt(cActor* actor);
  static void showAttachIcon(cActor* actor);
  // Keeps the target of a kind-1 boarded carrier among the soldiers beside it
  // (behaviours/Carrier.cpp).
  static void pickSoldierTargetFromCarrier(cActor* carrier);
  // The sloped rope across `rect` (its owner's body box), falling to the right or the left
  // (behaviours/SlopedRope.cpp).
  static void updateRopeHang(IntArray* rect, bool fallsRight, cActor* owner);
  static void prepareSpeechText(cActor* speaker);
  static void showIcon(cActor* actor, int anim, int x, int y);
  // The touch marker (behaviours/TouchMarker.cpp): an icon of sprite 70 at a world point, made
  // once while the actor has no icon; the pointer's or this frame's tap's screen point within 90
  // px of it.
  static void ensureTouchMarker(cActor* actor, int x, int y);
  static bool isPointerNearTouchMarker(cActor* actor);
  static bool isTapNearTouchMarker(cActor* actor);
  // A type-24 effect playing `anim` at rest at the pixel point, in the actor list.
  static void spawnEffectAt(cActor* actor, int anim, int x, int y);
  // A thrown or shot object against the shooters, targets and attackers it can strike
  // (behaviours/Projectiles.cpp): whether it struck one.
  static bool checkThrownObjectHit(cActor* object);
  // A floor cell (platform code 5, or 12 and up) under either bottom corner of the body box.
  static bool hasGroundBelow(cActor* actor);
  // Falling state 43 at the given speed, gravity 2048 (behaviours/Helpers.cpp).
  static void startFall(cActor* actor, int vy);
  // Catches a ledge cell (code 19) walked off or stood on with down held; then state 63.
  static bool tryGrabLedgeBelow(cActor* actor);
  // Terrain probes at the feet row (behaviours/TerrainProbes.cpp).
  static bool isObstacleAhead(cActor* actor);
  static bool isOnDeadlyTile(cActor* actor);
  // A solid cell in the three rows above the feet, in the column ahead (never while riding) or
  // behind; just behind: only the row above the feet.
  static bool isWallAhead(cActor* actor);
  static bool isWallBehind(cActor* actor);
  static bool isWallJustBehind(cActor* actor);
  // No floor (code 20 or 5) beyond the front edge; a rider: near the front end of a type-51
  // carrier, never on another carrier.
  static bool isLedgeAhead(cActor* actor);
  // No floor (code 20 or 5) beyond the back edge, or near either end of a type-51 carrier.
  static bool isLedgeBehind(cActor* actor);
  // The patrol's turn: at a wall or ledge ahead, or past the range of cells either side of
  // originX in the facing direction.
  static bool shouldTurnAround(cActor* actor, int originX, int leftCells, int rightCells);
  // What the player does on an event an actor sends it (player/PlayerEvents.cpp): a code 4..41,
  // two arguments by code and the sender; other codes are ignored.
  static void onEvent(cActor* receiver, int code, int a, int b, cActor* source);
  static void updateType1(cActor* actor);
  static void updateType2(cActor* actor);
  static void updateType3(cActor* actor);
  static void updateType4(cActor* actor);
  static void updateType5(cActor* actor);
  static void updateType6(cActor* actor);
  static void updateType7(cActor* actor);
  static void updateType8(cActor* actor);
  static void updateType9(cActor* actor);
  static void updateType10(cActor* actor);
  static void updateType14(cActor* actor);
  static void updateType15(cActor* actor);
  // The crate's support, falling, carrier and player interplay, in the given state; the start
  // of the player's climb onto a tall crate (behaviours/Crates.cpp).
  static void updateType15Body(cActor* crate, int state);
  static void startCrateClimb(cActor* crate, int state);
  static void updateType16(cActor* actor);
  static void updateType18(cActor* actor);
  static void updateType19(cActor* actor);
  static void updateType21(cActor* actor);
  static void updateType22(cActor* actor);
  static void updateType24(cActor* actor);
  static void updateType27(cActor* actor);
  static void updateType28(cActor* actor);
  static void updateType29(cActor* actor);
  static void updateType30(cActor* actor);
  static void updateType31(cActor* actor);
  static void updateType33(cActor* actor);
  static void updateType34(cActor* actor);
  static void updateType36(cActor* actor);
  static void updateType37(cActor* actor);
  static void updateType40(cActor* actor);
  static void updateType41(cActor* actor);
  static void updateType42(cActor* actor);
  static void updateType43(cActor* actor);
  static void updateType44(cActor* actor);
  static void updateType45(cActor* actor);
  static void updateType46(cActor* actor);
  static void updateType51(cActor* actor);
  static void updateType58(cActor* actor);
  static void updateType60(cActor* actor);
  static void updateType61(cActor* actor);
  static void updateType64(cActor* actor);
  static void updateType66(cActor* actor);
  static void updateType67(cActor* actor);
  static void updateType69(cActor* actor);
  static void updateType70(cActor* actor);
  static void updateType74(cActor* actor);
  static void updateType76(cActor* actor);
  // The squad boss (behaviours/SquadBoss.cpp): event 4 to the player when the attack box meets
  // it; the player's blow against the boss; the ground squad called out; the drop squad dropped.
  static bool strikePlayer(cActor* actor);
  static bool checkHitType33(cActor* boss);
  static void deploySquad(cActor* boss);
  static void triggerSquadMembers(cActor* boss);
  // A horizontal moving block's step (behaviours/MovingBlock.cpp): dir 0 goes left from home,
  // 1 right; false when the block stays put this frame.
  static bool carryPlayerOnTop(cActor* block, int dir);

  // The record, in its order. Positions are in whole pixels unless named fine (1/256 px);
  // speeds are 1/256 px per frame.
  int32_t fineX = 0;
  int32_t fineY = 0;
  int32_t flags = 0;  // ActorFlag bits
  int32_t prevState = -1;
  int32_t returnState = -1;
  int32_t state = -1;  // also the animation index in the sprite
  int32_t frame = 0;
  int32_t frameTimer = 0;  // ticks in the current frame; negative: static display
  int32_t animTicks = 0;
  int32_t holdTicks = 0;
  IntArray* bodyBox = nullptr;  // {left, top, right, bottom}, edges inclusive
  IntArray* attackBox = nullptr;
  IntArray* boundsBox = nullptr;
  IntArray* params = nullptr;  // per type
  uint8_t recomputeBoxes = 0;
  Brevix* sprite = nullptr;
  cActor* carried = nullptr;
  cActor* attached = nullptr;
  cActor* child = nullptr;
  cActor* icon = nullptr;
  cActor* owner = nullptr;
  int32_t vx = 0;
  int32_t vy = 0;  // positive = down
  int32_t ax = 0;  // increments of this frame only
  int32_t ay = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t startX = 0, startY = 0, targetX = 0, targetY = 0;
  int32_t offsetX = 0, offsetY = 0;
  int32_t saveOrdinal = 0;
  uint8_t scriptActive = 0;
  int32_t screenDistance = 10;  // whole screens from the view centre
  int32_t activeRange = 1;
  uint8_t facing = 0;  // 1 = facing left
  int32_t id = 0;      // -1 for actors made at run time
  int32_t type = 0;
  int32_t group = 0;
  int32_t layer = 0;
  int32_t mode = 0;
  int32_t subState = 0;
  int32_t health = 0;
  uint8_t workFlag0 = 0;
  int32_t timer = 0;
  int32_t stateBits = 0;
  int32_t valueA = 0, valueB = 0, valueC = 0, valueD = 0, valueE = 0;
  int32_t groupRow = 0;
  int32_t linkedId = 0;
  int32_t valueG = 0;
  cActor* carrier = nullptr;
  int32_t bodyCentreX = 0, bodyCentreY = 0;
  int32_t headCode = 0, underHeadCode = 0, aboveFeetCode = 0, floorCode = 0, belowFeetCode = 0;
  int32_t leftScanCode = 0, rightScanCode = 0, leftFootCode = 0, rightFootCode = 0;
  int32_t leftWallRows = 0, rightWallRows = 0;
  uint8_t onGround = 0, hitCeiling = 0, wallLeft = 0, wallRight = 0, collideEnabled = 0, onSlope = 0;
  uint8_t workFlag1 = 1;
  int8_t freeze = 0;  // 1..99 count down to -1; 100 and above hold
  int32_t mashMeter = 0;
  uint8_t workFlag2 = 0, workFlag3 = 0, workFlag4 = 0, workFlag5 = 0;
  int32_t pathIndex = 0;
  int32_t workValue0 = 0, workValue1 = 0;
  uint8_t workFlag6 = 0;
  Object* workRef0 = nullptr;
  Object* workRef1 = nullptr;
  uint8_t workFlag7 = 0;
  uint8_t pathActive = 0;
  uint8_t workFlag8 = 0;
  int32_t jumpSpeed = 0;
  uint8_t workFlag9 = 0;
  int32_t arcStep = 0, arcCount = 0, hitStun = 0;
  int32_t screenX = 0, screenY = 0;
  Object* workRef2 = nullptr;
  uint8_t workFlag10 = 0, workFlag11 = 0;
  int16_t scriptFrame = 0;  // -1 not started, -2 finished
  IntArray* trackPos = nullptr;
  int32_t scriptId = -1;
  IntArray* keyPrompt = nullptr;
  BoolArray* scriptFlags = nullptr;  // ScriptFlag indexes
  int32_t scriptStartX = -1, scriptStartY = -1;
  int32_t nextScriptId = -1;
  IntArray* chainLine = nullptr;
  IntArray* targetSlots = nullptr;
  String* speechText = nullptr;
  ShortArray* speechLines = nullptr;
  cActor* speaker = nullptr;
  IntArray* pointVelocity = nullptr;
  IntArray* pointTrail[kTrailDepth] = {};
  ObjectArray* echoPlayers = nullptr;  // KSLibPlayer[5]
  uint8_t echoEnabled = 0;
  int32_t echoValue = 0;

 private:
  void applyRecord(ShortArray* record);
};

// Class-wide fields of cActor.
struct cActorStatics {
  static constexpr uint16_t kClassIndex = classIndexOf("cActor");

  cActor* interactionTarget;
  int32_t burstFrames;
  IntArray* burstRayTravel;
  IntArray* burstRayInner;
  IntArray* burstRayOuter;
  uint8_t slowMotion;
  int32_t slowMotionDivisor;
  int32_t savedScrollSpeed;  // level kind 3's scroll speed while slowed; 0 none
  IntArray* probeBox;
  cActor* lastSpawned;
  cActor* cameraKeepsStepping;  // the alerted soldier the camera keeps stepping towards
  cActor* layerRaisedActor;
  cActor* meleeOpponent;
  uint8_t meleeOpponentLocked;
  int32_t halfHealthHitCount;
  uint8_t scrollXFree;
  int32_t blockingCellX, blockingCellY;
  javax_microedition_lcdui_Graphics* frameGraphics;
  int32_t hurtFlash;
  uint8_t scrollYFree;
  int32_t lastMashKey;
  ObjectArray* squad;
  ObjectArray* secondarySquad;
  IntArray* historyX;
  cActor* type61Master;
  uint8_t globalModeFlag;
  uint8_t sequenceActive;
  int32_t dropThroughLimit;
  IntArray* tutorialHintTexts;
  BoolArray* tutorialHints;
  IntArray* difficultyTables[DifficultyTable::kCount];
  cActor* mashTarget;
  uint8_t bossFlags[3];
  IntArray* attackStateDamage;
  ObjectArray* soldierGrid;  // rows of cActor
  IntArray* keypadMasks;
  IntArray* keyIconAnims;
  ObjectArray* keyIcons;
  uint8_t actorsFrozen;
  uint8_t meterActive, meterHigh, meterRising;
  int32_t meterHold;
  int32_t meterValue, meterLimit;  // -1 off or none
  int32_t messageGrowPhase, messageShrinkPhase;
  int32_t messagePhase;
  String* messageText;
  int32_t messageSize, messageStep, messageMax;
  int32_t flashFrames;
  cActor* sequenceActor;
  uint8_t fadeComplete;
  uint8_t effectFlag;
  Object* groupWaypoint;  // the Waypoint the type-21 leader travels to
  int32_t groupPath, groupLastPath, groupAttackKind;
  uint8_t whiteMode;
  ObjectArray* ambientPermutations;  // int[6][3]
  IntArray* ambientStates;
  ObjectArray* ambientRanges;  // int[3][2]
  cActor* platformUnderPlayer;
  cActor* platformBelowPlayer;
  cActor* playerZone;  // the catch or prompt zone that holds the player
  cActor* eventSource;
  cActor* hidingGroup;
  cActor* specialType8Actor;
  cActor* playerTarget;
  cActor* nearTarget;
  cActor* takedownTarget;
  cActor* hidingPlace;  // the hiding place that hides the player
  cActor* crashEffect;  // made when the player crashes in flight
  // The second player form: crashed, collision armed (the first call after a level reset only
  // arms it), charged release running, low-time warning set up; and a touch prompt holding it.
  uint8_t formCrashed, formCollisionArmed, formBurstPending, formWarningShown;
  uint8_t touchPromptActive;

  void roots(RootTable& table);
  void clinit();
};
