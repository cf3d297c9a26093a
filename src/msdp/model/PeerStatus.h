#pragma once

#include <array>

#include "msdp/model/Defaults.h"
#include "msdp/model/SchemaEntity.h"
#include "msdp/platform/qor/Clock.h"
#include "msdp/platform/qor/types/Builtin.h"
#include "msdp/platform/velmo/IpAddr.h"

// clang-format off
#define MSDP_PEER_STATUS_ATTRIBUTES(ROW)                                 \
  ROW(Key,    258, remote,                    Remote)                    \
  ROW(Scalar, 259, connSrc,                   ConnSrc)                   \
  ROW(Scalar, 260, state,                     State)                     \
  ROW(Scalar, 261, rejectCount,               RejectCount)               \
  ROW(Scalar, 262, sentCount,                 SentCount)                 \
  ROW(Scalar, 263, rpfFailures,               RpfFailures)               \
  ROW(Scalar, 264, inSAs,                     InSAs)                     \
  ROW(Scalar, 265, outSAs,                    OutSAs)                    \
  ROW(Scalar, 266, inControlMessages,         InControlMessages)         \
  ROW(Scalar, 267, outControlMessages,        OutControlMessages)        \
  ROW(Scalar, 268, fsmEstablishedTransitions, FsmEstablishedTransitions) \
  ROW(Scalar, 269, fsmResetTransitions,       FsmResetTransitions)       \
  ROW(Scalar, 270, connectionAttempts,        ConnectionAttempts)        \
  ROW(Scalar, 271, fsmEstablishedTime,        FsmEstablishedTime)        \
  ROW(Scalar, 272, inMessageTime,             InMessageTime)             \
  ROW(Scalar, 273, localAddress,              LocalAddress)              \
  ROW(Scalar, 274, localPort,                 LocalPort)                 \
  ROW(Scalar, 275, remotePort,                RemotePort)                \
  ROW(Scalar, 276, discontinuityTime,         DiscontinuityTime)
// clang-format on

namespace Routing::Msdp {

/// The run-time status of one MSDP peer. Its counters wrap; times are seconds of Qor::now().
class QOR_EXPORT PeerStatus : public SchemaEntity, public Qor::HashMapMember<PeerStatus> {
  MSDP_ENTITY(PeerStatus, SchemaEntity, MSDP_PEER_STATUS_ATTRIBUTES, Remote)

 public:
  /// The states of RFC 3618's connection state machine. Any other number is stored as it is given.
  enum State : std::uint32_t { inactive = 1, listen, connecting, established, disabled };
  /// The enumerators' names, from `inactive` on.
  static constexpr std::array stateNames = {"inactive", "listen", "connecting", "established",
                                            "disabled"};
  /// Both throw Qor::RangeException for anything but one of the five states.
  static State StateInstance(unsigned number);
  static State StateInstance(Qor::String8 const& name);
  class QOR_HIDDEN State_GenericIf_;
  static Qor::QorType const* _fwkType_State();

  explicit PeerStatus(Velmo::IpAddr remote) : remote_(remote) {}

  /// The peer's address.
  Velmo::IpAddr remote() const { return remote_; }
  Velmo::IpAddr const& fwkKey() const { return remote_; }

  /// The address of the configured connect source.
  Velmo::IpAddr connSrc() const { return connSrc_; }
  void connSrcIs(Velmo::IpAddr address) { set<Attr::ConnSrc>(connSrc_, address); }

  /// The state of the connection.
  State state() const { return state_; }
  void stateIs(State state) { set<Attr::State>(state_, state); }

  /// SAs from the peer that were rejected.
  std::uint16_t rejectCount() const { return rejectCount_; }
  void rejectCountIs(std::uint16_t count) { set<Attr::RejectCount>(rejectCount_, count); }
  std::uint16_t rejectCountInc(std::uint16_t delta) {
    return inc<Attr::RejectCount>(rejectCount_, delta);
  }

