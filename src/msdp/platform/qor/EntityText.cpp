/*
 * Turns entity references into text and back through a process-wide table of serial numbers.
 * Writing a reference finds or makes the entity's Label, which holds the number and listens for
 * the entity's end; reading takes the number back to the entity through the second map. The two
 * maps must change together, so a Label takes its entity out of both when it hears the end.
 */
#include "msdp/platform/qor/EntityText.h"

#include <cxxabi.h>

#include <charconv>
#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace Qor {
namespace {

using Serial = unsigned long long;
constexpr std::string_view nullText = "null";

/// An entity's serial number. As a weak notifiee it learns of the entity's end, so the entities
/// that are never written out pay nothing for it.
class Label final : public PtrInterface::NotifieeConst {
 public:
  static Serial of(Entity const& entity) {
    Ptr<Label>& label = table().byEntity[&entity];
    if (!label) label = Ptr<Label>::adopt(new Label(entity));
    return label->serial_;
  }

  static Entity const* entityWith(Serial serial) {
    auto const found = table().bySerial.find(serial);
    // A dying entity can still be listed until its notification arrives, so it counts as absent
    // and gets no new reference.
    return found == table().bySerial.end() || found->second->isDying() ? nullptr : found->second;
  }

 private:
  struct Table {
    Serial last = 0;
    std::unordered_map<Entity const*, Ptr<Label>> byEntity;
    std::unordered_map<Serial, Entity const*> bySerial;
  };

  /// Never destroyed: entities may outlive every other static.
  static Table& table() {
    static Table& instance = *new Table;
    return instance;
  }

  explicit Label(Entity const& entity) : serial_(++table().last) {
    table().bySerial.emplace(serial_, &entity);
    isWeakReferenceIs(true);
    storeNotifier(&entity);
  }

  void qorOnNotifierGone() noexcept override {
    // The erase drops the table's reference to this label and may free it, so no member may be
    // touched afterwards.
    table().byEntity.erase(table().bySerial.extract(serial_).mapped());
  }

  Serial serial_;
};

}  // namespace

String8 valueToStrepOfRawPtr(Entity const* entity) {
  return entity ? format("Entity(%llu)", Label::of(*entity)) : nullText;
}

Ptr<Entity> sequenceToValueOfPtr(String8::IteratorConst& it, String8::IteratorConst const& end,
                                 Entity*) {
  if (textBetween(it, end).starts_with(nullText)) {
    it += nullText.size();
    return nullptr;
  }
  needString(it, end, "Entity(");
  std::string_view const rest = textBetween(it, end);
  // Numbering starts at 1, and from_chars leaves this 0 alone when it finds no digits or the
  // number overflows, so both cases end in the error below.
  Serial serial = 0;
  char const* const last = std::from_chars(rest.data(), rest.data() + rest.size(), serial).ptr;
  Entity const* const entity = Label::entityWith(serial);
  if (!entity) throwParseError(it, "the number of a live entity");
  // The iterator moves only now, so that the error above points at the start of the number. For
  // "Entity(12)" it moves by 2, to the bracket.
  it += static_cast<std::size_t>(last - rest.data());
  needString(it, end, ")");
  return const_cast<Entity*>(entity);
}

void cannotConvert(String8::IteratorConst const& it, String8::IteratorConst const&,
                   std::type_info const& wanted) {
  std::unique_ptr<char, decltype(&std::free)> const name(
      abi::__cxa_demangle(wanted.name(), nullptr, nullptr, nullptr), std::free);
  throwRangeException("cannot convert " + it.string() + " to " +
                      (name ? name.get() : wanted.name()));
}

}  // namespace Qor
