// A directory: an entity that holds root entities by name.
#pragma once

#include "msdp/collections/HashMap.h"
#include "msdp/platform/qor/Entity.h"

namespace Qor {

/// How far a mirrored entity has got. Kept by directory entries and message-channel entries.
enum class MountMode : std::uint32_t { none = 0, receiving = 1, synced = 3 };

class QOR_EXPORT Dir : public Entity {
 public:
  class Entry : public PtrInterface, public HashMapMember<Entry> {
   public:
    explicit Entry(Ptr<Entity> entity) : name_(entity->name()), entity_(std::move(entity)) {}

    Name const& fwkKey() const { return name_; }
    Ptr<Entity> const& entity() const { return entity_; }
    MountMode mode() const { return mode_; }
    void modeIs(MountMode mode) { mode_ = mode; }

   private:
    Name name_;
    Ptr<Entity> entity_;
    MountMode mode_ = MountMode::none;
  };

  explicit Dir(Name name) : Entity(std::move(name)) {}
  ~Dir() override;

  Ptr<Entry> entry(Name const& name) const { return entries_[name]; }
  /// Enters a parentless entity under its name and becomes its parent. Throws NameInUseException
  /// when the name is taken.
  Ptr<Entry> entryIs(Ptr<Entity> const& entity);

 private:
  void releaseChildren() final;

  HashMap<Entry, Name, Entry> entries_;
};

}  // namespace Qor
