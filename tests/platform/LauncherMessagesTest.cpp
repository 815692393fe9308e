/*
 * Selects a language by number and compares the messages that are then returned. The choice is
 * shared state that outlasts a test, so each test ends by selecting 9, English, again.
 */
#include <gtest/gtest.h>

#include "platform/LauncherMessages.h"

TEST(LauncherMessages, LanguageChoosesTheTableAndEveryOtherLanguageGetsEnglish) {
  const struct {
    int language;
    const wchar_t* pleaseWait;
    const wchar_t* notice;
  } cases[] = {
      {5, L"Please wait", L"Poznámka"},   {7, L"Bitte warten", L"Hinweis"},    {10, L"Aguarde", L"Advertencia"},
      {12, L"Merci de patienter", L"Avertissement"}, {22, L"Aguarde", L"Aviso"}, {9, L"Please wait", L"Notice"},
      {16, L"Please wait", L"Notice"},    {0, L"Please wait", L"Notice"},
  };
  for (auto c : cases) {
    selectLauncherLanguage(c.language);
    EXPECT_STREQ(getLauncherMessage(6), c.pleaseWait) << c.language;
    EXPECT_STREQ(getLauncherMessage(2), c.notice) << c.language;
  }
  selectLauncherLanguage(9);
}

TEST(LauncherMessages, IndexOutsideTheTableIsNull) {
  selectLauncherLanguage(7);
  // Index 6 is the last in use; past either end the result is the text NULL, not a null pointer.
  EXPECT_STREQ(getLauncherMessage(7), L"NULL");
  EXPECT_STREQ(getLauncherMessage(-1), L"NULL");
  EXPECT_STREQ(getLauncherMessage(0), L"Das Spiel ist installiert.\nMöchtest du es jetzt starten?");
  selectLauncherLanguage(9);
}
