// The library is loaded while the introspection reactor is switched off.
#include <gmock/gmock.h>

#include "msdp/Msdp.h"
#include "msdp/model/AttributeRecords.h"
#include "registry/BeforeLoad.h"
#include "registry/ExpectedSchema.h"
#include "registry/TypeNames.h"

namespace Routing::Msdp {
namespace {

void switchOff() { Qor::IntrospectionReactor::global()->isReadyIs(false); }
RUN_BEFORE_LOAD(switchOff);

// A descriptor made while the reactor is off is bound to its name but stays empty: no attributes,
// and a flag word of 0. Switching the reactor on afterwards does not fill it in.
TEST(UnreadyLoad, BindsEveryTypeAndNeverDescribesOne) {
  // Too late: every accessor has its descriptor already.
  Qor::IntrospectionReactor::global()->isReadyIs(true);
  EXPECT_EQ(Config::_fwkType(), msdpType("Config"));

  EXPECT_THAT(Qor::IntrospectionReactor::global()->types(), testing::IsEmpty());
  for (auto const& expected : expectedSchema) {
    SCOPED_TRACE(expected.name);
    Qor::QorType const* const type = msdpType(expected.name);
    // Must be an assertion that stops the test, because the pointer is dereferenced next.
    ASSERT_TRUE(type);
    EXPECT_THAT(type->attributeQ(), testing::IsEmpty());
    EXPECT_EQ(type->typeFlags().word(), 0U);
  }
  EXPECT_FALSE(attributeRecord(Config::_fwkType(), "saHoldtime"));
}

// Making a root by name and a child through its collection needs no attribute records, so both
// work with empty descriptors.
TEST(UnreadyLoad, EntitiesCanStillBeMade) {
  auto const root = Qor::dynamicCast<ConfigColl>(msdpType("ConfigColl")->newEntity("c", nullptr));
  ASSERT_TRUE(root);
  EXPECT_EQ(root->vrfConfigIs("blue")->fwkType(), msdpType("Config"));
}

}  // namespace
}  // namespace Routing::Msdp
