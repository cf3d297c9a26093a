/*
 * Edits the queue of default peers and reports each change by the member's index. The queue is
 * changed before anyone is notified, so a handler that reads it sees the new state. Appending and
 * setting share newDefaultPeer, which stays silent, and every removal ends in defaultPeerDel by
 * index.
 */
#include "msdp/model/Config.h"

namespace Routing::Msdp {

Qor::Ptr<Config::QorDefaultPeer> Config::newDefaultPeer(std::uint8_t index,
                                                        DefaultPeer const& peer) {
  auto member = Qor::makePtr<QorDefaultPeer>(index, peer);
  defaultPeer_.doMemberIs(index, member);
  return member;
}

void Config::defaultPeerEnq(DefaultPeer const& peer) {
  // The member is stored first: if no index is left, the exception leaves before anything is
  // notified.
  defaultPeerNotify(newDefaultPeer(defaultPeer_.nextIndex(), peer)->qor_index());
}

// On an empty queue begin() is no position, so nothing is removed and DefaultPeer() comes back.
DefaultPeer Config::defaultPeerDeq() { return defaultPeerDel(defaultPeer_.begin()); }

void Config::defaultPeerIs(std::uint8_t index, DefaultPeer const& peer) {
  if (auto* member = defaultPeer_[index]) {
    // An equal value is silent only below the member count; callers may rely on the rest.
    if (index < defaultPeer_.size() && member->value() == peer) return;
    defaultPeer_.valueIs(*member, peer);
  } else {
    newDefaultPeer(index, peer);
  }
  defaultPeerNotify(index);
}

void Config::defaultPeerRestore(std::uint8_t index, DefaultPeer const& peer, bool isHead) {
  auto* const member = defaultPeer_[index];
  // A present member needs only its value set, unless it must become the head and is not. With
  // head 3, restoring 3 as head stops here, while restoring 5 as head goes on to place it anew and
  // rotate the queue to it.
  if (member && (!isHead || member == defaultPeer_.head())) return defaultPeerIs(index, peer);
  defaultPeer_.placeBehindHead(index, Qor::makePtr<QorDefaultPeer>(index, peer));
  if (isHead) defaultPeer_.rotateTo(index);
  defaultPeerNotify(index);
}

DefaultPeer Config::defaultPeerDel(std::uint8_t index) {
  // Holding the removed member keeps its value readable after the handlers have run.
  auto const member = defaultPeer_._memberDel(index);
  if (member) defaultPeerNotify(index);
  return valueOrZero(member.get());
}

DefaultPeer Config::defaultPeerDel(DefaultPeerQueue::IteratorConst const& at) {
  // The index may have been given to another member since the iterator was made, so the member
  // itself is compared.
  bool const isMember = at && defaultPeer_[at.key()] == at.ptr();
  return isMember ? defaultPeerDel(at.key()) : DefaultPeer();
}

void Config::defaultPeerDelAll() {
  // Keeps this object alive if a handler releases the last other reference to it.
  Qor::Ptr<Config> const self(this);
  // Counted first, so that a handler that appends cannot hold us here.
  auto left = defaultPeer_.size();
  for (auto member = defaultPeer_.begin(); member && left > 0; ++member, --left) {
    defaultPeerDel(member);
  }
}

void Config::defaultPeerMetadataIs(DefaultPeerMetadata const& indices) {
  defaultPeer_.indicesIs(static_cast<std::uint8_t>(indices.headIndex()),
                         static_cast<std::uint8_t>(indices.nextIndex()));
  notify<Attr::DefaultPeerMetadata>();
}

// The head goes first, in the order in which the stream constructor reads the two back.
Qor::Ptr<Qor::NboAttrLog::Out> const& operator<<(Qor::Ptr<Qor::NboAttrLog::Out> const& out,
                                                 Config::DefaultPeerMetadata const& indices) {
  return out << indices.headIndex() << indices.nextIndex();
}

}  // namespace Routing::Msdp
