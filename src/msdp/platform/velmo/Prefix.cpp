/*
 * Checks, hashes, orders and prints prefixes, and reads them back from text. Reading splits the
 * text at the slash, then leaves the address to IpAddr and the upper limit of the length to the
 * constructor.
 */
#include "msdp/platform/velmo/Prefix.h"

#include <algorithm>
#include <ostream>

#include "msdp/platform/velmo/Decimal.h"

namespace Velmo {
namespace {

Qor::String8 withSlash(Prefix const& prefix) {
  return prefix.address().dotted() + Qor::format("/%d", prefix.length());
}

}  // namespace

Prefix::Prefix(IpAddr address, int length) : address_(address), length_(length) {
  if (length < 0 || length > maxLength) {
    Qor::throwRangeException(Qor::format("prefix length %d is outside 0 to 32", length));
  }
}

// Host bits count here as they do in operator==, so equal prefixes hash alike.
std::uint32_t Prefix::hash() const noexcept {
  std::uint32_t x = address_.toHost() ^ static_cast<std::uint32_t>(length_);
  x = (x << 15) - x - 1;
  x ^= x >> 12;
  x *= 5;
  x ^= x >> 4;
  x *= 2057;
  return x ^ x >> 16;
}

bool Prefix::operator<(Prefix const& other) const noexcept {
  int const shared = std::min(length_, other.length_);
  bool const nested =
      shared == 0 || (address_.toHost() ^ other.address_.toHost()) >> (maxLength - shared) == 0;
  return nested ? length_ > other.length_ : address_ < other.address_;
}

Qor::String8 valueToStrep(Prefix const& prefix) { return Qor::valueToStrep(withSlash(prefix)); }

Prefix sequenceToValue(Qor::String8::IteratorConst& it, Qor::String8::IteratorConst const& end,
                       Prefix*) {
  Qor::String8 const text = Qor::sequenceToValue(it, end, static_cast<Qor::String8*>(nullptr));
  std::size_t const slash = text.view().find('/');
  // decimalOctet lets lengths up to 255 pass, so /33 is refused only by the constructor below,
  // while /08 fails here for its leading zero.
  auto const length =
      slash == std::string_view::npos ? std::nullopt : decimalOctet(text.view().substr(slash + 1));
  if (!length) Qor::throwRangeException("not an IPv4 prefix: " + Qor::valueToStrep(text));
  return {IpAddr(text.view().substr(0, slash)), *length};
}

std::ostream& operator<<(std::ostream& stream, Prefix const& prefix) {
  return stream << withSlash(prefix);
}

}  // namespace Velmo
