// The descriptor of a type: what is known about it, and the hooks that make its objects and their
// generic wrappers for a caller that has none of its headers.
//
// A type has one descriptor, which its static `_fwkType()` gives and which lives as long as the
// process. It is filled while its library loads, and does not change after that.
#pragma once

#include "msdp/collections/BitSet.h"
#include "msdp/platform/qor/types/QorAttr.h"

namespace Qor {

class Dir;
class GenericIf;
namespace NboAttrLog {
class In;
}

class QOR_EXPORT QorType : public Entity, public ConstructorArguments {
 public:
  using QorTypeFlags = BitSet<64, std::uint64_t>;

  /// The descriptor that is bound to a qualified name, such as "Velmo::IpAddr", or null.
  static QorType const* typeNode(Name const& qualifiedName);
  /// Binds a descriptor to its qualified name, for good.
  static void typeNodeIs(QorType const* type, Name const& qualifiedName);

  /// `name` has no qualifiers. `scope` and `superType` may be null.
  QorType(Name const& name, QorType const* scope, QorType const* superType,
          QorTypeFlags const& flags);

  /// The same as name() until the type is registered or bound.
  Name const& qualifiedName() const { return qualifiedName_; }
  /// The type that this one is nested in, or null.
  QorType const* scope() const { return scope_; }
  /// Null for a value type.
  QorType const* superType() const { return superType_; }
  /// The types whose super type this is, oldest first.
  std::vector<Ptr<QorType const>> const& derivedTypeQ() const { return derivedTypes_; }
  void derivedTypeQEnq(Ptr<QorType const> const& type) const { derivedTypes_.push_back(type); }

  /// The size of an object in memory.
  unsigned size() const { return size_; }
  void sizeIs(unsigned size) { size_ = size; }

  QorTypeFlags typeFlags() const { return flags_; }
  bool isValue() const { return flags_.test(valueBit); }
  void isValueIs(bool on) { flagIs(valueBit, on); }
  bool isEnum() const { return flags_.test(enumBit); }
  void isEnumIs(bool on) { flagIs(enumBit, on); }
  bool isEntity() const { return flags_.test(entityBit); }
  void isEntityIs(bool on) { flagIs(entityBit, on); }
  bool hasGenericIfSupport() const { return flags_.test(genericIfBit); }
  void hasGenericIfSupportIs(bool on) { flagIs(genericIfBit, on); }

  /// The attributes in the order of their registration, the inherited ones first.
  std::vector<Ptr<QorAttr const>> const& attributeQ() const { return attributes_; }
  /// Appends a record. An earlier one of the same name, an inherited one as a rule, leaves.
  void attributeQEnq(Ptr<QorAttr> const& record);
  /// The record of the attribute of that name, or null.
  Ptr<QorAttr const> attr(Name const& name) const { return attrScope().attr(name); }
  QorAttr const& attrScope() const { return *attrScope_; }
  QorAttr& attrScope() { return *attrScope_; }
  /// The attribute that stands for the whole value, or null.
  QorAttr const* valAttr() const { return valAttr_.get(); }
  void valAttrIs(QorAttr const* record) { valAttr_ = record; }

  // The hooks. One that a type does not supply throws an InternalException that names the type.

  /// A root entity of that name. It is not entered in the directory.
  virtual Ptr<Entity> newEntity(Name const& name, Dir* dir) const;
  /// An entity without a parent, from the constructor arguments that are next in a record.
  virtual Ptr<Entity> newEntity(Ptr<NboAttrLog::In> const& in, Qor_BitSet flags, unsigned syncMode,
                                PtrInterface* entry) const;
  /// Mirrors a member of the given collection onto an output on which its parent is mirrored.
  virtual void childAttrLogIs(Ptr<QorAttr const> const& collection, Ptr<PtrInterface> const& child,
                              Ptr<NboAttrLog::Out> const& out) const;
  /// A wrapper of a copy of the value; of the type's zero for null.
  virtual Ptr<GenericIf> genericIf(void const* value, bool isConst) const;
  /// A wrapper of a new value or entity, made from a list of constructor arguments.
  virtual Ptr<GenericIf> genericIf(GenericIf const* arguments, bool isConst) const;
  /// A wrapper of the value or entity that has this text form.
  virtual Ptr<GenericIf> genericIf(String8 const& text, bool isConst) const;
  /// A wrapper of the entity; an empty one when the object is not of this type.
  virtual Ptr<GenericIf> genericIf_(PtrInterface* object, bool isConst) const;

  /// A C string is a text, not the address of a value.
  Ptr<GenericIf> genericIf(char const* text, bool isConst) const;
  /// A wrapper of the entity by its own type; null for null.
  static Ptr<GenericIf> genericIf(PtrInterface* entity, bool isConst);

 protected:
  /// Called after each change of the type's flags.
  virtual void typeFlagsDoEmbeddedWriteConstraints() {}

 private:
  friend class IntrospectionReactor;

  static constexpr int valueBit = 0;
  static constexpr int enumBit = 4;
  static constexpr int entityBit = 32 + 27;
  static constexpr int genericIfBit = 32 + 29;

  void flagIs(int bit, bool on);
  [[noreturn]] void throwUnsupported(char const* what) const;

  // A type's place among the others is filled in by them, through const pointers.
  mutable Name qualifiedName_;
  mutable QorType const* scope_;
  mutable std::vector<Ptr<QorType const>> derivedTypes_;

  QorType const* superType_;
  QorTypeFlags flags_;
  unsigned size_ = 0;
  Ptr<QorAttr> attrScope_;
  std::vector<Ptr<QorAttr const>> attributes_;
  Ptr<QorAttr const> valAttr_;
};

}  // namespace Qor
