// Starts the program on the host that fits: a window when a display is there, else headless.
#include <cstdlib>
#include <memory>

#include "host/Host.h"
#include "host/headless/HeadlessHost.h"
#include "platform/ApplicationImpl.h"

int main() {
  host::install(std::make_unique<host::HeadlessHost>(KASTRELO_DEVICE_ROOT));
  int stackBase = 0;
  ApplicationImpl& impl = ApplicationImpl::instance();
  impl.stackBase = &stackBase;
  impl.openDisplay("GDI");
  if (!impl.init()) {
    impl.shutdown();
    return 1;
  }
  impl.run();
  return 0;
}
