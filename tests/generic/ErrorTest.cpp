// The errors of attribute operations and of list constructors, and which of two comes first.
#include "generic/Reflection.h"

namespace Reflection {
namespace {

// The space belongs to the expected text, so the name has to stand at the start of a word in the
// message.
Failure badIndex(std::string const& name) { return fails<Qor::BadIndexAttrException>(" " + name); }
Failure surplus(std::string const& name) { return fails<Qor::UnknownArgException>(" " + name); }
Failure refused(std::string const& name) { return fails<Qor::OpNotSupportedException>(" " + name); }

TEST(GenericErrors, EachKindFailsInOrderAndChangesNothing) {
  Wrapper const config = make("Config", {vrf("blue")});
  Wrapper const address = ip("10.0.0.1");
  Wrapper const lo0 = str("lo0");
  Wrapper const first = box<std::uint8_t>(0);
  Wrapper const none;
  // A null index or value stands for an argument that was not given.
  struct Case {
    char const* attribute;
    Op::OpId op;
    Wrapper index;
    Wrapper value;
    Failure failure;
  };
  // Neighbouring cases differ in one argument to show which check comes first. An index on
  // saHoldtime is reported before the unsupported operation or the missing value, and vrfName
  // refuses a write before it looks at the value. A missing argument is reported by the name of
  // its parameter, one of the wrong type by the type that was given. For peerConfig, a null
  // connSrc is reported before the surplus third argument, but a third argument is surplus even if
  // it is null.
  Case const cases[] = {
      {"saHoldtime", Op::OpCount, address, none, badIndex("saHoldtime")},
      {"saHoldtime", Op::OpWrite, address, none, badIndex("saHoldtime")},
      {"saHoldtime", Op::OpCount, none, none, refused("saHoldtime")},
      {"saHoldtime", Op::OpEqual, none, none, refused("saHoldtime")},
      {"saHoldtime", Op::OpWrite, none, none, typeError("saHoldtime")},
      {"saHoldtime", Op::OpWrite, none, address, typeError("IpAddr")},
      {"vrfName", Op::OpWrite, none, none, refused("vrfName")},
      {"saHoldtimeDefault", Op::OpRead, address, none, badIndex("saHoldtimeDefault")},
      {"isNondestructing", Op::OpRead, address, none, badIndex("isNondestructing")},

      {"peerConfig", Op::OpRead, none, none, typeError("remote")},
      {"peerConfig", Op::OpContains, none, none, typeError("remote")},
      {"meshGroup", Op::OpDelete, none, none, typeError("name")},
      {"peerConfig", Op::OpRead, vrf("red"), none, typeError("VrfName")},
      {"peerConfig", Op::OpWrite, address, none, badIndex("peerConfig")},
      {"peerConfig", Op::OpWrite, none, none, typeError("Qor::GenericIf::List_")},
      {"peerConfig", Op::OpWrite, none, address, typeError("Qor::GenericIf::List_")},
      {"peerConfig", Op::OpWrite, none, list({}), typeError("remote")},
      {"peerConfig", Op::OpWrite, none, list({address}), typeError("connSrc")},
      {"peerConfig", Op::OpWrite, none, list({address, none, lo0}), typeError("connSrc")},
      {"peerConfig", Op::OpWrite, none, list({address, address, lo0}), typeError("IpAddr")},
      {"peerConfig", Op::OpWrite, none, list({address, lo0, none}), surplus("peerConfig")},
      {"peerConfig", Op::OpEnqueue, none, none, refused("peerConfig")},

      {"cliRp", Op::OpRead, none, none, typeError("qor_index")},
      {"cliRp", Op::OpWrite, none, none, typeError("qor_index")},
      {"cliRp", Op::OpWrite, vrf("red"), none, typeError("VrfName")},
      {"cliRp", Op::OpWrite, address, none, typeError("cliRp")},
      {"cliRp", Op::OpWrite, address, address, typeError("IpAddr")},
      {"cliRp", Op::OpDequeue, none, none, refused("cliRp")},

      {"defaultPeer", Op::OpDelete, none, none, typeError("qor_index")},
      {"defaultPeer", Op::OpWrite, none, none, typeError("qor_index")},
      {"defaultPeer", Op::OpWrite, first, none, typeError("defaultPeer")},
      {"defaultPeer", Op::OpEnqueue, none, none, typeError("defaultPeer")},
      {"defaultPeer", Op::OpEnqueue, none, config, typeError("Config")},
      {"defaultPeer", Op::OpLess, first, none, refused("defaultPeer")},
  };

  // Attached before the first case, so that a callback from any of the failing operations would be
  // seen.
  Log log(config);
  for (Case const& c : cases) {
    // The difference of the two addresses is the position of the case in the table, counted from
    // 0.
    SCOPED_TRACE(testing::Message() << "case " << &c - cases);
    EXPECT_FAILURE(run(config, c.attribute, c.op, c.index, c.value), c.failure);
  }
  EXPECT_EQ(log.take(), Strings());
  for (char const* collection : {"peerConfig", "cliRp", "defaultPeer"}) {
    // Several cases fail only after part of their input was accepted, so the counts show that
    // nothing was stored on the way.
    EXPECT_EQ(unbox<unsigned>(run(config, collection, Op::OpCount)), 0U);
  }
}

TEST(GenericErrors, ConstComesBeforeEverythingElse) {
  Wrapper const config = asConst(make("Config", {vrf("blue")}));
  auto const isConst = fails<Qor::ConstException>("attempting to modify a const instance");
  // The identifiers include 274 and 999, which name no attribute, so the const check must come
  // before the attribute is even looked up.
  for (Qor::AttributeId const id : {6, 258, 259, 260, 268, 274, 999}) {
    for (int const op : {128, 131, 255}) {
      EXPECT_FAILURE(config->attributeOp({id, Op::OpId(op)}, ip("10.0.0.1"), nullptr), isConst);
    }
  }
  // Operation codes from 128 to 255 count as changes on a const wrapper. Just outside that range,
  // 127 and 256 get the ordinary refusal instead.
  for (int const op : {127, 256}) {
    EXPECT_FAILURE(run(config, "saHoldtime", Op::OpId(op)), refused("saHoldtime"));
  }
}

TEST(GenericErrors, WhatNobodyKnowsIsAnUnknownAttribute) {
  Wrapper const config = make("Config", {vrf("blue")});
  // 257 lies just below the first identifier of the type's own, and 274 is a gap between known
  // ones. The negative of a valid identifier, -268, is unknown too, although negative values have
  // a use as pending identifiers.
  for (Qor::AttributeId const id : {-268, 5, 257, 274, 287}) {
    EXPECT_THROW(config->attributeOp({id, Op::OpRead}, {}, {}), Qor::UnknownAttrException) << id;
    EXPECT_THROW(config->attributeString(id), Qor::UnknownAttrException) << id;
  }
  // The config has a setter of this name in C++, but it is not an attribute that can be found by
  // name.
  EXPECT_FAILURE(config->attributeId("defaultPeerMetadata"),
                 fails<Qor::UnknownAttrException>("defaultPeerMetadata"));
  Wrapper const sa = make("SAMsg", {sg("1.1.1.1", "239.1.1.1"), ip("2.2.2.2")});
  // RemoteSAMsg has attribute 386, but SAMsg does not.
  EXPECT_THROW(sa->attributeOp({386, Op::OpRead}, {}, {}), Qor::UnknownAttrException);
}

TEST(GenericErrors, ListConstructorsNameWhatIsWrong) {
  Wrapper const address = ip("10.0.0.1");
  Wrapper const pair = sg("1.1.1.1", "239.1.1.1");
  Wrapper const name = box(Qor::Name("root"));
  struct Case {
    char const* type;
    Wrapper arguments;
    Failure failure;
  };
  // Arguments are checked from left to right and the surplus comes last: SAMsg takes two, yet with
  // a null second and an extra third it is the null rpAddr that is reported. As above, a missing
  // argument gives the parameter's name, and a wrong one its own type, such as SGPair.
  Case const cases[] = {
      {"Config", nullptr, typeError("Qor::GenericIf::List_")},
      {"SGPair", pair, typeError("Qor::GenericIf::List_")},
      {"Config", list({}), typeError("vrfName")},
      {"StatusColl", list({}), typeError("name")},
      {"ConfigColl", list({name, name}), surplus("ConfigColl")},
      {"SAMsg", list({pair, nullptr, address}), typeError("rpAddr")},
      {"SAMsg", list({pair, pair}), typeError("SGPair")},
      {"RemoteSAMsg", list({pair, address}), typeError("remote")},
      {"SGPair", list({address}), typeError("gAddr")},
      {"SGPair", list({address, address, address}), surplus("SGPair")},
      {"DefaultPeer", list({nullptr}), typeError("ip")},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << &c - cases);
    // The pointer is handed over directly, so that null and a value that is not a list can be
    // tried as well.
    EXPECT_FAILURE(type(c.type)->genericIf(c.arguments.get(), false), c.failure);
  }
  // These types cannot be built from a list at all, and the message names the type. A PeerConfig,
  // for one, is made by a write to the peerConfig attribute of a config.
  for (char const* without : {"MeshGroup", "PeerConfig", "PeerStatus", "PeerStatus::State"}) {
    EXPECT_THAT([&] { make(without, {address}); },
                testing::ThrowsMessage<Qor::InternalException>(testing::HasSubstr(without)));
  }
}

}  // namespace
}  // namespace Reflection
