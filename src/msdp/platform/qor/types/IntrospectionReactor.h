// The listener to which a library describes its types while it is being loaded.
//
// The description nests: namespaces hold types, and types hold attributes and other types. The
// reactor follows the nesting, gives each type its qualified name and keeps a list of the types.
#pragma once

#include "msdp/platform/qor/types/QorType.h"

namespace Qor {

class QOR_EXPORT IntrospectionReactor : public PtrInterface {
 public:
  /// The process's reactor. Never null, not even for the first initialiser to run.
  static Ptr<IntrospectionReactor> global();

  /// True at first. A library that is loaded while this is false binds its types to their names,
  /// but never describes them: they have no size, flags or attributes.
  bool isReady() const { return ready_; }
  void isReadyIs(bool ready) { ready_ = ready; }

  /// The types that have been described, in that order.
  std::vector<Ptr<QorType const>> const& types() const { return types_; }

  /// Each of these two opens a scope, and handleScopeExit closes the innermost one.
  void handleNameSpace(char const* name);
  void handleType(Ptr<QorType const> const& type, Ptr<QorType const> const& superType);
  void handleScopeExit();

  /// Opens the scope of an attribute of the type in hand; handleAttrContextExit closes it.
  void handleAttr(Ptr<QorAttr> const& record);
  void handleAttrContextExit() { handleScopeExit(); }

  /// Gives the type in hand an attribute that holds no child entities. `keyType` may be null.
  Ptr<QorAttr> defNoninstantiatingAttr(Ptr<QorType> const& owner, Name const& name,
                                       Ptr<QorType const> const& valueType,
                                       Ptr<QorType const> const& keyType,
                                       QorAttr::AttrFlags const& flags,
                                       QorAttr::QorAttrIntrospectionFlags introspectionFlags,
                                       AttributeId id);

 private:
  struct Scope {
    Name qualifiedName;
    /// Null for a namespace or an attribute.
    QorType const* type;
  };

  void open(Name const& name, QorType const* type);
  QorType const* typeInHand() const { return scopes_.empty() ? nullptr : scopes_.back().type; }

  bool ready_ = true;
  std::vector<Scope> scopes_;
  std::vector<Ptr<QorType const>> types_;
};

}  // namespace Qor
