#include "runtime/classlib/System.h"

#include "runtime/ObjectManager.h"

void java_lang_System::gc() { getObjectManager()->gc(0); }
