#pragma once

#include "msdp/model/Defaults.h"
#include "msdp/model/SchemaEntity.h"
#include "msdp/platform/velmo/IpAddr.h"

// clang-format off
#define MSDP_PEER_CONFIG_ATTRIBUTES(ROW)                    \
  ROW(String,  258, description,        Description)        \
  ROW(Key,     259, remote,             Remote)             \
  ROW(String,  260, connSrc,            ConnSrc)            \
  ROW(Scalar,  261, connPort,           ConnPort)           \
  ROW(Default, 262, connPortDefault,    ConnPortDefault)    \
  ROW(Scalar,  263, keepalive,          Keepalive)          \
  ROW(Default, 264, keepaliveDefault,   KeepaliveDefault)   \
  ROW(Scalar,  265, holdtime,           Holdtime)           \
  ROW(Default, 266, holdtimeDefault,    HoldtimeDefault)    \
  ROW(String,  267, saFilterIn,         SaFilterIn)         \
  ROW(String,  268, saFilterOut,        SaFilterOut)        \
  ROW(Default, 269, peerSALimitDefault, PeerSALimitDefault) \
  ROW(Scalar,  270, peerSALimit,        PeerSALimit)        \
  ROW(Scalar,  271, shutdown,           Shutdown)           \
  ROW(Default, 272, shutdownDefault,    ShutdownDefault)
// clang-format on

namespace Routing::Msdp {

/// The configuration of one MSDP peer.
class QOR_EXPORT PeerConfig : public SchemaEntity, public Qor::HashMapMember<PeerConfig> {
  MSDP_ENTITY(PeerConfig, SchemaEntity, MSDP_PEER_CONFIG_ATTRIBUTES, Remote, ConnSrc)

 public:
  PeerConfig(Velmo::IpAddr remote, Qor::String8 connSrc)
      : remote_(remote), connSrc_(std::move(connSrc)) {}

  /// The operator's note on the peer.
  Qor::String8 description() const { return description_; }
  void descriptionIs(Qor::String8 text) { set<Attr::Description>(description_, std::move(text)); }

  /// The peer's address.
  Velmo::IpAddr remote() const { return remote_; }
  Velmo::IpAddr const& fwkKey() const { return remote_; }

  /// The connect source: the interface whose address the connection is made from.
  Qor::String8 connSrc() const { return connSrc_; }
  void connSrcIs(Qor::String8 source) { set<Attr::ConnSrc>(connSrc_, std::move(source)); }

  /// The peer's TCP port.
  std::uint16_t connPort() const { return connPort_; }
  void connPortIs(std::uint16_t port) { set<Attr::ConnPort>(connPort_, port); }
  static std::uint16_t connPortDefault() { return portDefault(); }

  /// Seconds between two keepalives to the peer.
  double keepalive() const { return keepalive_; }
  void keepaliveIs(double const& seconds) { set<Attr::Keepalive>(keepalive_, seconds); }
  static constexpr double keepaliveDefault() { return 60.0; }

  /// Seconds of silence after which the connection is reset.
  double holdtime() const { return holdtime_; }
  void holdtimeIs(double const& seconds) { set<Attr::Holdtime>(holdtime_, seconds); }
  static constexpr double holdtimeDefault() { return 75.0; }

  /// The name of the filter for SAs from the peer; empty for none.
  Qor::String8 saFilterIn() const { return saFilterIn_; }
  void saFilterInIs(Qor::String8 filter) { set<Attr::SaFilterIn>(saFilterIn_, std::move(filter)); }

  /// The name of the filter for SAs to the peer; empty for none.
  Qor::String8 saFilterOut() const { return saFilterOut_; }
  void saFilterOutIs(Qor::String8 filter) {
    set<Attr::SaFilterOut>(saFilterOut_, std::move(filter));
  }

  /// How many SAs to accept from the peer; -1 for no limit.
  std::int32_t peerSALimit() const { return peerSALimit_; }
  void peerSALimitIs(std::int32_t limit) { set<Attr::PeerSALimit>(peerSALimit_, limit); }
  static constexpr std::int64_t peerSALimitDefault() { return -1; }

  /// Whether the operator has taken the peer down.
  bool shutdown() const { return shutdown_; }
  void shutdownIs(bool down) { set<Attr::Shutdown>(shutdown_, down); }
  static constexpr bool shutdownDefault() { return false; }

  class NotifieeConst : public NotifieeConstOf<PeerConfig> {
   public:
    virtual void onDescription() {}
    virtual void onConnSrc() {}
    virtual void onConnPort() {}
    virtual void onKeepalive() {}
    virtual void onHoldtime() {}
    virtual void onSaFilterIn() {}
    virtual void onSaFilterOut() {}
    virtual void onPeerSALimit() {}
    virtual void onShutdown() {}
  };
  class Notifiee : public NotifieeOf<PeerConfig, NotifieeConst> {};

 private:
  Qor::String8 description_;
  Velmo::IpAddr remote_;
  Qor::String8 connSrc_;
  std::uint16_t connPort_ = connPortDefault();
  double keepalive_ = keepaliveDefault();
  double holdtime_ = holdtimeDefault();
  Qor::String8 saFilterIn_;
  Qor::String8 saFilterOut_;
  std::int32_t peerSALimit_ = static_cast<std::int32_t>(peerSALimitDefault());
  bool shutdown_ = shutdownDefault();
};

}  // namespace Routing::Msdp
