#pragma once

#include "msdp/model/SGPair.h"
#include "msdp/model/SchemaEntity.h"
#include "msdp/platform/qor/Clock.h"

// clang-format off
#define MSDP_SA_MSG_ATTRIBUTES(ROW)               \
  ROW(Key,           258, sg,         Sg)         \
  ROW(VirtualScalar, 259, rpAddr,     RpAddr)     \
  ROW(VirtualScalar, 260, remote,     Remote)     \
  ROW(VirtualScalar, 261, firstHeard, FirstHeard) \
  ROW(VirtualScalar, 262, lastHeard,  LastHeard)
// clang-format on

namespace Routing::Msdp {

/// One Source-Active entry: a source that is known to send to a group.
class QOR_EXPORT SAMsg : public SchemaEntity, public Qor::HashMapMember<SAMsg> {
  MSDP_ENTITY(SAMsg, SchemaEntity, MSDP_SA_MSG_ATTRIBUTES, Sg, RpAddr)

 public:
  SAMsg(SGPair const& sg, Velmo::IpAddr rpAddr) : sg_(sg), rpAddr_(rpAddr) {}

  SGPair sg() const { return sg_; }
  SGPair const& fwkKey() const { return sg_; }

  /// The RP that originated the SA.
  Velmo::IpAddr rpAddr() const { return rpAddr_; }
  virtual void rpAddrIs(Velmo::IpAddr address) { set<Attr::RpAddr>(rpAddr_, address); }

  /// The peer that it was heard from.
  Velmo::IpAddr remote() const { return remote_; }
  virtual void remoteIs(Velmo::IpAddr address) { set<Attr::Remote>(remote_, address); }

  /// When it was first heard, in seconds of Qor::now(). Starts as the time of construction.
  double firstHeard() const { return firstHeard_; }
  virtual void firstHeardIs(double const& time) { set<Attr::FirstHeard>(firstHeard_, time); }

  /// When it was last heard, likewise.
  double lastHeard() const { return lastHeard_; }
  virtual void lastHeardIs(double const& time) { set<Attr::LastHeard>(lastHeard_, time); }

  class NotifieeConst : public NotifieeConstOf<SAMsg> {
   public:
    virtual void onRpAddr() {}
    virtual void onRemote() {}
    virtual void onFirstHeard() {}
    virtual void onLastHeard() {}
  };
  class Notifiee : public NotifieeOf<SAMsg, NotifieeConst> {};

 private:
  SGPair sg_;
  Velmo::IpAddr rpAddr_;
  Velmo::IpAddr remote_;
  double firstHeard_ = Qor::now();
  double lastHeard_ = Qor::now();
};

/// Prints [ ( S:10.0.0.1, G:239.1.1.1 ), RP:192.0.2.1 ]. The pointer must not be null.
QOR_EXPORT std::ostream& operator<<(std::ostream& stream, SAMsg const* sa);

}  // namespace Routing::Msdp
