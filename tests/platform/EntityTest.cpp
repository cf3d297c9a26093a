/*
 * Checks that a child's link to its parent and a weak notifiee's link to its notifier keep nothing
 * alive, and read as null once the entity they lead to is gone.
 */
#include <gmock/gmock.h>

#include "msdp/platform/qor/Dir.h"

namespace {

using Qor::Dir;
using Qor::makePtr;

TEST(Entity, DoesNotHoldItsParent) {
  auto root = makePtr<Dir>("root");
  auto const child = makePtr<Dir>("child");
  root->entryIs(child);
  EXPECT_EQ(child->parent(), root);
  EXPECT_EQ(child->fullName().view(), "/root/child");
  // Another object, refused for its name alone.
  EXPECT_THROW(root->entryIs(makePtr<Dir>("child")), Qor::NameInUseException);

  root = nullptr;
  EXPECT_FALSE(child->parent());
  EXPECT_EQ(child->references(), 1U);
}

TEST(Entity, LeavesEachOfItsWeakNotifieesWithoutANotifier) {
  auto entity = makePtr<Dir>("entity");
  Qor::Ptr<Qor::PtrInterface::Notifiee> notifiees[3];
  for (auto& notifiee : notifiees) {
    notifiee = makePtr<Qor::PtrInterface::Notifiee>();
    notifiee->isWeakReferenceIs(true);
    notifiee->notifierIs(entity);
  }
  // The entity must cope with a notifiee that left before it.
  notifiees[1] = nullptr;
  entity = nullptr;
  EXPECT_FALSE(notifiees[0]->notifier());
  EXPECT_FALSE(notifiees[2]->notifier());
}

}  // namespace
