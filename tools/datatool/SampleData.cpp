/*
 * Builds the game's data archive and its descriptor from a content directory. Archive entries are
 * gathered in memory first, and the archive is serialised and written only once all of them have
 * succeeded. The descriptor is made twice from the same source, once as an archive entry and once
 * as a file beside the archive. Failures travel up as false, with the message in the shared
 * `error` string.
 */
#include "tools/datatool/SampleData.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "runtime/StringPoolFormat.h"
#include "runtime/StringPoolIndex.h"
#include "runtime/classlib/ArchiveFormat.h"
#include "tools/datatool/AppDescriptor.h"
#include "tools/datatool/ConstantsWriter.h"
#include "tools/datatool/PromvexPackWriter.h"
#include "tools/datatool/StringTable.h"
#include "tools/datatool/TrigonometryPack.h"

namespace datatool {

bool readContentFile(const std::filesystem::path& file, std::string& text, std::string& error) {
  // Binary mode keeps line endings as they are stored; on failure `text` is left untouched.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  text.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

namespace {

bool writeBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes, std::string& error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  // If the open failed, the stream is already in a failed state and this write does nothing, so
  // the single check below covers both cases.
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) error = "cannot write " + file.string();
  return static_cast<bool>(out);
}

// Each char converts modulo 256, so a signed char of -23 becomes byte 233 and non-ASCII text keeps
// its bytes.
std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

bool sampleDescriptor(const std::filesystem::path& content, std::vector<uint8_t>& jad, std::string& error) {
  std::string source;
  if (!readContentFile(content / "app.jad", source, error)) return false;
  Properties properties = readAppDescriptor(source);
  for (auto& property : samplePromvexProperties()) properties.push_back(std::move(property));
  jad = bytesOf(writeAppDescriptor(properties));
  return true;
}

}  // namespace

bool addSampleEntries(ArchiveWriter& archive, const std::filesystem::path& content, MusicRenderer renderMusic,
                      std::string& error) {
  std::vector<uint8_t> jad;
  if (!sampleDescriptor(content, jad, error)) return false;
  std::vector<uint8_t> constants = writeConstants(stringTable());
  // An empty result is the writer's sign of failure, not a valid entry.
  if (constants.empty()) {
    error = "a string-table text is too long";
    return false;
  }
  archive.add(StringPoolFormat::kResourceName + 1, std::move(constants));  // stored without its leading '/'
  archive.add(ArchiveFormat::kDescriptorEntry, std::move(jad));
  auto trig = trigonometryPack();
  if (!trig) {
    error = "the trigonometry pack cannot be built";
    return false;
  }
  archive.add("trig.pak", std::move(*trig));
  auto promo = samplePromvexPack(error);
  auto promoBytes = promo ? writePromvexPack(*promo) : std::nullopt;
  if (!promoBytes) {
    // A message already set while making the pack is kept; this one covers a failure that left
    // none.
    if (error.empty()) error = "the promotion pack does not fit its format";
    return false;
  }
  archive.add(stringTableText(StringPoolIndex::kStrPromoPack).substr(1), std::move(*promoBytes));
  return addGamePacks(archive, content, renderMusic, error);
}

bool writeSampleData(const std::filesystem::path& content, const std::filesystem::path& out, MusicRenderer renderMusic,
                     std::string& error) {
  ArchiveWriter archive;
  // Nothing on disk has been touched yet, so a failure up to here leaves earlier output intact.
  if (!addSampleEntries(archive, content, renderMusic, error)) return false;
  std::vector<uint8_t> bar = archive.build();
  if (bar.empty()) {
    error = "the archive index does not fit";
    return false;
  }
  std::error_code ec;
  // The error code overload does not throw; if the directory is still missing, the first write
  // below reports it.
  std::filesystem::create_directories(out, ec);
  std::vector<uint8_t> jad;
  // The chain stops at the first failure, so the descriptor file is written only after the
  // archive.
  return sampleDescriptor(content, jad, error) && writeBytes(out / ArchiveFormat::kFileName, bar, error) &&
         writeBytes(out / ArchiveFormat::kDescriptorEntry, jad, error);
}

}  // namespace datatool
