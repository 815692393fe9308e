#pragma once
// The promotion screen module. All its state is class-wide: the screen layout, the screen
// state and input, the pages and their links, the data pack's index, the loading tables, the
// bitmap font, the list geometry and the direct link.

#include <cstdint>

#include "platform/CommandListener.h"
#include "runtime/Object.h"
#include "runtime/Runnable.h"
#include "runtime/StaticClass.h"

class BoolArray;
class ByteArray;
class IntArray;
class ObjectArray;
class String;
class javax_microedition_lcdui_Command;
class javax_microedition_lcdui_Displayable;
class javax_microedition_lcdui_Font;
class javax_microedition_lcdui_Graphics;
class javax_microedition_lcdui_Image;
class javax_microedition_midlet_MIDlet;
class Promvex;

// The keys the screen takes: from the game's key of the frame, or from a touch.
namespace PromvexKey {
inline constexpr int32_t kNone = 0;
inline constexpr int32_t kUp = 21;        // list pages only
inline constexpr int32_t kPrevious = 23;  // previous page
inline constexpr int32_t kNext = 24;      // next page
inline constexpr int32_t kSelect = 25;    // open the current page's link
inline constexpr int32_t kBack = 26;      // leave the screen
inline constexpr int32_t kLink = 27;      // link touched: as kSelect
inline constexpr int32_t kDown = 32;      // list pages only
}  // namespace PromvexKey

// The screen states.
namespace PromvexState {
inline constexpr int32_t kLoading = 0;
inline constexpr int32_t kBrowsing = 1;
inline constexpr int32_t kReloading = 2;
inline constexpr int32_t kConfirming = 3;
inline constexpr int32_t kLeaving = 4;
inline constexpr int32_t kOpening = 6;
inline constexpr int32_t kDirectLink = 7;
}  // namespace PromvexState

struct PromvexStatics {
  static constexpr uint16_t kClassIndex = classIndexOf("Promvex");

  // Environment and layout.
  javax_microedition_midlet_MIDlet* midlet;  // non-null once initialised
  int32_t screenWidth, screenHeight, halfWidth, halfHeight, topY, middleY, bottomY;
  int32_t softKeyMarginLeft, softKeyMarginRight;
  int32_t linkColour;

  // Lifecycle, input and pages.
  uint8_t enabled, active;
  int32_t state;
  int32_t key;
  uint8_t useStoredKey;
  int32_t touchedKey;
  int32_t loadingStep, loadingStepCount;
  String* loadingText;
  int32_t sourceIndex;
  javax_microedition_lcdui_Font* systemFont;
  IntArray* lineWidths;
  int32_t currentPage, entryCount, pageCount;
  int32_t featuredPage, listPage0, listPage1, portalPage, variantPage;
  ObjectArray* entryUrls;
  IntArray* entryKinds;
  BoolArray* entryEnabled;
  int32_t enabledCount;
  int32_t imageCount;

  // Command mode.
  uint8_t commandMode;
  Promvex* listener;
  javax_microedition_lcdui_Command* okCommand;
  javax_microedition_lcdui_Command* backCommand;

  // The data pack's index.
  int32_t packEntryCount;
  IntArray* packOffsets;
  int32_t readCursor;
  String* packVersion;

  // Loading: text numbers, lists, links and images.
  int32_t textBase, okLabelText, backLabelText, pageLinkLabelText, entryLinkLabelText, confirmText;
  int32_t list0LastText, list1LastText;
  ObjectArray* listNames0;
  ObjectArray* listNames1;
  ObjectArray* listNames2;
  ObjectArray* listUrls;
  ObjectArray* listItemIndex;
  ObjectArray* listItemText;
  IntArray* listCount;
  ObjectArray* listImages;
  String* urlTemplate;
  uint8_t appendParameters;
  String* portalUrl;
  String* message;
  int32_t numberedCount;
  BoolArray* variantFlags;
  IntArray* variantPageSteps;
  int32_t lowStepCounter, highStepCounter;
  int32_t dropIndexStep;
  ObjectArray* sourceIds;
  ObjectArray* texts;
  IntArray* textOffsets;  // where each text of the table ends
  ObjectArray* images;
  ObjectArray* pageImages;
  javax_microedition_lcdui_Image* sourceImage;
  javax_microedition_lcdui_Image* portalOverlay;

  // Bitmap font and text metrics.
  ByteArray* glyphTable;
  int32_t glyphExtraBytes, glyphXOffset, glyphYOffset, glyphWidthOffset, glyphHeightOffset;
  ObjectArray* fontImages;
  int32_t fontColour, lineHeight, letterSpacing, textWidth, textHeight;
  uint8_t measureOnly;

  // Page painting and list geometry.
  int32_t shownPage;
  uint8_t listMode;
  int32_t currentList, listLength, visibleRows, scrollTop, selectedRow;
  int32_t listX, listWidth, listTop, rowHeight, upArrowY, downArrowY;
  uint8_t hasLink;
  int32_t linkLabelText;
  int32_t linkButtonX, linkButtonY, linkButtonW, linkButtonH;
  int32_t linkAreaX, linkAreaY, linkAreaW, linkAreaH;  // -1 until a page sets them
  uint8_t prevPressed, nextPressed;
  int32_t arrowHighlightCount;

