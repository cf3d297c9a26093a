// Two links joined back to back in one process, and the pump that carries their bytes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "msdp/platform/qor/attrlog/Link.h"

namespace Testing {

/// Carries at most `most` of the bytes that `from` has pending, and gives how many there were.
inline std::size_t carry(Qor::NboAttrLog::Link& from, Qor::NboAttrLog::Link& to,
                         std::size_t most = SIZE_MAX) {
  auto const pending = from.pending();
  std::size_t const count = std::min(most, pending.size());
  if (count == 0) return 0;
  // The receiver's reactors may change what `from` mirrors, which moves its pending bytes.
  std::vector<std::byte> const bytes(pending.data(), pending.data() + count);
  from.sent(count);
  to.receive(bytes);
  return count;
}

/// Each link's peer name is the name of the other member: `near` reports errors of "far".
struct LinkPair {
  using Access = Qor::NboAttrLog::Access;
  using Link = Qor::NboAttrLog::Link;

  explicit LinkPair(Qor::NboAttrLog::Limits limits = {})
      : near(Qor::NboAttrLog::Side::initiator, "far", limits),
        far(Qor::NboAttrLog::Side::acceptor, "near", limits) {}

  /// Carries bytes both ways, `step` at a time, until both links are idle, and gives their number.
  std::size_t pump(std::size_t step = SIZE_MAX) {
    constexpr int endlessEcho = 10'000'000;
    std::size_t total = 0;
    for (int round = 0; round < endlessEcho; ++round) {
      std::size_t moved = carry(near, far, step);
      moved += carry(far, near, step);
      if (moved == 0) return total;
      total += moved;
    }
    throw std::runtime_error("the links never fall idle");
  }

  /// Publishes `root` at the near end, pumps, and gives its mirror at the far end: `old` if there
  /// is one, as after a reconnect. The far end is left without an acceptor.
  template <class T>
  Qor::Ptr<T> mirror(Qor::Ptr<T> const& root, Access access = Access::ownerWrites,
                     std::type_identity_t<Qor::Ptr<T>> old = nullptr) {
    far.acceptorIs([&](Qor::Ptr<Qor::Entity> const& announced) {
      if (!old) old = dynamic_cast<T*>(announced.get());
      return Qor::NboAttrLog::Mount{old, access};
    });
    near.publish(root, access);
    pump();
    far.acceptorIs(nullptr);
    return old;
  }

  Link near;
  Link far;
};

}  // namespace Testing
