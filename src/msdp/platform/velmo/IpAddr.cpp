/*
 * Turns dotted text into an address and back; the quoted text form and the stream output both
 * build on dotted().
 */
#include "msdp/platform/velmo/IpAddr.h"

#include <ostream>

#include "msdp/platform/velmo/Decimal.h"

namespace Velmo {

IpAddr::IpAddr(std::string_view dotted) {
  std::string_view rest = dotted;
  std::uint32_t number = 0;
  for (int dotsLeft = 3; dotsLeft >= 0; --dotsLeft) {
    std::size_t const dot = rest.find('.');
    auto const octet = decimalOctet(rest.substr(0, dot));
    // A dot must be missing in the last round and in no other: 1.2.3 fails with dotsLeft at 1, and
    // 1.2.3.4.5 at 0, where a dot is still found.
    if (!octet || (dot == std::string_view::npos) != (dotsLeft == 0)) {
      Qor::throwRangeException("not an IPv4 address: " + Qor::valueToStrep(dotted));
    }
    number = number << 8 | *octet;
    rest.remove_prefix(dotsLeft == 0 ? rest.size() : dot + 1);
  }
  *this = fromHost(number);
}

Qor::String8 IpAddr::dotted() const {
  std::uint32_t const n = toHost();
  return Qor::format("%u.%u.%u.%u", n >> 24, n >> 16 & 0xff, n >> 8 & 0xff, n & 0xff);
}

Qor::String8 valueToStrep(IpAddr const& address) { return Qor::valueToStrep(address.dotted()); }

IpAddr sequenceToValue(Qor::String8::IteratorConst& it, Qor::String8::IteratorConst const& end,
                       IpAddr*) {
  return IpAddr(Qor::sequenceToValue(it, end, static_cast<Qor::String8*>(nullptr)).view());
}

std::ostream& operator<<(std::ostream& stream, IpAddr const& address) {
  return stream << address.dotted();
}

}  // namespace Velmo
