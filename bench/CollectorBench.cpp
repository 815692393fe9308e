// The collector and the heaps at 1,000, 10,000 and 50,000 live objects (chains of small objects,
// each holding a String with a library-heap buffer and an IntArray):
// - a full collection, whose time per live object should stay flat as the heap grows;
// - finding objects from stack words through the object-start index against the linear search
//   of the object list a plain conservative scan would do, over the same words, pair by pair
//   (bench/PairedRuns.h) over several sets of words;
// - compacting a fragmented 5 MB library heap for one large request.
// Ends with `ratio: linear search time / indexed time` at 10,000 objects (goal: at least 20).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/PairedRuns.h"
#include "runtime/Application.h"
#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/ObjectManager.h"
#include "runtime/StaticClass.h"
#include "runtime/String.h"
#include "runtime/VirtualMemoryManager.h"

namespace {

constexpr int kSizes[] = {1000, 10000, 50000};
constexpr size_t kScanWords = 4096;

struct Link : Object {
  Link() : Object(114) { Class::registerRefFields(this, {&next, &text, &numbers}); }
  Link* next = nullptr;
  String* text = nullptr;
  IntArray* numbers = nullptr;
};

// A runtime context with heaps sized for `objects` live objects; the class table is all the
// collector needs of the class-wide block.
class BenchRuntime {
 public:
  explicit BenchRuntime(int objects) {
    app_ = new Application();
    std::memset(static_cast<void*>(app_), 0, sizeof(Application));
    setApplication(app_);
    app_->objectHeap = new VirtualMemoryManager();
    app_->objectHeap->init(static_cast<uint32_t>(objects) * 128 + (1 << 20), false);
    app_->libraryHeap = new VirtualMemoryManager();
    app_->libraryHeap->init(static_cast<uint32_t>(objects) * 64 + (1 << 20), true);
    app_->objectManager = new ObjectManager(app_);
    app_->objectHeap->setCollector(app_->objectManager);
    app_->libraryHeap->setCollector(app_->objectManager);
    app_->staticClass = StaticClass::create();
    Class::initTable(*app_->staticClass);
    build(objects);
  }

  ~BenchRuntime() {
    app_->scratchBuffer = nullptr;
    app_->objectManager->gc(ObjectManager::kFreeAll);
    delete app_->objectManager;
    Class::freeRefFieldTables(*app_->staticClass);
    StaticClass::destroy(app_->staticClass);
    for (VirtualMemoryManager* heap : {app_->objectHeap, app_->libraryHeap}) {
      heap->destroy();
      delete heap;
    }
    setApplication(nullptr);
    delete app_;
  }

  ObjectManager& objects() const { return *app_->objectManager; }
  const VirtualMemoryManager& objectHeap() const { return *app_->objectHeap; }

 private:
  // One chain held by one of the application's references, three objects per link.
  void build(int objects) {
    Link* head = nullptr;
    for (int i = 0; i < objects / 3; ++i) {
      Link* link = newObject<Link>();
      link->next = head;
      head = link;
      app_->scratchBuffer = reinterpret_cast<StringBuffer*>(head);
      link->text = String::create("a text longer than the inline units");
      link->numbers = newIntArray(8);
    }
  }

