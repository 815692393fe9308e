#pragma once
// The MIDlet the run command starts until the game's own exists: a canvas on the library's game
// loop that shows the frame, the clock, keys and touches reaching it.

class javax_microedition_midlet_MIDlet;

javax_microedition_midlet_MIDlet* newDemoMidlet();
