/*
 * Keeps the accepted and rejected SAs of a VRF, its peers and a count for each RP as one node of
 * the status tree. Readers get const maps and lookups, while changes go through methods that pair
 * a private map with its attribute tag and leave the work to shared helpers. No method here moves
 * an SA between the two SA maps or works out the RP counts from them, so the caller keeps these in
 * step. Relative changes to a count meet in rpAdd.
 */
#pragma once

#include "msdp/model/PeerStatus.h"
#include "msdp/model/RemoteSAMsg.h"
#include "msdp/platform/obu/VrfName.h"

// clang-format off
#define MSDP_STATUS_ATTRIBUTES(ROW)                      \
  ROW(Key,      258, vrfName,          VrfName)          \
  ROW(Children, 259, saMsg,            SaMsg)            \
  ROW(Children, 260, rejectedSAMsg,    RejectedSAMsg)    \
  ROW(Children, 261, peerStatus,       PeerStatus)       \
  ROW(Values,   262, rp,               Rp)               \
  ROW(Scalar,   263, lastGrpClearTime, LastGrpClearTime)
// clang-format on

namespace Routing::Msdp {

/// The MSDP run-time status of one VRF. No limit on the number of SAs is enforced here.
class QOR_EXPORT Status : public SchemaEntity, public Qor::HashMapMember<Status> {
  // The last column of a table row gives the tag, such as Attr::SaMsg, that the methods below pass
  // to the helpers, so a further attribute needs a row as well as its methods.
  MSDP_ENTITY(Status, SchemaEntity, MSDP_STATUS_ATTRIBUTES, VrfName)

 public:
  explicit Status(L3::VrfName vrfName) : vrfName_(std::move(vrfName)) {}

  L3::VrfName vrfName() const { return vrfName_; }
  // The map in StatusColl is keyed by this name, so it must stay the same while the object is a
  // member. No method here assigns vrfName_ after construction.
  L3::VrfName const& fwkKey() const { return vrfName_; }

  /// The SA cache: one entry for each source and group.
  using SaMsgMap = ChildMap<RemoteSAMsg, SGPair>;
  SaMsgMap const& saMsg() const { return saMsg_; }
  SaMsgMap::Iterator saMsgIterator() { return SaMsgMap::Iterator(&saMsg_); }
  Qor::Ptr<RemoteSAMsg> saMsg(SGPair const& sg) const { return saMsg_[sg]; }
  // The key is sg alone. The same source and group heard from two peers, or with two RPs,
  // therefore shares one place in the map, and rpAddr and remote cannot tell entries apart.
  Qor::Ptr<RemoteSAMsg> saMsgIs(SGPair const& sg, Velmo::IpAddr rpAddr, Velmo::IpAddr remote) {
    return childIs<Attr::SaMsg>(saMsg_, sg, rpAddr, remote);
  }
  Qor::Ptr<RemoteSAMsg> newSaMsg(SGPair const& sg, Velmo::IpAddr rpAddr, Velmo::IpAddr remote) {
    return newChild<Attr::SaMsg>(saMsg_, sg, rpAddr, remote);
  }
  Qor::Ptr<RemoteSAMsg> saMsgDel(SGPair const& sg) { return childDel<Attr::SaMsg>(saMsg_, sg); }
  Qor::Ptr<RemoteSAMsg> saMsgDel(SaMsgMap::IteratorConst const& at) {
    return childDel<Attr::SaMsg>(saMsg_, at);
  }
  void saMsgDelAll() { delAll<Attr::SaMsg>(saMsg_); }
  void saMsgNotify(SGPair const& sg) { notify<Attr::SaMsg>(sg); }

  /// The SAs that were not accepted. A pair may be here and in the cache, as two entries.
  SaMsgMap const& rejectedSAMsg() const { return rejectedSAMsg_; }
  SaMsgMap::Iterator rejectedSAMsgIterator() { return SaMsgMap::Iterator(&rejectedSAMsg_); }
  Qor::Ptr<RemoteSAMsg> rejectedSAMsg(SGPair const& sg) const { return rejectedSAMsg_[sg]; }
  Qor::Ptr<RemoteSAMsg> rejectedSAMsgIs(SGPair const& sg, Velmo::IpAddr rpAddr,
                                        Velmo::IpAddr remote) {
    // Both SA maps have the same type, so the compiler cannot tell them apart by it. The tag and
    // the map passed here must both be the rejected ones.
    return childIs<Attr::RejectedSAMsg>(rejectedSAMsg_, sg, rpAddr, remote);
  }
  Qor::Ptr<RemoteSAMsg> newRejectedSAMsg(SGPair const& sg, Velmo::IpAddr rpAddr,
                                         Velmo::IpAddr remote) {
    return newChild<Attr::RejectedSAMsg>(rejectedSAMsg_, sg, rpAddr, remote);
  }
  Qor::Ptr<RemoteSAMsg> rejectedSAMsgDel(SGPair const& sg) {
    return childDel<Attr::RejectedSAMsg>(rejectedSAMsg_, sg);
  }
  Qor::Ptr<RemoteSAMsg> rejectedSAMsgDel(SaMsgMap::IteratorConst const& at) {
    return childDel<Attr::RejectedSAMsg>(rejectedSAMsg_, at);
  }
  void rejectedSAMsgDelAll() { delAll<Attr::RejectedSAMsg>(rejectedSAMsg_); }
  void rejectedSAMsgNotify(SGPair const& sg) { notify<Attr::RejectedSAMsg>(sg); }

