// The frame of the record reader, and the records that are the same for every type.

#include <algorithm>

#include "msdp/attrlog/IncomingRecord.h"

namespace Routing::Msdp {
namespace {

using Qor::AttributeId;
using SyncMode = Qor::StreamAdapter::SyncMode;

// Either sign of the envelope identifier counts, but only for a type with a Children row; for any
// other type the record goes on under its own identifier.
bool isEnvelopeFor(StateAdapter const& adapter, AttributeId id) {
  return (id == Qor::FwkAttr::memberEnvelope || id == -Qor::FwkAttr::memberEnvelope) &&
         std::ranges::any_of(adapter.attributes(),
                             [](LoggedAttribute const& row) { return row.kind == Kind::Children; });
}

/// A child's record may come in an envelope that lists collections. Gives the first of them that
/// the type has, or `id` again.
AttributeId openEnvelope(StateAdapter const& adapter, AttributeId id, IncomingRecord& record) {
  Qor::NboAttrLog::In& in = *record.in;
  std::size_t const start = in.readPosition();
  // Length and offset both count from the length field itself. With start 10, a length of 12 ends
  // the list at 22, and an offset of 16 puts the entity id at 26; an offset of 0 leaves the
  // position unset.
  std::size_t const end = start + in.nextU16();
  if (std::size_t const offset = in.nextU16()) record.entityIdPosition = start + offset;

  while (in.readPosition() < end) {
    AttributeId const word = in.nextint();
    LoggedAttribute const* const row = adapter.attribute(word);
    if (row && row->kind == Kind::Children) {
      id = word;
      break;
    }
  }
  // Steps over the words after the match. If the last word ran past the end, this throws, since
  // the position would have to move back.
  record.skipTo(end);
  if (id > 0) in.nextBytes(sizeof(std::uint32_t));
  return id;
}

void readSyncMode(StateAdapter& adapter, IncomingRecord const& record) {
  SyncMode const mode = Qor::StreamAdapter::SyncModeInstance(record.in->nextU32());
  if (record.writeBack) record.in->requireEnd();
  Qor::Entity* const entity = adapter.qorNotifierEntity();
  Qor::EntityId const id = adapter.entityId();

  // Other demultiplexers may have a reactor under the same id; those that stand for this very
  // entity object take the mode too. While the flag is held, a transaction's begin opens no
  // inbound flow for that reactor.
  for (auto const& demuxer : Qor::globalNboAttrLogDemuxerManager()->nboDemuxerIterator()) {
    auto* const namesake = demuxer->reactor(id);
    if (!namesake || namesake->qorNotifierEntity() != entity) continue;
    StateAdapter::FlagAnchor const changing(*namesake, Qor::AdapterFlag::changingSyncMode);
    namesake->syncModeIs(mode);
  }
  adapter.msgChannelModeIs(Qor::MsgChannel::Mode::synced);

  auto const directory = Qor::dynamicCast<Qor::Dir>(entity->parent());
  if (mode != SyncMode::synced || !directory) return;
  // The frame has set this flag if the record is being applied; it is cleared first, so that the
  // entry's mode changes without it.
  adapter.flagIs(Qor::AdapterFlag::entityReactorActive, false);
  auto const entry = directory->entry(entity->name());
  if (entry && entry->entity() == entity) entry->modeIs(Qor::MountMode::synced);
}

}  // namespace

void StateAdapter::handleAttrDeserialization(AttributeId id, DeserializationOptions options,
                                             unsigned size,
                                             Qor::Ptr<Qor::NboAttrLog::In> const& in) {
  // Reactors run below, and may let go of the entity, the adapter or the whole link.
  Qor::Ptr<StateAdapter> const self(this);
  Qor::Ptr<Qor::Entity> const entity = qorNotifierEntity();
  // With `in` given, the record is read from there and its value dropped; with none, it is read
  // from the outgoing log's reverse log and applied.
  Qor::Ptr<Qor::NboAttrLog::In> const stream =
      in || !nboAttrLogOut() ? in : nboAttrLogOut()->reverseLog();
  if (!stream || !entity) return;

  IncomingRecord record{.in = stream, .writeBack = !in, .size = size};
  std::optional<FlagAnchor> silent;
  if (record.writeBack) {
    if (hasFlag(Qor::AdapterFlag::entityReactorActive)) {
      Qor::throwInternalException("entity reactor is already active");
    }
    silent.emplace(*this, Qor::AdapterFlag::entityReactorActive);
    requirePeerMayWrite(id);
  }

  if (isEnvelopeFor(*this, id)) id = openEnvelope(*this, id, record);
  // Taken after the envelope is open, because a word found there replaces the identifier along
  // with its sign.
  record.isDeletion = id < 0;
  if (LoggedAttribute const* const row = attribute(id)) {
    row->read(*this, record);
  } else if (id == Qor::FwkAttr::syncMode) {
    readSyncMode(*this, record);
  } else {
    doBaseQorNboAttrLogSaMsg(id, options, size, in);
  }
}

}  // namespace Routing::Msdp
