// Our pack-entry LZMA decoder against liblzma's LZMA-alone decoder on the same entries (made by
// datatool's compressor), for four kinds of data at four sizes, pair by pair (bench/PairedRuns.h).
// Both sides decode only: ours into a reused output with reused probabilities, liblzma through
// one reused stream, so neither pays for allocation. Each size rotates among at least 256 distinct
// entries where 16 MB holds them (fewer, but at least three, of the large sizes): with only a few,
// both decoders' branch predictors learn the entries and the verdict follows them. Prints a table
// of the median speed ratios (ours / liblzma) and `ratio:` the smallest of them; the goal is at
// least 1.2 everywhere.

#include <benchmark/benchmark.h>
#include <lzma.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/LzmaInputs.h"
#include "bench/PairedRuns.h"
#include "framework/LzmaDecoder.h"
#include "tools/datatool/LzmaCompressor.h"

namespace {

struct Kind {
  const char* name;
  std::vector<uint8_t> (*make)(size_t, uint32_t);
};

const Kind kKinds[] = {{"text", bench::textInput},
                       {"executables", bench::executableInput},
                       {"compressed", bench::compressedInput},
                       {"sprites", bench::spriteInput}};
constexpr size_t kSizes[] = {4 << 10, 64 << 10, 1 << 20, 8 << 20};
constexpr size_t kWorkPerRun = 1 << 20;  // bytes decoded per run, so small entries are timed in batches

constexpr size_t kDistinctEntries = 256;
constexpr size_t kDistinctBytes = 16 << 20;

size_t inputsFor(size_t size) { return std::clamp<size_t>(kDistinctBytes / size, 3, kDistinctEntries); }

struct Entry {
  std::vector<uint8_t> data;
  std::vector<uint8_t> packed;
};

class Decoders {
 public:
  explicit Decoders(size_t size) : out_(size), probs_(LzmaProperties{8, 4, 4}.probabilityCount()) {}
  ~Decoders() { lzma_end(&stream_); }

  bool ours(const Entry& entry) {
    LzmaEntryHeader header;
    if (!LzmaEntryHeader::parse(entry.packed.data(), entry.packed.size(), header)) return false;
    return LzmaDecoder::decode(header.properties, probs_.data(), entry.packed.data() + LzmaDecoder::kHeaderSize,
                               entry.packed.size() - LzmaDecoder::kHeaderSize, out_.data(), entry.data.size());
  }

  bool liblzma(const Entry& entry) {
    if (lzma_alone_decoder(&stream_, UINT64_MAX) != LZMA_OK) return false;
    stream_.next_in = entry.packed.data();
    stream_.avail_in = entry.packed.size();
    stream_.next_out = out_.data();
    stream_.avail_out = entry.data.size();
    lzma_ret ret = lzma_code(&stream_, LZMA_FINISH);
    return (ret == LZMA_OK || ret == LZMA_STREAM_END) && stream_.avail_out == 0;
  }

  bool matches(const Entry& entry) const { return std::equal(entry.data.begin(), entry.data.end(), out_.begin()); }

 private:
  std::vector<uint8_t> out_;
  std::vector<uint16_t> probs_;
  lzma_stream stream_ = LZMA_STREAM_INIT;
};

void decodeKind(benchmark::State& state, const Kind& kind, size_t size) {
  std::vector<Entry> entries;
  for (uint32_t variant = 0; variant < inputsFor(size); ++variant) {
    Entry entry{kind.make(size, variant), {}};
    entry.packed = *datatool::lzmaCompress(entry.data);
    entries.push_back(std::move(entry));
  }
  Decoders decoders(size);
  for (const Entry& entry : entries)
    if (!decoders.ours(entry) || !decoders.matches(entry) || !decoders.liblzma(entry) || !decoders.matches(entry)) {
      state.SkipWithError("decoded data differs");
      return;
    }
  size_t calls = std::max<size_t>(1, kWorkPerRun / size);
  bench::runPairs(
      state, entries.size(), calls, [&](size_t i) { benchmark::DoNotOptimize(decoders.ours(entries[i])); },
      [&](size_t i) { benchmark::DoNotOptimize(decoders.liblzma(entries[i])); });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

std::string caseName(const Kind& kind, size_t size) { return std::string("lzma/") + kind.name + "/" + std::to_string(size) + "/"; }

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (const Kind& kind : kKinds)
    for (size_t size : kSizes)
      benchmark::RegisterBenchmark(caseName(kind, size).c_str(),
                                   [&kind, size](benchmark::State& state) { decodeKind(state, kind, size); })
          ->UseManualTime()
          ->Iterations(size >= (8 << 20) ? 11 : 21)
          ->Unit(benchmark::kMicrosecond);
  bench::CounterReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nspeed ours / liblzma, median of pairs\n%-12s", "kind");
  for (size_t size : kSizes) std::printf("%10zu", size);
  double smallest = 0;
  bool first = true;
  for (const Kind& kind : kKinds) {
    std::printf("\n%-12s", kind.name);
    for (size_t size : kSizes) {
      double timeRatio = reporter.timeRatio(caseName(kind, size));
      if (timeRatio <= 0) {
        std::printf("%10s", "-");  // filtered out
        continue;
      }
      double speed = 1.0 / timeRatio;
      std::printf("%10.2f", speed);
      smallest = first ? speed : std::min(smallest, speed);
      first = false;
    }
  }
  std::printf("\nratio: %.2f\n", smallest);
  return 0;
}
