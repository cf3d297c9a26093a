#pragma once

#include "msdp/model/SAMsg.h"

// These rows follow those of SAMsg.
// clang-format off
#define MSDP_REMOTE_SA_MSG_ATTRIBUTES(ROW) \
  ROW(Scalar, 386, inSAs, InSAs)
// clang-format on

namespace Routing::Msdp {

/// An entry of the SA cache: an SA that a peer has sent. Reactors of SAMsg may listen to it too.
class QOR_EXPORT RemoteSAMsg : public SAMsg, public Qor::HashMapMember<RemoteSAMsg> {
  MSDP_ENTITY(RemoteSAMsg, SAMsg, MSDP_REMOTE_SA_MSG_ATTRIBUTES, Sg, RpAddr, Remote)

 public:
  RemoteSAMsg(SGPair const& sg, Velmo::IpAddr rpAddr, Velmo::IpAddr remote) : SAMsg(sg, rpAddr) {
    SAMsg::remoteIs(remote);
  }

  /// How often the SA has been received, the first time included.
  std::uint32_t inSAs() const { return inSAs_; }
  void inSAsIs(std::uint32_t count) { set<Attr::InSAs>(inSAs_, count); }
  std::uint32_t inSAsInc(std::uint32_t delta) { return inc<Attr::InSAs>(inSAs_, delta); }

  class NotifieeConst : public NotifieeConstOf<RemoteSAMsg, SAMsg::NotifieeConst> {
   public:
    virtual void onInSAs() {}
  };
  class Notifiee : public NotifieeOf<RemoteSAMsg, NotifieeConst> {};

 private:
  std::uint32_t inSAs_ = 1;
};

}  // namespace Routing::Msdp
