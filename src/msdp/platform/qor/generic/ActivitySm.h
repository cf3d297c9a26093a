#pragma once

#include <set>

#include "msdp/platform/qor/generic/GenericIf.h"

namespace Qor {

/// Who hears a wrapper's callbacks, and which of them are waiting. Private to GenericIf.
class ActivitySm {
 public:
  /// Shared with each call that is under way, so that an observer may replace itself.
  std::shared_ptr<GenericIf::Observer const> observer;
  bool held = false;
  /// The attributes with a change that was held back and has not been replayed.
  std::set<AttributeId> owed;
};

}  // namespace Qor
