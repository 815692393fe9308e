// The data stream's readers, in an order the input chooses.
#include "fuzz/FuzzRuntime.h"
#include "runtime/classlib/DataStreams.h"

// Uses the first byte to pick the sequence of reads and the rest as stream data, until the data
// ends or an exception is pending.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzzRuntime();
  auto* in = newObject<java_io_DataInputStream>(fuzzStream(data + 1, size - 1));
  ByteArray* buffer = newByteArray(16);
  // A first byte of 2 gives choices 2, 11, 56: readShort, readUTF, readShort.
  for (unsigned choice = data[0]; !exceptionPending() && in->available() > 0; choice = choice * 5 + 1) {
    switch (choice % 6) {
      case 0: in->readByte(); break;
      case 1: in->readUnsignedShort(); break;
      case 2: in->readShort(); break;
      case 3: in->readInt(); break;
      case 4: in->readFully(buffer, choice % 8, 8); break;
      default: in->readUTF(); break;
    }
  }
  fuzzInputDone();
  return 0;
}
