// The whole state of a tree as text, one line for each value, for comparing a mirror with its
// owner. It calls the accessors by hand, so that a row missing from an attribute table shows.
#pragma once

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "msdp/Msdp.h"

namespace Testing {

namespace TreeTextDetail {

using namespace Routing::Msdp;

// Takes bool as well, which prints as 0 or 1, and prints one-byte integers as numbers, not
// characters. Enumerations do not satisfy std::integral, so a caller has to cast them first.
template <std::integral T>
std::string text(T number) {
  return std::to_string(number);
}

/// Exact, except that the two zeros are one value, as they are to a setter.
inline std::string text(double number) {
  // The bits are printed because to_chars need not tell one NaN from another; two NaNs give the
  // same text only if their bits match.
  if (std::isnan(number)) return "nan:" + text(std::bit_cast<std::uint64_t>(number));
  char digits[32];
  // to_chars writes the shortest digits that read back as the same double, so unequal numbers
  // never share a text. It adds no terminator, hence the string built from a pointer pair.
  return number == 0 ? "0" : std::string(digits, std::to_chars(digits, digits + 32, number).ptr);
}

/// A long string is given by its start, its size and its FNV-1a hash.
inline std::string text(Qor::String8 const& string) {
  constexpr std::size_t shown = 40;
  std::string result(valueToStrep(string.substr(0, shown)).view());
  if (string.size() <= shown) return result;
  // The hash covers the whole string, so a difference past the first 40 bytes still shows. Going
  // through unsigned char keeps bytes above 0x7f from being sign-extended into the upper bits.
  std::uint64_t hash = 0xcbf29ce484222325;
  for (unsigned char const byte : string.view()) hash = (hash ^ byte) * 0x100000001b3;
  return result + "... " + text(string.size()) + " bytes, hash " + text(hash);
}

inline std::string text(L3::VrfName const& name) { return text(name.bytes()); }
inline std::string text(Velmo::IpAddr address) { return std::string(address.dotted().view()); }
inline std::string text(Velmo::Prefix const& p) {
  return text(p.address()) + "/" + text(p.length());
}
inline std::string text(SGPair const& sg) { return text(sg.sAddr()) + "," + text(sg.gAddr()); }
inline std::string text(DefaultPeer const& p) { return text(p.ip()) + " " + text(p.prefix()); }

// Construction does all the work: once the constructor returns, `lines` holds the entity and
// everything below it. Each child entity gets a Writer of its own with a longer path, so the
// member keyed red in vrfConfig gives lines starting with "vrfConfig[red].".
class Writer {
 public:
  Writer(Qor::Entity const& entity, std::string path) : path_(std::move(path)) {
    value("isNondestructing", entity.isNondestructing());
    // The first type that matches wins, so RemoteSAMsg must stay ahead of SAMsg, its base; the
    // other way round, its inSAs would be left out without an error.
    writeAs<ConfigColl, Config, PeerConfig, MeshGroup, ClearConfigColl, ClearConfig, StatusColl,
            Status, PeerStatus, RemoteSAMsg, SAMsg, PimStatusColl, PimStatus>(entity);
  }

  std::string lines;

 private:
  template <class T, class... Others>
  void writeAs(Qor::Entity const& entity) {
    if (auto const* typed = dynamic_cast<T const*>(&entity)) {
      write(*typed);
    } else if constexpr (sizeof...(Others) > 0) {
      writeAs<Others...>(entity);
    } else {
      throw std::invalid_argument("not an entity of the schema");
    }
  }

  // Returns the line instead of appending it, so that members() can sort before anything reaches
  // `lines`.
  std::string line(std::string const& name, auto const& value) const {
    return path_ + name + " = " + text(value) + "\n";
  }
  void value(std::string const& name, auto const& value) { lines += line(name, value); }

  /// Sorted, because the order of a hash map is no part of its state.
  void members(std::string const& name, auto const& map) {
    std::vector<std::string> texts;
    for (auto const& member : map) {
      std::string const place = name + "[" + text(member.fwkKey()) + "]";
      // Members with a value() become one line; any other member is taken as an entity and written
      // in full.
      if constexpr (requires { member.value(); }) {
        texts.push_back(line(place, member.value()));
      } else {
        texts.push_back(Writer(member, path_ + place + ".").lines);
      }
    }
    // Sorts by text, so key 10 comes before key 9; it only has to be the same for both trees. A
    // child entity's lines move as one block and keep their order.
    std::ranges::sort(texts);
    for (auto const& one : texts) lines += one;
  }

// Both macros expect the entity to be called `e`. The call parentheses are appended to the
// argument, so a chain such as defaultPeerMetadata().headIndex works too.
#define VALUE(name) value(#name, e.name())
#define MEMBERS(name) members(#name, e.name())

