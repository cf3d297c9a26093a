// Immutable byte strings with shared data.
//
// A string is one pointer wide and may hold any bytes. Copying it shares the data and allocates
// nothing; the empty string has no data at all. Handles may be copied and dropped on any thread.
#pragma once

#include <atomic>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string_view>
#include <utility>

#include "msdp/collections/Export.h"

namespace Qor {

class QorType;

class QOR_EXPORT String8 {
 public:
  class IteratorConst;
  class Iterator;

  String8() noexcept = default;
  /// A null pointer gives the empty string.
  String8(char const* text) : String8(text ? std::string_view(text) : std::string_view()) {}
  String8(std::string_view bytes) : data_(join(bytes, {})) {}
  /// The rest of the iterator's string.
  explicit String8(IteratorConst const& from);

  String8(String8 const& other) noexcept : data_(other.data_) {
    if (data_) data_->references.fetch_add(1, std::memory_order_relaxed);
  }
  String8(String8&& other) noexcept : data_(std::exchange(other.data_, nullptr)) {}
  String8& operator=(String8 other) noexcept {
    std::swap(data_, other.data_);
    return *this;
  }
  ~String8() {
    if (data_) release(data_);
  }

  /// The bytes, followed by a NUL. Valid while any handle on the data lives.
  char const* charPtr() const noexcept { return data_ ? data_->bytes() : ""; }
  std::size_t size() const noexcept { return data_ ? data_->size : 0; }
  bool empty() const noexcept { return data_ == nullptr; }
  std::string_view view() const noexcept { return {charPtr(), size()}; }

  /// At most `count` bytes from `position` on; empty when that lies past the end.
  String8 substr(std::size_t position, std::size_t count = std::string_view::npos) const;

  /// Similar strings differ in the low bits, which choose a hash map's bucket.
  std::uint32_t hash() const noexcept;

  String8& operator+=(String8 const& tail) { return *this = *this + tail; }
  friend String8 operator+(String8 const& head, String8 const& tail) {
    String8 result;
    result.data_ = join(head.view(), tail.view());
    return result;
  }
  friend bool operator==(String8 const& a, String8 const& b) noexcept {
    return a.data_ == b.data_ || a.view() == b.view();
  }
  friend std::strong_ordering operator<=>(String8 const& a, String8 const& b) noexcept {
    return a.view() <=> b.view();
  }

 private:
  /// The bytes follow in the same block.
  struct Data {
    std::atomic<std::uint32_t> references;
    std::uint32_t size;
    char* bytes() { return reinterpret_cast<char*>(this + 1); }
  };

  static Data* join(std::string_view head, std::string_view tail);
  static void release(Data* data) noexcept;

  Data* data_ = nullptr;
};

/// A string that names something: an entity, a type, an attribute.
class QOR_EXPORT Name : public String8 {
 public:
  using String8::String8;
  Name() noexcept = default;
  Name(String8 text) noexcept : String8(std::move(text)) {}

  static QorType const* _fwkType();
};

/// A position in a string. It shares the data, so it goes on over the bytes that it started with.
class String8::IteratorConst {
 public:
  IteratorConst() = default;
  explicit IteratorConst(String8 string, std::int32_t position = 0) noexcept
      : string_(std::move(string)), position_(position) {}
  static IteratorConst endOf(String8 const& string) {
    return IteratorConst(string, static_cast<std::int32_t>(string.size()));
  }

  String8 const& string() const noexcept { return string_; }
  std::int32_t position() const noexcept { return position_; }
  bool eot() const noexcept {
    return position_ >= 0 && static_cast<std::size_t>(position_) >= string_.size();
  }

  char operator*() const noexcept { return string_.charPtr()[position_]; }
  IteratorConst& operator++() noexcept { return *this += 1; }
  IteratorConst& operator+=(std::size_t count) noexcept {
    position_ += static_cast<std::int32_t>(count);
    return *this;
  }
  /// Compares positions only.
  bool operator==(IteratorConst const& other) const noexcept {
    return position_ == other.position_;
  }

 private:
  String8 string_;
  std::int32_t position_ = 0;
};

/// As printf, into a string.
QOR_EXPORT String8 format(char const* pattern, ...) __attribute__((format(printf, 1, 2)));

QOR_EXPORT std::ostream& operator<<(std::ostream& stream, String8 const& string);

}  // namespace Qor
