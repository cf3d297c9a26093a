// What the tests of the receiving side share.
#pragma once

#include <gmock/gmock.h>

#include "support/ErrorOf.h"
#include "support/LinkPair.h"
#include "support/Recorder.h"
#include "support/TreeText.h"

namespace Routing::Msdp::Test {

using Qor::NboAttrLog::Access;
using Qor::NboAttrLog::Limits;
using Qor::NboAttrLog::Link;
using Qor::NboAttrLog::Mount;
using Qor::NboAttrLog::Side;
using testing::AllOf;
using Testing::carry;
using testing::ElementsAre;
using testing::EndsWith;
using Testing::errorOf;
using testing::HasSubstr;
using testing::IsEmpty;
using Testing::LinkPair;
using Testing::treeText;
using testing::UnorderedElementsAre;

inline constexpr Limits lowMark{.highWater = 64 << 10};

/// A text in which a chunk that is lost, repeated or out of place shows.
inline Qor::String8 longText(std::size_t size) {
  std::string text;
  while (text.size() < size) text += std::to_string(text.size()) + ' ';
  return std::string_view(text).substr(0, size);
}

inline SGPair nthPair(std::uint32_t n) { return {Velmo::IpAddr::fromHost(0x0b000000 + n), group}; }

/// The indices of the default peers, in order of preference.
inline std::vector<int> queueOrder(Config const& config) {
  std::vector<int> indices;
  for (auto const& member : config.defaultPeer()) indices.push_back(member.qor_index());
  return indices;
}

/// From now on the link takes every tree as it is announced, and adds it to `mirrors`.
inline void acceptAll(Link& link, std::vector<Qor::Ptr<Qor::Entity>>& mirrors) {
  link.acceptorIs(
      [&mirrors](auto const& announced) { return Mount{mirrors.emplace_back(announced)}; });
}

}  // namespace Routing::Msdp::Test
