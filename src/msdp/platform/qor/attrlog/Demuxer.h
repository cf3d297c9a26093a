// One connection's attribute log: its two directions, the adapters on it by entity id, and the
// queue of those that owe something. Users drive it through a Link.
//
// The demultiplexer holds its adapters. They are mounted weak and leave it when their entity goes,
// so a removed child is freed with its adapters.
#pragma once

#include <exception>
#include <unordered_map>
#include <vector>

#include "msdp/collections/BlockPool.h"
#include "msdp/platform/qor/attrlog/EntityAdapter.h"
#include "msdp/platform/qor/attrlog/FlowIn.h"

namespace Qor {

class QOR_EXPORT EntityIdUnavailableException : public Exception {
 public:
  EntityIdUnavailableException()
      : Exception("no entity id is left", IdBitArray().add(entityIdUnavailableId)) {}
};

namespace NboAttrLog {

/// The two ends of a link must differ: each draws entity ids from its own half of the range.
enum class Side { initiator, acceptor };

class QOR_EXPORT Demuxer : public PtrInterface {
 public:
  using Adapter = Entity::QorNboAttrLogSa;

  Demuxer(Side side, String8 peerName, Limits const& limits = {});
  ~Demuxer() override;

  Ptr<In> const& in() const noexcept { return in_; }
  Ptr<Out> const& out() const noexcept { return out_; }

  /// From version 2 on every transfer has its markers. Before, the sync mode implied them.
  unsigned formatVersion() const noexcept { return formatVersion_; }
  void formatVersionIs(unsigned version) noexcept { formatVersion_ = version; }
  bool impliesTransactions() const noexcept { return formatVersion_ <= 1; }

  // Entity ids and adapters.

  /// An id that has not been used on this link. Throws EntityIdUnavailableException at the limit.
  EntityId drawEntityId();
  /// How many more ids this end may draw; by default all of its half.
  void entityIdsLeftIs(std::uint64_t count) noexcept;
  /// Throws unless the peer may announce `entity`, or with null a new one, under this id.
  void checkEphemeralEntityDeletion(Entity const* entity, EntityId const& id, bool) const;

  Adapter* reactor(EntityId id) const;
  /// Binds one id, or with null frees it.
  void reactorIs(EntityId id, StreamAdapter* adapter);
  /// Frees every id of the adapter that has this one, and gives the adapter.
  Ptr<Adapter> reactorDel(EntityId id);
  /// The roots that the peer announced and this end accepted.
  std::vector<Ptr<Entity>> acceptedRoots() const;

  // Sending.

  /// Gives the adapter a flow and queues it, unless it has one.
  void createFlowOut(Ptr<StreamAdapter> const& adapter, ConnectDesc const& desc, bool option,
                     AttributeId start);
  /// Flushes the queued adapters in turn, until nothing is owed or there is no room.
  void drain();
  bool owesNothing() const noexcept { return queued_.empty() && stuck_.empty(); }

  // Receiving.

  /// Hands the record in hand, whose header has been read, to its entity's adapter.
  void dispatch(MsgHeader const& header);

  Ptr<FlowIn> flowIn(EntityId const& id) const;
  Ptr<FlowIn> flowInIs(EntityId const& id);
  Ptr<FlowIn> flowInDel(EntityId const& id);

  /// Records that were skipped because their entity, or their attribute, is not known here.
  std::uint64_t unknownEntities() const noexcept { return unknownEntities_; }
  std::uint64_t unknownAttributes() const noexcept { return unknownAttributes_; }
  void unknownAttributesInc(unsigned count) noexcept { unknownAttributes_ += count; }
  /// Values that were stored although they lie outside their enumeration.
  std::uint64_t unknownEnums() const noexcept { return unknownEnums_; }
  void unknownEnumsInc(unsigned count) noexcept { unknownEnums_ += count; }

  // The end.

  /// Keeps the first error, as a Qor::Exception whose message names the peer.
  void fail(std::exception_ptr const& error);
  std::exception_ptr const& failure() const noexcept { return failure_; }
  /// Takes every adapter off its entity, for good.
  void close();
  bool isClosed() const noexcept { return !in_->isConnected(); }

 private:
  template <class T>
  using ById = std::unordered_map<std::uint64_t, Ptr<T>, std::hash<std::uint64_t>, std::equal_to<>,
                                  BlockPool::Allocator<std::pair<std::uint64_t const, Ptr<T>>>>;

  void flush(FlowOut& flow);
  void dispatchMarker(Adapter& adapter, AttributeId id);

  Ptr<In> in_;
  Ptr<Out> out_;
  unsigned formatVersion_ = 2;

  std::uint64_t firstId_;
  std::uint64_t idsDrawn_ = 0;
  std::uint64_t idLimit_;
  ById<Adapter> adapters_;
  ById<FlowIn> flowsIn_;

  FlowRing queued_;
  /// Flows that could not get on. They wait for the next draining, so that nothing spins.
  FlowRing stuck_;

  std::uint64_t unknownEntities_ = 0;
  std::uint64_t unknownAttributes_ = 0;
  std::uint64_t unknownEnums_ = 0;
  std::exception_ptr failure_;
};

/// Knows every demultiplexer of the process. It takes no lock, which is why all the links of a
/// process must be used by one thread at a time.
class QOR_EXPORT DemuxerManager {
 public:
  /// For a range-for, oldest first. It holds the demultiplexers, so links may come and go
  /// meanwhile.
  std::vector<Ptr<Demuxer>> nboDemuxerIterator() const { return {open_.begin(), open_.end()}; }

 private:
  friend class Demuxer;
  std::vector<Demuxer*> open_;
};

}  // namespace NboAttrLog

QOR_EXPORT NboAttrLog::DemuxerManager* globalNboAttrLogDemuxerManager();

}  // namespace Qor
