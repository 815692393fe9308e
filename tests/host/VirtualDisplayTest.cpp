// The window tests' and benchmarks' X server behaves as a desktop's does between programs.

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "tests/support/VirtualDisplay.h"

namespace {

long rootMark(Display* display, Atom mark) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(display, DefaultRootWindow(display), mark, 0, 1, False, XA_INTEGER, &type, &format, &count,
                     &after, &data);
  long value = data && count == 1 ? *reinterpret_cast<long*>(data) : -1;
  if (data) XFree(data);
  return value;
}

// A server that rebuilt itself each time its last client left would make every program started
// just after another wait for that rebuild; what a client left on the root window shows it.
TEST(VirtualDisplay, KeepsItsStateWhenItsLastClientLeaves) {
  VirtualDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "no Xvfb";
  Display* first = XOpenDisplay(display.name().c_str());
  ASSERT_TRUE(first);
  long value = 42;
  XChangeProperty(first, DefaultRootWindow(first), XInternAtom(first, "KASTRELO_TEST_MARK", False), XA_INTEGER, 32,
                  PropModeReplace, reinterpret_cast<unsigned char*>(&value), 1);
  XCloseDisplay(first);

  Display* second = XOpenDisplay(display.name().c_str());
  ASSERT_TRUE(second);
  EXPECT_EQ(rootMark(second, XInternAtom(second, "KASTRELO_TEST_MARK", False)), 42);
  XCloseDisplay(second);
}

}  // namespace
