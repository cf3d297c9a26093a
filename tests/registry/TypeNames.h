#pragma once

#include <string>
#include <vector>

#include "msdp/platform/qor/types/QorType.h"

inline Qor::QorType const* msdpType(std::string const& name) {
  return Qor::QorType::typeNode(Qor::String8("Routing::Msdp::" + name));
}

/// The names of a list of types or attribute records.
std::vector<std::string> namesOf(auto const& items) {
  std::vector<std::string> names;
  for (auto const& item : items) names.emplace_back(item->name().view());
  return names;
}
