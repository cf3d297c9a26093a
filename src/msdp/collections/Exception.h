// The exceptions of all four libraries. Each holds a message, and identifiers that say what kind of
// failure it is. Copying one never throws.
#pragma once

#include <bitset>
#include <exception>

#include "msdp/collections/String8.h"

namespace Qor {

class QOR_EXPORT Exception : public std::exception {
 public:
  /// Below 64.
  using Id = unsigned;
  static constexpr Id anyId = 0;
  static constexpr Id rangeId = 12;
  static constexpr Id nameInUseId = 16;
  static constexpr Id entityIdUnavailableId = 48;

  class IdBitArray {
   public:
    IdBitArray& add(Id id) {
      bits_.set(id);
      return *this;
    }
    bool has(Id id) const { return bits_.test(id); }

   private:
    std::bitset<64> bits_;
  };

  explicit Exception(String8 message) : Exception(std::move(message), IdBitArray()) {}
  Exception(String8 message, IdBitArray ids) : message_(std::move(message)), ids_(ids) {}

  char const* what() const noexcept override;
  String8 const& message() const noexcept { return message_; }
  /// For a handler that knows more than the thrower did, and throws the exception on.
  void messageIs(String8 message) noexcept { message_ = std::move(message); }
  IdBitArray const& ids() const noexcept { return ids_; }

 private:
  String8 message_;
  IdBitArray ids_;
};

/// A value, a text or a record that is outside what its type allows.
class QOR_EXPORT RangeException : public Exception {
 public:
  explicit RangeException(String8 message, IdBitArray ids = IdBitArray())
      : Exception(std::move(message), ids.add(rangeId)) {}
};

/// An operation that the object's present state does not allow.
class QOR_EXPORT InternalException : public Exception {
 public:
  using Exception::Exception;
};

/// Something else already goes by the name or key that was to be created.
class QOR_EXPORT NameInUseException : public Exception {
 public:
  explicit NameInUseException(String8 message)
      : Exception(std::move(message), IdBitArray().add(nameInUseId)) {}
};

[[noreturn]] QOR_EXPORT void throwRangeException(String8 const& message);
[[noreturn]] QOR_EXPORT void throwInternalException(String8 const& message);

/// A scope that is prepared for exceptions of one identifier. It catches nothing: it lets code
/// that runs inside, or a debugger, tell an expected exception from a surprise.
class QOR_EXPORT Expect {
 public:
  explicit Expect(Exception::Id id) noexcept;
  ~Expect();
  Expect(Expect const&) = delete;
  Expect& operator=(Expect const&) = delete;

  /// The innermost scope that is open on this thread, or null.
  static Expect const* current() noexcept;
  Exception::Id id() const noexcept { return id_; }

 private:
  Exception::Id id_;
  Expect const* outer_;
};

}  // namespace Qor
