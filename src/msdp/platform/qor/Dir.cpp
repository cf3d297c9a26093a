/*
 * Enters parentless entities by name and lets them go again, keeping an entity's parent link in
 * step with the entry that holds it.
 */
#include "msdp/platform/qor/Dir.h"

namespace Qor {

Dir::~Dir() { releaseChildren(); }

// An entry leaves the map before its entity loses its parent, and the pointer that memberDel
// returns keeps both alive meanwhile.
void Dir::releaseChildren() {
  while (!entries_.empty()) entries_.memberDel(entries_.begin())->entity()->parentIs(nullptr);
}

Ptr<Dir::Entry> Dir::entryIs(Ptr<Entity> const& entity) {
  // Both checks come before any change, so a refused entity leaves the directory as it was.
  if (ValidPtr<Entity>(entity)->parent()) throwRangeException(entity->fullName() + " has a parent");
  if (entry(entity->name())) {
    throw NameInUseException(fullName() + " already has an entry " + entity->name());
  }
  auto made = makePtr<Entry>(entity);
  entries_.newMember(made);
  entity->parentIs(this);
  return made;
}

}  // namespace Qor
