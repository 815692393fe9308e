#pragma once
// Processes and time: starting another program, the tick count, sleeping, the user's language.

#include <cstdint>

#include "platform/winapi/WinTypes.h"

namespace winapi {

// Starts a program. The only one this device's code starts is the browser, "iexplore", with a web
// address as its command line; it is handed to the host's browser after the address is checked.
bool CreateProcessW(const wchar_t* applicationName, const wchar_t* commandLine, void* processAttributes,
                    void* threadAttributes, bool inheritHandles, uint32_t flags, void* environment,
                    const wchar_t* directory, void* startupInfo, void* processInfo);

uint32_t GetTickCount();
void Sleep(uint32_t ms);

// The language id: primary language in the low 10 bits, sub-language above.
uint16_t GetUserDefaultUILanguage();

}  // namespace winapi
