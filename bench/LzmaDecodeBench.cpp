// Our pack-entry LZMA decoder against liblzma's LZMA-alone decoder, on the same entry: a few
// megabytes of text and sprite-like bytes compressed by datatool. Prints both rates (the best
// of five repetitions each) and `ratio: ours / liblzma`.

#include <benchmark/benchmark.h>
#include <lzma.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "framework/LzmaDecoder.h"
#include "tests/framework/LzmaSamples.h"
#include "tools/datatool/LzmaCompressor.h"

namespace {

constexpr size_t kSampleSize = 4 << 20;

const std::vector<uint8_t>& sample() {
  static const std::vector<uint8_t> data = mixedSample(kSampleSize, 11);
  return data;
}

const std::vector<uint8_t>& entry() {
  static const std::vector<uint8_t> compressed = *datatool::lzmaCompress(sample(), {3, 0, 2, 1u << 23, 6});
  return compressed;
}

void ours(benchmark::State& state) {
  const std::vector<uint8_t>& in = entry();
  for (auto _ : state) {
    LzmaEntryHeader header;
    LzmaEntryHeader::parse(in.data(), in.size(), header);
    std::vector<uint16_t> probs(header.properties.probabilityCount());
    std::vector<uint8_t> out(static_cast<size_t>(header.unpackedSize));
    bool ok = LzmaDecoder::decode(header.properties, probs.data(), in.data() + LzmaDecoder::kHeaderSize,
                                  in.size() - LzmaDecoder::kHeaderSize, out.data(), out.size());
    if (!ok || out != sample()) state.SkipWithError("decoded data differs");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSampleSize));
}

void liblzma(benchmark::State& state) {
  const std::vector<uint8_t>& in = entry();
  for (auto _ : state) {
    std::vector<uint8_t> out(kSampleSize);
    lzma_stream stream = LZMA_STREAM_INIT;
    bool ok = lzma_alone_decoder(&stream, UINT64_MAX) == LZMA_OK;
    stream.next_in = in.data();
    stream.avail_in = in.size();
    stream.next_out = out.data();
    stream.avail_out = out.size();
    lzma_ret ret = ok ? lzma_code(&stream, LZMA_FINISH) : LZMA_PROG_ERROR;
    lzma_end(&stream);
    if ((ret != LZMA_OK && ret != LZMA_STREAM_END) || out != sample()) state.SkipWithError("decoded data differs");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSampleSize));
}

// Repeated, and the best repetition of each kept: a loaded machine slows single
// runs, never speeds them up.
BENCHMARK(ours)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK(liblzma)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);

class RateReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      auto rate = run.counters.find("bytes_per_second");
      if (run.run_type != Run::RT_Iteration || rate == run.counters.end()) continue;
      double& best = rates[run.run_name.function_name];
      best = std::max(best, static_cast<double>(rate->second));
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> rates;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double ourRate = reporter.rates["ours"];
  double theirRate = reporter.rates["liblzma"];
  std::printf("ours: %.1f MB/s\nliblzma: %.1f MB/s\n", ourRate / 1e6, theirRate / 1e6);
  std::printf("ratio: %.2f\n", theirRate > 0 ? ourRate / theirRate : 0.0);
  return 0;
}
