#pragma once
// The resource archive "data.bar", laid out as runtime/classlib/ArchiveFormat.h says.

#include <cstdint>
#include <string>
#include <vector>

namespace datatool {

class ArchiveWriter {
 public:
  // Entries keep the order they are added in; the reader takes the first of equal names.
  void add(std::string name, std::vector<uint8_t> data);
  // The whole archive; empty when there are more entries than the count holds or a name is too long.
  std::vector<uint8_t> build() const;

 private:
  struct Entry {
    std::string name;  // UTF-8
    std::vector<uint8_t> data;
  };
  std::vector<Entry> entries_;
};

}  // namespace datatool
