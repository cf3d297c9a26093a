// What the wrappers of all entity types do alike, over a table of the type's attributes.
#pragma once

#include <span>

#include "msdp/generic/AttributeOps.h"
#include "msdp/model/OwnedReactor.h"
#include "msdp/platform/qor/generic/GenericIfEntity.h"

namespace Routing::Msdp {

/// What a wrapper remembers of one collection's changes.
class KeySlot {
 public:
  /// A copy of the key of the newest change.
  virtual BoxedConst boxedKey(bool isConst) const = 0;

  /// How many changes are held back.
  std::uint8_t count = 0;

 protected:
  ~KeySlot() = default;
};

class EntityWrapper : public ReactorOwner<Qor::GenericIfEntity> {
 public:
  /// An attribute, with the rules that apply to it.
  struct Row {
    Qor::AttributeId id;
    Kind kind;
    char const* name;
    /// Null when it is not the schema's to reflect. Its changes then raise no callback either.
    Boxed (*operate)(Qor::Entity&, Request const&);
    /// Null unless it is a collection.
    IteratorHandle (*iterate)(Qor::Entity const&, BoxedConst const* key);
  };

  Qor::AttributeId attributeId(Qor::String8 name) const final {
    return registeredAttributeId(name);
  }
  Boxed attributeOp(Op const& op, BoxedConst const& index, Boxed const& value) final;
  AttributeIteratorConst attributeIteratorConst(Qor::AttributeId id) const final;
  AttributeIteratorConst attributeIteratorKeyConst(Qor::AttributeId id,
                                                   BoxedConst const& key) const final;

  /// The handler of a single attribute.
  void onChange(Qor::AttributeId id);
  /// The handler of one member of a collection, whose key has been put in the slot.
  void onMemberChange(Qor::AttributeId id, KeySlot& slot);
  void handleNotification(Qor::ActivityConfig* config) final;

 protected:
  /// The rows are in identifier order, and outlive the wrapper.
  EntityWrapper(std::span<Row const> rows, bool isConst) : ReactorOwner(isConst), rows_(rows) {}

  /// `id` is one of the type's collections.
  virtual KeySlot& keySlot(Qor::AttributeId id) = 0;

 private:
  Row const* row(Qor::AttributeId id) const;
  void replay(Row const& attribute, bool whole);

  std::span<Row const> rows_;
};

}  // namespace Routing::Msdp
