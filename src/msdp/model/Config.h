#pragma once

#include "msdp/collections/LinkQueue.h"
#include "msdp/model/DefaultPeer.h"
#include "msdp/model/MeshGroup.h"
#include "msdp/model/PeerConfig.h"
#include "msdp/platform/obu/VrfName.h"
#include "msdp/platform/velmo/Prefix.h"

// clang-format off
#define MSDP_CONFIG_ATTRIBUTES(ROW)                                                    \
  ROW(Key,          258, vrfName,                       VrfName)                       \
  ROW(Scalar,       259, saHoldtime,                    SaHoldtime)                    \
  ROW(Default,      260, saHoldtimeDefault,             SaHoldtimeDefault)             \
  ROW(Scalar,       261, connRetryPeriod,               ConnRetryPeriod)               \
  ROW(Default,      262, connRetryPeriodDefault,        ConnRetryPeriodDefault)        \
  ROW(Scalar,       263, saAdvPeriod,                   SaAdvPeriod)                   \
  ROW(Default,      264, saAdvPeriodDefault,            SaAdvPeriodDefault)            \
  ROW(String,       265, originatorId,                  OriginatorId)                  \
  ROW(Scalar,       266, listenPort,                    ListenPort)                    \
  ROW(Default,      267, listenPortDefault,             ListenPortDefault)             \
  ROW(Children,     268, peerConfig,                    PeerConfig)                    \
  ROW(Children,     269, meshGroup,                     MeshGroup)                     \
  ROW(Scalar,       270, rpfPeerPollInterval,           RpfPeerPollInterval)           \
  ROW(Default,      271, rpfPeerPollIntervalDefault,    RpfPeerPollIntervalDefault)    \
  ROW(Scalar,       272, pendingPktExpiryPeriod,        PendingPktExpiryPeriod)        \
  ROW(Default,      273, pendingPktExpiryPeriodDefault, PendingPktExpiryPeriodDefault) \
  ROW(QueueIndices, 274, defaultPeerMetadata,           DefaultPeerMetadata)           \
  ROW(Queue,        275, defaultPeer,                   DefaultPeer)                   \
  ROW(Values,       276, cliRp,                         CliRp)                         \
  ROW(Values,       277, sourceSALimit,                 SourceSALimit)                 \
  ROW(Scalar,       278, maxSACacheSize,                MaxSACacheSize)                \
  ROW(Default,      279, rejectedSALimitDefault,        RejectedSALimitDefault)        \
  ROW(Scalar,       280, rejectedSALimit,               RejectedSALimit)               \
  ROW(Default,      281, pendingPktDefaultLimit,        PendingPktDefaultLimit)        \
  ROW(Scalar,       282, pendingPktLimit,               PendingPktLimit)               \
  ROW(Default,      283, saAdvBatchSizeDefault,         SaAdvBatchSizeDefault)         \
  ROW(Scalar,       284, saAdvBatchSize,                SaAdvBatchSize)                \
  ROW(Default,      285, saAdvLoopQuantumDefault,       SaAdvLoopQuantumDefault)       \
  ROW(Scalar,       286, saAdvLoopQuantum,              SaAdvLoopQuantum)
// clang-format on

namespace Routing::Msdp {

/// The MSDP configuration of one VRF. Its limits are for the processes that read it: this library
/// enforces none of them.
class QOR_EXPORT Config : public SchemaEntity, public Qor::HashMapMember<Config> {
  MSDP_ENTITY(Config, SchemaEntity, MSDP_CONFIG_ATTRIBUTES, VrfName)

 public:
  explicit Config(L3::VrfName vrfName) : vrfName_(std::move(vrfName)) {}

  L3::VrfName vrfName() const { return vrfName_; }
  L3::VrfName const& fwkKey() const { return vrfName_; }

