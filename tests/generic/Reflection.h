// Short forms of the generic operations. Includes platform headers only.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "msdp/platform/obu/VrfName.h"
#include "msdp/platform/qor/generic/Generic.h"
#include "msdp/platform/velmo/Prefix.h"

namespace Reflection {

using Qor::box;
using Qor::unbox;
using Wrapper = Qor::Ptr<Qor::GenericIf>;
using ConstWrapper = Qor::Ptr<Qor::GenericIf const>;
using Op = Qor::GenericIf::AttributeOp;
using Strings = std::vector<std::string>;

// Names are relative to the schema's namespace: "PeerStatus::State" looks up
// Routing::Msdp::PeerStatus::State.
inline Qor::QorType const* type(char const* name) {
  return Qor::QorType::typeNode(Qor::String8("Routing::Msdp::") + name);
}
inline Wrapper list(std::vector<Wrapper> const& elements) { return Qor::GenericIf::list(elements); }
inline Wrapper make(char const* typeName, std::vector<Wrapper> const& arguments) {
  // The temporary list lives until the end of this expression, so the raw pointer is valid for the
  // whole call.
  return type(typeName)->genericIf(list(arguments).get(), false);
}

inline Wrapper ip(char const* dotted) { return box(Velmo::IpAddr(dotted)); }
inline Wrapper str(char const* text) { return box(Qor::String8(text)); }
inline Wrapper vrf(char const* name) { return box(L3::VrfName(name)); }
inline Wrapper sg(char const* s, char const* g) { return make("SGPair", {ip(s), ip(g)}); }

/// Another wrapper of the same entity, or a const box of the same value.
inline Wrapper asConst(Wrapper const& wrapper) {
  // Prints the wrapper and parses the text again, so it needs a type whose printed form can be
  // read back.
  return wrapper->type()->genericIf(wrapper->strRep(), true);
}

inline std::string text(ConstWrapper const& wrapper) {
  // "(none)" means there is no wrapper at all, while a wrapper that holds no entity prints as
  // "null".
  return wrapper ? std::string(wrapper->strRep().view()) : "(none)";
}

// Looks the name up on each call, so an unknown attribute throws from attributeId before any
// operation runs. Note that the index comes before the value.
inline Wrapper run(Wrapper const& wrapper, char const* attribute, Op::OpId op,
                   ConstWrapper const& index = nullptr, Wrapper const& value = nullptr) {
  return wrapper->attributeOp(Op{wrapper->attributeId(attribute), op}, index, value);
}
inline Wrapper get(Wrapper const& wrapper, char const* attribute, Wrapper const& index = nullptr) {
  return run(wrapper, attribute, Op::OpRead, index);
}
// The result matters for collections: writing a list of arguments to "peerStatus" returns the new
// member.
inline Wrapper set(Wrapper const& wrapper, char const* attribute, Wrapper const& value) {
  return run(wrapper, attribute, Op::OpWrite, nullptr, value);
}

/// Logs a wrapper's callbacks as "259" or "268 '10.0.0.1'".
class Log {
 public:
  explicit Log(Wrapper const& wrapper) {
    // The callback keeps a pointer to this Log, so the Log must live as long as the wrapper can
    // notify. For the same reason it can't be copied or moved.
    wrapper->observerIs([this](Qor::AttributeId id, ConstWrapper const& key) { add(id, key); });
  }
  Log(Log const&) = delete;

  void add(Qor::AttributeId id, ConstWrapper const& key) { lines_.push_back(line(id, key)); }
  // Empties the log, so the next check sees only what came after this one.
  Strings take() { return std::exchange(lines_, {}); }

  static std::string line(Qor::AttributeId id, ConstWrapper const& key) {
    return std::to_string(id) + (key ? " " + text(key) : "");
  }

 private:
  Strings lines_;
};

using Failure = testing::Matcher<std::function<void()>>;

/// The call throws an Error whose message ends with this text.
template <class Error>
Failure fails(std::string const& ending) {
  return testing::ThrowsMessage<Error>(testing::EndsWith(ending));
}
// The space makes the name a whole word: "SAMsg" does not match a message that ends with
// "RemoteSAMsg".
inline Failure typeError(std::string const& name) { return fails<Qor::TypeException>(" " + name); }

}  // namespace Reflection

// The matcher needs something to call, so the statement is wrapped and runs only when the matcher
// calls it. Commas in the statement must be inside parentheses, or the preprocessor takes them as
// argument separators.
#define EXPECT_FAILURE(statement, failure) \
  EXPECT_THAT(std::function<void()>([&] { statement; }), failure)
