/*
 * Carries the trees of one node to another over a pair of links, at a pace and with losses that
 * the dice choose. A step may publish a tree, may crowd the output, and then moves as many bytes
 * as the pace allows. Reconnecting replaces the links and forgets what was published, so every
 * tree is published again onto the mirrors that exist. The ends may be compared once draining
 * reports that nothing was left.
 */
#include "simulation/Connection.h"

#include <sstream>

#include "support/TreeText.h"

namespace Testing {

using namespace Routing::Msdp;

namespace {

constexpr Qor::NboAttrLog::Limits limits{.highWater = 64 << 10};
/// With more than this pending, changes are owed and transfers stop.
constexpr std::size_t brink = 32 << 10;

/// The first line in which two trees differ.
std::string difference(std::string const& owner, std::string const& mirror) {
  std::istringstream owners(owner), mirrors(mirror);
  std::string ownerLine, mirrorLine;
  // Goes on while the lines agree and either text has more. For a, b against a alone, the second
  // round stops with b against "no more".
  while (ownerLine == mirrorLine && (owners || mirrors)) {
    if (!std::getline(owners, ownerLine)) ownerLine = "no more";
    if (!std::getline(mirrors, mirrorLine)) mirrorLine = "no more";
  }
  return "\n  owner:  " + ownerLine + "\n  mirror: " + mirrorLine;
}

}  // namespace

Connection::Connection(Node& from, Node& to, Access access, Dice& dice, Census& census,
                       Tally& tally)
    : from_(from), to_(to), access_(access), dice_(dice), census_(census), tally_(tally) {
  reconnect();
}

void Connection::reconnect() {
  lost_ = std::exchange(links_, std::make_unique<LinkPair>(limits));
  if (dice_.oneIn(2)) lost_ = nullptr;
  // Lets either link of the pair be the sending end. This has to come before the acceptor and the
  // ballast are set, since they go to the ends by name.
  if (dice_.oneIn(2)) std::swap(links_->near, links_->far);
  published_.assign(from_.roots.size(), false);

  links_->far.acceptorIs([this](Qor::Ptr<Qor::Entity> const& announced) {
    for (std::size_t tree = 0; tree < from_.roots.size(); ++tree) {
      if (!from_.roots[tree] || from_.roots[tree]->fwkType() != announced->fwkType()) continue;
      // Trees are paired by type. The first announcement supplies the mirror's root, and after a
      // reconnect the same root is mounted again, so the mirror has to be brought up to date and
      // not built anew. Ballast matches no root's type and gets the empty mount.
      if (!to_.roots[tree]) census_.watch(to_.roots[tree] = announced);
      return Qor::NboAttrLog::Mount{to_.roots[tree], access_};
    }
    return Qor::NboAttrLog::Mount();
  });
  links_->near.publish(nearBallast_ = configFactory("ballast"));
  if (access_ == Access::bothWrite) links_->far.publish(farBallast_ = configFactory("ballast"));
}

void Connection::repace() {
  pace_ =
      dice_.oneOf({Pace::stalled, Pace::trickling, Pace::trickling, Pace::uneven, Pace::prompt});
}

bool Connection::publish(std::size_t tree) {
  // A root is null while this node is itself a mirror still waiting for it. The tree stays
  // unpublished, and a later step tries again.
  if (published_[tree] || !from_.roots[tree]) return false;
  links_->near.publish(from_.roots[tree], access_);
  return published_[tree] = true;
}

/// Fills the output to about the brink, so that the next records may or may not find room.
void Connection::crowd(Link& link, Config& ballast) {
  std::size_t const pending = link.pending().size();
  if (pending > brink) return;
  ballast.defaultPeerIs(0, {{}, dice_.bytes(brink - pending + dice_.below(200))});
}

std::size_t Connection::pieceFor(Link& link) {
  // With 40000 bytes pending, trickling takes the 7232 above the brink and 0 to 127 more; with
  // 1000 pending, just those 0 to 127. The uneven pace draws from 1 to 131072 whatever is pending.
  std::size_t const pending = link.pending().size();
  switch (pace_) {
    case Pace::stalled: return 0;
    // Room for a record or a few, so that a transfer stops at every member.
    case Pace::trickling: return pending - std::min(pending, brink) + dice_.size(7) - 1;
    case Pace::uneven: return dice_.size(17);
    default: return pending;
  }
}

void Connection::step(std::ostream& log) {
  log << name() << ": ";
  if (dice_.oneIn(30)) lost_ = nullptr;
  if (dice_.oneIn(50)) repace();
  std::size_t const tree = dice_.below(published_.size());
  if (publish(tree)) log << "publishes " << from_.roots[tree]->fullName() << ", ";

  bool const back = access_ == Access::bothWrite && dice_.oneIn(2);
  Link& sender = back ? links_->far : links_->near;
  Link& receiver = back ? links_->near : links_->far;
  if (pace_ != Pace::prompt && dice_.oneIn(4)) crowd(sender, back ? *farBallast_ : *nearBallast_);
  log << carry(sender, receiver, pieceFor(sender)) << (back ? " bytes back" : " bytes");
  requireSilentMirror();
  countInterruptions();
}

bool Connection::drain() {
  // With the lost links goes whatever they had left half done.
  lost_ = nullptr;
  bool published = false;
  // The operator does not short-circuit, so each tree gets its turn even after one was published.
  for (std::size_t tree = 0; tree < published_.size(); ++tree) published |= publish(tree);
  if (access_ == Access::bothWrite) return links_->pump() > 0 || published;

  // Carries one way only, so that anything a read-only mirror has written stays pending, where the
  // next check finds it.
  std::size_t const carried = carry(links_->near, links_->far);
  requireSilentMirror();
  return carried > 0 || published;
}

void Connection::requireSilentMirror() const {
  require(access_ == Access::bothWrite || links_->far.pending().empty(),
          name() + ": the read-only mirror has sent something");
}

void Connection::requireEqualEnds() const {
  for (std::size_t tree = 0; tree < from_.roots.size(); ++tree) {
    std::string const what = name() + ": " + from_.roots[tree]->fullName().charPtr();
    require(links_->far.synced(to_.roots[tree]), what + " is not synced");
    std::string const owner = treeText(from_.roots[tree]);
    std::string const mirror = treeText(to_.roots[tree]);
    if (owner != mirror) require(false, what + " differs" + difference(owner, mirror));
  }
}

/// The one look behind the links, and only to show that the back-pressure is real.
void Connection::countInterruptions() {
  auto const root = Qor::dynamicCast<ConfigColl>(from_.roots.front());
  if (!root) return;
  for (Config const& config : root->vrfConfig()) {
    auto const adapter = config.qorNboAttrLogSa(links_->near.demuxer().out());
    auto const flow = adapter ? adapter->flowOut() : nullptr;
    if (!flow) continue;
    if (flow->valueIter()) ++tally_[name() + ": string interrupted"];
    if (!flow->bookmark()) continue;
    bool const isQueue = flow->hasBookmarkOf(Config::Attr::DefaultPeer::id);
    ++tally_[name() + (isQueue ? ": queue interrupted" : ": collection interrupted")];
  }
}

}  // namespace Testing
