#include "runtime/classlib/Runtime.h"

java_lang_Runtime* java_lang_Runtime::getRuntime() { return statics<java_lang_RuntimeStatics>().instance; }
