// Entities from the factories, and from the constructor arguments in a record.
#include <gmock/gmock.h>

#include "msdp/Msdp.h"
#include "msdp/platform/qor/attrlog/In.h"

namespace Routing::Msdp {
namespace {

using Qor::Ptr;
using Qor::NboAttrLog::In;
using Velmo::IpAddr;

SGPair const sg(IpAddr("10.0.0.1"), IpAddr("239.1.2.3"));
IpAddr const rp("192.0.2.1");
IpAddr const peer("198.51.100.7");

std::string const sgBytes("\x0a\x00\x00\x01\xef\x01\x02\x03", 8);
std::string const rpBytes("\xc0\x00\x02\x01", 4);
std::string const peerBytes("\xc6\x33\x64\x07", 4);

/// A string of fewer than 256 bytes, as a record carries it.
std::string stringBytes(std::string const& text) {
  // The length takes four bytes with the highest first, of which just the last is filled here: 200
  // gives 00 00 00 c8.
  return std::string(3, '\0') + static_cast<char>(text.size()) + text;
}

Ptr<In> inputOf(std::string const& bytes) {
  auto in = Qor::makePtr<In>();
  in->append(std::as_bytes(std::span(bytes)));
  return in;
}

/// Checks what holds for every new entity, and passes it on.
template <class X>
Ptr<X> fresh(Ptr<X> entity) {
  EXPECT_EQ(entity->fwkType(), X::_fwkType());
  // Holds only if the caller hands over its sole pointer; a copy kept on the caller's side would
  // make the count 2. That is why fromRecord moves its entity in.
  EXPECT_EQ(entity->references(), 1U);
  EXPECT_FALSE(entity->parent());
  return entity;
}

/// Also checks that no shorter record will do, and that nothing after the arguments is read.
template <class X>
Ptr<X> fromRecord(std::string const& arguments) {
  SCOPED_TRACE(X::Attr::typeName);
  // Tries each proper prefix, from the empty one to one byte short.
  for (std::size_t size = 0; size < arguments.size(); ++size) {
    EXPECT_THROW(X::_fwkType()->newEntity(inputOf(arguments.substr(0, size)), 0, 0, nullptr),
                 Qor::RangeException);
  }
  // The four bytes of "rest" must still be unread afterwards. The other arguments of newEntity
  // differ from those in the loop above, and the entity must come out right with them too.
  auto const in = inputOf(arguments + "rest");
  auto entity = Qor::dynamicCast<X>(X::_fwkType()->newEntity(in, 0xffffffff, 3, in.get()));
  EXPECT_EQ(in->bytesLeft(), 4U);
  return fresh(std::move(entity));
}

TEST(Construction, Roots) {
  // X is deduced from the return type of the factory, so one check serves the four root types.
  auto const check = []<class X>(Ptr<X> (*factory)(Qor::Name)) {
    EXPECT_EQ(fresh(factory("root"))->name(), "root");
    // Unlike a VRF's name, this one has no limit.
    std::string const name(200, 'n');
    EXPECT_EQ(fromRecord<X>(stringBytes(name))->name().view(), name);
  };
  check(configCollFactory);
  check(clearConfigCollFactory);
  check(statusCollFactory);
  check(pimStatusCollFactory);
}

TEST(Construction, PerVrfEntitiesTakeANameOfUpTo100Bytes) {
  auto const check = []<class X>(Ptr<X> (*factory)(L3::VrfName)) {
    EXPECT_EQ(fresh(factory("blue"))->vrfName(), "blue");
    // 100 bytes is the longest name accepted; the record below with one more has to fail with the
    // limit in its message.
    std::string const longest(100, 'v');
    EXPECT_EQ(fromRecord<X>(stringBytes(longest))->vrfName().view(), longest);
    EXPECT_THAT(
        [&] { X::_fwkType()->newEntity(inputOf(stringBytes(longest + "v")), 0, 0, nullptr); },
        testing::ThrowsMessage<Qor::RangeException>(
            testing::StrEq("VrfName::bytes > 100 not allowed")));
  };
  check(configFactory);
  check(clearConfigFactory);
  check(statusFactory);
  check(pimStatusFactory);
}

TEST(Construction, SourceActiveEntries) {
  // Both ways of making an entry pass through the same checks. This type takes no remote, so it
  // starts with the default address, unlike the one below, which reads it as a third argument.
  for (auto const& sa : {fresh(sAMsgFactory(sg, rp)), fromRecord<SAMsg>(sgBytes + rpBytes)}) {
    EXPECT_EQ(sa->sg(), sg);
    EXPECT_EQ(sa->rpAddr(), rp);
    EXPECT_EQ(sa->remote(), IpAddr());
  }
  for (auto const& sa : {fresh(remoteSAMsgFactory(sg, rp, peer)),
                         fromRecord<RemoteSAMsg>(sgBytes + rpBytes + peerBytes)}) {
    EXPECT_EQ(sa->sg(), sg);
    EXPECT_EQ(sa->rpAddr(), rp);
    EXPECT_EQ(sa->remote(), peer);
  }
}

TEST(Construction, ANullInputIsAnException) {
  EXPECT_THROW(Config::_fwkType()->newEntity(Ptr<In>(), 0, 0, nullptr), Qor::Exception);
}

TEST(Construction, PeersAndMeshGroups) {
  // The record holds the arguments in the order of the constructor: the address first, then the
  // string with its length.
  auto const config = fromRecord<PeerConfig>(peerBytes + stringBytes("Loopback0"));
  EXPECT_EQ(config->remote(), peer);
  EXPECT_EQ(config->connSrc(), "Loopback0");
  EXPECT_EQ(fromRecord<PeerStatus>(peerBytes)->remote(), peer);
  EXPECT_EQ(fromRecord<MeshGroup>(stringBytes("core"))->name(), "core");
}

}  // namespace
}  // namespace Routing::Msdp
