// datatool: makes every data file the game reads.
//
//   datatool build <content folder> <out folder>   "data.bar" and "app.jad" into <out folder>
//   datatool dump-store <index file>                a record store's index and records as text
//   datatool sounds <out folder>                    the test sounds of every kind the players take
//   datatool pack <out file> [split=F1,...] TYPE:FILE[:lzma]...   a resource pack from files
//   datatool seeds <out folder>                     the fuzz targets' seed inputs, a folder each
#include <cstdio>
#include <string>
#include <vector>

#include "tools/datatool/FuzzSeeds.h"
#include "tools/datatool/PackCommand.h"
#include "tools/datatool/RecordStoreDump.h"
#include "tools/datatool/SampleData.h"
#include "tools/datatool/encoders/MidiMusic.h"
#include "tools/datatool/encoders/TestSounds.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: datatool build <content folder> <out folder>\n"
               "       datatool dump-store <index file>\n"
               "       datatool sounds <out folder>\n"
               "       datatool pack <out file> [split=F1,...] TYPE:FILE[:lzma]...\n"
               "       datatool seeds <out folder>\n");
  return 2;
}

// The exit status of a command that answers false with a reason in `error`.
int finish(bool ok, const std::string& error) {
  if (!ok) std::fprintf(stderr, "datatool: %s\n", error.c_str());
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  std::string command = argv[1];
  std::string error;
  if (command == "build" && argc == 4) return finish(datatool::writeSampleData(argv[2], argv[3], datatool::oggMusic, error), error);
  if (command == "dump-store" && argc == 3) {
    std::fputs(datatool::dumpRecordStore(argv[2]).c_str(), stdout);
    return 0;
  }
  if (command == "sounds" && argc == 3) return finish(datatool::writeTestSounds(argv[2], error), error);
  if (command == "seeds" && argc == 3) return finish(datatool::writeFuzzSeeds(argv[2], error), error);
  if (command == "pack" && argc >= 3)
    return finish(datatool::runPackCommand(std::vector<std::string>(argv + 2, argv + argc), error), error);
  return usage();
}
