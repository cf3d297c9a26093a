// An entity's wrapper: how it is built, what it holds, and its reactor's life.
#include "generic/Reflection.h"
#include "msdp/Msdp.h"

namespace Reflection {
namespace {

using namespace Routing::Msdp;

class GenericWrapper : public testing::Test {
 protected:
  // Each wrapper of the entity registers one reactor, so this counts the live wrappers.
  std::size_t reactors() const {
    std::size_t count = 0;
    for ([[maybe_unused]] auto const& notifiee : sa->notifiees()) ++count;
    return count;
  }

  Qor::Ptr<RemoteSAMsg> const sa = remoteSAMsgFactory({}, {}, {});
  Wrapper wrapper = Qor::QorType::genericIf(sa.get(), false);
};

TEST_F(GenericWrapper, HoldsItsEntityAndOneReactorForAsLongAsItLives) {
  // One reference is the fixture's and one the wrapper's.
  EXPECT_EQ(sa->references(), 2U);
  Wrapper clone = wrapper->clone();
  EXPECT_EQ(reactors(), 2U);
  // Both wrappers go, and each must take its own reactor and its own reference with it.
  clone = wrapper = nullptr;
  EXPECT_EQ(reactors(), 0U);
  EXPECT_EQ(sa->references(), 1U);
}

TEST_F(GenericWrapper, ShowsItsEntityAsItsTypeAndTheSuperTypesOnly) {
  EXPECT_EQ(wrapper->type(), RemoteSAMsg::_fwkType());
  EXPECT_EQ(wrapper->voidPtrIs(RemoteSAMsg::_fwkType()), sa.get());
  // A base class may lie at another address within the object, so the void pointer has to be
  // adjusted for the type that is asked for.
  EXPECT_EQ(wrapper->voidPtrIs(SAMsg::_fwkType()), static_cast<SAMsg*>(sa.get()));
  EXPECT_EQ(wrapper->voidPtrIs(Qor::Entity::_fwkType()), static_cast<Qor::Entity*>(sa.get()));
  EXPECT_EQ(wrapper->voidPtrIs(Qor::PtrInterface::_fwkType()),
            static_cast<Qor::PtrInterface*>(sa.get()));
  EXPECT_FAILURE(wrapper->voidPtrIs(Config::_fwkType()), typeError("RemoteSAMsg"));

  // The object is a RemoteSAMsg, but this wrapper was made for the base type and answers only as
  // that.
  Wrapper const asBase = SAMsg::_fwkType()->genericIf_(sa.get(), false);
  EXPECT_FAILURE(asBase->voidPtrIs(RemoteSAMsg::_fwkType()), typeError("SAMsg"));
  Log log(asBase);
  // This changes attribute 386, which only RemoteSAMsg has, so the base wrapper stays silent. The
  // next line changes 262, which SAMsg has, and is logged.
  sa->inSAsInc(1);
  sa->lastHeardIs(1);
  EXPECT_EQ(log.take(), Strings{"262"});
}

TEST_F(GenericWrapper, IsSilentWhileSwitchedOffOrAZombie) {
  Log log(wrapper);
  // Each call really changes the counter, so silence can't come from an unchanged value. It also
  // empties the log for the next round.
  auto const hears = [&] {
    sa->inSAsInc(1);
    return log.take() == Strings{"386"};
  };
  // Ends switched on, which the loop below relies on. That one ends with the zombie state taken
  // back, showing that it can be undone.
  for (bool const on : {false, true}) {
    wrapper->hasNotificationActiveIs(on);
    EXPECT_EQ(hears(), on);
  }
  for (bool const zombie : {true, false}) {
    wrapper->qorDoZombieReactors(zombie);
    EXPECT_EQ(wrapper->qorMarkedForDeletion(), zombie);
    EXPECT_EQ(hears(), !zombie);
  }
}

TEST_F(GenericWrapper, FollowsANewNotifierOfItsOwnType) {
  Log log(wrapper);
  auto const other = remoteSAMsgFactory({}, {}, {});
  wrapper->notifierIs(other);
  // The old entity changes as well. Both would log the same text, so exactly one entry shows that
  // only the new one is heard.
  sa->inSAsIs(5);
  other->inSAsIs(7);
  EXPECT_EQ(log.take(), Strings{"386"});
  EXPECT_EQ(unbox<unsigned>(get(wrapper, "inSAs")), 7U);

  // A plain SAMsg is not of the wrapper's type, so the wrapper is left without an entity and reads
  // throw.
  wrapper->notifierIs(sAMsgFactory({}, {}));
  EXPECT_THROW(get(wrapper, "inSAs"), Qor::InternalException);
}

TEST_F(GenericWrapper, WithoutAnEntityThrowsInsteadOfCrashing) {
  // A null pointer gives no wrapper here, whereas genericIf_ below gives a wrapper that holds
  // nothing.
  EXPECT_FALSE(Qor::QorType::genericIf(static_cast<Qor::PtrInterface*>(nullptr), false));
  Qor::QorType const* const config = Config::_fwkType();
  // Three ways to an empty wrapper: no pointer, an entity of another type, and the text "null",
  // cloned as well.
  for (Wrapper const& empty :
       {config->genericIf_(nullptr, false), config->genericIf_(sa.get(), false),
        config->genericIf("null", false)->clone()}) {
    EXPECT_EQ(empty->voidPtrIs(config), nullptr);
    EXPECT_EQ(text(empty), "null");
    // The fixed default is in the list too: even a value that does not vary can't be read without
    // an entity.
    for (char const* name : {"fwkKey", "isNondestructing", "saHoldtime", "saHoldtimeDefault"}) {
      EXPECT_THROW(get(empty, name), Qor::InternalException) << name;
    }
    EXPECT_THROW(empty->attributeIteratorConst(276), Qor::InternalException);
    EXPECT_THROW(empty->attributeIteratorKeyConst(276, ip("10.0.0.1")), Qor::InternalException);
  }
  EXPECT_THROW(config->genericIf(wrapper->strRep(), false), Qor::RangeException);
}

TEST(GenericListConstructor, MakesAParentlessEntityWhoseWrapperIsNeverConst) {
  for (char const* name : {"Config", "ClearConfig", "Status", "PimStatus"}) {
    // Const is asked for, yet a newly constructed entity gets a writable wrapper.
    Wrapper const made = type(name)->genericIf(list({vrf("blue")}).get(), true);
    EXPECT_EQ(made->type(), type(name));
    EXPECT_FALSE(made->isConst());
    EXPECT_EQ(text(get(made, "vrfName")), "'blue'");
    // A plain pointer adds no reference, so the count of 1 below is the wrapper's alone.
    Qor::Entity const* const entity = dynamic_cast<Qor::GenericIfEntity&>(*made).obj();
    EXPECT_FALSE(entity->parent());
    EXPECT_EQ(entity->references(), 1U);
  }
}

}  // namespace
}  // namespace Reflection
