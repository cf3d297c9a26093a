/*
 * Sets upper bounds on the heap allocations of common operations by running them under a counter.
 * Whatever the operations need is built beforehand, so that only the change or lookup itself is
 * measured. Texts are long, so that a copy of their characters would show up as an allocation.
 */
#include "support/AllocationCounter.h"
#include "support/Recorder.h"

namespace Routing::Msdp::Test {
namespace {

using Testing::allocationsDuring;

// Counts calls without storing them, since keeping them as text could itself allocate. The using
// declarations keep the base class's overloads visible, which the overrides would otherwise hide.
struct Counter : Config::Notifiee {
  void onSaHoldtime() override { ++calls; }
  void onOriginatorId() override { ++calls; }
  void onMeshGroup(Qor::Name) override { ++calls; }
  void onCliRp(Velmo::IpAddr) override { ++calls; }
  void onDefaultPeer(unsigned char) override { ++calls; }
  using Config::Notifiee::onCliRp;
  using Config::Notifiee::onDefaultPeer;
  using Config::Notifiee::onMeshGroup;
  int calls = 0;
};

TEST(Cost, AChangeAllocatesNothingWithUpToFourReactors) {
  Qor::Name const text = "a text that is too long to be kept inline by anybody";
  for (int count = 0; count <= 4; ++count) {
    auto const config = configFactory("blue");
    // These members exist before the measurement, so the changes below alter or remove something
    // and do not have to create it.
    config->meshGroupIs(text);
    config->cliRpIs(rp, false);
    config->defaultPeerEnq({});
    std::vector<Qor::Ptr<Counter>> reactors(count);
    for (auto& reactor : reactors) reactor = attach<Counter>(config);

    auto const changes = [&] {
      config->saHoldtimeIs(1.0);
      config->originatorIdIs(text);
      config->cliRpIs(rp, true);
      config->defaultPeerIs(0, {peerA, text});
      config->meshGroupDel(text);
    };
    EXPECT_EQ(allocationsDuring(changes), 0U) << count << " reactors";
    // Five changes, one call each, which shows that none of them was skipped as having no effect.
    for (auto const& reactor : reactors) EXPECT_EQ(reactor->calls, 5);
  }
}

TEST(Cost, ALookupAllocatesNothingAndANewSaOnlyItself) {
  auto const root = statusCollFactory("status");
  L3::VrfName const vrf = "a VRF name that is too long to be kept inline by anybody";
  root->vrfStatusIs(vrf)->saMsgIs(sg, rp, peerA);
  // The same key with another peer goes to the existing child's setters, so nothing new is built.
  EXPECT_EQ(allocationsDuring([&] { root->vrfStatusIs(vrf)->saMsgIs(sg, rp, peerB); }), 0U);
  root->vrfStatus(vrf)->saMsgDel(sg);
  // The one allocation is the message itself, which leaves none for placing it in the collection.
  EXPECT_EQ(allocationsDuring([&] { root->vrfStatus(vrf)->saMsgIs(sg, rp, peerA); }), 1U);
}

}  // namespace
}  // namespace Routing::Msdp::Test
