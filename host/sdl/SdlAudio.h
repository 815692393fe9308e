#pragma once
// The SDL host's sound: the wave-out voices mixed into one SDL audio device.
//
// Opening the device can take a tenth of a second (longest where there is no sound card), so the
// mixer is installed at once and the device opened later, after the first frame is shown. Sounds
// started before that wait in the mixer and play from their start once the device runs.

namespace host {

// Installs the mixer as the sound output; its voices wait for openSdlAudioDevice.
void installSdlAudio();

// Opens the machine's audio device for the installed mixer. Without one it prints the single line
// "no audio device: the game plays silent" (what the audio drivers report on the way is kept off
// the console), and the voices then play on the clock without output, so the game sees its
// sounds end as it would with a device. False then, or when no SDL audio is installed.
bool openSdlAudioDevice();

}  // namespace host
