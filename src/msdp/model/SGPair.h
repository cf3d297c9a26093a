#pragma once

#include "msdp/model/SchemaValue.h"
#include "msdp/platform/velmo/IpAddr.h"

// clang-format off
#define MSDP_SG_PAIR_ATTRIBUTES(ROW) \
  ROW(Key,      2, sAddr, SAddr)     \
  ROW(Key,      3, gAddr, GAddr)     \
  ROW(Computed, 4, hash,  Hash)
// clang-format on

namespace Routing::Msdp {

/// A multicast source and a group that it sends to: the key of every SA collection. Ordered by
/// source, then by group.
class QOR_EXPORT SGPair {
  MSDP_VALUE(SGPair, MSDP_SG_PAIR_ATTRIBUTES, SAddr, GAddr)

 public:
  SGPair() = default;
  SGPair(Velmo::IpAddr sAddr, Velmo::IpAddr gAddr) : sAddr_(sAddr), gAddr_(gAddr) {}
  /// From a record.
  SGPair(Qor::NboAttrLog::In* in, Qor::StreamBogon bogon) : sAddr_(in, bogon), gAddr_(in, bogon) {}
  /// From the text form.
  SGPair(Qor::String8::IteratorConst& it, Qor::String8::IteratorConst const& end);

  Velmo::IpAddr sAddr() const { return sAddr_; }
  Velmo::IpAddr gAddr() const { return gAddr_; }

  /// Bob Jenkins's one-at-a-time hash over the eight address bytes.
  std::uint32_t hash() const {
    std::uint32_t hash = 0;
    for (std::uint32_t const address : {sAddr_.toHost(), gAddr_.toHost()}) {
      for (int const shift : {24, 16, 8, 0}) {
        hash += address >> shift & 0xff;
        hash += hash << 10;
        hash ^= hash >> 6;
      }
    }
    hash += hash << 3;
    hash ^= hash >> 11;
    return hash + (hash << 15);
  }

  auto operator<=>(SGPair const&) const = default;

 private:
  Velmo::IpAddr sAddr_;
  Velmo::IpAddr gAddr_;
};

QOR_EXPORT Qor::String8 valueToStrep(SGPair const& sg);
QOR_EXPORT SGPair sequenceToValue(Qor::String8::IteratorConst& it,
                                  Qor::String8::IteratorConst const& end, SGPair*);
/// Prints the text form.
QOR_EXPORT std::ostream& operator<<(std::ostream& stream, SGPair const& sg);
QOR_EXPORT Qor::Ptr<Qor::NboAttrLog::Out> const& operator<<(
    Qor::Ptr<Qor::NboAttrLog::Out> const& out, SGPair const& sg);

}  // namespace Routing::Msdp