  // clang-format off
  void write(ConfigColl const& e) { VALUE(name); VALUE(legacyConfig); MEMBERS(vrfConfig); }
  void write(Config const& e) {
    VALUE(vrfName); VALUE(saHoldtime); VALUE(connRetryPeriod); VALUE(saAdvPeriod);
    VALUE(originatorId); VALUE(listenPort); VALUE(rpfPeerPollInterval);
    VALUE(pendingPktExpiryPeriod); VALUE(maxSACacheSize); VALUE(rejectedSALimit);
    VALUE(pendingPktLimit); VALUE(saAdvBatchSize); VALUE(saAdvLoopQuantum);
    MEMBERS(peerConfig); MEMBERS(meshGroup); MEMBERS(cliRp); MEMBERS(sourceSALimit);
    // Not passed to members(), whose sorting would hide a difference in order.
    for (auto const& member : e.defaultPeer()) {
      value("defaultPeer[" + text(member.qor_index()) + "]", member.value());
    }
    VALUE(defaultPeerMetadata().headIndex); VALUE(defaultPeerMetadata().nextIndex);
  }
  void write(PeerConfig const& e) {
    VALUE(remote); VALUE(description); VALUE(connSrc); VALUE(connPort); VALUE(keepalive);
    VALUE(holdtime); VALUE(saFilterIn); VALUE(saFilterOut); VALUE(peerSALimit); VALUE(shutdown);
  }
  void write(MeshGroup const& e) { VALUE(name); MEMBERS(member); }

  void write(ClearConfigColl const& e) { VALUE(name); MEMBERS(vrfConfig); }
  void write(ClearConfig const& e) {
    VALUE(vrfName); VALUE(gAddrToClear); VALUE(clearGrpRequestTime);
  }

  void write(StatusColl const& e) { VALUE(name); MEMBERS(vrfStatus); }
  void write(Status const& e) {
    VALUE(vrfName); VALUE(lastGrpClearTime);
    MEMBERS(saMsg); MEMBERS(rejectedSAMsg); MEMBERS(peerStatus); MEMBERS(rp);
  }
  void write(PeerStatus const& e) {
    value("state", static_cast<std::uint32_t>(e.state()));
    VALUE(remote); VALUE(connSrc); VALUE(rejectCount); VALUE(sentCount); VALUE(rpfFailures);
    VALUE(inSAs); VALUE(outSAs); VALUE(inControlMessages); VALUE(outControlMessages);
    VALUE(fsmEstablishedTransitions); VALUE(fsmResetTransitions); VALUE(connectionAttempts);
    VALUE(fsmEstablishedTime); VALUE(inMessageTime); VALUE(localAddress); VALUE(localPort);
    VALUE(remotePort); VALUE(discontinuityTime);
  }
  void write(SAMsg const& e) {
    VALUE(sg); VALUE(rpAddr); VALUE(remote); VALUE(firstHeard); VALUE(lastHeard);
  }
  // The cast selects the SAMsg overload; without it this function would call itself forever.
  void write(RemoteSAMsg const& e) { write(static_cast<SAMsg const&>(e)); VALUE(inSAs); }

  void write(PimStatusColl const& e) { VALUE(name); MEMBERS(vrfStatus); }
  void write(PimStatus const& e) {
    VALUE(vrfName); VALUE(originatorId); MEMBERS(saMsg); MEMBERS(rpfMap);
  }
  // clang-format on

#undef MEMBERS
#undef VALUE

  std::string path_;
};

}  // namespace TreeTextDetail

/// For an entity of any of the schema's types, with everything below it. The default peers come in
/// queue order.
inline std::string treeText(Qor::Entity const& entity) {
  return TreeTextDetail::Writer(entity, "").lines;
}

template <class T>
std::string treeText(Qor::Ptr<T> const& entity) {
  // A null pointer gets a text no entity can produce, so null against an entity compares as
  // different and nothing is dereferenced.
  return entity ? treeText(*entity) : "null\n";
}

}  // namespace Testing
