/*
 * Writes and reads the text forms of strings and numbers. The readers look at what is left through
 * textBetween and move the iterator on as they accept characters. Text that does not fit ends in
 * throwParseError, with the iterator left where reading stopped, which is the column that the
 * message gives.
 */
#include "msdp/collections/TextForm.h"

#include <charconv>
#include <string>

namespace Qor {
namespace {

constexpr char quote = '\'';
constexpr char escape = '\\';
constexpr std::string_view whiteSpace = " \t\n\v\f\r";

/// Reads what follows a backslash.
char readEscaped(String8::IteratorConst& it, String8::IteratorConst const& end) {
  std::string_view const rest = textBetween(it, end);
  if (rest.starts_with(quote) || rest.starts_with(escape)) {
    ++it;
    return rest.front();
  }
  constexpr std::size_t hexLength = 3;  // xNN
  if (rest.starts_with('x') && rest.size() >= hexLength) {
    unsigned char byte = 0;
    char const* const last = rest.data() + hexLength;
    // The result reaches last only if both places hold hex digits: x41 gives 'A', but x4g stops
    // after one digit and is refused.
    if (std::from_chars(rest.data() + 1, last, byte, 16).ptr == last) {
      it += hexLength;
      return static_cast<char>(byte);
    }
  }
  throwParseError(it, "an escape sequence");
}

}  // namespace

String8 valueToStrep(String8 const& string) {
  std::string text(1, quote);
  for (char const c : string.view()) {
    if (c == quote || c == escape) text += escape;
    if (c >= ' ' && c <= '~') {
      text += c;
    } else {
      // Without the cast a negative char would widen to int, and the byte e9 would come out as
      // ffffffe9.
      text += format("\\x%02x", static_cast<unsigned char>(c)).view();
    }
  }
  text += quote;
  return std::string_view(text);
}

String8 sequenceToValue(String8::IteratorConst& it, String8::IteratorConst const& end, String8*) {
  needString(it, end, "'");
  std::string bytes;
  // The rest is taken afresh in each round because readEscaped moves the iterator too. It also
  // consumes an escaped quote, which therefore does not end the loop.
  for (auto rest = textBetween(it, end); !rest.empty() && rest.front() != quote;
       rest = textBetween(it, end)) {
    ++it;
    bytes += rest.front() == escape ? readEscaped(it, end) : rest.front();
  }
  // Text that ends before its closing quote leaves the loop with an empty rest and fails here.
  needString(it, end, "'");
  return std::string_view(bytes);
}

template <Number T>
String8 valueToStrep(T const& number) {
  if constexpr (std::is_same_v<T, bool>) {
    return number ? "true" : "false";
  } else {
    // The longest forms take 24 characters for a double and 20 for a 64-bit integer, so to_chars
    // has room enough.
    char digits[32];
    return std::string_view(digits, std::to_chars(digits, std::end(digits), number).ptr);
  }
}

template <Number T>
T sequenceToValue(String8::IteratorConst& it, String8::IteratorConst const& end, T*) {
  std::string_view const rest = textBetween(it, end);
  T number{};
  if constexpr (std::is_same_v<T, bool>) {
    // The first letter chooses the word that must follow in full. Anything without a leading t is
    // held to "false", so "yes" fails with that word as the expected one.
    number = rest.starts_with('t');
    needString(it, end, valueToStrep(number).charPtr());
  } else {
    // Takes no leading blank or plus sign. 300 read as an unsigned char is an error, while 12ab
    // gives 12 and leaves ab to the caller.
    auto const [last, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    if (error != std::errc()) throwParseError(it, "a number that fits its type");
    it += static_cast<std::size_t>(last - rest.data());
  }
  return number;
}

#define QOR_NUMBER(T)                      \
  template String8 valueToStrep(T const&); \
  template T sequenceToValue(String8::IteratorConst&, String8::IteratorConst const&, T*);
QOR_NUMBER(bool)
QOR_NUMBER(double)
QOR_NUMBER(unsigned char)
QOR_NUMBER(unsigned short)
QOR_NUMBER(unsigned int)
QOR_NUMBER(unsigned long)
QOR_NUMBER(unsigned long long)
QOR_NUMBER(int)
QOR_NUMBER(long)
QOR_NUMBER(long long)
#undef QOR_NUMBER

std::string_view textBetween(String8::IteratorConst const& it, String8::IteratorConst const& end) {
  // These tests come first so that the casts below see no negative number.
  if (it.position() < 0 || it.eot() || it.position() >= end.position()) return {};
  return it.string().view().substr(static_cast<std::size_t>(it.position()),
                                   static_cast<std::size_t>(end.position() - it.position()));
}

void needString(String8::IteratorConst& it, String8::IteratorConst const& end, char const* piece) {
  for (char const c : std::string_view(piece)) {
    std::string_view const rest = textBetween(it, end);
    if (c == ' ') {
      // When nothing but white space is left, the search gives npos, which the minimum turns into
      // the length of the rest.
      it += std::min(rest.find_first_not_of(whiteSpace), rest.size());
    } else if (rest.starts_with(c)) {
      ++it;
    } else {
      throwParseError(it, format("\"%s\"", piece));
    }
  }
}

void throwParseError(String8::IteratorConst const& it, String8 const& expected) {
  throwRangeException("expected " + expected + format(" at column %d of ", it.position()) +
                      it.string());
}

void rethrowFromDeserializeAttr(RangeException const& error, String8 const& name) {
  throwRangeException("bad value for attribute " + name + ": " + error.message());
}

}  // namespace Qor
