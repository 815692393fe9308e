/*
 * Fills a command in two checked steps, labels first and then type and priority. Each step tests
 * its arguments before it stores them, so a rejected call leaves that step's fields unchanged.
 * Errors are left as a pending exception.
 */
#include "platform/Command.h"

#include "runtime/Class.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"

javax_microedition_lcdui_Command::javax_microedition_lcdui_Command()
    : Object(kClassIndex), label(nullptr), longLabel(nullptr), commandType(0), priority(0) {
  Class::registerRefFields(this, {&label, &longLabel});
}

void javax_microedition_lcdui_Command::init(String* shortLabel, int32_t type, int32_t commandPriority) {
  init(shortLabel, nullptr, type, commandPriority);
}

void javax_microedition_lcdui_Command::init(String* shortLabel, String* fullLabel, int32_t type,
                                            int32_t commandPriority) {
  setLabels(shortLabel, fullLabel);
  // A null short label stops here, so the type check cannot raise a second exception over the
  // first.
  if (getPendingException()) return;
  setTypeAndPriority(type, commandPriority);
}

// Only the short label is required; the three-argument `init` passes null as the long one.
void javax_microedition_lcdui_Command::setLabels(String* shortLabel, String* fullLabel) {
  if (!shortLabel) {
    throwNew(ExceptionClass::kNullPointer, nullptr);
    return;
  }
  label = shortLabel;
  longLabel = fullLabel;
}

void javax_microedition_lcdui_Command::setTypeAndPriority(int32_t type, int32_t commandPriority) {
  // Both ends are accepted: 1 and 8 pass, 0 and 9 raise.
  if (type < kScreen || type > kItem) {
    throwNew(ExceptionClass::kIllegalArgument, nullptr);
    return;
  }
  commandType = type;
  priority = commandPriority;
}
