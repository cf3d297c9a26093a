/*
 * Builds four small trees with fixed content and changes them in a fixed order, so that separate
 * Samples start out alike and can stand for owner and mirror. The constructor fills the trees.
 * change() builds on that content, so the two must be edited together. rootFor() pairs an
 * announced entity with the root of its type.
 */
#include "Samples.h"

namespace Fuzz {
namespace {

using namespace Routing::Msdp;

constexpr auto a = Velmo::IpAddr::fromHost(1);
constexpr auto b = Velmo::IpAddr::fromHost(2);

}  // namespace

Samples::Samples() {
  auto const vrf = config->vrfConfigIs("a");
  vrf->originatorIdIs("lo0");
  vrf->peerConfigIs(a, "lo0")->descriptionIs("core");
  vrf->meshGroupIs("a")->memberIs(a, true);
  vrf->cliRpIs(a, true);
  vrf->sourceSALimitIs({a, 8}, 100);
  // The queue wraps, and has a gap.
  vrf->defaultPeerMetadataIs({254, 254});
  // Each entry is named after its slot: 254, 255, then 0 and 1 after the wrap. Deleting 255 leaves
  // the gap.
  for (char const* list : {"254", "255", "0", "1"}) vrf->defaultPeerEnq({a, list});
  vrf->defaultPeerDel(255);

  auto const running = status->vrfStatusIs("a");
  running->saMsgIs({a, a}, a, a);
  running->rejectedSAMsgIs({a, a}, a, a);
  running->peerStatusIs(a);
  running->rpIs(a, 1);

  pim->vrfStatusIs("a")->saMsgIs({a, a}, a);
  pim->vrfStatusIs("a")->rpfMapIs(a, b);
  clear->vrfConfigIs("a");
}

// Const, since it alters the trees behind the pointers and not the pointers.
void Samples::change() const {
  auto const vrf = config->vrfConfigIs("a");
  config->legacyConfigIs(false);
  vrf->originatorIdIs("");
  vrf->peerConfigIs(a, "lo1");
  // The peer was altered just above, so a change and a deletion of one key follow each other.
  vrf->peerConfigDel(a);
  vrf->peerConfigIs(b, "lo1")->shutdownIs(true);
  vrf->meshGroupIs("a")->memberDel(a);
  vrf->cliRpIs(b, false);
  vrf->sourceSALimitDelAll();
  vrf->defaultPeerDeq();
  vrf->defaultPeerEnq({b, ""});

  auto const running = status->vrfStatusIs("a");
  running->saMsgIs({a, a}, b, b)->inSAsInc(1);
  running->saMsgIs({a, b}, a, a);
  running->rejectedSAMsgDelAll();
  running->peerStatusIs(a)->stateIs(PeerStatus::established);
  running->rpInc(a, 1);

  pim->vrfStatusDel("a");
  pim->vrfStatusIs("b")->saMsgIs({a, b}, b);
  clear->vrfConfigIs("a")->gAddrToClearIs(b);
}

Qor::Ptr<Qor::Entity> Samples::rootFor(Qor::Ptr<Qor::Entity> const& announced) const {
  for (auto const& root : roots()) {
    // Only types are compared; the names may differ. The four roots have distinct types, so at
    // most one matches.
    if (root->fwkType() == announced->fwkType()) return root;
  }
  return announced;
}

}  // namespace Fuzz
