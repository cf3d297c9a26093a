// The record of one attribute of a type, by which a client learns its name, identifier and types.
//
// A record is also a scope that holds other records by name. Each type has one such scope for its
// attributes. Records point at types without holding them: a type lives as long as the process.
#pragma once

#include <vector>

#include "msdp/collections/HashMap.h"
#include "msdp/platform/qor/Entity.h"

namespace Qor {

/// The names of a constructor's arguments and, in the same order, the names of their types.
class ConstructorArguments {
 public:
  std::vector<Name> const& constructorArgNameQ() const { return names_; }
  void constructorArgNameQEnq(Name name) { names_.push_back(std::move(name)); }
  std::vector<Name> const& constructorArgTypeQ() const { return types_; }
  void constructorArgTypeQEnq(Name type) { types_.push_back(std::move(type)); }

 private:
  std::vector<Name> names_;
  std::vector<Name> types_;
};

/// A collection of child entities has the constructor arguments of its members.
class QOR_EXPORT QorAttr : public Entity,
                           public HashMapMember<QorAttr>,
                           public ConstructorArguments {
 public:
  /// Kept for clients as the attribute's library gave them, like the introspection flags.
  struct AttrFlags {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    friend bool operator==(AttrFlags, AttrFlags) = default;
  };
  using QorAttrIntrospectionFlags = std::uint32_t;

  /// How a collection of child entities keeps its members.
  enum class Container : std::uint32_t { none = 0, hashMap = 34 };

  /// The empty attribute scope of a type.
  QorAttr(Name name, QorType const* owner) : Entity(std::move(name)), owner_(owner) {}

  Name const& fwkKey() const { return storedName(); }
  AttributeId id() const { return id_; }
  /// The type that lists this record.
  QorType const* owner() const { return owner_; }
  /// For an inherited attribute, the super type's record of it; otherwise null.
  QorAttr const* original() const { return original_.get(); }

  /// The type of the value, or of a collection's members.
  QorType const* valueType() const { return valueType_; }
  /// Null unless the attribute is a collection.
  QorType const* keyType() const { return keyType_; }
  void keyTypeIs(QorType const* type) { keyType_ = type; }

  AttrFlags flags() const { return flags_; }
  QorAttrIntrospectionFlags introspectionFlags() const { return introspectionFlags_; }
  void introspectionFlagsIs(QorAttrIntrospectionFlags flags) { introspectionFlags_ = flags; }

  // For a collection of child entities.

  /// The members' attribute that is their key, and its place among their constructor's arguments.
  Name const& keyAttrName() const { return keyAttrName_; }
  void keyAttrNameIs(Name name) { keyAttrName_ = std::move(name); }
  unsigned keyArgIndex() const { return keyArgIndex_; }
  void keyArgIndexIs(unsigned index) { keyArgIndex_ = index; }
  /// The owner's attribute of the same name as the members' key, if it has one.
  QorAttr const* ownerKeyAttr() const { return ownerKeyAttr_.get(); }
  Container container() const { return container_; }
  void containerIs(Container container) { container_ = container; }

  /// A record of this attribute for a type that inherits it, in that type's scope.
  Ptr<QorAttr> copyFor(Ptr<QorType> const& heir) const;

  // As a scope.

  /// The record of that name, or null.
  Ptr<QorAttr> attr(Name const& name) { return attrs_[name]; }
  Ptr<QorAttr const> attr(Name const& name) const { return attrs_[name]; }
  /// A new record, in place of any other of that name.
  Ptr<QorAttr> attrIs(Name const& name, Ptr<QorType const> const& valueType,
                      QorAttr const* ownerKeyAttr, QorAttr const* original, AttrFlags const& flags,
                      AttributeId id);
  /// Removes the record of that name and gives it; null when there is none.
  Ptr<QorAttr> attrDel(Name const& name) { return attrs_.memberDel(name); }

 private:
  QorType const* owner_;
  AttributeId id_ = 0;
  Ptr<QorAttr const> original_;
  QorType const* valueType_ = nullptr;
  QorType const* keyType_ = nullptr;
  AttrFlags flags_;
  QorAttrIntrospectionFlags introspectionFlags_ = 0;
  Name keyAttrName_;
  unsigned keyArgIndex_ = 0;
  Ptr<QorAttr const> ownerKeyAttr_;
  Container container_ = Container::none;
  HashMap<QorAttr, Name, QorAttr> attrs_;
};

}  // namespace Qor
