#pragma once
// The string-pool entries the code refers to, by name. datatool's string table gives each its
// text under the same name, so code and data always agree on what an entry is.

namespace StringPoolIndex {

inline constexpr int kStrPromoPack = 0;              // the promotion data pack's resource name
inline constexpr int kStrEmpty = 1;                  // the empty text, also "no label"
inline constexpr int kStrPromoNoLink = 11;           // compared upper-cased: a page without a link
inline constexpr int kStrPromoNull = 12;             // compared upper-cased: an unusable value
inline constexpr int kStrZero = 13;                  // "0": leading zero, property compared
inline constexpr int kStrEquals = 14;                // key/value separator
inline constexpr int kStrPromoValueEnd = 15;         // ends a parameter value
inline constexpr int kStrPromoPortalName = 16;       // a parameter returned unchanged
inline constexpr int kStrPromoPlaceholder = 17;      // replaced by the value in a template
inline constexpr int kStrPromoEntryParam = 19;       // appended to a numbered link
inline constexpr int kStrPromoPortalParam = 20;      // appended to the portal link
inline constexpr int kStrPromoPortalKey = 21;        // application property of the portal
inline constexpr int kStrPromoPortalItem = 23;       // a list item that links to the portal
inline constexpr int kStrPromoPackVersion = 26;      // pack version with 6-byte glyph records
inline constexpr int kStrPromoTemplateKey = 29;      // application property of the URL template
inline constexpr int kStrPromoAppendToken = 30;      // template token that appends parameters
inline constexpr int kStrPromoEntryKey = 31;         // application property of the entries
inline constexpr int kStrPromoPortalUrlKey = 32;     // application property of the portal URL
inline constexpr int kStrPromoMessageKey = 33;       // application property of the featured message
inline constexpr int kStrPromoFeaturedName = 34;     // name of the featured page's entry
inline constexpr int kStrPromoList0Key = 36;         // application property of list page 0's items
inline constexpr int kStrPromoList1Key = 37;         // application property of list page 1's items
inline constexpr int kStrPromoPortalSuffix = 38;     // appended to the portal page's link
inline constexpr int kStrPromoDirectSource = 44;     // source id that allows a direct link
inline constexpr int kStrPromoDirectToken = 45;      // token of the direct link
inline constexpr int kStrPromoDirectLinkKey = 46;    // application property of the direct link
inline constexpr int kStrLineSeparator = 47;         // between wrapped lines and spoken lines
inline constexpr int kStrTextEncoding = 48;          // character encoding of text tables
inline constexpr int kStrPromoOverlaySource1 = 49;   // source ids with a portal overlay image
inline constexpr int kStrPromoOverlaySource2 = 50;
inline constexpr int kStrPromoSourceToken = 51;      // link token followed by the source code
inline constexpr int kStrPromoRecordStore = 52;      // the promotion screen's record store
inline constexpr int kStrRefusedStateActor = 72;     // debug text of a refused actor state
inline constexpr int kStrRefusedStateType = 73;
inline constexpr int kStrRefusedStateState = 74;
inline constexpr int kStrListSeparator = 113;        // between the pairs of a table's text
inline constexpr int kStrRecordStoreFull = 118;      // message of a full record store
inline constexpr int kStrPathSeparator = 119;        // record-store path: separator
inline constexpr int kStrRecordStorePrefix = 120;    // record-store path: file name prefix
inline constexpr int kStrRecordStoreSuffix = 121;    // record-store path: file name suffix
inline constexpr int kStrRecordStoreError = 122;     // message of a failed record-store write
inline constexpr int kStrRecordFileSeparator = 123;  // between a store path and a record id
inline constexpr int kStrInfoTextKey = 124;          // application property of the about text
inline constexpr int kStrAltContentKey = 125;        // application property of the alternate content
inline constexpr int kStrPageSeparator = 126;        // "3/7"
inline constexpr int kStrSubPackSeparator = 130;     // between a pack name and its sub-pack number
inline constexpr int kStrDebugFreeMove = 146;        // labels of the debug panel
inline constexpr int kStrDebugInvincible = 147;
inline constexpr int kStrDebugOverlaysOn = 148;
inline constexpr int kStrDebugOverlaysOff = 149;
inline constexpr int kStrDebugPanel5 = 150;
inline constexpr int kStrFps = 156;                  // frame-rate overlay
inline constexpr int kStrMemoryFree = 157;           // memory overlay
inline constexpr int kStrMemoryTotal = 158;
inline constexpr int kStrMemoryUnit = 159;
inline constexpr int kStrBootError = 160;            // diagnostic of a failed boot step
inline constexpr int kStrInfoMarker = 161;           // replaced by the about text (five characters)
inline constexpr int kStrSpace = 162;
inline constexpr int kStrHelpPagePrefix = 163;
inline constexpr int kStrHelpPageSuffix = 164;
inline constexpr int kStrInterfacePack = 165;
inline constexpr int kStrLevelSpritePack = 166;
inline constexpr int kStrTimeSeparator = 167;        // minutes:seconds
inline constexpr int kStrBootPack = 168;
inline constexpr int kStrTextPack = 169;
inline constexpr int kStrVersionMarker = 170;        // four characters in the about text
inline constexpr int kStrTrigPack = 171;
inline constexpr int kStrEndingSeparator = 172;
inline constexpr int kStrTileSpritePack = 173;
inline constexpr int kStrMenuStateSeparator = 180;   // before the state of a menu item
inline constexpr int kStrEllipsis = 181;             // after a label cut short
inline constexpr int kStrSaveRecordStore = 182;
inline constexpr int kStrSaveStoring = 183;          // diagnostics of the saved game
inline constexpr int kStrSaveFailed = 184;
inline constexpr int kStrSaveLoading = 185;
inline constexpr int kStrDebugSequence = 186;
inline constexpr int kStrSoundTextTable = 187;
inline constexpr int kStrSoundPack = 188;
inline constexpr int kStrEffectContentType = 189;
inline constexpr int kStrMusicContentType = 190;
inline constexpr int kStrLevelPack0 = 193;           // level packs 0..8: kStrLevelPack0 + level
inline constexpr int kStrLevelPack8 = 201;
inline constexpr int kStrNegativeCapacity = 202;     // message of a negative Vector capacity
inline constexpr int kStrTableOpen = 218;            // a table's text: "{" pairs "}"
inline constexpr int kStrTableClose = 219;
inline constexpr int kStrNoMoreElements = 220;
inline constexpr int kStrArrayIndex = 242;           // message prefix of a bad array index
inline constexpr int kStrSystemPropertyKey = 243;
inline constexpr int kStrSystemPropertyValue = 244;
inline constexpr int kStrTrue = 251;
inline constexpr int kStrFalse = 252;

// Entries of the pool: every index above lies below it.
inline constexpr int kStringPoolSize = 253;

}  // namespace StringPoolIndex
