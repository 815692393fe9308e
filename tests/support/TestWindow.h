#pragma once
// The program's main window on the stand-in, opened as the entry function opens it, so that
// `java_lang_Thread::sleep` pumps host events to the running application.

// Resets the stand-in and the window state, creates the window for the current application and
// handles its start-up messages (the window is then active, with the focus).
void openTestWindow();
// Forgets the window and the stand-in's state without any clean-up calls.
void closeTestWindow();