  Application* app_;
};

// One context at a time: the runtime has one current application.
BenchRuntime& runtimeOf(int objects) {
  static std::unique_ptr<BenchRuntime> runtime;
  static int size = 0;
  if (size != objects) {
    runtime.reset();
    runtime = std::make_unique<BenchRuntime>(objects);
    size = objects;
  }
  return *runtime;
}

// Words as a stack holds them: a third object addresses (starts and interior), a third other
// addresses of the object heap, a third small numbers and foreign pointers.
std::vector<const void*> stackWords(const BenchRuntime& runtime, uint32_t seed) {
  std::mt19937 random(seed);
  const ObjectManager& objects = runtime.objects();
  const unsigned char* base = runtime.objectHeap().base();
  std::vector<const void*> words(kScanWords);
  for (const void*& word : words) {
    switch (random() % 3) {
      case 0: word = reinterpret_cast<const unsigned char*>(objects.objectAt(random() % objects.objectCount())) + (random() % 2) * 8; break;
      case 1: word = base + (random() % runtime.objectHeap().heapSize() & ~size_t{7}); break;
      default: word = reinterpret_cast<const void*>(uintptr_t{random() % 4096}); break;
    }
  }
  return words;
}

void fullCollection(benchmark::State& state) {
  BenchRuntime& runtime = runtimeOf(static_cast<int>(state.range(0)));
  size_t live = runtime.objects().objectCount();
  for (auto _ : state) runtime.objects().gc(1);
  if (runtime.objects().objectCount() != live) state.SkipWithError("the collection freed live objects");
}

size_t indexedLookup(const BenchRuntime& runtime, const std::vector<const void*>& words) {
  size_t found = 0;
  for (const void* word : words) found += runtime.objects().findObject(word) != nullptr;
  return found;
}

// The plain scan: a word in the heap's range and aligned is compared with every listed object.
size_t linearLookup(const BenchRuntime& runtime, const std::vector<const void*>& words) {
  const ObjectManager& objects = runtime.objects();
  size_t found = 0;
  for (const void* word : words) {
    if (!runtime.objectHeap().contains(word) || reinterpret_cast<uintptr_t>(word) % sizeof(void*)) continue;
    for (size_t i = 0; i < objects.objectCount(); ++i)
      if (objects.objectAt(i) == word) {
        ++found;
        break;
      }
  }
  return found;
}

void lookup(benchmark::State& state) {
  BenchRuntime& runtime = runtimeOf(static_cast<int>(state.range(0)));
  std::vector<std::vector<const void*>> wordSets;
  for (uint32_t seed : {7u, 8u, 9u}) wordSets.push_back(stackWords(runtime, seed));
  bench::runPairs(
      state, wordSets.size(), 1, [&](size_t i) { benchmark::DoNotOptimize(indexedLookup(runtime, wordSets[i])); },
      [&](size_t i) { benchmark::DoNotOptimize(linearLookup(runtime, wordSets[i])); });
}

// A 5 MB library heap of 240-byte owned blocks with every other one freed: no hole holds the
// 256 KB request until compaction has moved blocks.
void compaction(benchmark::State& state) {
  constexpr size_t kBody = 240;
  constexpr size_t kRequest = 256 << 10;
  VirtualMemoryManager heap;
  heap.init(Application::kLibraryHeapSize, true);
  std::vector<void*> owners;
  owners.reserve(Application::kLibraryHeapSize / (kBody + VirtualMemoryManager::kHeaderSize));
  for (auto _ : state) {
    state.PauseTiming();
    heap.destroy();
    heap.init(Application::kLibraryHeapSize, true);
    owners.clear();
    while (void* block = heap.malloc(kBody)) {
      owners.push_back(block);
      heap.setFragmentRelocPointer(block, &owners.back());
      if (heap.heapUsed() + kRequest * 2 > heap.heapSize()) break;
    }
    // From the top down, so each freed block becomes the free list's head at once.
    for (size_t i = (owners.size() - 1) & ~size_t{1}; i < owners.size(); i -= 2) heap.free(owners[i]);
    state.ResumeTiming();
    if (!heap.malloc(kRequest)) state.SkipWithError("compaction found no room");
  }
  heap.destroy();
}

BENCHMARK(fullCollection)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(lookup)->Arg(1000)->Arg(10000)->Arg(50000)->UseManualTime()->Iterations(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(compaction)->Unit(benchmark::kMicrosecond)->Iterations(20);

// The shared report, also keeping each benchmark's time (microseconds) by name.
class TimeReporter : public bench::CounterReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      std::string args = run.run_name.args;
      times_[run.run_name.function_name + (args.empty() ? "" : "/" + args)] = run.GetAdjustedRealTime();
    }
    CounterReporter::ReportRuns(runs);
  }
  double time(const std::string& name) const {
    auto found = times_.find(name);
    return found == times_.end() ? 0.0 : found->second;
  }

 private:
  std::map<std::string, double> times_;
};

// Linear search time / indexed time, the median of the pairs.
double lookupSpeedUp(const bench::CounterReporter& reporter, int objects) {
  double ratio = reporter.timeRatio("lookup/" + std::to_string(objects) + "/");
  return ratio > 0 ? 1.0 / ratio : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double perObjectSmall = reporter.time("fullCollection/" + std::to_string(kSizes[0])) / kSizes[0];
  for (int objects : kSizes) {
    double perObject = reporter.time("fullCollection/" + std::to_string(objects)) / objects;
    std::printf("collection of %d live objects: %.3f us per object (x%.2f of %d)\n", objects, perObject,
                perObjectSmall > 0 ? perObject / perObjectSmall : 0.0, kSizes[0]);
    std::printf("scan of %zu words at %d objects: linear search / index = %.1f\n", kScanWords, objects,
                lookupSpeedUp(reporter, objects));
  }
  std::printf("compaction of a fragmented 5 MB library heap: %.1f us\n", reporter.time("compaction"));
  std::printf("ratio: %.1f\n", lookupSpeedUp(reporter, 10000));
  return 0;
}
