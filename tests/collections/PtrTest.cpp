/*
 * Checks the life of a reference-counted object: how pointers take, pass on and give back
 * references, and at what moment it is destroyed. The fixture holds one object whose destructor
 * adds to a counter, and its cases compare that counter with the object's reference count or whole
 * reference word. The threaded cases turn a shared switch on before their threads start and off
 * after they have ended. The last two cases need no fixture and look at the flag bits of a
 * notifiee.
 */
#include "msdp/collections/Ptr.h"

#include <gmock/gmock.h>

#include <functional>
#include <thread>

#include "msdp/collections/Notifiee.h"
#include "msdp/collections/ValidPtr.h"
#include "support/ErrorOf.h"

namespace {

using Qor::makePtr;
using Qor::Ptr;

struct Object : Qor::PtrInterface {
  explicit Object(int& destroyed) : destroyed(destroyed) {}
  ~Object() override {
    // Taking and dropping a pointer inside the destructor moves the count up and back to zero,
    // which must not start a second destruction.
    Ptr<Object> const again(this);
    ++destroyed;
  }
  void zeroReferencesIs(bool) override {
    // The handler is taken out before it runs, so it runs at most once. If it keeps a pointer, the
    // later drop to zero finds no handler and the object dies.
    if (onZero) std::exchange(onZero, nullptr)(this);
  }
  unsigned qorAuditErrors(unsigned) const override { return 3; }