  /// Seconds for which an SA stays in the cache without being heard again.
  double saHoldtime() const { return saHoldtime_; }
  void saHoldtimeIs(double const& seconds) { set<Attr::SaHoldtime>(saHoldtime_, seconds); }
  static constexpr double saHoldtimeDefault() { return 90.0; }

  /// Seconds between two attempts to connect to a peer.
  double connRetryPeriod() const { return connRetryPeriod_; }
  void connRetryPeriodIs(double const& seconds) {
    set<Attr::ConnRetryPeriod>(connRetryPeriod_, seconds);
  }
  static constexpr double connRetryPeriodDefault() { return 30.0; }

  /// Seconds between two advertisements of the local SAs.
  double saAdvPeriod() const { return saAdvPeriod_; }
  void saAdvPeriodIs(double const& seconds) { set<Attr::SaAdvPeriod>(saAdvPeriod_, seconds); }
  static constexpr double saAdvPeriodDefault() { return 60.0; }

  /// The interface whose address stands as the RP in SAs that start here.
  Qor::String8 originatorId() const { return originatorId_; }
  void originatorIdIs(Qor::String8 id) { set<Attr::OriginatorId>(originatorId_, std::move(id)); }

  /// The TCP port on which peers are accepted.
  std::uint16_t listenPort() const { return listenPort_; }
  void listenPortIs(std::uint16_t port) { set<Attr::ListenPort>(listenPort_, port); }
  static constexpr std::uint16_t listenPortDefault() { return 639; }

  /// The peers, by address.
  using PeerConfigMap = ChildMap<PeerConfig, Velmo::IpAddr>;
  PeerConfigMap const& peerConfig() const { return peerConfig_; }
  PeerConfigMap::Iterator peerConfigIterator() { return PeerConfigMap::Iterator(&peerConfig_); }
  Qor::Ptr<PeerConfig> peerConfig(Velmo::IpAddr remote) const { return peerConfig_[remote]; }
  Qor::Ptr<PeerConfig> peerConfigIs(Velmo::IpAddr remote, Qor::String8 const& connSrc) {
    return childIs<Attr::PeerConfig>(peerConfig_, remote, connSrc);
  }
  Qor::Ptr<PeerConfig> newPeerConfig(Velmo::IpAddr remote, Qor::String8 const& connSrc) {
    return newChild<Attr::PeerConfig>(peerConfig_, remote, connSrc);
  }
  Qor::Ptr<PeerConfig> peerConfigDel(Velmo::IpAddr remote) {
    return childDel<Attr::PeerConfig>(peerConfig_, remote);
  }
  Qor::Ptr<PeerConfig> peerConfigDel(PeerConfigMap::IteratorConst const& at) {
    return childDel<Attr::PeerConfig>(peerConfig_, at);
  }
  void peerConfigDelAll() { delAll<Attr::PeerConfig>(peerConfig_); }
  void peerConfigNotify(Velmo::IpAddr remote) { notify<Attr::PeerConfig>(remote); }

  /// The mesh groups, by name.
  using MeshGroupMap = ChildMap<MeshGroup, Qor::Name>;
  MeshGroupMap const& meshGroup() const { return meshGroup_; }
  MeshGroupMap::Iterator meshGroupIterator() { return MeshGroupMap::Iterator(&meshGroup_); }
  Qor::Ptr<MeshGroup> meshGroup(Qor::Name const& name) const { return meshGroup_[name]; }
  Qor::Ptr<MeshGroup> meshGroupIs(Qor::Name const& name) {
    return childIs<Attr::MeshGroup>(meshGroup_, name);
  }
  Qor::Ptr<MeshGroup> newMeshGroup(Qor::Name const& name) {
    return newChild<Attr::MeshGroup>(meshGroup_, name);
  }
  Qor::Ptr<MeshGroup> meshGroupDel(Qor::Name const& name) {
    return childDel<Attr::MeshGroup>(meshGroup_, name);
  }
  Qor::Ptr<MeshGroup> meshGroupDel(MeshGroupMap::IteratorConst const& at) {
    return childDel<Attr::MeshGroup>(meshGroup_, at);
  }
  void meshGroupDelAll() { delAll<Attr::MeshGroup>(meshGroup_); }
  void meshGroupNotify(Qor::Name name) { notify<Attr::MeshGroup>(name); }

