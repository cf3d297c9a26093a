// The flush: writes what an adapter owes, attribute by attribute, for as long as there is room.

#include <algorithm>

#include "msdp/stateadapter/StateAdapter.h"

namespace Routing::Msdp {
namespace {

void sendPendingAborts(StateAdapter& adapter, OutputFlow& flow) {
  if (flow.pendingAborts().empty()) return;
  for (auto const& abort : flow.pendingAborts()) {
    adapter.sendTransactionMarker(abort.key(), Qor::StreamAdapter::AttrTransactionType::abort, 0);
    flow.pendingAbortDel(abort.key());
  }
}

/// False when the attribute was interrupted, and its turn goes on.
bool flushAttribute(StateAdapter& adapter, OutputFlow& flow, LoggedAttribute const& row) {
  flow.attrIdIs(row.id);
  if (isKeyed(row.kind)) return row.transfer(adapter);
  if (!row.transfer) {
    if (flow.bit(row.bit)) row.handle(adapter, nullptr);
    return true;
  }
  // A flush of a muted adapter clears the bit, but what has been started must still be finished.
  bool const owed = flow.bit(row.bit) || flow.hasValueOf(row.id) || flow.hasBookmarkOf(row.id);
  bool const done = !owed || row.transfer(adapter);
  flow.bitIs(row.bit, !done);
  return done;
}

}  // namespace

Qor::AttributeId StateAdapter::handleAttrFlowOut(Qor::AttributeId from) {
  Qor::Ptr<OutputFlow> const owed = flow();
  if (!owed) return 0;
  HandlingScheduledFlowOutAnchor const anchor(*this);
  owed->isPausedIs(false);
  sendPendingAborts(*this, *owed);

  // The framework's identifiers lead on to the first row, and those of a base type that it does not
  // flush to the first row of the derived type.
  auto const rows = attributes();
  auto row = std::ranges::find_if(rows, [&](LoggedAttribute const& at) {
    bool const startsWord = at.bit == 1 || at.bit == std::uint64_t{1} << dirtyWordBits;
    return at.id == from || (startsWord && from < at.id);
  });
  if (row == rows.end()) return 0;
  if (row->id != from && !continueFlowOut()) return row->id;

  for (;; ++row) {
    bool const done = flushAttribute(*this, *owed, *row);
    auto const next = row + 1;
    if (owed->isPaused()) return row->id;
    if (next == rows.end()) return done ? 0 : row->id;
    if (continueFlowOut()) continue;
    if (!done) return row->id;
    return !row->transfer || owed->hasDirtyAttributes() ? next->id : 0;
  }
}

void StateAdapter::qorInstantiateSerialize() {
  for (LoggedAttribute const& row : attributes()) {
    if (row.kind == Kind::Children) row.transfer(*this);
  }
}

}  // namespace Routing::Msdp