  /// Messages sent to the peer.
  std::uint16_t sentCount() const { return sentCount_; }
  void sentCountIs(std::uint16_t count) { set<Attr::SentCount>(sentCount_, count); }
  std::uint16_t sentCountInc(std::uint16_t delta) {
    return inc<Attr::SentCount>(sentCount_, delta);
  }

  /// SAs from the peer that failed the RPF check.
  std::uint32_t rpfFailures() const { return rpfFailures_; }
  void rpfFailuresIs(std::uint32_t count) { set<Attr::RpfFailures>(rpfFailures_, count); }
  std::uint32_t rpfFailuresInc(std::uint32_t delta) {
    return inc<Attr::RpfFailures>(rpfFailures_, delta);
  }

  /// SA messages received.
  std::uint32_t inSAs() const { return inSAs_; }
  void inSAsIs(std::uint32_t count) { set<Attr::InSAs>(inSAs_, count); }
  std::uint32_t inSAsInc(std::uint32_t delta) { return inc<Attr::InSAs>(inSAs_, delta); }

  /// SA messages sent.
  std::uint32_t outSAs() const { return outSAs_; }
  void outSAsIs(std::uint32_t count) { set<Attr::OutSAs>(outSAs_, count); }
  std::uint32_t outSAsInc(std::uint32_t delta) { return inc<Attr::OutSAs>(outSAs_, delta); }

  /// Messages of any kind received.
  std::uint32_t inControlMessages() const { return inControlMessages_; }
  void inControlMessagesIs(std::uint32_t count) {
    set<Attr::InControlMessages>(inControlMessages_, count);
  }
  std::uint32_t inControlMessagesInc(std::uint32_t delta) {
    return inc<Attr::InControlMessages>(inControlMessages_, delta);
  }

  /// Messages of any kind sent.
  std::uint32_t outControlMessages() const { return outControlMessages_; }
  void outControlMessagesIs(std::uint32_t count) {
    set<Attr::OutControlMessages>(outControlMessages_, count);
  }
  std::uint32_t outControlMessagesInc(std::uint32_t delta) {
    return inc<Attr::OutControlMessages>(outControlMessages_, delta);
  }

  /// How often the connection has been established.
  std::uint32_t fsmEstablishedTransitions() const { return fsmEstablishedTransitions_; }
  void fsmEstablishedTransitionsIs(std::uint32_t count) {
    set<Attr::FsmEstablishedTransitions>(fsmEstablishedTransitions_, count);
  }
  std::uint32_t fsmEstablishedTransitionsInc(std::uint32_t delta) {
    return inc<Attr::FsmEstablishedTransitions>(fsmEstablishedTransitions_, delta);
  }

  /// How often the connection has been reset.
  std::uint32_t fsmResetTransitions() const { return fsmResetTransitions_; }
  void fsmResetTransitionsIs(std::uint32_t count) {
    set<Attr::FsmResetTransitions>(fsmResetTransitions_, count);
  }
  std::uint32_t fsmResetTransitionsInc(std::uint32_t delta) {
    return inc<Attr::FsmResetTransitions>(fsmResetTransitions_, delta);
  }

  /// How often a connection has been tried.
  std::uint32_t connectionAttempts() const { return connectionAttempts_; }
  void connectionAttemptsIs(std::uint32_t count) {
    set<Attr::ConnectionAttempts>(connectionAttempts_, count);
  }
  std::uint32_t connectionAttemptsInc(std::uint32_t delta) {
    return inc<Attr::ConnectionAttempts>(connectionAttempts_, delta);
  }

  /// When the connection was last established.
  double fsmEstablishedTime() const { return fsmEstablishedTime_; }
  void fsmEstablishedTimeIs(double const& time) {
    set<Attr::FsmEstablishedTime>(fsmEstablishedTime_, time);
  }

  /// When the last message arrived.
  double inMessageTime() const { return inMessageTime_; }
  void inMessageTimeIs(double const& time) { set<Attr::InMessageTime>(inMessageTime_, time); }

