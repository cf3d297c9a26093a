// The workload that every benchmark shares, a full SA cache, and the table that they fill.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "msdp/Msdp.h"

namespace Bench {

using namespace Routing::Msdp;

inline constexpr unsigned fullCache = 40'000;
inline constexpr auto rp = Velmo::IpAddr::fromHost(0xc0000201);
inline constexpr auto peer = Velmo::IpAddr::fromHost(0xc6336401);

inline SGPair nthKey(unsigned n) {
  return {Velmo::IpAddr::fromHost(0x0a000000 + n), Velmo::IpAddr::fromHost(0xef010000 + n % 251)};
}

/// The baselines hash as the library does.
struct KeyHash {
  std::size_t operator()(SGPair const& sg) const { return sg.hash(); }
};

inline Qor::Ptr<Status> statusWith(unsigned entries) {
  auto status = statusFactory("default");
  for (unsigned n = 0; n < entries; ++n) status->saMsgIs(nthKey(n), rp, peer);
  return status;
}

inline double median(std::vector<double> values) {
  std::ranges::sort(values);
  return values.at(values.size() / 2);
}

/// One turn of a baseline and the code under test, each going first every other turn: a machine's
/// speed can drift by half between minutes, and so both see the same drift.
inline void inTurns(int turn, auto const& baseline, auto const& code) {
  if (turn % 2 == 0) baseline();
  code();
  if (turn % 2 != 0) baseline();
}

/// Figures beside their baselines, paired by run. Prints the run whose ratio is the median, and the
/// lowest and highest ratio. Only a ratio of the code to itself has a limit: how fast a baseline
/// runs depends on the machine.
void reportRatio(std::string const& what, char const* unit, std::vector<double> const& figures,
                 std::vector<double> const& baselines, std::optional<double> wanted = std::nullopt);
/// A figure that has a limit of its own.
void reportFigure(std::string const& what, char const* unit, double figure, double wanted);

void benchMirror();
void benchLocal();
void benchMemory();

}  // namespace Bench
