/*
 * Checks that three ways to a descriptor meet in one object: the static accessor, the call on an
 * instance and the lookup by name. The first test goes from C++ types to names, the second from
 * the rows of expectedSchema to types. Both compare pointers, so an equal but separate descriptor
 * or record would fail.
 */
#include <gmock/gmock.h>

#include "msdp/Msdp.h"
#include "msdp/model/AttributeRecords.h"
#include "registry/ExpectedSchema.h"
#include "registry/TypeNames.h"

namespace Routing::Msdp {
namespace {

TEST(Descriptor, AnAccessorGivesTheBoundDescriptorOfItsOwnType) {
  (EntityTypes() + List<DefaultPeer, SGPair>()).forEach([]<class X>() {
    SCOPED_TRACE(X::Attr::typeName);
    EXPECT_EQ(X::_fwkType(), msdpType(X::Attr::typeName));
    EXPECT_EQ(X::_fwkType()->size(), sizeof(X));
    EXPECT_TRUE(X::_fwkType()->isNondestructing());
  });
  EXPECT_EQ(PeerStatus::_fwkType_State(), msdpType("PeerStatus::State"));
  EXPECT_EQ(PeerStatus::_fwkType_State()->size(), 4U);
  EXPECT_EQ(SGPair().fwkType(), msdpType("SGPair"));
  EXPECT_EQ(DefaultPeer().fwkType(), msdpType("DefaultPeer"));
}

TEST(Descriptor, TheRecordOfEveryEntityAttributeIsKept) {
  for (auto const& expected : expectedSchema) {
    Qor::QorType const* const type = msdpType(expected.name);
    if (!type->isEntity()) continue;
    for (auto const& record : type->attributeQ()) {
      // An inherited attribute goes by the record of the type that declares it.
      EXPECT_EQ(attributeRecord(type, record->name().view()),
                record->original() ? record->original() : record.get())
          << expected.name << " " << record->name();
    }
  }
  // A name the type lacks gives null. inSAs is declared by RemoteSAMsg, and a lookup on SAMsg does
  // not reach down into derived types.
  EXPECT_FALSE(attributeRecord(Config::_fwkType(), "defaultPeerMetadata"));
  EXPECT_FALSE(attributeRecord(SAMsg::_fwkType(), "inSAs"));
}

}  // namespace
}  // namespace Routing::Msdp
