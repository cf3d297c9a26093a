// The platform's type system. This program must not use any symbol of libMsdp.
#include <gmock/gmock.h>

#include "msdp/platform/qor/attrlog/In.h"
#include "msdp/platform/qor/attrlog/Out.h"
#include "msdp/platform/qor/generic/GenericIf.h"
#include "msdp/platform/qor/types/Builtin.h"
#include "msdp/platform/qor/types/QorType.h"

namespace Qor {
namespace {

// A bare type that counts how often the base class calls the hook that follows a flag change. It
// overrides none of the creation or wrapper hooks, which a later test relies on.
class Widget : public QorType {
 public:
  Widget() : QorType("Widget", nullptr, nullptr, {}) {}
  int flagChanges = 0;

 private:
  void typeFlagsDoEmbeddedWriteConstraints() override { ++flagChanges; }
};

TEST(TypeSystem, LinkingIsEnoughToFindATypeByName) {
  for (char const* name : {"Routing::Msdp::ConfigColl", "Velmo::IpAddr", "Velmo::Prefix",
                           "L3::VrfName", "Qor::Entity", "Qor::Name", "Qor::String", "U64"}) {
    ASSERT_TRUE(QorType::typeNode(name)) << name;
    EXPECT_EQ(QorType::typeNode(name)->qualifiedName(), name);
  }
  // A lookup needs the qualified name; the bare one finds nothing.
  EXPECT_FALSE(QorType::typeNode("ConfigColl"));
  EXPECT_EQ(typeOf<std::uint64_t>(), QorType::typeNode("U64"));
}

// The first setter changes a flag and calls the hook once. The repeated one and the clearing of a
// flag that is already clear do not, so the count is 1. Two real changes then bring it to 3, and
// the one bit left in the word comes from hasGenericIfSupport.
TEST(TypeSystem, AFlagSetterActsOnlyOnAChange) {
  auto const type = makePtr<Widget>();
  type->isEntityIs(true);
  type->isEntityIs(true);
  type->isValueIs(false);
  EXPECT_EQ(type->flagChanges, 1);

  type->hasGenericIfSupportIs(true);
  type->isEntityIs(false);
  EXPECT_EQ(type->flagChanges, 3);
  EXPECT_EQ(type->typeFlags().word(), 0x20000000'00000000U);
}

TEST(TypeSystem, AHookThatIsNotSuppliedNamesTheType) {
  Ptr<QorType const> const type = makePtr<Widget>();
  // The casts on the null pointers pick the overload, so each version of genericIf is reached.
  std::function<void()> const hooks[] = {
      [&] { type->newEntity("name", nullptr); },
      [&] { type->newEntity(makePtr<NboAttrLog::In>(), 0, 0, nullptr); },
      [&] { type->childAttrLogIs(nullptr, nullptr, nullptr); },
      [&] { type->genericIf(static_cast<void const*>(nullptr), false); },
      [&] { type->genericIf(static_cast<GenericIf const*>(nullptr), false); },
      [&] { type->genericIf(String8("text"), false); },
      [&] { type->genericIf_(nullptr, false); },
  };
  for (auto const& hook : hooks) {
    EXPECT_THAT(hook, testing::ThrowsMessage<InternalException>(testing::HasSubstr("Widget")));
  }
}

// With 29 positions the last valid one is 28, and 1 << 28 is 0x10000000. Both 29 and -1 must end
// the process with the text of the assertion.
TEST(BitSetDeathTest, APositionOutsideTheSetFailsTheAssertion) {
  BitSet<29, unsigned> bits;
  bits.set(0);
  bits.set(28);
  bits.reset(0);
  EXPECT_EQ(bits.word(), 0x10000000U);
  EXPECT_DEATH(bits.set(29), "pos>=0 && pos<bits");
  EXPECT_DEATH(bits.reset(-1), "pos>=0 && pos<bits");
}

}  // namespace
}  // namespace Qor
