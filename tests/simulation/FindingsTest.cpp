// What the simulation has found, each at its smallest.

#include <gtest/gtest.h>

#include <optional>

#include "support/LinkPair.h"
#include "support/TreeText.h"

namespace Testing {
namespace {

using namespace Routing::Msdp;

TEST(Findings, ALostLinksHalfReceivedQueueIsNotSentBackOnTheLinkThatReplacesIt) {
  constexpr auto bothWrite = LinkPair::Access::bothWrite;
  auto const owner = configFactory("blue");
  auto const partner = configFactory("blue");
  // Both links mount the same partner tree, so the second link takes over what the first left half
  // filled.
  auto const accept = [&](auto const&) { return Qor::NboAttrLog::Mount{partner, bothWrite}; };
  owner->defaultPeerEnq({Velmo::IpAddr("10.0.0.1"), "first"});
  owner->defaultPeerEnq({Velmo::IpAddr("10.0.0.2"), "second"});
  // Taken before any link exists, so a change echoed back to the owner would show up as a
  // difference.
  std::string const expected = treeText(owner);

  // Optional, so that this link can be destroyed at a chosen moment, after its successor has
  // reached the same tree.
  std::optional<LinkPair> lost(std::in_place);
  lost->far.acceptorIs(accept);
  lost->near.publish(owner, bothWrite);
  while (partner->defaultPeer().empty()) ASSERT_EQ(carry(lost->near, lost->far, 1), 1U);

  LinkPair links;
  links.far.acceptorIs(accept);
  links.near.publish(owner, bothWrite);
  while (!partner->qorNboAttrLogSa(links.far.demuxer().out())) {
    ASSERT_EQ(carry(links.near, links.far, 1), 1U);
  }
  lost.reset();
  // The partner may write too, so anything that dropping the old link changed in its queue could
  // be queued here for the owner.
  EXPECT_TRUE(links.far.pending().empty());

  links.pump();
  EXPECT_EQ(treeText(owner), expected);
  EXPECT_EQ(treeText(partner), expected);
}

TEST(Findings, APeerEmptiesAQueueWhoseNextIndexWasOverwrittenHere) {
  auto const owner = configFactory("blue");
  owner->defaultPeerIs(7, {Velmo::IpAddr("10.0.0.1"), "only"});
  // The one member sits at 7, so the next index would be 8; this makes it 2.
  owner->defaultPeerMetadataIs({7, 2});
  LinkPair links;
  auto const partner = links.mirror(owner, LinkPair::Access::bothWrite);

  partner->defaultPeerDeq();
  links.pump();
  // Removing member 7 moves the first index to 8, and the emptied queue has its next index there
  // too, not at 2.
  EXPECT_EQ(partner->defaultPeerMetadata(), Config::DefaultPeerMetadata(8, 8));
  EXPECT_EQ(treeText(owner), treeText(partner));
}

}  // namespace
}  // namespace Testing
