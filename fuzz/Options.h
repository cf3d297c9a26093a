// The bits of an input's first byte.
#pragma once

#include <cstdint>

namespace Fuzz::MirrorOption {

inline constexpr std::uint8_t bothWrite = 0x01;
/// The acceptor answers with trees that it has already, as after a lost connection.
inline constexpr std::uint8_t reconnect = 0x02;
/// The mirrors are published on a second link.
inline constexpr std::uint8_t relay = 0x04;
inline constexpr std::uint8_t meddle = 0x08;
/// Afterwards a true owner connects.
inline constexpr std::uint8_t repair = 0x10;
/// Unless these bits are 0 the relay's reader lags, so that its transfers are under way while the
/// mirror changes. They are its pace: the bytes that it reads for each piece of the input.
inline constexpr std::uint8_t lag = 0xe0;

}  // namespace Fuzz::MirrorOption

namespace Fuzz::OwnerOption {

/// The input starts before the first transfer has been written.
inline constexpr std::uint8_t early = 0x01;
/// The owner takes the peer's trees.
inline constexpr std::uint8_t accept = 0x02;
/// The owner has a second link, to a true mirror.
inline constexpr std::uint8_t bystander = 0x04;

}  // namespace Fuzz::OwnerOption
