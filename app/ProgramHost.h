#pragma once
// The host the program runs on: an SDL window when a display is there, else headless for a while
// of its own clock. Shared by the program and the start-up benchmark, which runs the same set-up
// from its own exec behind a host that counts the frames.

#include <functional>
#include <memory>

#include "host/Host.h"

// Given the host chosen, the host to install in its place (the same one by default).
using HostWrapper = std::function<std::unique_ptr<host::Host>(std::unique_ptr<host::Host>)>;

// Installs the host and its sound output.
void installProgramHost(const HostWrapper& wrap = {});
