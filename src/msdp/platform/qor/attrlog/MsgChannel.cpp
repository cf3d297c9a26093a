/*
 * Holds the process's one constrainer and lends it a child's id and parent for the length of a
 * scope.
 */
#include "msdp/platform/qor/attrlog/MsgChannel.h"

namespace Qor::MsgChannel {
namespace {

Ptr<Constrainer> processConstrainer;

}  // namespace

Ptr<Constrainer> const& constrainer() { return processConstrainer; }

void constrainerIs(Ptr<Constrainer> constrainer) { processConstrainer = std::move(constrainer); }

DeserializingEidAnchor::DeserializingEidAnchor(EntityId const& eid, Entity* parent)
    : constrainer_(processConstrainer), eid_(eid), parent_(parent) {
  swapWithConstrainer();
}

// Runs on entry and on exit: the first swap saves the outer pair here, the second puts it back, so
// scopes can nest.
void DeserializingEidAnchor::swapWithConstrainer() noexcept {
  if (!constrainer_) return;
  constrainer_->deserializingEidIs(std::exchange(eid_, constrainer_->deserializingEid()));
  constrainer_->deserializingInParentIs(
      std::exchange(parent_, constrainer_->deserializingInParent()));
}

}  // namespace Qor::MsgChannel
