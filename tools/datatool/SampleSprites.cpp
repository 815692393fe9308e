#include "tools/datatool/SampleSprites.h"

#include "tools/datatool/SampleFigures.h"
#include "tools/datatool/SampleInterface.h"
#include "tools/datatool/SampleObjects.h"
#include "tools/datatool/SampleProps.h"
#include "tools/datatool/SampleSquadBoss.h"
#include "tools/datatool/SampleTraps.h"

namespace datatool {

std::vector<uint8_t> sampleLevelSprite(int id) {
  switch (id) {
    case 0: return playerSprite();
    case 1: return walkerSprite();
    case 2: return zoneSprite();
    case 3: return objectSprite(6, 0xFF40D0E0, 22, 26, true);  // pickups
    case 4: return objectSprite(34, 0xFFB07840, 24, 64, false);  // containers and barrels, up to the player's reach
    case 6: case 67: return objectSprite(20, kEffectColour, 20, 20, true);  // effects
    case 54: return hitSparkSprite();
    case 5: return objectSprite(10, 0xFFE0A030, 24, 22, false);  // trinkets
    case 10: return iconSprite();
    case 11: return objectSprite(45, 0xFFC0C8D0, 18, 10, false);  // thrown weapon, target mark
    case 12: return objectSprite(22, 0xFFE03050, 26, 24, true);  // health refills
    case 13: return hudSprite();
    case 14: return objectSprite(4, 0xFF706880, 120, 60, false);  // the formation leader
    case 16: case 30: return objectSprite(20, 0xFF90A0B0, 20, 20, false);
    case 17: return objectSprite(40, 0xFF3050C0, 30, 40, true);  // the player's second form
    case 18: return objectSprite(20, 0xFFF06020, 22, 22, true);  // fruit items
    case 19: return pictureSprite(0xFF6090D0, 0xFF40A040, 0xFFF0E060);
    case 20: return pictureSprite(0xFFE0A070, 0xFF807030, 0xFFFFF0B0);
    case 21: return pictureSprite(0xFF202850, 0xFF505060, 0xFFE0E0F0);
    case 24: return switchSprite();
    case 26: return grabberSprite();
    case 25: return blockSprite();
    case 32: return objectSprite(9, 0xFF907050, 90, 20, false);  // platforms and carriers
    case 34: return objectSprite(8, 0xFF505050, 24, 24, true);  // blast objects
    case 35: return objectSprite(8, 0xFF806850, 60, 20, false);  // platforms with a hang and mounts
    case 37: return crowdSprite();
    case 42: return objectSprite(13, 0xFF705838, 60, 40, false);  // boarded carriers
    // The formation's attackers, and the path shooter, whose volley leaves as an attack
    // animation (5-9) ends on a frame's first tick.
    case 40: return objectSprite(28, 0xFFC06040, 40, 30, true, {5, 9});
    case 23: return objectSprite(28, 0xFF40A0C0, 40, 30, true, {5, 9});  // the path shooter's second look
    case 43: return popupSprite();
    case 44: return objectSprite(36, 0xFF90A0B0, 20, 20, false);  // shots and effects
    case 46: return shadowSprite();
    case 49: return handleSprite();
    case 50: return objectSprite(40, 0xFF8090F0, 12, 12, true);  // the companion
    case 51: return objectSprite(18, 0xFF8088A0, 30, 60, false);  // breakable scenery
    case 52: return closetSprite();
    case 56: return duelBossSprite();
    case 8: return soldierSprite();
    case 57: return squadBossSprite();
    case 58: return objectSprite(10, 0xFFD0D0D0, 60, 60, false);  // the mini-game
    case 59: return tokenSprite();
    case 61: return slotSprite();
    case 36: return trapSprite();
    case 47: return burstSprite();
    case 48: return blinkingZoneSprite();
    case 64: return squadSprite();
    case 65: return riderSprite();
    case 69: return objectSprite(2, 0xFFA0A0A0, 6, 6, true);  // chain links
    case 70: return touchPadSprite();
    case 29: return crateSprite();
    case 33: return springboardSprite();
    case 27: return objectSprite(23, 0xFFA07848, 90, 14, false);  // planks and platforms that appear
    case 68: return holderSprite();
    case 15: return grabBarSprite();
    case 31: return objectSprite(44, 0xFFD04060, 30, 60, true);  // breakable targets
    default: return {};
  }
}

}  // namespace datatool
