// A reactor for each entity type that writes down every handler call, and a few values to test
// with. The handlers are spelled out here, so that a wrong name or signature does not compile.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "msdp/Msdp.h"
#include "support/ErrorOf.h"

namespace Routing::Msdp::Test {

using Testing::rangeErrorOf;

inline Velmo::IpAddr const peerA("10.0.0.1");
inline Velmo::IpAddr const peerB("10.0.0.2");
inline Velmo::IpAddr const peerC("10.0.0.3");
inline Velmo::IpAddr const group("239.1.1.1");
inline Velmo::IpAddr const rp("192.0.2.1");
inline SGPair const sg(peerA, group);

std::string printed(auto const&... values) {
  std::ostringstream stream;
  (stream << ... << values);
  return stream.str();
}

using Calls = std::vector<std::string>;

/// The part of a recorder that is the same for every type.
class CallLog {
 public:
  /// Runs inside each handler, after the call has been written down.
  std::function<void()> reaction;

  /// The calls since the last time, such as "onSaHoldtime" and "onCliRp 10.0.0.1".
  Calls take() { return std::exchange(calls_, {}); }
  void throwFromHandlers() {
    reaction = [] { throw std::runtime_error("handler failed"); };
  }

 protected:
  void note(std::string call) { calls_.push_back(std::move(call)); }
  void heard(std::string call) {
    note(std::move(call));
    if (reaction) reaction();
  }

 private:
  Calls calls_;
};

template <class X>
class RecorderBase : public X::Notifiee, public CallLog {
 public:
  void onIsNondestructing() override { heard("onIsNondestructing"); }
  using X::Notifiee::onNotificationException;
  void onNotificationException(Qor::AttributeId id) override { note(printed("exception ", id)); }
};

template <class X>
class Recorder;

#define RECORDER(X, handlers)                  \
  template <>                                  \
  class Recorder<X> : public RecorderBase<X> { \
   public:                                     \
    handlers                                   \
  };
#define PLAIN(handler) \
  void handler() override { heard(#handler); }
#define KEYED_AS(handler, Key, Shown)                                                       \
  void handler(Key key) override { heard(printed(#handler " ", static_cast<Shown>(key))); } \
  PLAIN(handler##qorImmediate) PLAIN(handler)
#define KEYED(handler, Key) KEYED_AS(handler, Key, Key)

// clang-format off
RECORDER(SAMsg, PLAIN(onRpAddr) PLAIN(onRemote) PLAIN(onFirstHeard) PLAIN(onLastHeard))
RECORDER(RemoteSAMsg,
         PLAIN(onRpAddr) PLAIN(onRemote) PLAIN(onFirstHeard) PLAIN(onLastHeard) PLAIN(onInSAs))
RECORDER(MeshGroup, KEYED(onMember, Velmo::IpAddr))
RECORDER(PeerConfig,
         PLAIN(onDescription) PLAIN(onConnSrc) PLAIN(onConnPort) PLAIN(onKeepalive)
         PLAIN(onHoldtime) PLAIN(onSaFilterIn) PLAIN(onSaFilterOut) PLAIN(onPeerSALimit)
         PLAIN(onShutdown))
RECORDER(PeerStatus,
         PLAIN(onConnSrc) PLAIN(onState) PLAIN(onRejectCount) PLAIN(onSentCount)
         PLAIN(onRpfFailures) PLAIN(onInSAs) PLAIN(onOutSAs) PLAIN(onInControlMessages)
         PLAIN(onOutControlMessages) PLAIN(onFsmEstablishedTransitions)
         PLAIN(onFsmResetTransitions) PLAIN(onConnectionAttempts) PLAIN(onFsmEstablishedTime)
         PLAIN(onInMessageTime) PLAIN(onLocalAddress) PLAIN(onLocalPort) PLAIN(onRemotePort)
         PLAIN(onDiscontinuityTime))
RECORDER(Config,
         PLAIN(onSaHoldtime) PLAIN(onConnRetryPeriod) PLAIN(onSaAdvPeriod) PLAIN(onOriginatorId)
         PLAIN(onListenPort) KEYED(onPeerConfig, Velmo::IpAddr) KEYED(onMeshGroup, Qor::Name)
         PLAIN(onRpfPeerPollInterval) PLAIN(onPendingPktExpiryPeriod) PLAIN(onDefaultPeerMetadata)
         KEYED_AS(onDefaultPeer, unsigned char, int) KEYED(onCliRp, Velmo::IpAddr)
         KEYED(onSourceSALimit, Velmo::Prefix const&) PLAIN(onMaxSACacheSize)
         PLAIN(onRejectedSALimit) PLAIN(onPendingPktLimit) PLAIN(onSaAdvBatchSize)
         PLAIN(onSaAdvLoopQuantum))
RECORDER(ConfigColl, KEYED(onVrfConfig, L3::VrfName) PLAIN(onLegacyConfig))
RECORDER(ClearConfig, PLAIN(onGAddrToClear) PLAIN(onClearGrpRequestTime))
RECORDER(ClearConfigColl, KEYED(onVrfConfig, L3::VrfName))
RECORDER(Status,
         KEYED(onSaMsg, SGPair const&) KEYED(onRejectedSAMsg, SGPair const&)
         KEYED(onPeerStatus, Velmo::IpAddr) KEYED(onRp, Velmo::IpAddr) PLAIN(onLastGrpClearTime))
RECORDER(StatusColl, KEYED(onVrfStatus, L3::VrfName))
RECORDER(PimStatus,
         PLAIN(onOriginatorId) KEYED(onSaMsg, SGPair const&) KEYED(onRpfMap, Velmo::IpAddr))
RECORDER(PimStatusColl, KEYED(onVrfStatus, L3::VrfName))
// clang-format on

#undef RECORDER
#undef PLAIN
#undef KEYED_AS
#undef KEYED

/// A new reactor that hears the entity. It is weak, so it does not keep the entity alive.
template <class Reactor>
Qor::Ptr<Reactor> attach(Qor::Ptr<Qor::Entity> const& entity) {
  auto reactor = Qor::makePtr<Reactor>();
  reactor->isWeakReferenceIs(true);
  reactor->isRegisteredNotifieeIs(true);
  reactor->notifierIs(entity);
  return reactor;
}

template <class X>
Qor::Ptr<Recorder<X>> record(Qor::Ptr<X> const& entity) {
  return attach<Recorder<X>>(entity);
}

}  // namespace Routing::Msdp::Test
