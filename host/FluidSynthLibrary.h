#pragma once
// The synthesiser library, loaded when the first tune is rendered instead of before main: it and
// the libraries it pulls in are most of what the program would otherwise load at start, and a
// run that plays no MIDI never needs them. The header gives the types and constants only.

#include <fluidsynth.h>

namespace host {

#define KASTRELO_FLUIDSYNTH_FUNCTIONS(X)                                                                       \
  X(fluid_set_log_function)                                                                                    \
  X(new_fluid_settings) X(delete_fluid_settings) X(fluid_settings_setnum) X(fluid_settings_setstr)             \
  X(fluid_settings_setint) X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload)                      \
  X(fluid_synth_get_sfont_by_id) X(fluid_synth_add_sfont) X(fluid_synth_remove_sfont) X(fluid_synth_system_reset) \
  X(fluid_synth_write_s16) X(fluid_synth_write_float) X(new_fluid_player) X(delete_fluid_player)               \
  X(fluid_player_add) X(fluid_player_add_mem) X(fluid_player_play) X(fluid_player_stop) X(fluid_player_get_status)

// The library's functions by their own names: `fluid->new_fluid_synth(settings)`.
struct FluidSynthLibrary {
#define KASTRELO_FLUIDSYNTH_MEMBER(name) decltype(&::name) name = nullptr;
  KASTRELO_FLUIDSYNTH_FUNCTIONS(KASTRELO_FLUIDSYNTH_MEMBER)
#undef KASTRELO_FLUIDSYNTH_MEMBER
};

// Loads the library at the first call, from any thread; null, after one line on standard error,
// when it or one of its functions cannot be had. Its parallel workers wait passively and are one
// unless OMP_NUM_THREADS or OMP_WAIT_POLICY says otherwise: spinning workers burnt most of a
// rendering's processor time, for the same samples.
const FluidSynthLibrary* fluidSynth();

}  // namespace host
