/*
 * Holds the PimStatus entities as children, keyed by VRF name, below a named root. A caller gets
 * one from vrfStatusIs and fills in its SAs and RPF neighbours through the returned pointer.
 * Reactors here hear of VRFs that come and go, while changes inside a VRF go to the reactors of
 * its PimStatus.
 */
#pragma once

#include "msdp/model/PimStatus.h"

// clang-format off
#define MSDP_PIM_STATUS_COLL_ATTRIBUTES(ROW) \
  ROW(Children, 258, vrfStatus, VrfStatus)
// clang-format on

namespace Routing::Msdp {

/// The root of the PIM-facing status tree.
class QOR_EXPORT PimStatusColl : public SchemaEntity {
  MSDP_ENTITY(PimStatusColl, SchemaEntity, MSDP_PIM_STATUS_COLL_ATTRIBUTES, EntityName)

 public:
  explicit PimStatusColl(Qor::Name name) : SchemaEntity(std::move(name)) {}

  /// The PIM-facing status of each VRF.
  using VrfStatusMap = ChildMap<PimStatus, L3::VrfName>;
  VrfStatusMap const& vrfStatus() const { return vrfStatus_; }
  VrfStatusMap::Iterator vrfStatusIterator() { return VrfStatusMap::Iterator(&vrfStatus_); }
  Qor::Ptr<PimStatus> vrfStatus(L3::VrfName const& vrf) const { return vrfStatus_[vrf]; }
  // The name is the only argument, so for a known VRF this returns the existing entity and
  // notifies nobody.
  Qor::Ptr<PimStatus> vrfStatusIs(L3::VrfName const& vrf) {
    return childIs<Attr::VrfStatus>(vrfStatus_, vrf);
  }
  Qor::Ptr<PimStatus> newVrfStatus(L3::VrfName const& vrf) {
    return newChild<Attr::VrfStatus>(vrfStatus_, vrf);
  }
  // The removed entity keeps its SAs for as long as someone holds the returned pointer.
  Qor::Ptr<PimStatus> vrfStatusDel(L3::VrfName const& vrf) {
    return childDel<Attr::VrfStatus>(vrfStatus_, vrf);
  }
  Qor::Ptr<PimStatus> vrfStatusDel(VrfStatusMap::IteratorConst const& at) {
    return childDel<Attr::VrfStatus>(vrfStatus_, at);
  }
  void vrfStatusDelAll() { delAll<Attr::VrfStatus>(vrfStatus_); }
  void vrfStatusNotify(L3::VrfName vrf) { notify<Attr::VrfStatus>(vrf); }

  class NotifieeConst : public NotifieeConstOf<PimStatusColl> {
   public:
    virtual void onVrfStatus(L3::VrfName /*vrf*/) {}
    virtual void onVrfStatusqorImmediate() {}
    virtual void onVrfStatus() {}
  };
  class Notifiee : public NotifieeOf<PimStatusColl, NotifieeConst> {};

 private:
  VrfStatusMap vrfStatus_;
};

}  // namespace Routing::Msdp
