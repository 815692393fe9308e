#pragma once
// cGame's menus: the open menu and its layout, the menu stack, the interface actors that animate
// the menus, and the constant tables of menu items, icons and soft-key labels.

#include <cstdint>

#include "runtime/StaticClass.h"

class IntArray;
class ObjectArray;

struct cGameMenuStatics {
  static constexpr uint16_t kClassIndex = classIndexOf("cGame");
  static constexpr int32_t kMenuStackSize = 8;

  int32_t menuId;           // the open menu
  int32_t menuSelection;    // selected visible item, -1 none
  int32_t menuItemCount;    // visible items
  int32_t menuCursorState;  // scroll offset of a long selected label
  int32_t menuTitle, menuPrompt, menuPrompt2;  // text ids, -1 none
  int32_t menuPromptHeight, menuItemsHeight, menuBoxHeight;
  int32_t menuKind;  // 1 while the main menu is open
  bool menuConfirming;
  bool titleFading;
  int32_t titleAlpha;

  IntArray* menuStackStates;
  IntArray* menuStackMenus;
  IntArray* menuStackSelections;
  int32_t menuStackDepth;  // -1 empty

  ObjectArray* interfaceActors;       // cActor[6]
  ObjectArray* interfaceActorSprites;  // int[6][2] {interface sprite, animation}
  ObjectArray* menus;                  // int[6][]: the MenuAction ids of each menu
  IntArray* menuIcons;                 // main-menu slot icons: frames of interface sprite 2
  IntArray* softKeyTexts;              // the off and on words
  IntArray* softKeyTexts2;

  void roots(RootTable& table) {
    table.add(menuStackStates, menuStackMenus, menuStackSelections, interfaceActors,
              interfaceActorSprites, menus, menuIcons, softKeyTexts, softKeyTexts2);
  }
  void clinit();
};
