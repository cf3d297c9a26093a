// Allocations per change. A program of its own, because counting them would slow the baselines.

#include "Bench.h"
#include "support/AllocationCounter.h"

namespace {

using namespace Bench;
using namespace Qor::NboAttrLog;

/// Over one change of every entry; `afterEach` is counted too.
double allocationsPerChange(Status const& status, auto const& afterEach) {
  // The vector of reactors and the first transfer are made by the callers beforehand, so the count
  // covers the changes alone.
  std::size_t const count = Testing::allocationsDuring([&] {
    for (RemoteSAMsg& sa : status.saMsg()) {
      sa.lastHeardIs(sa.lastHeard() + 1);
      afterEach();
    }
  });
  // Divided as a double, so that one stray allocation in 40,000 changes still shows, as 2.5e-05,
  // and misses the limit of 0.
  return static_cast<double>(count) / fullCache;
}

double withFourReactors() {
  auto const status = statusWith(fullCache);
  // Keeps the 160,000 reactors alive while the changes are counted.
  std::vector<Qor::Ptr<SAMsg::Notifiee>> reactors;
  for (RemoteSAMsg& sa : status->saMsg()) {
    for (int n = 0; n < 4; ++n) {
      auto const& reactor = reactors.emplace_back(Qor::makePtr<SAMsg::Notifiee>());
      reactor->notifierIs(&sa);
      reactor->isRegisteredNotifieeIs(true);
    }
  }
  return allocationsPerChange(*status, [] {});
}

double writtenAtOnce() {
  auto const status = statusWith(fullCache);
  Link link(Side::initiator, "nobody");
  // Plays the peer: reports what is pending as sent, until nothing is left.
  auto const drain = [&] {
    while (!link.pending().empty()) link.sent(link.pending().size());
  };
  link.publish(status);
  // The first transfer has to be gone before counting starts, or its allocations would be charged
  // to the changes.
  drain();
  return allocationsPerChange(*status, drain);
}

}  // namespace

int main() {
  reportFigure("allocations per change, with four reactors", "", withFourReactors(), 0);
  reportFigure("allocations per change, written at once", "", writtenAtOnce(), 0);
}
