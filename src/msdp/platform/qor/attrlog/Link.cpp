#include "msdp/platform/qor/attrlog/Link.h"

#include <algorithm>

#include "msdp/platform/qor/attrlog/CreationRecord.h"

namespace Qor::NboAttrLog {
namespace {

using SyncMode = StreamAdapter::SyncMode;

bool isWithin(Ptr<Entity> entity, Ptr<Entity> const& tree) {
  while (entity && entity != tree) entity = entity->parent();
  return static_cast<bool>(entity);
}

bool overlap(Ptr<Entity> const& tree, Ptr<Entity> const& other) {
  return isWithin(tree, other) || isWithin(other, tree);
}

}  // namespace

/// Counted, so that a reactor may destroy the link from inside receive.
class QOR_HIDDEN Link::State : public PtrInterface {
 public:
  explicit State(Ptr<Demuxer> demuxer) : demuxer_(std::move(demuxer)) {}

  Demuxer& demuxer() const { return *demuxer_; }
  void acceptorIs(std::function<Mount(Ptr<Entity> const&)> acceptor) {
    acceptor_ = std::move(acceptor);
  }

  void publish(Ptr<Entity> const& entity, Access access) {
    throwIfFailed();
    requireNotOnLink(ValidPtr<Entity>(entity));
    Root const root = mount(entity, access, true);
    guarded([&] {
      root.adapter->qorOnInit();
      root.adapter->doSerializeOrphan();
    });
    throwIfFailed();
  }

  void receive(std::span<std::byte const> bytes) {
    if (receiving_) throwInternalException("Link::receive was called from inside itself");
    throwIfFailed();
    receiving_ = true;
    guarded([&] {
      demuxer_->in()->append(bytes);
      while (isWorking() && receiveRecord()) {
      }
    });
    receiving_ = false;
    throwIfFailed();
  }

  void flush() {
    if (!isWorking()) return;
    guarded([&] {
      demuxer_->drain();
      if (unsynced_ && demuxer_->owesNothing()) sendSyncModes();
    });
  }

  bool synced(Ptr<Entity> const& entity) const {
    return std::ranges::any_of(
        roots_, [&](Root const& root) { return root.entity == entity && root.synced; });
  }

  void throwIfFailed() {
    if (!demuxer_->failure()) return;
    // Not when the error was met, nor inside receive: some adapter may be at work then.
    if (!receiving_) demuxer_->close();
    std::rethrow_exception(demuxer_->failure());
  }

 private:
  struct Root {
    Ptr<Entity> entity;
    Ptr<Demuxer::Adapter> adapter;
    bool published = false;
    bool synced = false;
  };

  bool isWorking() const { return !demuxer_->failure() && !demuxer_->isClosed(); }

  void guarded(auto const& work) {
    try {
      work();
    } catch (...) {
      demuxer_->fail(std::current_exception());
    }
  }

  void requireNotOnLink(Ptr<Entity> const& entity) const {
    for (Root const& root : roots_) {
      if (overlap(entity, root.entity)) {
        String8 const which =
            entity == root.entity ? "" : " overlaps " + root.entity->fullName() + ", which";
        throwRangeException(entity->fullName() + which + " is on this link already");
      }
    }
  }

  Root mount(Ptr<Entity> const& entity, Access access, bool published) {
    std::uint32_t flags = AdapterFlag::weak | AdapterFlag::root;
    if (access == Access::ownerWrites) {
      flags |= published ? AdapterFlag::readOnlyProxy : AdapterFlag::readOnly;
    }
    // What was removed from a tree on this link may still have its adapters, and a parent's would
    // announce the entity again.
    for (Ptr<Entity> at = entity; at; at = at->parent()) {
      if (auto const left = at->qorNboAttrLogSa(demuxer_->out())) left->doRemountSelf(nullptr);
    }

    auto const adapter = entity->qorNboAttrLogSaIs(flags, static_cast<unsigned>(SyncMode::syncing),
                                                   demuxer_->out(), nullptr);
    adapter->syncModeIs(SyncMode::syncing);
    unsynced_ |= published;
    return roots_.emplace_back(Root{.entity = entity, .adapter = adapter, .published = published});
  }

  void sendSyncModes() {
    for (Root& root : roots_) {
      if (!root.published || root.synced) continue;
      writeRecord(demuxer_->out(),
                  {.entityId = root.adapter->entityId(), .attrId = FwkAttr::syncMode},
                  static_cast<std::uint32_t>(SyncMode::synced));
      root.adapter->syncModeIs(SyncMode::synced);
      root.synced = true;
    }
    unsynced_ = false;
  }

