#pragma once

#include "msdp/platform/velmo/IpAddr.h"

namespace Velmo {

/// An address and a prefix length. The address is kept as given, host bits included.
class QOR_EXPORT Prefix {
 public:
  static constexpr int maxLength = 32;

  /// 0.0.0.0/0.
  constexpr Prefix() noexcept = default;
  /// A length outside 0 to 32 is a Qor::RangeException, here and in a record.
  Prefix(IpAddr address, int length);
  Prefix(Qor::NboAttrLog::In* in, Qor::StreamBogon bogon)
      : Prefix{IpAddr(in, bogon), in->nextU8()} {}

  IpAddr address() const noexcept { return address_; }
  int length() const noexcept { return length_; }

  /// Thomas Wang's 32-bit mix of the address and the length.
  std::uint32_t hash() const noexcept;
  friend bool operator==(Prefix const&, Prefix const&) noexcept = default;
  /// A prefix sorts before every shorter one that covers it; otherwise the address decides.
  bool operator<(Prefix const& other) const noexcept;

  static Qor::QorType const* _fwkType();

 private:
  IpAddr address_;
  std::int32_t length_ = 0;
};

/// The text form is '10.0.0.0/8'.
QOR_EXPORT Qor::String8 valueToStrep(Prefix const& prefix);
QOR_EXPORT Prefix sequenceToValue(Qor::String8::IteratorConst& it,
                                  Qor::String8::IteratorConst const& end, Prefix*);

/// Prints 10.0.0.0/8.
QOR_EXPORT std::ostream& operator<<(std::ostream& stream, Prefix const& prefix);

inline Qor::Ptr<Qor::NboAttrLog::Out> const& operator<<(Qor::Ptr<Qor::NboAttrLog::Out> const& out,
                                                        Prefix const& prefix) {
  return out << prefix.address() << static_cast<std::uint8_t>(prefix.length());
}

}  // namespace Velmo
