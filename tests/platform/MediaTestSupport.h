#pragma once
// What the media tests share: the test sounds datatool made, the pump that lets sound time pass,
// and the captured output read back as samples.

#include <cstdint>
#include <string>
#include <vector>

#include "host/headless/HeadlessAudio.h"

// The bytes of a test sound ("tone16.wav", "tone8s.wav", "tone.ogg", "tone.mp3", "tune.mid").
std::vector<uint8_t> testSound(const std::string& name);

// 16-bit little-endian PCM as samples.
std::vector<int16_t> samplesOf(const std::vector<uint8_t>& pcm);
// One channel of the captured stereo output.
std::vector<int16_t> capturedChannel(const host::HeadlessAudio& audio, int channel);
// `samples` one after another `times` times.
std::vector<int16_t> repeated(const std::vector<int16_t>& samples, int times);

// The program's sleep: the clock moves on, the output catches up and finished sounds reach their
// players.
void pump(uint32_t ms);
// Pumps until `done` holds, at most `limitMs` of device time; false when it never did.
template <class Done>
bool pumpUntil(Done done, uint32_t limitMs = 20000);

void pumpStep();

template <class Done>
bool pumpUntil(Done done, uint32_t limitMs) {
  for (uint32_t spent = 0; spent < limitMs; spent += 20) {
    if (done()) return true;
    pumpStep();
  }
  return done();
}
