#pragma once
// The launcher's texts in the user's interface language, chosen once at start-up.

namespace launcher {
inline constexpr int kPleaseWait = 6;
inline constexpr int kMessageCount = 7;
}  // namespace launcher

// Primary language ids with texts of their own; every other language gets English.
void selectLauncherLanguage(int primaryLanguage);
// "NULL" for an index outside the table or an empty entry.
const wchar_t* getLauncherMessage(int index);
