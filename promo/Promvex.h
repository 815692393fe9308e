#pragma once
// The promotion screen module. All its state is class-wide: the screen layout, the screen
// state and input, the pages and their links, the data pack's index, the loading tables, the
// bitmap font, the list geometry and the direct link.

#include <cstdint>

#include "runtime/StaticClass.h"

class BoolArray;
class ByteArray;
class IntArray;
class ObjectArray;
class String;
class javax_microedition_lcdui_Command;
class javax_microedition_lcdui_Font;
class javax_microedition_lcdui_Image;
class javax_microedition_midlet_MIDlet;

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
  Object* listener;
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
              listCount, listImages, urlTemplate, portalUrl, message, variantFlags, variantPageSteps, sourceIds, texts,
              images, pageImages, sourceImage, portalOverlay, glyphTable, fontImages, pendingUrl,
              confirmUrl, directLinkUrl);
  }
  void clinit();
};
