// Text forms of values, and the parts that their parsers are made of.
//
// A type has a text form when argument-dependent lookup finds valueToStrep(value), which writes it,
// and sequenceToValue(it, end, T*), which reads it from `it` on and leaves `it` behind it; the
// pointer only selects the overload. Text that cannot be read is a RangeException.
#pragma once

#include <string_view>
#include <type_traits>

#include "msdp/collections/Exception.h"

namespace Qor {

/// The string in single quotes. Quotes and backslashes get a backslash before them, and bytes that
/// are not printable ASCII are written as \xNN.
QOR_EXPORT String8 valueToStrep(String8 const& string);
QOR_EXPORT String8 sequenceToValue(String8::IteratorConst& it, String8::IteratorConst const& end,
                                   String8*);

template <class T>
concept Number = std::is_arithmetic_v<T>;

/// Numbers are decimal, a double in the fewest digits that give it back; a bool is true or false.
/// A number that does not fit its type is not read.
template <Number T>
QOR_EXPORT String8 valueToStrep(T const& number);
template <Number T>
QOR_EXPORT T sequenceToValue(String8::IteratorConst& it, String8::IteratorConst const& end, T*);

/// The text between two positions of one string.
QOR_EXPORT std::string_view textBetween(String8::IteratorConst const& it,
                                        String8::IteratorConst const& end);

/// Consumes `piece`, in which each blank stands for any run of white space, even an empty one.
QOR_EXPORT void needString(String8::IteratorConst& it, String8::IteratorConst const& end,
                           char const* piece);

/// Says what was expected at `it`, and in which text.
[[noreturn]] QOR_EXPORT void throwParseError(String8::IteratorConst const& it,
                                             String8 const& expected);

/// Throws the error again, naming the attribute whose value could not be read.
[[noreturn]] QOR_EXPORT void rethrowFromDeserializeAttr(RangeException const& error,
                                                        String8 const& name);

/// Reads the value of the attribute `name` inside a larger text.
template <class T>
T deserializeAttr(String8::IteratorConst& it, String8::IteratorConst const& end, T* selector,
                  String8 const& name) {
  try {
    return sequenceToValue(it, end, selector);
  } catch (RangeException const& error) {
    rethrowFromDeserializeAttr(error, name);
  }
}

/// Reads a text that holds one value and nothing else.
template <class T>
T strepToValue(String8 const& text, T* selector = nullptr) {
  String8::IteratorConst it(text);
  auto const end = String8::IteratorConst::endOf(text);
  T value = sequenceToValue(it, end, selector);
  if (it != end) {
    throw RangeException(format("junk at column %lld deserializing %s",
                                static_cast<long long>(it.position()), text.charPtr()));
  }
  return value;
}

}  // namespace Qor
