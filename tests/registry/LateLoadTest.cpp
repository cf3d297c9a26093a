// Every descriptor is made while the introspection reactor is switched off, and the reactor is on
// again when the library's initialiser runs. Only its last step can then register the schema.
#include <gmock/gmock.h>

#include "msdp/Msdp.h"
#include "msdp/model/AttributeRecords.h"
#include "registry/BeforeLoad.h"
#include "registry/TypeNames.h"

namespace Routing::Msdp {
namespace {

void makeDescriptorsUnregistered() {
  Qor::IntrospectionReactor::global()->isReadyIs(false);
  RemoteSAMsg::_fwkType();
  (EntityTypes() + List<DefaultPeer, SGPair, PeerStatus::State>()).forEach([]<class T>() {
    Qor::typeOf<T>();
  });
  Qor::IntrospectionReactor::global()->isReadyIs(true);
}
RUN_BEFORE_LOAD(makeDescriptorsUnregistered);

TEST(LateLoad, RegistersTheSchemaAfterTheRecordsWereLookedUp) {
  EXPECT_EQ(Qor::IntrospectionReactor::global()->types().size(), 16U);
  EXPECT_TRUE(msdpType("Config")->attr("saHoldtime"));
  EXPECT_FALSE(attributeRecord(Config::_fwkType(), "saHoldtime"));
}

TEST(LateLoad, ADerivedTypeMakesItsSuperTypeFirst) {
  EXPECT_EQ(Qor::Entity::_fwkType()->derivedTypeQ().at(0), msdpType("SAMsg"));
  EXPECT_THAT(namesOf(msdpType("SAMsg")->derivedTypeQ()), testing::ElementsAre("RemoteSAMsg"));
}

}  // namespace
}  // namespace Routing::Msdp
