#pragma once

#include <string>

#include "msdp/collections/Exception.h"

namespace Testing {

inline constexpr char const* noException = "no exception";

/// The message of the `Error` that `work` throws, or noException. Any other exception passes on.
template <class Error = Qor::Exception>
std::string errorOf(auto const& work) {
  try {
    work();
  } catch (Error const& error) {
    return error.what();
  }
  return noException;
}

std::string rangeErrorOf(auto const& work) { return errorOf<Qor::RangeException>(work); }

}  // namespace Testing