  /// Seconds between two look-ups of the RPF peers.
  double rpfPeerPollInterval() const { return rpfPeerPollInterval_; }
  void rpfPeerPollIntervalIs(double const& seconds) {
    set<Attr::RpfPeerPollInterval>(rpfPeerPollInterval_, seconds);
  }
  static constexpr double rpfPeerPollIntervalDefault() { return 30.0; }

  /// Seconds for which a pending packet is kept.
  double pendingPktExpiryPeriod() const { return pendingPktExpiryPeriod_; }
  void pendingPktExpiryPeriodIs(double const& seconds) {
    set<Attr::PendingPktExpiryPeriod>(pendingPktExpiryPeriod_, seconds);
  }
  static constexpr double pendingPktExpiryPeriodDefault() { return 60.0; }

  /// The default peers, in order of preference, each under an 8-bit index. An append takes the next
  /// index and throws Qor::RangeException when none is left: the queue spans at most 255. Reading
  /// or removing what is not there gives DefaultPeer().
  using DefaultPeerQueue = Qor::ValueQueue<std::uint8_t, DefaultPeer>;
  using QorDefaultPeer = DefaultPeerQueue::Member;
  DefaultPeerQueue const& defaultPeer() const { return defaultPeer_; }
  DefaultPeerQueue::Iterator defaultPeerIterator() {
    return DefaultPeerQueue::Iterator(&defaultPeer_);
  }
  DefaultPeer defaultPeer(std::uint8_t index) const { return valueOrZero(defaultPeer_[index]); }
  void defaultPeerEnq(DefaultPeer const& peer);
  DefaultPeer defaultPeerDeq();
  /// May notify even when the value is equal to the stored one.
  void defaultPeerIs(std::uint8_t index, DefaultPeer const& peer);
  /// Notifies nobody, so the member need not reach a mirror until its index is notified.
  Qor::Ptr<QorDefaultPeer> newDefaultPeer(std::uint8_t index, DefaultPeer const& peer);
  DefaultPeer defaultPeerDel(std::uint8_t index);
  DefaultPeer defaultPeerDel(DefaultPeerQueue::IteratorConst const& at);
  void defaultPeerDelAll();
  void defaultPeerNotify(std::uint8_t index) { notify<Attr::DefaultPeer>(index); }
  /// For a mirror that is sent the whole queue, head first: as defaultPeerIs, but the members end
  /// up in the order in which they are given, and there is no test for space.
  void defaultPeerRestore(std::uint8_t index, DefaultPeer const& peer, bool isHead);

  /// The queue's head index and the index of its next append, by which a mirror numbers alike. The
  /// setter keeps the low 8 bits of each, moves no member, and always notifies.
  class DefaultPeerMetadata {
   public:
    DefaultPeerMetadata() = default;
    DefaultPeerMetadata(std::uint32_t headIndex, std::uint32_t nextIndex)
        : headIndex_(headIndex), nextIndex_(nextIndex) {}
    DefaultPeerMetadata(Qor::NboAttrLog::In* in, Qor::StreamBogon)
        : headIndex_(in->nextU32()), nextIndex_(in->nextU32()) {}

    std::uint32_t headIndex() const { return headIndex_; }
    std::uint32_t nextIndex() const { return nextIndex_; }
    bool operator==(DefaultPeerMetadata const&) const = default;

   private:
    std::uint32_t headIndex_ = 0;
    std::uint32_t nextIndex_ = 0;
  };
  DefaultPeerMetadata defaultPeerMetadata() const {
    return {defaultPeer_.headIndex(), defaultPeer_.nextIndex()};
  }
  void defaultPeerMetadataIs(DefaultPeerMetadata const& indices);

