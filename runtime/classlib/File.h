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

  // Null when the file cannot be opened.
  FileInputStream* openInputStream();
  // Created, or truncated when it exists; null when it cannot be.
  FileOutputStream* openOutputStream();
  bool exists();
  // The size in bytes; 0 for a file that cannot be opened.
  int32_t fileSize();
  // Replaces `target` by this file; false when that fails.
  bool renameTo(javax_microedition_io_File* target);
  bool remove();

  // The 8-bit name: the low byte of each unit, up to the first zero.
  std::string deviceName() const;

  String* path;
};
