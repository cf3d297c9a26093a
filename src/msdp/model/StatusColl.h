/*
 * Gathers the Status objects of the VRFs under one named entity, so that a walk down from here
 * reaches their SAs, peers and RP counts. A Status is looked up, made and removed by its VRF name,
 * and these changes carry the tag Attr::VrfStatus.
 */
#pragma once

#include "msdp/model/Status.h"

// clang-format off
#define MSDP_STATUS_COLL_ATTRIBUTES(ROW)   \
  ROW(Children, 258, vrfStatus, VrfStatus)
// clang-format on

namespace Routing::Msdp {

/// The root of the MSDP status tree.
class QOR_EXPORT StatusColl : public SchemaEntity {
  MSDP_ENTITY(StatusColl, SchemaEntity, MSDP_STATUS_COLL_ATTRIBUTES, EntityName)

 public:
  // This name starts the path in messages: a root called status gives its child for VRF blue the
  // full name /status/vrfStatus['blue'].
  explicit StatusColl(Qor::Name name) : SchemaEntity(std::move(name)) {}

  /// The status of each VRF.
  using VrfStatusMap = ChildMap<Status, L3::VrfName>;
  VrfStatusMap const& vrfStatus() const { return vrfStatus_; }
  VrfStatusMap::Iterator vrfStatusIterator() { return VrfStatusMap::Iterator(&vrfStatus_); }
  Qor::Ptr<Status> vrfStatus(L3::VrfName const& vrf) const { return vrfStatus_[vrf]; }
  Qor::Ptr<Status> vrfStatusIs(L3::VrfName const& vrf) {
    return childIs<Attr::VrfStatus>(vrfStatus_, vrf);
  }
  Qor::Ptr<Status> newVrfStatus(L3::VrfName const& vrf) {
    return newChild<Attr::VrfStatus>(vrfStatus_, vrf);
  }
  Qor::Ptr<Status> vrfStatusDel(L3::VrfName const& vrf) {
    return childDel<Attr::VrfStatus>(vrfStatus_, vrf);
  }
  Qor::Ptr<Status> vrfStatusDel(VrfStatusMap::IteratorConst const& at) {
    return childDel<Attr::VrfStatus>(vrfStatus_, at);
  }
  void vrfStatusDelAll() { delAll<Attr::VrfStatus>(vrfStatus_); }
  // The name is taken by value, so it stays valid through the notification even if a handler
  // deletes the Status that it was read from.
  void vrfStatusNotify(L3::VrfName vrf) { notify<Attr::VrfStatus>(vrf); }

  class NotifieeConst : public NotifieeConstOf<StatusColl> {
   public:
    virtual void onVrfStatus(L3::VrfName /*vrf*/) {}
    virtual void onVrfStatusqorImmediate() {}
    virtual void onVrfStatus() {}
  };
  class Notifiee : public NotifieeOf<StatusColl, NotifieeConst> {};

 private:
  VrfStatusMap vrfStatus_;
};

}  // namespace Routing::Msdp
