#pragma once
// Threads of the class library. The runtime has one thread: start only warns, and sleep is where
// the platform pumps the window's messages.

#include "runtime/Object.h"
#include "runtime/Runnable.h"

class java_lang_Thread : public Object, public java_lang_Runnable {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("java_lang_Thread");

  // `target` is the object whose run the thread would run; kept as the object's start.
  explicit java_lang_Thread(Object* target);

  void* getInterface(int classIndex) override;
  void run() override {}
  void start();

  static void sleep(int64_t ms);

  Object* target;
};
