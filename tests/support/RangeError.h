#pragma once

#include <string>

#include "msdp/collections/Exception.h"

namespace Testing {

/// The message of the Qor::RangeException that `action` throws; empty when it throws none.
std::string rangeError(auto const& action) {
  try {
    action();
  } catch (Qor::RangeException const& error) {
    return error.what();
  }
  return {};
}

}  // namespace Testing
