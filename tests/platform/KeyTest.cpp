// The platform's value types, which are the keys of the maps.
#include <gmock/gmock.h>

#include <array>
#include <set>
#include <sstream>

#include "msdp/collections/HashMap.h"
#include "msdp/platform/obu/VrfName.h"
#include "msdp/platform/velmo/Prefix.h"
#include "support/ErrorOf.h"

namespace {

using L3::VrfName;
using Qor::RangeException;
using Qor::strepToValue;
using Velmo::IpAddr;
using Velmo::Prefix;

Prefix prefix(char const* address, int length) { return {IpAddr(address), length}; }

std::string printed(auto const& value) { return (std::ostringstream() << value).str(); }

// Expects strictly ascending values. Each pair is tried both ways and each value against itself,
// so an order that is not strict fails too.
template <class T>
void expectAscending(std::vector<T> const& values) {
  for (std::size_t a = 0; a < values.size(); ++a) {
    for (std::size_t b = 0; b < values.size(); ++b) {
      EXPECT_EQ(values[a] < values[b], a < b) << values[a] << " and " << values[b];
    }
  }
}

TEST(IpAddr, IsHeldInNetworkOrderAndWrittenDotted) {
  IpAddr const address("10.0.2.255");
  EXPECT_EQ(address, IpAddr::fromHost(0x0a0002ff));
  // The bytes lie in memory as they are written, whatever the byte order of the machine.
  EXPECT_THAT((std::bit_cast<std::array<std::uint8_t, 4>>(address)),
              testing::ElementsAre(10, 0, 2, 255));
  EXPECT_EQ(printed(address), "10.0.2.255");
  EXPECT_EQ(valueToStrep(address).view(), "'10.0.2.255'");
  EXPECT_EQ(strepToValue<IpAddr>("'10.0.2.255'"), address);
  expectAscending<IpAddr>({IpAddr(), IpAddr("0.0.0.255"), IpAddr("9.9.9.9"), IpAddr("128.0.0.0")});
}

TEST(IpAddr, IsFourOctetsAndNothingElse) {
  // Too few or too many octets, stray dots, 256, a sign, a leading zero, and characters around the
  // address. The constructor and the parser must both refuse them.
  for (char const* text : {"", "1.2.3", "1.2.3.", "1.2.3.4.", "1.2.3.4.5", "1..3.4", "1.2.3.256",
                           "1.2.3.-4", "1.2.3.010", " 1.2.3.4", "1.2.3.4x"}) {
    // The braces matter: IpAddr(text) as a statement would declare a variable named text and
    // convert nothing.
    EXPECT_THROW(IpAddr{text}, RangeException) << text;
    EXPECT_THROW(strepToValue<IpAddr>(Qor::format("'%s'", text)), RangeException) << text;
  }
}

TEST(Hashes, SpreadConsecutiveKeysOverTheirLowBits) {
  std::set<std::uint32_t> hosts, networks, names;
  for (std::uint32_t n = 0; n < 1024; ++n) {
    // Hosts differ in the low bits of the address, networks only in its upper half, names in their
    // last digits. The remainder by 1024 keeps the low ten bits of the hash, so a hash that passed
    // such patterns on unmixed would crowd a few buckets.
    hosts.insert(IpAddr::fromHost(0x0a000000 + n).hash() % 1024);
    networks.insert(IpAddr::fromHost(n << 16).hash() % 1024);
    names.insert(Qor::format("vrf%u", n).hash() % 1024);
  }
  // Thrown at random, 1024 keys reach 647 of 1024 buckets, give or take 10.
  for (auto const& buckets : {hosts, networks, names}) EXPECT_GT(buckets.size(), 600U);
}

TEST(Prefix, ItsHashFixesTheOrderOfAMap) {
  using Map = Qor::ValueMap<Prefix, std::uint32_t>;
  Map map;
  for (auto const& [key, reversedHash] : {std::pair(prefix("0.0.0.0", 0), 0xc553c553U),
                                          {prefix("10.0.0.0", 8), 0x506a3c83U},
                                          {prefix("10.1.0.0", 16), 0x101b08e7U},
                                          {prefix("192.168.1.0", 24), 0x9c8b568bU}}) {
    EXPECT_EQ(Map::VTable::reversedHash(key), reversedHash) << key;
    map.newMember(Qor::makePtr<Map::Member>(key, 0));
  }
  std::string order;
  for (auto const& member : map) order += printed(member.key()) + " ";
  EXPECT_EQ(order, "10.1.0.0/16 10.0.0.0/8 192.168.1.0/24 0.0.0.0/0 ");

  EXPECT_EQ(Map::VTable::reversedHash(prefix("0.0.0.0", 32)), 0x9475c35aU);
  EXPECT_EQ(Map::IteratorConst(&map, prefix("0.0.0.0", 32)).key(), prefix("192.168.1.0", 24));
}

TEST(Prefix, SortsBeforeThoseThatCoverItAndOtherwiseByAddress) {
  expectAscending<Prefix>({prefix("1.2.3.4", 32), prefix("1.2.3.5", 32), prefix("10.1.0.0", 16),
                           prefix("10.0.0.0", 8), prefix("11.0.0.0", 8), prefix("192.168.0.0", 16),
                           prefix("0.0.0.0", 0)});
  // These differ only in bits behind the prefix length. Neither is less, yet they are not equal,
  // so a std::set would take them for one key.
  Prefix const a = prefix("10.0.0.1", 8), b = prefix("10.0.0.2", 8);
  EXPECT_FALSE(a < b || b < a || a == b);
}

TEST(Prefix, HasALengthFrom0To32) {
  EXPECT_EQ(valueToStrep(prefix("10.0.0.1", 32)).view(), "'10.0.0.1/32'");
  EXPECT_EQ(strepToValue<Prefix>("'10.0.0.1/0'"), prefix("10.0.0.1", 0));
  for (int const length : {-1, 33}) EXPECT_THROW(prefix("10.0.0.0", length), RangeException);
  // 264 is 256 + 8 and would pass for 8 if it were cut to a byte before the check.
  for (char const* text : {"'10.0.0.0'", "'10.0.0.0/'", "'10.0.0.0/33'", "'10.0.0.0/264'"}) {
    EXPECT_THROW(strepToValue<Prefix>(text), RangeException) << text;
  }
  auto const in = Qor::makePtr<Qor::NboAttrLog::In>();
  // Two encoded prefixes, each four address bytes and one length byte. The length is checked on
  // this way in as well.
  constexpr std::uint8_t record[] = {10, 0, 0, 0, 32, 10, 0, 0, 0, 33};
  in->append(std::as_bytes(std::span(record)));
  EXPECT_EQ(nextValue<Prefix>(*in), prefix("10.0.0.0", 32));
  EXPECT_THROW(nextValue<Prefix>(*in), RangeException);
}

TEST(VrfName, HasAtMost100BytesAndSortsByThem) {
  EXPECT_EQ(VrfName(std::string(100, 'v').c_str()).view().size(), 100U);
  EXPECT_EQ(Testing::rangeErrorOf([] { return VrfName(std::string(101, 'v').c_str()); }),
            "VrfName::bytes > 100 not allowed");
  EXPECT_EQ(VrfName(static_cast<char const*>(nullptr)), VrfName());
  // A name sorts before its own extensions, and bytes compare as unsigned: as a signed char, 0x80
  // would come before the letters.
  expectAscending<VrfName>({"", "B", "a", "blue", "default", "default2", "red", "\x80"});
}

}  // namespace
