/*
 * Checks the string class and the text form of values. The string cases cover embedded zero bytes,
 * ordering, emptiness and iterators. The text cases write a value out, read it back and compare,
 * then feed in malformed or out-of-range text and expect a range error.
 */
#include <gmock/gmock.h>

#include <limits>

#include "msdp/collections/TextForm.h"
#include "support/ErrorOf.h"

namespace {

using namespace std::string_view_literals;
using Qor::strepToValue;
using Qor::String8;
using Qor::valueToStrep;
using Testing::rangeErrorOf;

TEST(String8, HoldsAnyBytesAndOrdersThemUnsigned) {
  String8 const string("a\0b"sv);
  EXPECT_EQ(("<" + string + ">").view(), "<a\0b>"sv);
  EXPECT_EQ(string.substr(1).view(), "\0b"sv);
  EXPECT_EQ(string.substr(0, 2).view(), "a\0"sv);
  EXPECT_EQ(string.charPtr()[3], '\0');
  EXPECT_NE(string, String8("a"));
  EXPECT_LT(string, String8("a\0c"sv));
  // As a signed char 0x80 would be negative and sort before z.
  EXPECT_LT(String8("z"), String8("\x80"));
}

TEST(String8, EveryEmptyStringIsTheSame) {
  for (String8 const& string :
       {String8(static_cast<char const*>(nullptr)), String8(""), String8("ab").substr(3),
        String8(String8::IteratorConst::endOf("ab"))}) {
    EXPECT_TRUE(string.empty());
    EXPECT_EQ(string, String8());
    EXPECT_STREQ(string.charPtr(), "");
  }
}

TEST(String8, AnIteratorKeepsTheBytesThatItStartedWith) {
  String8 string = "abc";
  String8::IteratorConst it(string, 1);
  // The iterator must go on seeing "abc", so from position 1 it gives "bc" without the new d.
  string += "d";
  EXPECT_EQ(String8(it).view(), "bc");
  // Positions at or past the length, 3 and 4, are the end; -1 is not.
  for (auto const& [position, atEnd] : {std::pair(-1, false), {2, false}, {3, true}, {4, true}}) {
    EXPECT_EQ(String8::IteratorConst("abc", position).eot(), atEnd) << position;
  }
}

TEST(TextForm, OfAStringIsPrintableAndReadsBack) {
  // Quotes and backslashes get a backslash, and the other unprintable bytes become \x with two hex
  // digits.
  EXPECT_EQ(valueToStrep(String8("it's \\ \n\0\xff"sv)).view(), R"('it\'s \\ \x0a\x00\xff')");
  std::string everyByte;
  for (int byte = 0; byte < 256; ++byte) everyByte += static_cast<char>(byte);
  EXPECT_EQ(strepToValue<String8>(valueToStrep(String8(everyByte))).view(), everyByte);

  // Each text breaks one rule: missing quotes, an unfinished or unknown escape, too few or signed
  // hex digits, or a leading blank.
  for (char const* text : {"", "a", "'a", "'a\\", "'a\\'", "'\\q'", "'\\x4'", "'\\x-1'", " 'a'"}) {
    EXPECT_THROW(strepToValue<String8>(text), Qor::RangeException) << text;
  }
}

template <class T>
void expectTextForm(T value, char const* text) {
  EXPECT_EQ(valueToStrep(value).view(), text);
  EXPECT_EQ(strepToValue<T>(text), value);
}

TEST(TextForm, OfANumberReadsBackIfItFitsItsType) {
  expectTextForm(true, "true");
  expectTextForm(false, "false");
  expectTextForm<std::uint8_t>(255, "255");
  expectTextForm(std::numeric_limits<std::int32_t>::min(), "-2147483648");
  expectTextForm(std::numeric_limits<std::uint64_t>::max(), "18446744073709551615");
  expectTextForm(0.1, "0.1");
  expectTextForm(std::numeric_limits<double>::lowest(), "-1.7976931348623157e+308");

  EXPECT_THROW(strepToValue<std::uint8_t>("256"), Qor::RangeException);
  // A negative number is refused and not wrapped round to 4294967295.
  EXPECT_THROW(strepToValue<std::uint32_t>("-1"), Qor::RangeException);
  EXPECT_THROW(strepToValue<double>(""), Qor::RangeException);
  EXPECT_THROW(strepToValue<bool>("tru"), Qor::RangeException);
}

TEST(TextForm, TextLeftOverIsARangeErrorThatNamesItsColumn) {
  // The quoted part fills columns 0 to 3, so the x is at column 4. The %s must reach the message
  // as it is.
  EXPECT_EQ(rangeErrorOf([] { strepToValue<String8>("'%s'x"); }),
            "junk at column 4 deserializing '%s'x");
  EXPECT_TRUE(Qor::RangeException("").ids().has(12));
}

}  // namespace
