/*
 * Gives the class library's thread and clock calls a single-threaded meaning: start never runs the
 * target, and sleep hands its wait to the application's yield.
 */
#include "platform/Thread.h"

#include "platform/ApplicationImpl.h"
#include "platform/winapi/Process.h"
#include "runtime/Class.h"
#include "runtime/Log.h"
#include "runtime/classlib/System.h"

java_lang_Thread::java_lang_Thread(Object* runTarget) : Object(kClassIndex), target(nullptr) {
  // The field is already null when its address is registered.
  Class::registerRefFields(this, {&target});
  target = runTarget;
}

void* java_lang_Thread::getInterface(int classIndex) {
  return classIndex == ClassIndex::kRunnable ? static_cast<java_lang_Runnable*>(this) : nullptr;
}

void java_lang_Thread::start() { logLine("WARNING: multithread not supported"); }

void java_lang_Thread::sleep(int64_t ms) { ApplicationImpl::instance().yield(static_cast<int>(ms)); }

// Ticks count from system start, so only differences between readings are meaningful.
int64_t java_lang_System::currentTimeMillis() { return winapi::GetTickCount(); }
