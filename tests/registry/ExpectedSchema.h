// The schema as a client must find it, in the order of registration.
#pragma once

#include <string>
#include <vector>

// One row of the table. The schema test walks the reactor's type list in step with these rows, so
// their order matters as much as their content. Attribute lines are compared as whole strings with
// what rowOf builds, spaces included: "268 peerConfig PeerConfig[IpAddr] children" is identifier
// 268, value type PeerConfig, key type IpAddr. Inherited attributes stay out, which is why
// RemoteSAMsg lists just 386. The isNondestructing, qorHasAttrLogInterface and fwkKey records stay
// out too: the test adds their rows itself from superType and keyType. Identifiers may have gaps,
// as at 274 in Config.
struct ExpectedType {
  /// After "Routing::Msdp::".
  std::string name;
  /// Empty for a value type.
  std::string superType;
  // The full constructor list as "name type" pairs joined by ", ", in the order of the parameters.
  // Types carry their qualified names here, unlike in attributes, because the test also looks each
  // one up by that name. A derived type repeats the arguments of its super type: RemoteSAMsg has
  // the sg and rpAddr of SAMsg and then its own remote. Empty for the enumeration, which takes
  // none. The same text is expected from a child collection whose members are of this type.
  std::string arguments;
  /// The type of fwkKey; empty when there is none.
  std::string keyType;
  /// The type's own: "identifier name type[key type] kind".
  std::vector<std::string> attributes;
};

// clang-format off
inline std::vector<ExpectedType> const expectedSchema = {
  {"DefaultPeer", "", "ip Velmo::IpAddr, prefix Qor::String", "", {
    "2 ip IpAddr key",
    "3 prefix String key"}},
  {"SGPair", "", "sAddr Velmo::IpAddr, gAddr Velmo::IpAddr", "", {
    "2 sAddr IpAddr key",
    "3 gAddr IpAddr key",
    "4 hash U32 computed"}},
  {"SAMsg", "Entity", "sg Routing::Msdp::SGPair, rpAddr Velmo::IpAddr", "SGPair", {
    "258 sg SGPair key",
    "259 rpAddr IpAddr virtualArgument",
    "260 remote IpAddr virtualWritable",
    "261 firstHeard double virtualWritable",
    "262 lastHeard double virtualWritable"}},
  {"RemoteSAMsg", "SAMsg",
   "sg Routing::Msdp::SGPair, rpAddr Velmo::IpAddr, remote Velmo::IpAddr", "SGPair", {
    "386 inSAs U32 writable"}},
  {"MeshGroup", "Entity", "name Qor::Name", "Name", {
    "258 member bool[IpAddr] values"}},
  {"PeerConfig", "Entity", "remote Velmo::IpAddr, connSrc Qor::String", "IpAddr", {
    "258 description String writable",
    "259 remote IpAddr key",
    "260 connSrc String argument",
    "261 connPort U16 writable",
    "262 connPortDefault U16 constant",
    "263 keepalive double writable",
    "264 keepaliveDefault double constant",
    "265 holdtime double writable",
    "266 holdtimeDefault double constant",
    "267 saFilterIn String writable",
    "268 saFilterOut String writable",
    "269 peerSALimitDefault S64 constant",
    "270 peerSALimit S32 writable",
    "271 shutdown bool writable",
    "272 shutdownDefault bool constant"}},
  {"PeerStatus", "Entity", "remote Velmo::IpAddr", "IpAddr", {
    "258 remote IpAddr key",
    "259 connSrc IpAddr writable",
    "260 state State writable",
    "261 rejectCount U16 writable",
    "262 sentCount U16 writable",
    "263 rpfFailures U32 writable",
    "264 inSAs U32 writable",
    "265 outSAs U32 writable",
    "266 inControlMessages U32 writable",
    "267 outControlMessages U32 writable",
    "268 fsmEstablishedTransitions U32 writable",
    "269 fsmResetTransitions U32 writable",
    "270 connectionAttempts U32 writable",
    "271 fsmEstablishedTime double writable",
    "272 inMessageTime double writable",
    "273 localAddress IpAddr writable",
    "274 localPort U16 writable",
    "275 remotePort U16 writable",
    "276 discontinuityTime double writable"}},
  {"PeerStatus::State", "", "", "", {
    "1 inactive State enumerator",
    "2 listen State enumerator",
    "3 connecting State enumerator",
    "4 established State enumerator",
    "5 disabled State enumerator"}},
  {"Config", "Entity", "vrfName L3::VrfName", "VrfName", {
    "258 vrfName VrfName key",
    "259 saHoldtime double writable",
    "260 saHoldtimeDefault double constant",
    "261 connRetryPeriod double writable",
    "262 connRetryPeriodDefault double constant",
    "263 saAdvPeriod double writable",
    "264 saAdvPeriodDefault double constant",
    "265 originatorId String writable",
    "266 listenPort U16 writable",
    "267 listenPortDefault U16 constant",
    "268 peerConfig PeerConfig[IpAddr] children",
    "269 meshGroup MeshGroup[Name] children",
    "270 rpfPeerPollInterval double writable",
    "271 rpfPeerPollIntervalDefault double constant",
    "272 pendingPktExpiryPeriod double writable",
    "273 pendingPktExpiryPeriodDefault double constant",
    "275 defaultPeer DefaultPeer[U8] queue",
    "276 cliRp bool[IpAddr] values",
    "277 sourceSALimit U32[Prefix] values",
    "278 maxSACacheSize U32 writable",
    "279 rejectedSALimitDefault U32 constant",
    "280 rejectedSALimit U32 writable",
    "281 pendingPktDefaultLimit U64 constant",
    "282 pendingPktLimit U16 writable",
    "283 saAdvBatchSizeDefault U64 constant",
    "284 saAdvBatchSize U16 writable",
    "285 saAdvLoopQuantumDefault U64 constant",
    "286 saAdvLoopQuantum double writable"}},
  {"ConfigColl", "Entity", "name Qor::Name", "", {
    "258 vrfConfig Config[VrfName] children",
    "259 legacyConfig bool writable",
    "260 legacyConfigDefault bool constant"}},
  {"ClearConfig", "Entity", "vrfName L3::VrfName", "VrfName", {
    "258 vrfName VrfName key",
    "259 gAddrToClear IpAddr writable",
    "260 clearGrpRequestTime double writable"}},
  {"ClearConfigColl", "Entity", "name Qor::Name", "", {
    "258 vrfConfig ClearConfig[VrfName] children"}},
  {"Status", "Entity", "vrfName L3::VrfName", "VrfName", {
    "258 vrfName VrfName key",
    "259 saMsg RemoteSAMsg[SGPair] children",
    "260 rejectedSAMsg RemoteSAMsg[SGPair] children",
    "261 peerStatus PeerStatus[IpAddr] children",
    "262 rp S32[IpAddr] values",
    "263 lastGrpClearTime double writable"}},
  {"StatusColl", "Entity", "name Qor::Name", "", {
    "258 vrfStatus Status[VrfName] children"}},
  {"PimStatus", "Entity", "vrfName L3::VrfName", "VrfName", {
    "258 vrfName VrfName key",
    "259 originatorId IpAddr writable",
    "260 saMsg SAMsg[SGPair] children",
    "261 rpfMap IpAddr[IpAddr] values"}},
  {"PimStatusColl", "Entity", "name Qor::Name", "", {
    "258 vrfStatus PimStatus[VrfName] children"}},
};
// clang-format on
