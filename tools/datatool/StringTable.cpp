/*
 * Holds the texts of the string pool as rows of index and text, and turns them into the dense,
 * index-ordered form on request. stringTable() starts from a pool of empty strings and drops each
 * row into its place, so rows may stand in any order. stringTableText() builds on it for callers
 * that want one entry as bytes. Nothing is cached: both functions build the whole pool anew at
 * every call.
 */
#include "tools/datatool/StringTable.h"

#include "runtime/StringPoolIndex.h"
#include "tools/datatool/ByteWriter.h"

namespace datatool {

namespace {

using namespace StringPoolIndex;

// One row; its index, not its position in the table, decides where the text lands in the pool.
struct Text {
  int index;
  const char* text;  // UTF-8
};

// Two rows with the same index are not reported: the later one replaces the earlier. The packs of
// levels 0 to 7 are addressed by offset, so kStrLevelPack0 + 3 is "/level3.pak", and the eight
// indices from kStrLevelPack0 on must belong to no other text. Level 8 has an index name of its
// own.
constexpr Text kTexts[] = {
    {kStrPromoPack, "/promo.pak"},
    {kStrEmpty, ""},
    {kStrPromoNoLink, "NONE"},
    {kStrPromoNull, "NULL"},
    {kStrZero, "0"},
    {kStrEquals, "="},
    {kStrPromoValueEnd, ";"},
    {kStrPromoPortalName, "PORTAL"},
    {kStrPromoPlaceholder, "[VALUE]"},
    {kStrPromoEntryParam, "&entry="},
    {kStrPromoPortalParam, "&from=game"},
    {kStrPromoPortalKey, "Promo-Portal"},
    {kStrPromoPortalItem, "MORE"},
    {kStrPromoPackVersion, "2"},
    {kStrPromoTemplateKey, "Promo-Url"},
    {kStrPromoAppendToken, "?"},
    {kStrPromoEntryKey, "Promo-Entries"},
    {kStrPromoPortalUrlKey, "Promo-Portal-Url"},
    {kStrPromoMessageKey, "Promo-Message"},
    {kStrPromoFeaturedName, "FEATURED"},
    {kStrPromoList0Key, "Promo-List-0"},
    {kStrPromoList1Key, "Promo-List-1"},
    {kStrPromoPortalSuffix, "&page=portal"},
    {kStrPromoDirectSource, "DIRECT"},
    {kStrPromoDirectToken, "LINK="},
    {kStrPromoDirectLinkKey, "Promo-Direct"},
    {kStrLineSeparator, "\n"},
    {kStrTextEncoding, "UTF-8"},
    {kStrPromoOverlaySource1, "OV1"},
    {kStrPromoOverlaySource2, "OV2"},
    {kStrPromoSourceToken, "&src="},
    {kStrPromoRecordStore, "promvex"},
    {kStrRefusedStateActor, "setAnim refused: actor "},
    {kStrRefusedStateType, " type "},
    {kStrRefusedStateState, " state "},
    {kStrListSeparator, ", "},
    {kStrRecordStoreFull, "record store full"},
    {kStrPathSeparator, "\\"},
    {kStrRecordStorePrefix, "rms_"},
    {kStrRecordStoreSuffix, ".rms"},
    {kStrRecordStoreError, "record store not written"},
    {kStrRecordFileSeparator, "_"},
    {kStrInfoTextKey, "Kastrelo-Info"},
    {kStrAltContentKey, "Kastrelo-Alt-Content"},
    {kStrPageSeparator, "/"},
    {kStrSubPackSeparator, "."},
    {kStrDebugFreeMove, "MOVE"},
    {kStrDebugInvincible, "GOD"},
    {kStrDebugOverlaysOn, "INFO"},
    {kStrDebugOverlaysOff, "info"},
    {kStrDebugPanel5, "NEXT"},
    {kStrFps, "FPS "},
    {kStrMemoryFree, "MEM "},
    {kStrMemoryTotal, "/"},
    {kStrMemoryUnit, " KB"},
    {kStrBootError, "boot failed: "},
    {kStrInfoMarker, "%INFO"},
    {kStrSpace, " "},
    {kStrHelpPagePrefix, "\n\n"},
    {kStrHelpPageSuffix, "\n\n\n"},
    {kStrInterfacePack, "/iface.pak"},
    {kStrLevelSpritePack, "/sprites.pak"},
    {kStrTimeSeparator, ":"},
    {kStrBootPack, "/boot.pak"},
    {kStrTextPack, "/text.pak"},
    {kStrVersionMarker, "%VER"},
    {kStrTrigPack, "/trig.pak"},
    {kStrEndingSeparator, "\n\n"},
    {kStrTileSpritePack, "/tiles.pak"},
    {kStrMenuStateSeparator, ": "},
    {kStrEllipsis, "..."},
    {kStrSaveRecordStore, "ombrevant2"},
    {kStrSaveStoring, "save: "},
    {kStrSaveFailed, " failed"},
    {kStrSaveLoading, "load failed"},
    {kStrDebugSequence, "debug sequence "},
    {kStrSoundTextTable, "/sounds.txt"},
    {kStrSoundPack, "/sounds.pak"},
    {kStrEffectContentType, "audio/x-wav"},
    {kStrMusicContentType, "audio/ogg"},
    {kStrLevelPack0 + 0, "/level0.pak"},
    {kStrLevelPack0 + 1, "/level1.pak"},
    {kStrLevelPack0 + 2, "/level2.pak"},
    {kStrLevelPack0 + 3, "/level3.pak"},
    {kStrLevelPack0 + 4, "/level4.pak"},
    {kStrLevelPack0 + 5, "/level5.pak"},
    {kStrLevelPack0 + 6, "/level6.pak"},
    {kStrLevelPack0 + 7, "/level7.pak"},
    {kStrLevelPack8, "/level8.pak"},
    {kStrNegativeCapacity, "negative capacity"},
    {kStrTableOpen, "{"},
    {kStrTableClose, "}"},
    {kStrNoMoreElements, "no more elements"},
    {kStrArrayIndex, "index "},
    {kStrSystemPropertyKey, "microedition.platform"},
    {kStrSystemPropertyValue, "Kastrelo"},
    {kStrTrue, "true"},
    {kStrFalse, "false"},
};

}  // namespace

std::vector<std::u16string> stringTable() {
  // Sized up front, so an index without a row still has its element.
  std::vector<std::u16string> texts(kStringPoolSize);
  // at() throws std::out_of_range for an index of kStringPoolSize or more; a negative one becomes
  // a huge size_t and throws too.
  for (const Text& entry : kTexts) texts.at(static_cast<size_t>(entry.index)) = fromUtf8(entry.text);
  return texts;
}

std::string stringTableText(int index) {
  std::u16string text = stringTable().at(static_cast<size_t>(index));
  // Narrows each UTF-16 unit to one char, which is exact up to U+00FF: U+00E9 becomes the single
  // byte E9, where UTF-8 takes two. The entry asked for must therefore hold no character above
  // that.
  return std::string(text.begin(), text.end());
}

}  // namespace datatool
