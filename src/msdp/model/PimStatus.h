/*
 * Keeps the originator address, the SAs and the RPF neighbours of one VRF, and passes changes to
 * reactors through the helpers of SchemaEntity. The SAs are child entities with this one as their
 * parent, and have reactors of their own. The RPF neighbours are plain values, so every change to
 * one is reported here, by its address. A member added with newSaMsg or newRpfMap stays
 * unannounced until the matching notify call.
 */
#pragma once

#include "msdp/model/SAMsg.h"
#include "msdp/platform/obu/VrfName.h"

// clang-format off
#define MSDP_PIM_STATUS_ATTRIBUTES(ROW)          \
  ROW(Key,      258, vrfName,      VrfName)      \
  ROW(Scalar,   259, originatorId, OriginatorId) \
  ROW(Children, 260, saMsg,        SaMsg)        \
  ROW(Values,   261, rpfMap,       RpfMap)
// clang-format on

namespace Routing::Msdp {

/// What MSDP and PIM share about one VRF.
class QOR_EXPORT PimStatus : public SchemaEntity, public Qor::HashMapMember<PimStatus> {
  MSDP_ENTITY(PimStatus, SchemaEntity, MSDP_PIM_STATUS_ATTRIBUTES, VrfName)

 public:
  explicit PimStatus(L3::VrfName vrfName) : vrfName_(std::move(vrfName)) {}

  L3::VrfName vrfName() const { return vrfName_; }
  L3::VrfName const& fwkKey() const { return vrfName_; }

  /// The address that stands as the RP in SAs that start here.
  Velmo::IpAddr originatorId() const { return originatorId_; }
  void originatorIdIs(Velmo::IpAddr address) { set<Attr::OriginatorId>(originatorId_, address); }

  /// The SAs that are handed to PIM: one entry for each source and group.
  using SaMsgMap = ChildMap<SAMsg, SGPair>;
  SaMsgMap const& saMsg() const { return saMsg_; }
  SaMsgMap::Iterator saMsgIterator() { return SaMsgMap::Iterator(&saMsg_); }
  Qor::Ptr<SAMsg> saMsg(SGPair const& sg) const { return saMsg_[sg]; }
  // For an sg that is present, a new rpAddr is reported by the entry's own onRpAddr, and onSaMsg
  // stays silent.
  Qor::Ptr<SAMsg> saMsgIs(SGPair const& sg, Velmo::IpAddr rpAddr) {
    return childIs<Attr::SaMsg>(saMsg_, sg, rpAddr);
  }
  // Does not look for an equal key, so a second call with the same sg adds a second entry.
  Qor::Ptr<SAMsg> newSaMsg(SGPair const& sg, Velmo::IpAddr rpAddr) {
    return newChild<Attr::SaMsg>(saMsg_, sg, rpAddr);
  }
  // The entry has left the map and lost its parent before onSaMsg(sg) runs.
  Qor::Ptr<SAMsg> saMsgDel(SGPair const& sg) { return childDel<Attr::SaMsg>(saMsg_, sg); }
  Qor::Ptr<SAMsg> saMsgDel(SaMsgMap::IteratorConst const& at) {
    return childDel<Attr::SaMsg>(saMsg_, at);
  }
  void saMsgDelAll() { delAll<Attr::SaMsg>(saMsg_); }
  void saMsgNotify(SGPair const& sg) { notify<Attr::SaMsg>(sg); }

  /// The RPF neighbour towards an address.
  using RpfMap = Qor::ValueMap<Velmo::IpAddr, Velmo::IpAddr>;
  using QorRpfMap = RpfMap::Member;
  RpfMap const& rpfMap() const { return rpfMap_; }
  RpfMap::Iterator rpfMapIterator() { return RpfMap::Iterator(&rpfMap_); }
  // Zero means either no entry or an entry whose neighbour is zero; rpfMap() tells them apart.
  Velmo::IpAddr rpfMap(Velmo::IpAddr address) const { return valueOrZero(rpfMap_[address]); }
  // The handler gets only the address and reads the new neighbour with rpfMap(address).
  void rpfMapIs(Velmo::IpAddr address, Velmo::IpAddr rpf) {
    valueIs<Attr::RpfMap>(rpfMap_, address, rpf);
  }
  Qor::Ptr<QorRpfMap> newRpfMap(Velmo::IpAddr address, Velmo::IpAddr rpf) {
    return newValue(rpfMap_, address, rpf);
  }
  Velmo::IpAddr rpfMapDel(Velmo::IpAddr address) {
    return valueDel<Attr::RpfMap>(rpfMap_, address);
  }
  Velmo::IpAddr rpfMapDel(RpfMap::IteratorConst const& at) {
    return valueDel<Attr::RpfMap>(rpfMap_, at);
  }
  void rpfMapDelAll() { delAll<Attr::RpfMap>(rpfMap_); }
  void rpfMapNotify(Velmo::IpAddr address) { notify<Attr::RpfMap>(address); }

  class NotifieeConst : public NotifieeConstOf<PimStatus> {
   public:
    virtual void onOriginatorId() {}
    // Called alike for an addition, a removal and saMsgNotify; a null saMsg(sg) means that the
    // entry is gone.
    virtual void onSaMsg(SGPair const& /*sg*/) {}
    virtual void onSaMsgqorImmediate() {}
    virtual void onSaMsg() {}
    virtual void onRpfMap(Velmo::IpAddr /*address*/) {}
    virtual void onRpfMapqorImmediate() {}
    virtual void onRpfMap() {}
  };
  class Notifiee : public NotifieeOf<PimStatus, NotifieeConst> {};

 private:
  L3::VrfName vrfName_;
  Velmo::IpAddr originatorId_;
  SaMsgMap saMsg_;
  // Of kind Values, not Children, so the destructor's releaseChildrenOf passes over it and its
  // entries go without a notification.
  RpfMap rpfMap_;
};

}  // namespace Routing::Msdp