  /// The connection's address at this end.
  Velmo::IpAddr localAddress() const { return localAddress_; }
  void localAddressIs(Velmo::IpAddr address) { set<Attr::LocalAddress>(localAddress_, address); }

  /// The connection's TCP port at this end.
  std::uint16_t localPort() const { return localPort_; }
  void localPortIs(std::uint16_t port) { set<Attr::LocalPort>(localPort_, port); }

  /// The connection's TCP port at the peer.
  std::uint16_t remotePort() const { return remotePort_; }
  void remotePortIs(std::uint16_t port) { set<Attr::RemotePort>(remotePort_, port); }

  /// Since when the counters have been counting. Starts as the time of construction.
  double discontinuityTime() const { return discontinuityTime_; }
  void discontinuityTimeIs(double const& time) {
    set<Attr::DiscontinuityTime>(discontinuityTime_, time);
  }

  class NotifieeConst : public NotifieeConstOf<PeerStatus> {
   public:
    virtual void onConnSrc() {}
    virtual void onState() {}
    virtual void onRejectCount() {}
    virtual void onSentCount() {}
    virtual void onRpfFailures() {}
    virtual void onInSAs() {}
    virtual void onOutSAs() {}
    virtual void onInControlMessages() {}
    virtual void onOutControlMessages() {}
    virtual void onFsmEstablishedTransitions() {}
    virtual void onFsmResetTransitions() {}
    virtual void onConnectionAttempts() {}
    virtual void onFsmEstablishedTime() {}
    virtual void onInMessageTime() {}
    virtual void onLocalAddress() {}
    virtual void onLocalPort() {}
    virtual void onRemotePort() {}
    virtual void onDiscontinuityTime() {}
  };
  class Notifiee : public NotifieeOf<PeerStatus, NotifieeConst> {};

 private:
  Velmo::IpAddr remote_;
  Velmo::IpAddr connSrc_;
  State state_ = inactive;
  std::uint16_t rejectCount_ = 0;
  std::uint16_t sentCount_ = 0;
  std::uint32_t rpfFailures_ = 0;
  std::uint32_t inSAs_ = 0;
  std::uint32_t outSAs_ = 0;
  std::uint32_t inControlMessages_ = 0;
  std::uint32_t outControlMessages_ = 0;
  std::uint32_t fsmEstablishedTransitions_ = 0;
  std::uint32_t fsmResetTransitions_ = 0;
  std::uint32_t connectionAttempts_ = 0;
  double fsmEstablishedTime_ = 0.0;
  double inMessageTime_ = 0.0;
  Velmo::IpAddr localAddress_;
  std::uint16_t localPort_ = 0;
  std::uint16_t remotePort_ = portDefault();
  double discontinuityTime_ = Qor::now();
};

/// The state's name; "PeerStatus::State(7)" for a number that has none.
QOR_EXPORT Qor::String8 stringValue(PeerStatus::State state);
/// The text form is the name in single quotes.
QOR_EXPORT Qor::String8 valueToStrep(PeerStatus::State const& state);
QOR_EXPORT PeerStatus::State sequenceToValue(Qor::String8::IteratorConst& it,
                                             Qor::String8::IteratorConst const& end,
                                             PeerStatus::State*);
/// Prints the bare name.
QOR_EXPORT std::ostream& operator<<(std::ostream& stream, PeerStatus::State const& state);
QOR_EXPORT Qor::Ptr<Qor::NboAttrLog::Out> const& operator<<(
    Qor::Ptr<Qor::NboAttrLog::Out> const& out, PeerStatus::State state);

/// Whether the number is one of the five states.
constexpr bool isEnumerator(PeerStatus::State state) {
  return state >= PeerStatus::inactive && state <= PeerStatus::disabled;
}

}  // namespace Routing::Msdp

template <>
inline Qor::QorType const* Qor::typeOf<Routing::Msdp::PeerStatus::State>() {
  return Routing::Msdp::PeerStatus::_fwkType_State();
}
