#pragma once

#include "msdp/model/SchemaValue.h"
#include "msdp/platform/velmo/IpAddr.h"

// clang-format off
#define MSDP_DEFAULT_PEER_ATTRIBUTES(ROW) \
  ROW(Key, 2, ip,     Ip)                 \
  ROW(Key, 3, prefix, Prefix)
// clang-format on

namespace Routing::Msdp {

/// A peer whose SAs are accepted without an RPF check. Ordered by address, then by prefix.
class QOR_EXPORT DefaultPeer {
  MSDP_VALUE(DefaultPeer, MSDP_DEFAULT_PEER_ATTRIBUTES, Ip, Prefix)

 public:
  DefaultPeer() = default;
  DefaultPeer(Velmo::IpAddr ip, Qor::String8 prefix) : ip_(ip), prefix_(std::move(prefix)) {}
  /// From a record.
  DefaultPeer(Qor::NboAttrLog::In* in, Qor::StreamBogon bogon)
      : ip_(in, bogon), prefix_(in->nextString()) {}
  /// From the text form.
  DefaultPeer(Qor::String8::IteratorConst& it, Qor::String8::IteratorConst const& end);

  Velmo::IpAddr ip() const { return ip_; }
  /// Text that is carried with the peer, such as the name of a prefix list.
  Qor::String8 prefix() const { return prefix_; }

  auto operator<=>(DefaultPeer const&) const = default;

 private:
  Velmo::IpAddr ip_;
  Qor::String8 prefix_;
};

QOR_EXPORT Qor::String8 valueToStrep(DefaultPeer const& peer);
QOR_EXPORT DefaultPeer sequenceToValue(Qor::String8::IteratorConst& it,
                                       Qor::String8::IteratorConst const& end, DefaultPeer*);
/// Prints the text form.
QOR_EXPORT std::ostream& operator<<(std::ostream& stream, DefaultPeer const& peer);
QOR_EXPORT Qor::Ptr<Qor::NboAttrLog::Out> const& operator<<(
    Qor::Ptr<Qor::NboAttrLog::Out> const& out, DefaultPeer const& peer);

}  // namespace Routing::Msdp
