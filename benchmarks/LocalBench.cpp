// What the model costs in one process.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <unordered_map>

#include "Bench.h"

namespace Bench {
namespace {

/// The baseline: a map of shared pointers that does the same work, clock reads included.
class PlainStatus {
 public:
  struct Sa {
    SGPair sg;
    Velmo::IpAddr rpAddr, remote;
    double firstHeard = Qor::now();
    double lastHeard = Qor::now();
    std::uint32_t inSAs = 1;
  };

  std::shared_ptr<Sa> saMsgIs(SGPair const& sg, Velmo::IpAddr rpAddr, Velmo::IpAddr remote) {
    std::shared_ptr<Sa>& sa = cache_[sg];
    if (!sa) sa = std::make_shared<Sa>(sg);
    sa->rpAddr = rpAddr;
    sa->remote = remote;
    return sa;
  }
  std::shared_ptr<Sa> saMsg(SGPair const& sg) const {
    auto const found = cache_.find(sg);
    return found == cache_.end() ? nullptr : found->second;
  }
  std::shared_ptr<Sa> saMsgDel(SGPair const& sg) {
    auto node = cache_.extract(sg);
    return node ? std::move(node.mapped()) : nullptr;
  }

 private:
  std::unordered_map<SGPair, std::shared_ptr<Sa>, KeyHash> cache_;
};

/// Fills a cache, looks every entry up and empties it. Each step's time is a counter.
void fillReadEmpty(benchmark::State& state, auto const& makeStatus) {
  for (auto _ : state) {
    auto const status = makeStatus();
    auto const step = [&](char const* name, auto const& operation) {
      double const start = Qor::now();
      for (unsigned n = 0; n < fullCache; ++n) benchmark::DoNotOptimize(operation(nthKey(n)));
      state.counters[name].value += (Qor::now() - start) / fullCache * 1e9;
      state.counters[name].flags = benchmark::Counter::kAvgIterations;
    };
    step("saMsgIs", [&](SGPair const& sg) { return status->saMsgIs(sg, rp, peer); });
    step("saMsg", [&](SGPair const& sg) { return status->saMsg(sg); });
    step("saMsgDel", [&](SGPair const& sg) { return status->saMsgDel(sg); });
  }
}

/// Keeps the counters of every run, in order, under the name before the slash.
struct Collector : benchmark::BenchmarkReporter {
  bool ReportContext(Context const&) override { return true; }
  void ReportRuns(std::vector<Run> const& runs) override {
    for (Run const& run : runs) {
      std::string const& name = run.run_name.function_name;
      counters[name.substr(0, name.find('/'))].push_back(run.counters);
    }
  }
  std::map<std::string, std::vector<benchmark::UserCounters>> counters;
};

}  // namespace

void benchLocal() {
  // Registered in turns, and so run in turns.
  constexpr int runs = 7;
  auto const add = [](std::string const& name, auto makeStatus) {
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
      fillReadEmpty(state, makeStatus);
    })->MinTime(0.1);
  };
  auto const plain = [] { return std::make_unique<PlainStatus>(); };
  auto const model = [] { return statusFactory("default"); };
  for (int run = 0; run < runs; ++run) {
    std::string const turn = std::to_string(run);
    inTurns(
        run, [&] { add("plain/" + turn, plain); }, [&] { add("model/" + turn, model); });
  }
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  for (std::string const name : {"saMsgIs", "saMsg", "saMsgDel"}) {
    auto const column = [&](char const* status) {
      std::vector<double> values;
      for (benchmark::UserCounters& counters : collector.counters[status])
        values.push_back(counters[name]);
      return values;
    };
    reportRatio(name + " without a link", "ns", column("model"), column("plain"));
  }
}

}  // namespace Bench
