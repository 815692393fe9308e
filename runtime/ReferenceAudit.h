#pragma once
// The collector's debug audit. When it is on, every collection checks after its mark that no
// live object and no class-wide struct holds an object reference the collector does not know of
// (a field missing from its class's reference table or from its struct's roots), and at its end
// that both heaps are consistent.
//
// On in a build with KASTRELO_ASSERTS when the environment has KASTRELO_AUDIT=1 or a program
// calls setEnabled(true) (the test support does, for every test); it costs a walk of every live
// object per collection, so the benchmarks and the game run without it. Compiled out when the
// build's checks are off.

#include "runtime/Assert.h"

class Application;

class ReferenceAudit {
 public:
  static bool enabled() { return kAssertsOn && switchedOn(); }
  static void setEnabled(bool on);

  // Every word of a live object or a class-wide struct that points into a live object must be a
  // registered reference; each that is not fails, naming the class and the offset.
  static void checkReferences(const Application& application);
  static void checkHeaps(const Application& application);

 private:
  static bool switchedOn();
};