  // Links.
  String* pendingUrl;
  String* confirmUrl;
  uint8_t directLinkMode, directLinkFound;
  String* directLinkUrl;

  void roots(RootTable& table) {
    table.add(midlet, loadingText, systemFont, lineWidths, entryUrls, entryKinds, entryEnabled, listener, okCommand,
              backCommand, packOffsets, packVersion, listNames0, listNames1, listUrls, listItemIndex, listItemText,
              listNames2, listCount, listImages, urlTemplate, portalUrl, message, variantFlags, variantPageSteps, sourceIds, texts,
              textOffsets, images, pageImages, sourceImage, portalOverlay, glyphTable, fontImages, pendingUrl,
              confirmUrl, directLinkUrl);
  }
  void clinit();
};

// The screen's operations are class-wide; the one instance exists only in command mode, as the
// listener of the screen's two commands.
class Promvex : public Object, public java_lang_Runnable, public javax_microedition_lcdui_CommandListener {
 public:
  static constexpr uint16_t kClassIndex = PromvexStatics::kClassIndex;
  Promvex() : Object(kClassIndex) {}

  void* getInterface(int classIndex) override;
  void run() override {}
  void commandAction(javax_microedition_lcdui_Command* command, javax_microedition_lcdui_Displayable* displayable) override;

  // The module and its states (Promvex.cpp).
  static void initialize(javax_microedition_midlet_MIDlet* midlet, javax_microedition_lcdui_Displayable* canvas,
                         int32_t width, int32_t height, Object* commandOwner);
  static void enter(String* loadingText, int32_t sourceIndex);
  static void start(String* loadingText, int32_t sourceIndex);
  // True when the screen is finished.
  static bool update(int32_t key);
  static void paint(javax_microedition_lcdui_Graphics* g);
  static void setClipClamped(javax_microedition_lcdui_Graphics* g, int32_t x, int32_t y, int32_t w, int32_t h);
  static void drawProgressBar(javax_microedition_lcdui_Graphics* g, int32_t y, int32_t w, int32_t step, int32_t count);
  static void fillTranslucent(javax_microedition_lcdui_Graphics* g, int32_t x, int32_t y, int32_t w, int32_t h,
                              int32_t argb);

  // The data pack (PromvexPack.cpp). Readers past the entry's end answer -1 or null and leave
  // the cursor past the end, so that packEntryOver tells a short entry.
  static bool openPackIndex();
  static void dropPackIndex();
  static ByteArray* readPackEntry(int32_t i);
  static int32_t readU16(ByteArray* data);
  static ByteArray* readBlock(ByteArray* data);
  static javax_microedition_lcdui_Image* readImage(ByteArray* data);
  static ObjectArray* readStringArray(ByteArray* data);
  static bool packEntryOver(ByteArray* data);
  // Moves the cursor past `n` bytes; false (past the end) when the entry holds fewer.
  static bool skipBytes(ByteArray* data, int32_t n);
  static javax_microedition_lcdui_Image* recolorPngAndCreate(ByteArray* png, int32_t off, int32_t len,
                                                             int32_t paletteIndex, int32_t rgb);

  // Loading (PromvexLoading.cpp).
  static void loadData();
  static void loadStep(int32_t step);
  static bool isUsableText(String* s, int32_t flags);
  static String* extractParameter(String* text, String* name, String* templ);
  static void readEntryProperty(int32_t page, String* name, int32_t flags, String* key, String* templ);
  static void readListProperties(int32_t list, ObjectArray* names, int32_t page, int32_t lastText, String* key);
  static void numberTexts(ObjectArray* names);
  static int32_t countEnabled();
  static int32_t pageLoadStep(int32_t page);
  static void releaseResources(bool all);

  // The bitmap font (PromvexText.cpp).
  static void loadFont(ByteArray* data);
  static String* getText(int32_t id);
  static void drawText(int32_t id, javax_microedition_lcdui_Graphics* g, int32_t x, int32_t y, int32_t anchor);
  static void drawString(String* text, javax_microedition_lcdui_Graphics* g, int32_t x, int32_t y, int32_t anchor);
  static void wrapMessage();
  // A glyph's width or height field; 0 for a code without a record.
  static int32_t glyphWidth(int32_t c);
  static int32_t glyphHeight(int32_t c);

  // Page painting (PromvexPages.cpp).
  static void enterPage();
  static void paintPage(javax_microedition_lcdui_Graphics* g);
  static void paintListPage(javax_microedition_lcdui_Graphics* g);
  static void layoutLinkButton();
  static void drawLinkButton(javax_microedition_lcdui_Graphics* g);
  static void drawSoftKeys(javax_microedition_lcdui_Graphics* g);
  static void drawArrow(javax_microedition_lcdui_Graphics* g, int32_t x, int32_t y, int32_t size, int32_t colour,
                        bool down);
  static void fillGradient(javax_microedition_lcdui_Graphics* g, int32_t x, int32_t y, int32_t w, int32_t h,
                           int32_t topRgb, int32_t bottomRgb);

  // Touch (PromvexTouch.cpp).
  static int32_t pointerHitTest(int32_t x, int32_t y);

  // Links, the direct link and the record store (PromvexLinks.cpp).
  static void buildPageLink();
  static void openDirectLink();
  static bool buildDirectLink();
  static void openUrlAndExit();
  static void ensureRecordStore();
};
