// How the adapters of one entity keep in step while its queue arrives whole on one of them.

#include "msdp/stateadapter/EntityOperations.h"
#include "msdp/stateadapter/StateAdapter.h"

namespace Routing::Msdp {
namespace {

/// The first of the entity's other state adapters that matches, or null.
StateAdapter* findSibling(StateAdapter const& adapter, auto const& matches) {
  Qor::Entity const* const entity = adapter.qorNotifierEntity();
  if (!entity) return nullptr;
  return static_cast<StateAdapter*>(findAdapter(*entity, [&](auto& candidate) {
    auto* const sibling =
        &candidate == &adapter ? nullptr : dynamic_cast<StateAdapter*>(&candidate);
    return sibling && matches(*sibling);
  }));
}

}  // namespace

void StateAdapter::incomingQueueIs(QueueTransfer state) {
  QueueTransfer const before = std::exchange(incomingQueue_, state);
  bool const begins = state == QueueTransfer::awaitingHead;
  bool const ends = state == QueueTransfer::none && before != QueueTransfer::none;
  if (!begins && !ends) return;
  findSibling(*this, [&](StateAdapter& sibling) {
    // A transfer that is still open elsewhere is a lost link's. At the end that publishes, nothing
    // else tells that this link has replaced it.
    if (begins) sibling.incomingQueue_ = QueueTransfer::none;
    if (ends) sibling.oweQueue();
    return false;
  });
}

bool StateAdapter::holdsBackQueue() const {
  return findSibling(*this, [](StateAdapter const& sibling) {
    return sibling.incomingQueue_ != QueueTransfer::none;
  });
}

void StateAdapter::oweQueue() {
  // A read-only adapter has refused each change already.
  if (hasFlag(Qor::AdapterFlag::readOnly)) return;
  for (LoggedAttribute const& row : attributes()) {
    if (row.kind != Kind::Queue || gate(row) != Gate::open) continue;
    flowFor(row.id);
    giveUpTransfer(row.id);
    dirtyIs(row, true);
  }
}

void StateAdapter::sendQueueIndices() {
  for (LoggedAttribute const& row : attributes()) {
    if (row.kind == Kind::QueueIndices) row.handle(*this, nullptr);
  }
}

}  // namespace Routing::Msdp
