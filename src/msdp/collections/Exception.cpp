/*
 * Implements the throwing helpers and keeps, for each thread, a chain of open Expect scopes.
 */
#include "msdp/collections/Exception.h"

namespace Qor {
namespace {

thread_local Expect const* innermostExpect = nullptr;

}  // namespace

char const* Exception::what() const noexcept { return message_.charPtr(); }

void throwRangeException(String8 const& message) { throw RangeException(message); }

void throwInternalException(String8 const& message) { throw InternalException(message); }

// Scopes must close in the reverse order of opening, since the destructor puts back the outer one
// saved here.
Expect::Expect(Exception::Id id) noexcept : id_(id), outer_(std::exchange(innermostExpect, this)) {}

Expect::~Expect() { innermostExpect = outer_; }

Expect const* Expect::current() noexcept { return innermostExpect; }

}  // namespace Qor
