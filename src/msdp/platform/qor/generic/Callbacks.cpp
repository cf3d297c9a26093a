// GenericIf's change callbacks: the observer, the gate and the replay.

#include <limits>

#include "msdp/platform/qor/generic/ActivitySm.h"

namespace Qor {

ActivitySm* GenericIf::actsm() {
  if (!activity_) activity_ = std::make_unique<ActivitySm>();
  return activity_.get();
}

void GenericIf::observerIs(Observer observer) {
  auto shared = observer ? std::make_shared<Observer const>(std::move(observer)) : nullptr;
  // The old observer goes last: it may hold the last reference to this wrapper.
  actsm()->observer.swap(shared);
}

void GenericIf::onAttribute(AttributeId id) { onAttribute(id, nullptr); }

void GenericIf::onAttribute(AttributeId id, Ptr<GenericIf const> const& key) {
  if (auto const observer = activity_ ? activity_->observer : nullptr) (*observer)(id, key);
}

bool GenericIf::qorOnAttribute(AttributeId id, std::uint8_t* count) {
  bool const held = activity_ && activity_->held;
  if (held) activity_->owed.insert(id);
  // A change that passes while another still waits has overwritten that one's key. Counting it
  // makes the replay report the whole collection.
  if (count && (held || *count != 0) && *count < std::numeric_limits<std::uint8_t>::max()) ++*count;
  return held;
}

void GenericIf::redispatch(AttributeId id) {
  if (activity_) activity_->owed.erase(id);
}

void GenericIf::notificationsHeldIs(bool held) {
  Ptr<GenericIf> const self(this);
  ActivitySm& activity = *actsm();
  activity.held = held;
  // The observer may close the gate again, and may make changes that are then owed.
  while (!activity.held && !activity.owed.empty()) {
    pendingAttributeIdIs(activity.owed.extract(activity.owed.begin()).value());
    handleNotification(nullptr);
  }
}

void GenericIf::handleNotification(ActivityConfig*) { pendingAttributeIdIs(0); }

}  // namespace Qor
