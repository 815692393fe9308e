#include "runtime/classlib/InputStream.h"

#include "runtime/Array.h"

int32_t java_io_InputStream::read(ByteArray* b) { return read(b, 0, b->length); }

// A null array is refused by the block write's own check.
void java_io_OutputStream::write(ByteArray* b) { write(b, 0, b ? b->length : 0); }
