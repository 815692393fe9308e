/*
 * Converts between plain host byte vectors and the runtime's signed-byte arrays, input streams,
 * strings and host files, so that a test can state expected contents as literals. A byte such as
 * 0xFF becomes -1 in a ByteArray and comes back as 0xFF through the unsigned cast. The pending
 * exception is state shared with the runtime, so a test takes it right after the call it checks.
 */
#pragma once
// Small helpers of the I/O tests: bytes in and out of the runtime's arrays, streams and texts.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "runtime/classlib/ByteArrayStreams.h"

using Bytes = std::vector<uint8_t>;

inline ByteArray* byteArrayOf(const Bytes& bytes) {
  ByteArray* array = newByteArray(static_cast<int32_t>(bytes.size()));
  for (size_t i = 0; i < bytes.size(); ++i) (*array)[static_cast<int32_t>(i)] = static_cast<int8_t>(bytes[i]);
  return array;
}

// A negative count means the whole array; any other count is used as given, without comparing it
// with the length. A null array gives no bytes.
inline Bytes bytesOf(ByteArray* array, int32_t count = -1) {
  Bytes bytes;
  if (!array) return bytes;
  for (int32_t i = 0; i < (count < 0 ? array->length : count); ++i) bytes.push_back(static_cast<uint8_t>((*array)[i]));
  return bytes;
}

inline java_io_ByteArrayInputStream* streamOf(const Bytes& bytes) {
  return newObject<java_io_ByteArrayInputStream>(byteArrayOf(bytes));
}

inline std::u16string textOf(String* s) {
  std::u16string text;
  if (s)
    for (int32_t i = 0; i < s->length(); ++i) text += static_cast<char16_t>(s->chars[i]);
  return text;
}

inline String* stringOf(const char* text) { return String::create(text); }

// The class index of the pending exception (taken), or -1 when none is pending.
inline int takeException() {
  java_lang_Throwable* pending = getPendingException();
  if (!pending) return -1;
  catchException(java_lang_Throwable::kClassIndex);
  return pending->classIndex;
}

// A file that cannot be opened gives no bytes, the same as an empty file.
inline Bytes readHostFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void writeHostFile(const std::filesystem::path& file, const Bytes& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
