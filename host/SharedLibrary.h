#pragma once
// Opening a shared library by name at run time and taking its functions: for the libraries a run
// may never need (the synthesiser, SDL), which would otherwise be loaded, with everything they
// pull in, before main.

namespace host {

// The library by its soname, or null after the line "WHAT: REASON" on standard error.
void* openSharedLibrary(const char* soname, const char* what);

// The function `name` of `library`, or null after the line "WHAT: NAME missing from SONAME".
void* sharedLibraryFunction(void* library, const char* name, const char* soname, const char* what);

}  // namespace host
