// The schema as it is seen by a program that links only libqor and loads libMsdp by hand.
#include <dlfcn.h>
#include <gmock/gmock.h>

#include <sstream>

#include "msdp/platform/qor/Dir.h"
#include "msdp/platform/qor/types/IntrospectionReactor.h"
#include "registry/ExpectedSchema.h"
#include "registry/TypeNames.h"

namespace {

using Qor::QorAttr;
using Qor::QorType;
using testing::ElementsAre;

// Turns a record's flags back into the word used in expectedSchema. Both flag words and the
// introspection flags must match exactly, so one extra bit gives "unknown" and fails the row
// comparison. For instance, argument differs from writable just by 0x8 in the low word. No two
// rows share the same pair of words, so their order does not matter.
std::string kindOf(QorAttr const& record) {
  static constexpr struct {
    char const* name;
    std::uint32_t high, low, introspection;
  } kinds[] = {
      {"writable", 0x01000400, 0x00220143, 2},
      {"virtualWritable", 0x01000400, 0x00222143, 2},
      {"argument", 0x01000400, 0x0022014B, 2},
      {"virtualArgument", 0x01000400, 0x0022214B, 2},
      {"key", 0x40000400, 0x00220109, 2},
      {"constant", 0x40000410, 0x00220001, 0},
      {"nondestructing", 0x01000000, 0x00002043, 0},
      {"attrLog", 0x00000400, 0x00022001, 8},
      {"fwkKey", 0x00000400, 0x00200001, 0},
      {"computed", 0x00000400, 0x00220001, 0},
      {"values", 0x01000400, 0x01A20143, 2},
      {"queue", 0x01000400, 0x05A20143, 2},
      {"children", 0x11000400, 0x09A20143, 0},
      {"enumerator", 0x40200400, 0x00020001, 0},
  };
  for (auto const& kind : kinds) {
    if (record.flags() == QorAttr::AttrFlags{.low = kind.low, .high = kind.high} &&
        record.introspectionFlags() == kind.introspection) {
      return kind.name;
    }
  }
  return "unknown";
}

// Null becomes an empty string, so a missing scope or super type compares equal to the empty field
// in the table.
std::string nameOf(QorType const* type) { return type ? type->name().charPtr() : ""; }

std::string rowOf(QorAttr const& record) {
  std::ostringstream row;
  row << record.id() << ' ' << record.name() << ' ' << nameOf(record.valueType());
  if (record.keyType()) row << '[' << nameOf(record.keyType()) << ']';
  row << ' ' << kindOf(record);
  return row.str();
}

// Takes a type as well as the record of a child collection, since both are ConstructorArguments.
// That lets one be compared with the other as text.
std::string argumentsOf(Qor::ConstructorArguments const& arguments) {
  auto const& names = arguments.constructorArgNameQ();
  auto const& types = arguments.constructorArgTypeQ();
  EXPECT_EQ(names.size(), types.size());
  Qor::String8 text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    text += (i ? ", " : "") + names[i] + " " + types.at(i);
  }
  return text.charPtr();
}

class Schema : public testing::Test {
 protected:
  // Runs before each test, yet the library's initialisers run once, because the library stays
  // mapped after the first dlclose. The count of 16 types therefore holds in whatever order the
  // tests run. If loading fails, the assertion keeps the test body from running.
  void SetUp() override {
    void* const library = dlopen(MSDP_LIBRARY, RTLD_NOW);
    ASSERT_TRUE(library) << dlerror();
    // The types must outlive the handle.
    dlclose(library);
  }
};

TEST_F(Schema, EveryTypeIsBoundToItsNameAndDescribedInOrder) {
  constexpr std::uint64_t value = 0x20000000'00000001, entity = 0x28000000'00000000;
  constexpr std::uint64_t enumeration = value | 0x10;

  auto const& described = Qor::IntrospectionReactor::global()->types();
  ASSERT_EQ(described.size(), 16U);
  auto next = described.begin();
  for (auto const& expected : expectedSchema) {
    SCOPED_TRACE(expected.name);
    QorType const* const type = msdpType(expected.name);
    // The iterator moves along with the table, which checks the registration order as well as the
    // binding of the name. The size assertion above keeps it within the list, as the table has 16
    // rows too.
    ASSERT_EQ(type, next++->get());
    bool const isState = expected.name == "PeerStatus::State";
    EXPECT_EQ(nameOf(type), isState ? "State" : expected.name);
    EXPECT_EQ(type->qualifiedName().view(), "Routing::Msdp::" + expected.name);
    EXPECT_EQ(nameOf(type->scope()), isState ? "PeerStatus" : "");
    EXPECT_EQ(nameOf(type->superType()), expected.superType);
    EXPECT_EQ(argumentsOf(*type), expected.arguments);
    // The enumeration is tested for first: its superType is empty as well, so it would otherwise
    // be taken for a plain value type.
    EXPECT_EQ(type->typeFlags().word(), isState                      ? enumeration
                                        : expected.superType.empty() ? value
                                                                     : entity);
    for (auto const& name : type->constructorArgTypeQ()) EXPECT_TRUE(QorType::typeNode(name));
  }
}

