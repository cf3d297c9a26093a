// Knows every entity that has ever been in a tree, without holding any: each has a weak reactor,
// and the reactor of a parent registers one on each new child.
#pragma once

#include "simulation/Editor.h"

namespace Testing {

class Census {
 public:
  /// From now on, with everything that is added below it.
  void watch(Qor::Ptr<Qor::Entity> const& entity);
  /// The watched entities that have not been freed, oldest first.
  Entities alive();

 private:
  std::vector<Qor::Ptr<Qor::Entity::NotifieeConst>> watchers_;
};

}  // namespace Testing
