#pragma once

#include <cstring>
#include <iosfwd>

#include "msdp/collections/TextForm.h"
#include "msdp/platform/qor/attrlog/Out.h"

namespace L3 {

/// The name of a VRF: a shared string of at most 100 bytes. A longer one is a Qor::RangeException,
/// from a constructor, a text or a record.
class QOR_EXPORT VrfName {
 public:
  VrfName() noexcept = default;
  VrfName(Qor::String8 bytes);
  VrfName(char const* text) : VrfName(Qor::String8(text)) {}
  VrfName(Qor::NboAttrLog::In* in, Qor::StreamBogon) : VrfName(in->nextString()) {}

  Qor::String8 const& bytes() const noexcept { return bytes_; }
  std::string_view view() const noexcept { return bytes_.view(); }

  std::uint32_t hash() const noexcept { return bytes_.hash(); }
  friend bool operator==(VrfName const&, VrfName const&) noexcept = default;
  /// As C strings: by unsigned bytes, up to the first NUL.
  bool operator<(VrfName const& other) const noexcept {
    return std::strcmp(bytes_.charPtr(), other.bytes_.charPtr()) < 0;
  }

  static Qor::QorType const* _fwkType();

 private:
  Qor::String8 bytes_;
};

/// The text form is that of the string.
QOR_EXPORT Qor::String8 valueToStrep(VrfName const& name);
QOR_EXPORT VrfName sequenceToValue(Qor::String8::IteratorConst& it,
                                   Qor::String8::IteratorConst const& end, VrfName*);

QOR_EXPORT std::ostream& operator<<(std::ostream& stream, VrfName const& name);

inline Qor::Ptr<Qor::NboAttrLog::Out> const& operator<<(Qor::Ptr<Qor::NboAttrLog::Out> const& out,
                                                        VrfName const& name) {
  return out << name.bytes();
}

}  // namespace L3
