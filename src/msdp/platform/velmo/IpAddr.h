#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "msdp/collections/TextForm.h"
#include "msdp/platform/qor/attrlog/Out.h"

namespace Velmo {

/// An IPv4 address, held in network byte order. Addresses order numerically.
class QOR_EXPORT IpAddr {
 public:
  /// 0.0.0.0.
  constexpr IpAddr() noexcept = default;
  /// From the dotted form. Anything but four decimal octets is a Qor::RangeException.
  explicit IpAddr(std::string_view dotted);
  explicit IpAddr(char const* dotted) : IpAddr(std::string_view(dotted ? dotted : "")) {}
  IpAddr(Qor::NboAttrLog::In* in, Qor::StreamBogon) : IpAddr(fromHost(in->nextU32())) {}

  /// 0x0a000001 is 10.0.0.1.
  static constexpr IpAddr fromHost(std::uint32_t number) noexcept {
    IpAddr address;
    address.word_ = Qor::networkOrder(number);
    return address;
  }
  constexpr std::uint32_t toHost() const noexcept { return Qor::networkOrder(word_); }
  Qor::String8 dotted() const;

  constexpr std::uint32_t hash() const noexcept { return Qor::mixBits(toHost()); }
  friend constexpr bool operator==(IpAddr, IpAddr) noexcept = default;
  friend constexpr std::strong_ordering operator<=>(IpAddr a, IpAddr b) noexcept {
    return a.toHost() <=> b.toHost();
  }

  static Qor::QorType const* _fwkType();

 private:
  std::uint32_t word_ = 0;
};

/// The text form is the dotted form in single quotes.
QOR_EXPORT Qor::String8 valueToStrep(IpAddr const& address);
QOR_EXPORT IpAddr sequenceToValue(Qor::String8::IteratorConst& it,
                                  Qor::String8::IteratorConst const& end, IpAddr*);

/// Prints the dotted form.
QOR_EXPORT std::ostream& operator<<(std::ostream& stream, IpAddr const& address);

inline Qor::Ptr<Qor::NboAttrLog::Out> const& operator<<(Qor::Ptr<Qor::NboAttrLog::Out> const& out,
                                                        IpAddr address) {
  return out << address.toHost();
}

}  // namespace Velmo
