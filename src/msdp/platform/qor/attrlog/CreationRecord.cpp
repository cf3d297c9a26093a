/*
 * Writes and reads a record of three payload sections, which both directions must take in the same
 * order: type names, arguments, identity. The reader builds the entity from the first type name
 * and the arguments, and returns it with its id without binding the two.
 */
#include "msdp/platform/qor/attrlog/CreationRecord.h"

#include "msdp/collections/TextForm.h"
#include "msdp/platform/qor/types/QorType.h"

namespace Qor::NboAttrLog {
namespace {

// The anchor bounds the input to one section while `read` runs, which is why the type loop below
// can stop at bytesLeft() == 0. Bytes that `read` leaves over are an error.
auto readSection(Ptr<In> const& in, PayloadSection section, auto const& read) {
  ConnectionInSizeAnchor const anchor(in, in->nextSection(section));
  auto content = read();
  in->requireEnd();
  return content;
}

}  // namespace

void writeCreationRecord(StreamAdapter const& adapter,
                         void (*writeArguments)(Ptr<Out> const&, Entity const&)) {
  Ptr<Out> const& out = adapter.nboAttrLogOut();
  Entity const* const entity = adapter.qorNotifierEntity();
  if (!out || !entity) throwInternalException("a creation record needs an output and an entity");

  // The header carries the link's own id, and the new entity's id travels in the identity section.
  out->nextHeaderIs({.entityId = EntityId::link(), .attrId = FwkAttr::creation});
  out << Out::TransactToken::begin;
  out->currentPayloadSectionIs(PayloadSection::types);
  // Goes from the entity's own type up to, but not including, Entity, because the reader builds
  // from the first name.
  for (QorType const* type = entity->fwkType(); type != Entity::_fwkType();
       type = type->superType()) {
    out << TypeId{type->qualifiedName()};
  }
  out->currentPayloadSectionIs(PayloadSection::arguments);
  writeArguments(out, *entity);
  out->currentPayloadSectionIs(PayloadSection::identity);
  out << adapter.entityId() << Out::TransactToken::commit;
}

Announcement readCreationRecord(Ptr<In> const& in) {
  // The arguments are those of the first type, so its bases cannot stand in for it.
  Name const typeName = readSection(in, PayloadSection::types, [&] {
    String8 first = in->nextString();
    while (in->bytesLeft() != 0) in->nextString();
    return first;
  });
  QorType const* const type = QorType::typeNode(typeName);
  if (!type) {
    constexpr std::size_t shownLength = 200;
    // The name comes from the peer, so only its first 200 characters go into the message.
    throwRangeException("unknown type " + valueToStrep(typeName.substr(0, shownLength)));
  }

  Announcement announcement;
  announcement.entity = readSection(in, PayloadSection::arguments,
                                    [&] { return type->newEntity(in, 0, 0, nullptr); });
  announcement.id = readSection(in, PayloadSection::identity, [&] { return in->nextEntityId(); });
  in->requireEnd();
  return announcement;
}

}  // namespace Qor::NboAttrLog
