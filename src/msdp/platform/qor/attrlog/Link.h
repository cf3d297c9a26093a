// One end of a connection over which trees of entities are mirrored.
//
// A link does no I/O and starts no thread: give it the bytes that arrive, and send the bytes that
// it has pending, over any reliable ordered stream. All the links of a process are used by one
// thread at a time.
//
// A stalled reader costs nothing for each change, but about 50 bytes for each key that is touched,
// deleted ones included; so does one that is too slow even for the deletions. Drop a link whose
// pending() has stopped moving: a new one costs only the live state.
//
// With ownerWrites a mirror never goes stale in silence; for bothWrite see Access. After bad input,
// a local change on a read-only mirror or a value over Limits::maxValue the link has failed:
// receive and pending throw that error, a Qor::Exception that names the peer, from then on. The
// entities stay valid and other links go on.
//
// To repair the mirror, or to reconnect, make a new link whose acceptor returns the old mirror. A
// mirror has one source: of two open links that accept it, or trees that overlap, the one that was
// made earlier fails. Until the new link's first transfer is whole, the mirror can hold what the
// owner never held at once: a collection's members arrive before its commit deletes those that the
// owner no longer has, so reactors can see a cache or a queue hold the old members and the new.
// Destroy a link whose connection is lost: if a queue was arriving on it, the entity's other links
// wait for the rest.
#pragma once

#include <functional>
#include <span>

#include "msdp/platform/qor/attrlog/Demuxer.h"

namespace Qor::NboAttrLog {

/// With bothWrite changes travel both ways, and the ends stay equal only under these rules:
/// - Each attribute has one writer, and so has each key of a collection.
/// - Announcing an entity writes everything in and below it. That happens in its first transfer, on
///   a reconnect, and whenever its key is notified. The other end must not write there meanwhile,
///   not even from the reactor that hears of the new child.
/// - The end that publishes reads no more from a lost link once it has published on the next.
///
/// If they are broken, no error need follow. When adds and deletions of one key cross, that child
/// can stay cut off from its twin, later changes included, until a new link.
enum class Access { ownerWrites, bothWrite };

/// An acceptor's answer: the announced entity, one of the same type that is to become equal to it,
/// or null to skip that tree. One that is on this link already fails the link.
///
/// `access` must be the one that the owner published with. With bothWrite here and ownerWrites
/// there, a write on the mirror stays there and fails the owner's link with "write-update from
/// readonly proxy: ..."; the other way round it fails the mirror's own link with "local change on a
/// read-only mirror: ...", as under ownerWrites at both ends.
struct Mount {
  Ptr<Entity> entity;
  Access access = Access::ownerWrites;
};

class QOR_EXPORT Link {
 public:
  /// `peerName` is for error messages.
  Link(Side side, String8 peerName, Limits limits = {});
  /// A link that has been moved from may only be destroyed or assigned to.
  Link(Link&& other) noexcept;
  Link& operator=(Link&& other) noexcept;
  /// Takes all the link's adapters off their entities. The trees stay usable.
  ~Link();

  /// Announces the entity and mirrors it, with everything below it, from now on. The link holds it.
  /// An entity can be on a link once only: a tree that overlaps one there is a RangeException.
  void publish(Ptr<Entity> const& root, Access access = Access::ownerWrites);
  /// It is asked about every tree that the peer publishes; without one all are skipped. The entity
  /// that it returns keeps its own name or key: nothing compares that with the announced one's.
  void acceptorIs(std::function<Mount(Ptr<Entity> const& announced)> acceptor);

  /// Applies the records that these bytes complete; the stream may be split anywhere. The bytes
  /// are copied first. Reactors run inside, and may do anything but call this again.
  void receive(std::span<std::byte const> bytes);
  /// Flushes what is owed, and gives what waits to be sent; empty when the link is idle. The bytes
  /// may move at the next call on the link, or the next change of an entity on it.
  std::span<std::byte const> pending();
  /// The first `count` bytes of pending() have been sent.
  void sent(std::size_t count);

  /// For a root that was published here: whether the link has owed nothing at some time since. For
  /// a mirror's root: whether all that the owner wrote until then has arrived. So under lasting
  /// overload it stays false, although the first transfer has arrived. Either latches: once true,
  /// it stays true while later changes are on their way, so it does not say that the mirror is
  /// current.
  bool synced(Ptr<Entity> const& root) const;

  /// Has the counts of skipped records.
  Demuxer& demuxer() const;

 private:
  class State;
  Ptr<State> state_;
};

}  // namespace Qor::NboAttrLog
