#pragma once
// A file of the device named by its device path. The path is kept lower-cased, so every file
// the program names is opened by its lower-case path; the device root on the host is reached
// only here, when the file is opened, measured, renamed or removed.

#include <string>

#include "runtime/Object.h"

class FileInputStream;
class FileOutputStream;
class String;

class javax_microedition_io_File : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("javax_microedition_io_File");

  explicit javax_microedition_io_File(String* path);

  // Null when the file cannot be opened, also when it holds more bytes than a stream counts.
  FileInputStream* openInputStream();
  // Created, or truncated when it exists; null when it cannot be.
  FileOutputStream* openOutputStream();
  // Created new: null when anything (a file, a link, a folder) is at the name already.
  FileOutputStream* openNewOutputStream();
  // Only a regular file exists for the program; anything else at its name is logged.
  bool exists();
  // The size in bytes, in 64 bits; 0 for a file that cannot be opened.
  int64_t fileSize();
  // Replaces `target` by this file; false when that fails.
  bool renameTo(javax_microedition_io_File* target);
  bool remove();

  // The 8-bit name, one-to-one: printable ASCII stands for itself, every other unit (and '%')
  // becomes "%xxxx", its four hex digits. A path holding a zero unit names no file (empty).
  std::string deviceName() const;

  String* path;
};