  /// False when the next record has not arrived whole.
  bool receiveRecord() {
    Ptr<In> const& in = demuxer_->in();
    if (in->bytesLeft() < MsgHeader::size) return false;
    std::size_t const start = in->readPosition();
    std::size_t length = 0;
    MsgHeader const header = in->nextHeader(length);
    if (in->bytesLeft() < length) {
      in->readPositionIs(start);
      return false;
    }

    ConnectionInSizeAnchor const record(in, length);
    if (header.entityId == EntityId::link() && header.attrId == FwkAttr::creation) {
      accept(readCreationRecord(in));
    } else {
      demuxer_->dispatch(header);
      if (header.attrId == FwkAttr::syncMode) noteSyncMode(header.entityId);
    }
    in->nextBytes(in->bytesLeft());
    return true;
  }

  /// The record changes the entity's adapters on other links too, so their mode is no proof.
  void noteSyncMode(EntityId id) {
    for (Root& root : roots_) {
      if (root.published || root.adapter->entityId() != id) continue;
      root.synced |= root.adapter->syncMode() == SyncMode::synced;
    }
  }

  /// A mirror has one source, the latest of the links that accept it or a tree that overlaps it.
  /// What a lost link still reads would corrupt its successor's transfer.
  void becomeSourceOf(Ptr<Entity> const& mirror) const {
    bool otherIsLater = false;
    for (Ptr<Demuxer> const& other : globalNboAttrLogDemuxerManager()->nboDemuxerIterator()) {
      otherIsLater |= other == demuxer_;
      auto const mirrored = other->acceptedRoots();
      if (std::ranges::none_of(mirrored, [&](auto const& root) { return overlap(mirror, root); }))
        continue;

      String8 const replaced = "this link has been replaced as the source of " + mirror->fullName();
      if (otherIsLater) throwInternalException(replaced);
      other->fail(std::make_exception_ptr(InternalException(replaced)));
      // Now, so that a queue that it leaves half received is not owed on this link.
      other->close();
    }
  }

  void accept(Announcement const& announced) {
    // Whether the id may be bound already depends on the answer; all else is checked before.
    if (!demuxer_->reactor(announced.id)) {
      demuxer_->checkEphemeralEntityDeletion(nullptr, announced.id, true);
    }
    auto const acceptor = acceptor_;  // It may replace itself.
    Mount const answer = acceptor ? acceptor(announced.entity) : Mount();
    if (!isWorking()) return;
    demuxer_->checkEphemeralEntityDeletion(answer.entity.get(), announced.id, true);
    if (!answer.entity) return;
    if (answer.entity->fwkType() != announced.entity->fwkType()) {
      throwRangeException("the acceptor gave an entity of another type for " +
                          announced.entity->fullName());
    }

    requireNotOnLink(answer.entity);
    becomeSourceOf(answer.entity);
    Root const root = mount(answer.entity, answer.access, false);
    root.adapter->doEntityIdIs(announced.id, demuxer_, true);
    root.adapter->doAdoptArguments(*announced.entity);
  }

  Ptr<Demuxer> demuxer_;
  std::vector<Root> roots_;
  std::function<Mount(Ptr<Entity> const&)> acceptor_;
  /// Some published root has yet to be declared synced.
  bool unsynced_ = false;
  bool receiving_ = false;
};

Link::Link(Side side, String8 peerName, Limits limits)
    : state_(makePtr<State>(makePtr<Demuxer>(side, std::move(peerName), limits))) {}

Link::Link(Link&& other) noexcept = default;

Link& Link::operator=(Link&& other) noexcept {
  Link old(std::move(other));
  std::swap(state_, old.state_);
  return *this;
}

Link::~Link() {
  if (state_) state_->demuxer().close();
}

void Link::publish(Ptr<Entity> const& root, Access access) { state_->publish(root, access); }

void Link::acceptorIs(std::function<Mount(Ptr<Entity> const&)> acceptor) {
  state_->acceptorIs(std::move(acceptor));
}

void Link::receive(std::span<std::byte const> bytes) { Ptr<State>(state_)->receive(bytes); }

std::span<std::byte const> Link::pending() {
  state_->flush();
  state_->throwIfFailed();
  return demuxer().out()->pending();
}

void Link::sent(std::size_t count) {
  demuxer().out()->sent(count);
  // What is owed gets the room first, or changes that are written at once could starve it.
  state_->flush();
}

bool Link::synced(Ptr<Entity> const& root) const { return state_->synced(root); }

Demuxer& Link::demuxer() const { return state_->demuxer(); }

}  // namespace Qor::NboAttrLog
