// The input of the targets that feed a link.
#pragma once

#include <algorithm>

#include "msdp/Msdp.h"

namespace Fuzz {

using Qor::NboAttrLog::Access;
using Qor::NboAttrLog::Link;
using Qor::NboAttrLog::Mount;
using Qor::NboAttrLog::Side;

/// The least that a link allows: under the sanitizers, making its buffer is much of a run's time.
inline constexpr Qor::NboAttrLog::Limits lowLimits = {.highWater = 64 << 10};

/// One byte of options, which each target defines; one byte that says into what pieces the stream
/// is cut, 0 for none; and the stream.
class Input {
 public:
  static constexpr std::size_t prefixSize = 2;

  /// `size` is at least prefixSize.
  Input(std::uint8_t const* data, std::size_t size) : bytes_(data, size) {}

  unsigned bits(std::uint8_t option) const { return bytes_[0] & option; }
  bool has(std::uint8_t option) const { return bits(option) != 0; }

  /// Gives the stream to the link, and calls `between` after each piece. A link may fail, but only
  /// with a Qor::Exception: any other leaves the target and is a finding.
  void feed(Link& link, auto const& between) const {
    std::size_t const pieceSize = bytes_[1] != 0 ? bytes_[1] * pieceUnit : bytes_.size();
    try {
      for (auto rest = std::as_bytes(bytes_.subspan(prefixSize)); !rest.empty();) {
        auto const piece = rest.first(std::min(pieceSize, rest.size()));
        rest = rest.subspan(piece.size());
        link.receive(piece);
        link.sent(link.pending().size());
        between();
      }
    } catch (Qor::Exception const&) {
    }
  }

 private:
  /// A prime, so that the cuts fall at every place in a header.
  static constexpr std::size_t pieceUnit = 7;

  std::span<std::uint8_t const> bytes_;
};

}  // namespace Fuzz
