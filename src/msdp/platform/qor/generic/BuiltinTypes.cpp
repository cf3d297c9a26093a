// The descriptors of this library's own types.
#include "msdp/platform/qor/generic/List.h"
#include "msdp/platform/qor/generic/ValueType.h"

// clang-format off
#define QOR_BUILTIN_TYPES(TYPE)      \
  TYPE(bool,               "bool")   \
  TYPE(double,             "double") \
  TYPE(unsigned char,      "U8")     \
  TYPE(unsigned short,     "U16")    \
  TYPE(unsigned int,       "U32")    \
  TYPE(unsigned long long, "U64")    \
  TYPE(int,                "S32")    \
  TYPE(long long,          "S64")    \
  TYPE(String8,            "Qor::String")
// clang-format on

namespace Qor {

// Null unless specialised; QOR_INSTANTIATE below supplies the name of each listed type.
template <class T>
static constexpr char const* builtinName = nullptr;

template <class T>
QorType const* Builtin<T>::_fwkType() {
  return ValueType<T>::instance(builtinName<T>);
}

// The name is specialised before Builtin<T> is instantiated, because _fwkType uses it and a
// specialisation may not follow its first use.
#define QOR_INSTANTIATE(T, name)               \
  template <>                                  \
  constexpr char const* builtinName<T> = name; \
  template struct Builtin<T>;
QOR_BUILTIN_TYPES(QOR_INSTANTIATE)
#undef QOR_INSTANTIATE

QorType const* Name::_fwkType() { return ValueType<Name>::instance("Qor::Name"); }

QorType const* GenericIf::List::_fwkType() {
  return ValueType<List, List_>::instance("Qor::GenericIf::List");
}

namespace {

// Makes and links a new descriptor on each call, so the callers keep the result in a static. The
// descriptor's own name is bare, but it is registered with a prefix: "Entity" is found as
// "Qor::Entity". PtrInterface has no supertype and so joins no list of derived types.
template <class T>
QorType const* newBaseType(Name const& name, QorType const* superType) {
  auto const type = makePtr<QorType>(name, nullptr, superType, QorType::QorTypeFlags());
  type->sizeIs(sizeof(T));
  type->isEntityIs(std::derived_from<T, Entity>);
  if (superType) superType->derivedTypeQEnq(type);
  QorType::typeNodeIs(type.get(), "Qor::" + name);
  return type.get();
}

/// So that the types are found by name before anyone has called their accessors.
[[gnu::constructor]] void bindTypes() {
// The result is dropped; the call is made for the descriptor that it creates. A type added to the
// list is bound here without further work.
#define QOR_BIND(T, name) Builtin<T>::_fwkType();
  QOR_BUILTIN_TYPES(QOR_BIND)
#undef QOR_BIND
  Name::_fwkType();
  GenericIf::List::_fwkType();
  // Binds PtrInterface as well, whose descriptor is needed as the supertype.
  Entity::_fwkType();
}

}  // namespace

// The local static is initialised once, even if several threads make the first call, so there is a
// single descriptor to compare by address.
QorType const* PtrInterface::_fwkType() {
  static QorType const* const type = newBaseType<PtrInterface>("PtrInterface", nullptr);
  return type;
}

QorType const* Entity::_fwkType() {
  static QorType const* const type = newBaseType<Entity>("Entity", PtrInterface::_fwkType());
  return type;
}

}  // namespace Qor
