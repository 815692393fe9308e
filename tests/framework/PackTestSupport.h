#pragma once
// Resource archives made for one test: the runtime started on the sample data, whose string pool
// stays loaded, then the archive is replaced by the entries the test names.

#include <string>
#include <utility>
#include <vector>

#include "runtime/classlib/ResourceArchive.h"
#include "tests/runtime/io/IoTestSupport.h"
#include "tests/support/TestApplication.h"
#include "tools/datatool/ArchiveWriter.h"

inline void installArchive(const TestApplication& app, const std::vector<std::pair<std::string, Bytes>>& entries) {
  datatool::ArchiveWriter archive;
  for (const auto& [name, bytes] : entries) archive.add(name, bytes);
  writeHostFile(app.installFolder() / "data.bar", archive.build());
  statics<ResourceArchiveStatics>().archive = nullptr;
}
