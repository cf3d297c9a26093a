// Two fresh processes, each pinned to a core, with a socket pair between them.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>

#include "msdp/Msdp.h"

namespace Bench {

/// One end of the socket pair. It blocks.
class Socket {
 public:
  static constexpr std::size_t blockSize = 64 << 10;

  explicit Socket(int descriptor) : descriptor_(descriptor) {}

  void write(std::span<std::byte const> bytes) const;
  /// Writes until the link is idle.
  void write(Qor::NboAttrLog::Link& link) const;
  /// At most one block, valid until the next call; empty at the end of the stream.
  std::span<std::byte const> read();

  void writeNumber(double number) const;
  double readNumber() const;

 private:
  int descriptor_;
  std::array<std::byte, blockSize> block_{};
};

using Figures = std::array<double, 5>;

/// Gives what the owner gives.
Figures inTwoProcesses(std::function<Figures(Socket&)> const& owner,
                       std::function<void(Socket&)> const& mirror);

}  // namespace Bench