  int& destroyed;
  Ptr<Object> next;
  std::function<void(Ptr<Object>)> onZero;
};

struct Counted : testing::Test {
  // Declared before the pointer so that it outlives the object, whose destructor writes to it
  // through a reference.
  int destroyed = 0;
  Ptr<Object> object = makePtr<Object>(destroyed);
};

TEST_F(Counted, CopiesTakeAReferenceAndMovesPassItOn) {
  EXPECT_EQ(object->referenceWord(), 1U);
  Ptr<Qor::PtrInterface const> base = object;
  EXPECT_EQ(base, object);
  object.ptrAssign(object.get());
  EXPECT_EQ(object->references(), 2U);

  // Both pointers hold the same object here, so the count falls from 2 to 1.
  base = std::move(object);
  EXPECT_FALSE(object);
  EXPECT_EQ(base->references(), 1U);
  EXPECT_EQ(destroyed, 0);
  base = nullptr;
  EXPECT_EQ(destroyed, 1);
}

TEST_F(Counted, MayBeAssignedAPointerThatOnlyItsOldObjectHolds) {
  object->next = makePtr<Object>(destroyed);
  // The source pointer is inside the object being let go. The new reference must be taken before
  // the old one is dropped, or both objects would die.
  object = object->next;
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(object->references(), 1U);
}

TEST_F(Counted, IsDestroyedOnceWhateverItsFlagsAndThoughPointersAreTakenAsItDies) {
  object->hasNotificationActiveIs(true);
  object->qorMarkedForDeletionIs(true);
  // Two flag bits, 0x80000000 and 0x20000000, share the word with a count of 1.
  EXPECT_EQ(object->referenceWord(), 0xa0000001);
  object->onZero = [](Ptr<Object> const& dying) { EXPECT_TRUE(dying->isDying()); };
  object = nullptr;
  EXPECT_EQ(destroyed, 1);
}

TEST_F(Counted, LivesOnWhenAHandlerKeepsAPointer) {
  Ptr<Object> kept;
  object->onZero = [&](Ptr<Object> const& dying) { kept = dying; };
  object = nullptr;
  ASSERT_EQ(destroyed, 0);
  kept = nullptr;
  EXPECT_EQ(destroyed, 1);
}

TEST_F(Counted, OutlivesItsLastReferenceWhileNondestructing) {
  Object* const raw = object.get();
  raw->isNondestructingIs(true);
  // Set twice but cleared once below, which must be enough: it is a flag and not a count.
  raw->isNondestructingIs(true);
  object = nullptr;
  ASSERT_EQ(destroyed, 0);
  EXPECT_EQ(raw->referenceWord() >> 24, 0x1fU);
  raw->isNondestructingIs(false);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(Counted, LosesNoCountBetweenThreadsWhileTheSwitchIsOn) {
  constexpr unsigned each = 200'000;
  auto const onTwoThreads = [](auto const& action) {
    auto const work = [&] {
      for (unsigned i = 0; i < each; ++i) action();
    };
    // Both threads are joined when they go out of scope, so the counts are read only after all the
    // work is done.
    std::jthread const first(work), second(work);
  };
  Qor::VFPtrInterface::enableThreadSafePointers = true;
  onTwoThreads([&] { object->referencesInc(); });
  EXPECT_EQ(object->references(), 2 * each + 1);
  onTwoThreads([&] { object->referencesDec(); });
  EXPECT_EQ(object->references(), 1U);
  Qor::VFPtrInterface::enableThreadSafePointers = false;
}

TEST_F(Counted, LosesNoCountWhileAnotherThreadChangesItsFlags) {
  constexpr unsigned taken = 2'000'000;
  Qor::VFPtrInterface::enableThreadSafePointers = true;
  {
    // Leaving the block asks this thread to stop and joins it, before the switch is turned off.
    std::jthread const flagging([&](std::stop_token const& stop) {
      while (!stop.stop_requested()) {
        for (bool const on : {true, false}) {
          object->qorMarkedForDeletionIs(on);
          object->hasNotificationActiveIs(on);
        }
      }
    });
    for (unsigned i = 0; i < taken; ++i) object->referencesInc();
  }
  Qor::VFPtrInterface::enableThreadSafePointers = false;
  // Comparing the whole word, 2000001, also shows that both flags ended clear, as the inner loop
  // finishes with false.
  ASSERT_EQ(object->referenceWord(), taken + 1);
  for (unsigned i = 0; i < taken; ++i) object->referencesDec();
}

TEST_F(Counted, SkipsAnAuditWhoseLevelHasItsTopBitSet) {
  EXPECT_EQ(object->auditErrors(0x7fffffff), 3U);
  EXPECT_EQ(object->auditErrors(0x80000000), 0U);
}

TEST_F(Counted, AValidPtrIsNeverNull) {
  EXPECT_EQ(Qor::ValidPtr<Object>(object).get(), object.get());
  EXPECT_EQ(Testing::rangeErrorOf([] { return Qor::ValidPtr<Object>(nullptr); }), "null ValidPtr");
}

TEST_F(Counted, OnlyAStrongNotifieeHoldsItsNotifier) {
  auto notifiee = makePtr<Qor::PtrInterface::Notifiee>();
  notifiee->notifierIs(object);
  notifiee->notifierIs(object);
  EXPECT_EQ(object->references(), 2U);
  notifiee->isWeakReferenceIs(true);
  EXPECT_EQ(object->references(), 1U);
  notifiee->isWeakReferenceIs(false);
  object = nullptr;
  EXPECT_EQ(destroyed, 0);
  notifiee = nullptr;
  EXPECT_EQ(destroyed, 1);
}

TEST(Notifiee, RemembersItsRegistrationWhileSwitchedOff) {
  auto const notifiee = makePtr<Qor::PtrInterface::Notifiee>();
  EXPECT_EQ(notifiee->referenceWord(), 0x20000001U);
  for (bool const registered : {true, false}) {
    notifiee->isRegisteredNotifieeIs(registered);
    // The second call must not overwrite the remembered registration with the "off" state. Bit
    // 0x80000 carries it: 0x4080000 against 0x4000000.
    notifiee->hasNotificationActiveIs(false);
    notifiee->hasNotificationActiveIs(false);
    EXPECT_FALSE(notifiee->isRegisteredNotifiee());
    EXPECT_EQ(notifiee->qor_bitSet().value(), registered ? 0x4080000U : 0x4000000U);
    notifiee->hasNotificationActiveIs(true);
    EXPECT_EQ(notifiee->isRegisteredNotifiee(), registered);
  }
}

TEST(Notifiee, NotificationFlagsLeaveItsOwnBitsAlone) {
  auto const notifiee = makePtr<Qor::PtrInterface::Notifiee>();
  notifiee->notificationFlagsIs(0xffffffff);
  // The bits 0x01700000 stay clear although all were asked for, and below 0x4000000 stays set
  // although none were.
  EXPECT_EQ(notifiee->qor_bitSet().value(), 0xfe8fffff);
  notifiee->notificationFlagsIs(0);
  EXPECT_EQ(notifiee->qor_bitSet().value(), 0x4000000U);
}

}  // namespace
