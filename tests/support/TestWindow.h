#pragma once
// The program's main window on the stand-in, opened as the entry function opens it, so that
// `java_lang_Thread::sleep` pumps host events to the running application.

#include "platform/winapi/WinTypes.h"

// Resets the stand-in and the window state, creates the window and handles its start-up
// messages (the window is then active, with the focus). Open the display on it afterwards.
winapi::WindowHandle openTestWindow();
// From now on the window's messages reach the application that `ApplicationImpl::init` made.
void attachTestWindow();
// Forgets the window and the stand-in's state without any clean-up calls.
void closeTestWindow();
