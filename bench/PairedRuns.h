#pragma once
// Fair comparisons of our code against a reference on a shared, noisy machine. One benchmark
// iteration is one pair: a run of ours and a run of the reference over the same inputs, the order
// swapped every pair so that neither side always finds the caches warm. A run calls the routine
// on consecutive inputs of a set, and each pair starts one input further, so no branch predictor
// learns one entry. The comparison's result is the median of the per-pair time ratios: a burst of
// load slows one pair, not the result.
//
// Usage, inside a benchmark registered with ->UseManualTime()->Iterations(pairs):
//     bench::runPairs(state, inputs.size(), calls, [&](size_t i) { ours(inputs[i]); },
//                     [&](size_t i) { theirs(inputs[i]); });
// The iteration time reported is ours; the counter "time_ratio" holds ours / reference.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace bench {

inline constexpr char kTimeRatio[] = "time_ratio";

inline double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  auto middle = values.begin() + static_cast<ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (values.size() % 2) return *middle;
  return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

// Seconds for `calls` calls of run(input), the inputs taken in turn from `first` on.
template <class Run>
double timeRun(Run& run, size_t first, size_t inputs, size_t calls) {
  auto start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < calls; ++i) run((first + i) % inputs);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <class Ours, class Reference>
void runPairs(benchmark::State& state, size_t inputs, size_t calls, Ours ours, Reference reference) {
  std::vector<double> ratios;
  size_t pair = 0;
  for (auto _ : state) {
    size_t first = pair % inputs;
    double ourTime, referenceTime;
    if (pair % 2 == 0) {
      ourTime = timeRun(ours, first, inputs, calls);
      referenceTime = timeRun(reference, first, inputs, calls);
    } else {
      referenceTime = timeRun(reference, first, inputs, calls);
      ourTime = timeRun(ours, first, inputs, calls);
    }
    state.SetIterationTime(ourTime / static_cast<double>(calls));
    if (referenceTime > 0) ratios.push_back(ourTime / referenceTime);
    ++pair;
  }
  state.counters[kTimeRatio] = median(ratios);
}

// The console report, keeping every benchmark's counters by name for the closing lines.
class CounterReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      for (const auto& [name, counter] : run.counters) counters_[run.benchmark_name()][name] = counter.value;
    ConsoleReporter::ReportRuns(runs);
  }

  // The counter of the first benchmark whose name starts with `prefix` (Google Benchmark appends
  // its settings to the name); 0 when there is none.
  double counter(const std::string& prefix, const std::string& name) const {
    for (const auto& [benchmark, values] : counters_)
      if (benchmark.compare(0, prefix.size(), prefix) == 0)
        if (auto value = values.find(name); value != values.end()) return value->second;
    return 0.0;
  }
  double timeRatio(const std::string& prefix) const { return counter(prefix, kTimeRatio); }

 private:
  std::map<std::string, std::map<std::string, double>> counters_;
};

}  // namespace bench
