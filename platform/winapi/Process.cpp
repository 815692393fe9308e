/*
 * Passes browser starts, time and sleep on to the host, and turns the host's language code into a
 * numeric id. Only the browser can be started, and its address is converted to UTF-8, logged and
 * checked before the host sees it.
 */
#include "platform/winapi/Process.h"

#include <string_view>

#include "host/BrowserUrl.h"
#include "host/Host.h"
#include "platform/winapi/CallLog.h"
#include "platform/winapi/WideText.h"

namespace winapi {

namespace {
struct LanguageId {
  std::string_view code;
  uint16_t id;
};

// Primary language ids of the languages the host may name; the sub-language is the main one (1).
constexpr LanguageId kLanguages[] = {
    {"cs", 0x05}, {"da", 0x06}, {"de", 0x07}, {"el", 0x08}, {"en", 0x09}, {"es", 0x0A}, {"fi", 0x0B},
    {"fr", 0x0C}, {"hu", 0x0E}, {"it", 0x10}, {"ja", 0x11}, {"ko", 0x12}, {"nl", 0x13}, {"no", 0x14},
    {"pl", 0x15}, {"pt", 0x16}, {"ru", 0x19}, {"sk", 0x1B}, {"sv", 0x1D}, {"tr", 0x1F}, {"zh", 0x04},
};
constexpr uint16_t kEnglish = 0x09;
constexpr uint16_t kMainSubLanguage = 1 << 10;
}  // namespace

bool CreateProcessW(const wchar_t* applicationName, const wchar_t* commandLine, void*, void*, bool, uint32_t, void*,
                    const wchar_t*, void*, void*) {
  if (!applicationName || std::wstring_view(applicationName) != L"iexplore" || !commandLine) return false;
  std::string url = toUtf8(commandLine);
  callLog().add("CreateProcessW iexplore " + url);
  // The check runs first and short-circuits, so a rejected address is never opened, though it is
  // already in the log.
  return host::isBrowserUrl(url) && host::current().openUrl(url);
}

uint32_t GetTickCount() { return host::current().tickCount(); }

void Sleep(uint32_t ms) { host::current().sleep(ms); }

uint16_t GetUserDefaultUILanguage() {
  // Only the first two letters count: "pt-BR" is looked up as "pt" and gives 0x16 | 0x400 = 0x416.
  // An unlisted code falls back to English, 0x409.
  std::string code = host::current().language().substr(0, 2);
  for (const LanguageId& language : kLanguages)
    if (language.code == code) return language.id | kMainSubLanguage;
  return kEnglish | kMainSubLanguage;
}

}  // namespace winapi