  /// The RP addresses that the operator has configured.
  using CliRpMap = Qor::ValueMap<Velmo::IpAddr, bool>;
  using QorCliRp = CliRpMap::Member;
  CliRpMap const& cliRp() const { return cliRp_; }
  CliRpMap::Iterator cliRpIterator() { return CliRpMap::Iterator(&cliRp_); }
  bool cliRp(Velmo::IpAddr rp) const { return valueOrZero(cliRp_[rp]); }
  void cliRpIs(Velmo::IpAddr rp, bool value) { valueIs<Attr::CliRp>(cliRp_, rp, value); }
  Qor::Ptr<QorCliRp> newCliRp(Velmo::IpAddr rp, bool value) { return newValue(cliRp_, rp, value); }
  bool cliRpDel(Velmo::IpAddr rp) { return valueDel<Attr::CliRp>(cliRp_, rp); }
  bool cliRpDel(CliRpMap::IteratorConst const& at) { return valueDel<Attr::CliRp>(cliRp_, at); }
  void cliRpDelAll() { delAll<Attr::CliRp>(cliRp_); }
  void cliRpNotify(Velmo::IpAddr rp) { notify<Attr::CliRp>(rp); }

  /// How many SAs to accept from the sources in a prefix.
  using SourceSALimitMap = Qor::ValueMap<Velmo::Prefix, std::uint32_t>;
  using QorSourceSALimit = SourceSALimitMap::Member;
  SourceSALimitMap const& sourceSALimit() const { return sourceSALimit_; }
  SourceSALimitMap::Iterator sourceSALimitIterator() {
    return SourceSALimitMap::Iterator(&sourceSALimit_);
  }
  std::uint32_t sourceSALimit(Velmo::Prefix const& sources) const {
    return valueOrZero(sourceSALimit_[sources]);
  }
  void sourceSALimitIs(Velmo::Prefix const& sources, std::uint32_t limit) {
    valueIs<Attr::SourceSALimit>(sourceSALimit_, sources, limit);
  }
  Qor::Ptr<QorSourceSALimit> newSourceSALimit(Velmo::Prefix const& sources, std::uint32_t limit) {
    return newValue(sourceSALimit_, sources, limit);
  }
  std::uint32_t sourceSALimitDel(Velmo::Prefix const& sources) {
    return valueDel<Attr::SourceSALimit>(sourceSALimit_, sources);
  }
  std::uint32_t sourceSALimitDel(SourceSALimitMap::IteratorConst const& at) {
    return valueDel<Attr::SourceSALimit>(sourceSALimit_, at);
  }
  void sourceSALimitDelAll() { delAll<Attr::SourceSALimit>(sourceSALimit_); }
  void sourceSALimitNotify(Velmo::Prefix const& sources) { notify<Attr::SourceSALimit>(sources); }

  /// How many SAs the cache may hold.
  std::uint32_t maxSACacheSize() const { return maxSACacheSize_; }
  void maxSACacheSizeIs(std::uint32_t size) { set<Attr::MaxSACacheSize>(maxSACacheSize_, size); }

  /// How many rejected SAs are kept.
  std::uint32_t rejectedSALimit() const { return rejectedSALimit_; }
  void rejectedSALimitIs(std::uint32_t limit) {
    set<Attr::RejectedSALimit>(rejectedSALimit_, limit);
  }
  static std::uint32_t rejectedSALimitDefault() { return maxRejectedSACacheSizeDefault(); }

  /// How many packets may be pending.
  std::uint16_t pendingPktLimit() const { return pendingPktLimit_; }
  void pendingPktLimitIs(std::uint16_t limit) {
    set<Attr::PendingPktLimit>(pendingPktLimit_, limit);
  }
  static constexpr std::uint64_t pendingPktDefaultLimit() { return 4000; }

