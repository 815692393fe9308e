#pragma once
// The UTF-8 form of the device calls' wide text, for the host.

#include <string>
#include <string_view>

namespace winapi {

std::string toUtf8(std::wstring_view text);

}  // namespace winapi
