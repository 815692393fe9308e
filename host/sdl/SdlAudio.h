#pragma once
// The SDL host's sound: the wave-out voices mixed into one SDL audio device.

namespace host {

// Opens the machine's audio device and installs it as the sound output; false (and nothing
// installed) when there is none.
bool installSdlAudio();

}  // namespace host