  /// The peers, by address.
  using PeerStatusMap = ChildMap<PeerStatus, Velmo::IpAddr>;
  PeerStatusMap const& peerStatus() const { return peerStatus_; }
  PeerStatusMap::Iterator peerStatusIterator() { return PeerStatusMap::Iterator(&peerStatus_); }
  Qor::Ptr<PeerStatus> peerStatus(Velmo::IpAddr remote) const { return peerStatus_[remote]; }
  Qor::Ptr<PeerStatus> peerStatusIs(Velmo::IpAddr remote) {
    return childIs<Attr::PeerStatus>(peerStatus_, remote);
  }
  Qor::Ptr<PeerStatus> newPeerStatus(Velmo::IpAddr remote) {
    return newChild<Attr::PeerStatus>(peerStatus_, remote);
  }
  Qor::Ptr<PeerStatus> peerStatusDel(Velmo::IpAddr remote) {
    return childDel<Attr::PeerStatus>(peerStatus_, remote);
  }
  Qor::Ptr<PeerStatus> peerStatusDel(PeerStatusMap::IteratorConst const& at) {
    return childDel<Attr::PeerStatus>(peerStatus_, at);
  }
  void peerStatusDelAll() { delAll<Attr::PeerStatus>(peerStatus_); }
  void peerStatusNotify(Velmo::IpAddr remote) { notify<Attr::PeerStatus>(remote); }

  /// A count for each RP. An entry stays, whatever its count, until it is deleted.
  using RpMap = Qor::ValueMap<Velmo::IpAddr, std::int32_t>;
  using QorRp = RpMap::Member;
  RpMap const& rp() const { return rp_; }
  RpMap::Iterator rpIterator() { return RpMap::Iterator(&rp_); }
  // An absent address reads as 0, just like an entry whose count is 0. Where the difference
  // matters, test rp()[address] for null, as rpAdd does.
  std::int32_t rp(Velmo::IpAddr address) const { return valueOrZero(rp_[address]); }
  void rpIs(Velmo::IpAddr address, std::int32_t count) { valueIs<Attr::Rp>(rp_, address, count); }
  Qor::Ptr<QorRp> newRp(Velmo::IpAddr address, std::int32_t count) {
    // Unlike valueIs in rpIs, this call names no attribute. A caller that wants a new entry heard
    // follows it with rpNotify.
    return newValue(rp_, address, count);
  }
  std::int32_t rpDel(Velmo::IpAddr address) { return valueDel<Attr::Rp>(rp_, address); }
  std::int32_t rpDel(RpMap::IteratorConst const& at) { return valueDel<Attr::Rp>(rp_, at); }
  void rpDelAll() { delAll<Attr::Rp>(rp_); }
  void rpNotify(Velmo::IpAddr address) { notify<Attr::Rp>(address); }
  /// These give the new count, which wraps. An absent entry is first made silently with count 0, so
  /// after a delta of 0 it need not reach a mirror until its key is notified.
  std::int32_t rpInc(Velmo::IpAddr address, std::int32_t delta) {
    return rpAdd(address, static_cast<std::uint32_t>(delta));
  }
  std::int32_t rpDec(Velmo::IpAddr address, std::int32_t delta) {
    // Negating in unsigned arithmetic is defined even for the lowest delta, whose signed negation
    // would overflow. With a count of 5 and a delta of 2, this passes 4294967294, and the sum
    // 4294967299 wraps to 3.
    return rpAdd(address, 0U - static_cast<std::uint32_t>(delta));
  }

  /// When a group was last cleared, in seconds of Qor::now().
  double lastGrpClearTime() const { return lastGrpClearTime_; }
  void lastGrpClearTimeIs(double const& time) {
    // The time comes from a steady clock, so compare it with other readings of Qor::now() and not
    // with the time of day. It is 0.0 until first set.
    set<Attr::LastGrpClearTime>(lastGrpClearTime_, time);
  }

  // The handlers do nothing by default, so a subclass overrides just those it needs. Overriding
  // onRp(address) alone hides onRp() for calls made through the subclass type, though calls
  // through this class still reach both.
  class NotifieeConst : public NotifieeConstOf<Status> {
   public:
    virtual void onSaMsg(SGPair const& /*sg*/) {}
    virtual void onSaMsgqorImmediate() {}
    virtual void onSaMsg() {}
    virtual void onRejectedSAMsg(SGPair const& /*sg*/) {}
    virtual void onRejectedSAMsgqorImmediate() {}
    virtual void onRejectedSAMsg() {}
    virtual void onPeerStatus(Velmo::IpAddr /*remote*/) {}
    virtual void onPeerStatusqorImmediate() {}
    virtual void onPeerStatus() {}
    virtual void onRp(Velmo::IpAddr /*address*/) {}
    virtual void onRpqorImmediate() {}
    virtual void onRp() {}
    virtual void onLastGrpClearTime() {}
  };
  class Notifiee : public NotifieeOf<Status, NotifieeConst> {};

 private:
  std::int32_t rpAdd(Velmo::IpAddr address, std::uint32_t delta) {
    // The entry must exist before the sum is stored, even when the count ends up negative: a first
    // rpDec by 1 makes it with 0 and then sets it to -1.
    if (!rp_[address]) newRp(address, 0);
    // The sum is unsigned because signed overflow is undefined. A count of 2147483647 plus 1
    // becomes -2147483648.
    auto const count = static_cast<std::int32_t>(static_cast<std::uint32_t>(rp(address)) + delta);
    rpIs(address, count);
    return count;
  }

  L3::VrfName vrfName_;
  SaMsgMap saMsg_;
  SaMsgMap rejectedSAMsg_;
  PeerStatusMap peerStatus_;
  RpMap rp_;
  double lastGrpClearTime_ = 0.0;
};

}  // namespace Routing::Msdp
