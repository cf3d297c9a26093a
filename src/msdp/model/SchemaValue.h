// What the value types with fields have in common: their table, and their text form
//
//   Value('Routing::Msdp::SGPair', ** {'sAddr': '10.0.0.1', 'gAddr': '239.1.1.1'})
#pragma once

#include <ostream>
#include <tuple>

#include "msdp/collections/TextForm.h"
#include "msdp/model/Attribute.h"

/// Opens a value class, as MSDP_ENTITY opens an entity class.
#define MSDP_VALUE(Type, TABLE, ...)                     \
 public:                                                 \
  struct Attr {                                          \
    MSDP_ATTRIBUTE_DESCRIPTORS(Type, TABLE, __VA_ARGS__) \
  };                                                     \
  class QOR_HIDDEN GenericIf_;                           \
  class QOR_HIDDEN _Type;                                \
  static Qor::QorType const* _fwkType();                 \
  Qor::QorType const* fwkType() const { return _fwkType(); }

namespace Routing::Msdp {

inline constexpr std::string_view namespacePrefix = "Routing::Msdp::";

/// Such as "Routing::Msdp::SGPair". For entity types too.
template <class X>
Qor::String8 qualifiedName() {
  return Qor::String8(namespacePrefix) + X::Attr::typeName;
}

template <class X>
Qor::String8 fieldsToStrep(X const& value) {
  Qor::String8 fields;
  X::Attr::Arguments::forEach([&]<class Field>() {
    fields += Qor::format("%s'%s': ", fields.empty() ? "" : ", ", Field::name) +
              valueToStrep(Field::get(value));
  });
  return "Value('" + qualifiedName<X>() + "', ** {" + fields + "})";
}

/// The text form as it stands, whatever the stream's field width.
std::ostream& writeStrep(std::ostream& stream, auto const& value) {
  Qor::String8 const text = fieldsToStrep(value);
  return stream.write(text.charPtr(), static_cast<std::streamsize>(text.size()));
}

/// Fields may come in any order. One that is left out keeps its default; the last of two counts.
template <class X, class... Fields>
X sequenceToFields(Qor::String8::IteratorConst& it, Qor::String8::IteratorConst const& end,
                   List<Fields...>) {
  Qor::String8 const typeName = X::Attr::typeName;
  Qor::String8 const quotedType = " '" + qualifiedName<X>() + "'";
  for (char const* piece : {" Value", " (", quotedType.charPtr(), " ,", " **", " {"}) {
    Qor::needString(it, end, piece);
  }

  std::tuple<ValueOf<Fields>...> values;
  for (bool first = true;; first = false) {
    Qor::needString(it, end, " ");
    if (Qor::textBetween(it, end).empty()) {
      Qor::throwRangeException("premature end of value type " + typeName);
    }
    if (*it == '}') break;
    if (!first) Qor::needString(it, end, ", ");
    Qor::String8 const name = Qor::sequenceToValue(it, end, static_cast<Qor::String8*>(nullptr));
    Qor::needString(it, end, " : ");

    auto const readIfNamed = [&](char const* fieldName, auto& value) {
      if (name.view() != fieldName) return false;
      value = Qor::deserializeAttr(it, end, &value, name);
      return true;
    };
    if (!std::apply([&](auto&... value) { return (readIfNamed(Fields::name, value) || ...); },
                    values)) {
      Qor::throwRangeException(typeName + " has no such attribute: " + name);
    }
  }
  Qor::needString(it, end, "} ");
  Qor::needString(it, end, ") ");
  return std::make_from_tuple<X>(std::move(values));
}

}  // namespace Routing::Msdp