  /// How many SAs are advertised in one batch.
  std::uint16_t saAdvBatchSize() const { return saAdvBatchSize_; }
  void saAdvBatchSizeIs(std::uint16_t size) { set<Attr::SaAdvBatchSize>(saAdvBatchSize_, size); }
  static constexpr std::uint64_t saAdvBatchSizeDefault() { return 10000; }

  /// Seconds given to one turn of the advertisement loop.
  double saAdvLoopQuantum() const { return saAdvLoopQuantum_; }
  void saAdvLoopQuantumIs(double const& seconds) {
    set<Attr::SaAdvLoopQuantum>(saAdvLoopQuantum_, seconds);
  }
  static constexpr std::uint64_t saAdvLoopQuantumDefault() { return 10; }

  class NotifieeConst : public NotifieeConstOf<Config> {
   public:
    virtual void onSaHoldtime() {}
    virtual void onConnRetryPeriod() {}
    virtual void onSaAdvPeriod() {}
    virtual void onOriginatorId() {}
    virtual void onListenPort() {}
    virtual void onPeerConfig(Velmo::IpAddr /*remote*/) {}
    virtual void onPeerConfigqorImmediate() {}
    virtual void onPeerConfig() {}
    virtual void onMeshGroup(Qor::Name /*name*/) {}
    virtual void onMeshGroupqorImmediate() {}
    virtual void onMeshGroup() {}
    virtual void onRpfPeerPollInterval() {}
    virtual void onPendingPktExpiryPeriod() {}
    virtual void onDefaultPeerMetadata() {}
    virtual void onDefaultPeer(std::uint8_t /*index*/) {}
    virtual void onDefaultPeerqorImmediate() {}
    virtual void onDefaultPeer() {}
    virtual void onCliRp(Velmo::IpAddr /*rp*/) {}
    virtual void onCliRpqorImmediate() {}
    virtual void onCliRp() {}
    virtual void onSourceSALimit(Velmo::Prefix const& /*sources*/) {}
    virtual void onSourceSALimitqorImmediate() {}
    virtual void onSourceSALimit() {}
    virtual void onMaxSACacheSize() {}
    virtual void onRejectedSALimit() {}
    virtual void onPendingPktLimit() {}
    virtual void onSaAdvBatchSize() {}
    virtual void onSaAdvLoopQuantum() {}
  };
  class Notifiee : public NotifieeOf<Config, NotifieeConst> {};

 private:
  L3::VrfName vrfName_;
  double saHoldtime_ = saHoldtimeDefault();
  double connRetryPeriod_ = connRetryPeriodDefault();
  double saAdvPeriod_ = saAdvPeriodDefault();
  Qor::String8 originatorId_;
  std::uint16_t listenPort_ = listenPortDefault();
  PeerConfigMap peerConfig_;
  MeshGroupMap meshGroup_;
  double rpfPeerPollInterval_ = rpfPeerPollIntervalDefault();
  double pendingPktExpiryPeriod_ = pendingPktExpiryPeriodDefault();
  DefaultPeerQueue defaultPeer_;
  CliRpMap cliRp_;
  SourceSALimitMap sourceSALimit_;
  std::uint32_t maxSACacheSize_ = maxSACacheSizeDefault();
  std::uint32_t rejectedSALimit_ = rejectedSALimitDefault();
  std::uint16_t pendingPktLimit_ = static_cast<std::uint16_t>(pendingPktDefaultLimit());
  std::uint16_t saAdvBatchSize_ = static_cast<std::uint16_t>(saAdvBatchSizeDefault());
  double saAdvLoopQuantum_ = static_cast<double>(saAdvLoopQuantumDefault());
};

QOR_EXPORT Qor::Ptr<Qor::NboAttrLog::Out> const& operator<<(
    Qor::Ptr<Qor::NboAttrLog::Out> const& out, Config::DefaultPeerMetadata const& indices);

}  // namespace Routing::Msdp
