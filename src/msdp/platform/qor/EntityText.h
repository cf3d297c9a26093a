// The text form of a reference to an entity.
//
// The null reference is written as null. An entity is given a serial number when it is first
// written, and is written as Entity(N). A number is never used twice and dies with its entity, so
// no text can reach anything but a live entity that this process has written out before.
#pragma once

#include <concepts>
#include <typeinfo>

#include "msdp/collections/TextForm.h"
#include "msdp/platform/qor/Entity.h"

namespace Qor {

QOR_EXPORT String8 valueToStrepOfRawPtr(Entity const* entity);

/// A text that names no live entity is a RangeException.
QOR_EXPORT Ptr<Entity> sequenceToValueOfPtr(String8::IteratorConst& it,
                                            String8::IteratorConst const& end, Entity*);

/// The RangeException for a reference that was read up to `it` and is not of the wanted type.
[[noreturn]] QOR_EXPORT void cannotConvert(String8::IteratorConst const& it,
                                           String8::IteratorConst const& end,
                                           std::type_info const& wanted);

template <std::derived_from<Entity> X>
String8 valueToStrep(Ptr<X> const& entity) {
  return valueToStrepOfRawPtr(entity.get());
}

template <std::derived_from<Entity> X>
Ptr<X> sequenceToValue(String8::IteratorConst& it, String8::IteratorConst const& end, Ptr<X>*) {
  Ptr<Entity> const entity = sequenceToValueOfPtr(it, end, nullptr);
  Ptr<X> typed = dynamicCast<X>(entity);
  if (entity && !typed) cannotConvert(it, end, typeid(X));
  return typed;
}

}  // namespace Qor