// Rebuilds the full list of records a type declares from its table row. The framework's own come
// before the listed attributes, except fwkKey, which comes last.
TEST_F(Schema, EachTypeDeclaresItsAttributesInOrder) {
  std::size_t declared = 0;
  for (auto const& expected : expectedSchema) {
    SCOPED_TRACE(expected.name);
    std::vector<std::string> rows;
    // RemoteSAMsg gets no such row: its super type is SAMsg, from which it inherits the record.
    // The next row is different, for each entity type declares qorHasAttrLogInterface anew.
    if (expected.superType == "Entity") rows.push_back("6 isNondestructing bool nondestructing");
    if (!expected.superType.empty()) rows.push_back("154 qorHasAttrLogInterface bool attrLog");
    rows.insert(rows.end(), expected.attributes.begin(), expected.attributes.end());
    if (!expected.keyType.empty()) rows.push_back("0 fwkKey " + expected.keyType + " fwkKey");

    QorType const* const type = msdpType(expected.name);
    std::vector<std::string> found;
    for (auto const& record : type->attributeQ()) {
      EXPECT_EQ(type->attr(record->name()), record);
      // This holds for inherited records too. A derived type has its own record for each of them,
      // and original() leads back to the declaring type's; those are left out of the rows.
      EXPECT_EQ(record->owner(), type);
      if (!record->original()) found.push_back(rowOf(*record));
    }
    EXPECT_THAT(found, testing::ElementsAreArray(rows));
    declared += found.size();
  }
  // The total is 132: 98 attributes in the table, 12 isNondestructing for the direct subtypes of
  // Entity, 13 qorHasAttrLogInterface for the entity types and 9 fwkKey. Ten of them are child
  // collections, the number counted again further down. A new attribute changes this sum.
  EXPECT_EQ(declared, 122U + 10U);
}

TEST_F(Schema, ADerivedTypeListsEachInheritedAttributeOnce) {
  QorType const* const derived = msdpType("RemoteSAMsg");
  EXPECT_THAT(namesOf(derived->attributeQ()),
              ElementsAre("isNondestructing", "sg", "rpAddr", "remote", "firstHeard", "lastHeard",
                          "qorHasAttrLogInterface", "inSAs", "fwkKey"));
  // Rows are compared rather than pointers, because the derived type holds separate records. They
  // must agree in identifier, types and kind.
  for (auto const& record : msdpType("SAMsg")->attributeQ()) {
    EXPECT_EQ(rowOf(*derived->attr(record->name())), rowOf(*record));
  }
}

TEST_F(Schema, AChildCollectionHasItsMembersConstructorArguments) {
  int collections = 0;
  for (auto const& expected : expectedSchema) {
    for (auto const& record : msdpType(expected.name)->attributeQ()) {
      if (kindOf(*record) != "children") continue;
      SCOPED_TRACE(expected.name + " " + rowOf(*record));
      ++collections;
      EXPECT_EQ(argumentsOf(*record), argumentsOf(*record->valueType()));
      // A collection's key is the first constructor argument of its members. For peerConfig, the
      // arguments are remote and connSrc, so the key attribute is remote at index 0.
      EXPECT_EQ(record->keyAttrName(), record->constructorArgNameQ().at(0));
      EXPECT_EQ(record->keyArgIndex(), 0U);
      EXPECT_EQ(static_cast<int>(record->container()), 34);
    }
  }
  EXPECT_EQ(collections, 10);
}

TEST_F(Schema, OnlyEntityTypesAreListedAsDerived) {
  // This list is alphabetical, unlike expectedSchema. RemoteSAMsg is missing because it counts
  // under SAMsg, and value types have no super type to be listed under.
  EXPECT_THAT(namesOf(Qor::Entity::_fwkType()->derivedTypeQ()),
              ElementsAre("ClearConfig", "ClearConfigColl", "Config", "ConfigColl", "MeshGroup",
                          "PeerConfig", "PeerStatus", "PimStatus", "PimStatusColl", "SAMsg",
                          "Status", "StatusColl"));
  EXPECT_THAT(namesOf(msdpType("SAMsg")->derivedTypeQ()), ElementsAre("RemoteSAMsg"));
}

// Types whose names end in "Coll" can be made from a name alone. The others must throw an error
// that names the type; the space after the name keeps Config from matching a message about
// ConfigColl.
TEST_F(Schema, OnlyTheFourRootsAreMadeFromAName) {
  auto const directory = Qor::makePtr<Qor::Dir>("top");
  for (auto const& expected : expectedSchema) {
    SCOPED_TRACE(expected.name);
    QorType const* const type = msdpType(expected.name);
    if (!expected.name.ends_with("Coll")) {
      EXPECT_THAT([&] { type->newEntity("root", nullptr); },
                  testing::ThrowsMessage<std::exception>(
                      testing::HasSubstr("Routing::Msdp::" + expected.name + " ")));
      continue;
    }
    // The outcome is the same with and without a directory: the new root has no parent, and the
    // returned pointer holds the single reference, so the directory has not taken one.
    for (Qor::Dir* const dir : {directory.get(), static_cast<Qor::Dir*>(nullptr)}) {
      auto const root = type->newEntity("root", dir);
      EXPECT_EQ(root->fwkType(), type);
      EXPECT_EQ(root->name(), "root");
      EXPECT_FALSE(root->parent());
      EXPECT_EQ(root->references(), 1U);
    }
  }
}

}  // namespace
