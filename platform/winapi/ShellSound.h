#pragma once
// The shell's sound-file calls: open a sound file into a handle, play a file synchronously, stop
// the sounds of this process, close a handle. A file is decoded to PCM on the host and played on
// one of its voices; opening a file keeps its decoded sound, so playing an open file again does
// not decode it again.

#include <cstdint>

namespace winapi {

using HResult = int32_t;
namespace hresult {
inline constexpr HResult kOk = 0;
inline constexpr HResult kFail = static_cast<HResult>(0x80004005);
inline constexpr HResult kInvalidArg = static_cast<HResult>(0x80070057);
}  // namespace hresult

namespace soundscope {
inline constexpr uint32_t kProcess = 1;
}  // namespace soundscope

struct ShellSound;
using SoundHandle = ShellSound*;

// `file` is a device path.
HResult shellSoundOpen(const wchar_t* file, SoundHandle* sound);
// Returns when the file has played to its end or the process's sounds were stopped meanwhile.
// Any thread may call it.
HResult shellSoundPlaySync(const wchar_t* file, uint32_t flags);
// Ends every synchronous play of the process that is under way.
HResult shellSoundStop(uint32_t scope, SoundHandle sound);
HResult shellSoundClose(SoundHandle sound);

// Sounds started by shellSoundPlaySync since process start (tests count repetitions by it).
uint64_t shellSoundPlayCount();

}  // namespace winapi
