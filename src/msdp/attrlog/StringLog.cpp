/*
 * Sends a string as chunk records and puts arriving chunks together again. On the way out, what
 * does not fit is parked in the outbound flow, and a later call of the writer goes on from there.
 * On the way in, an unfinished string waits in the entity's inbound flow until its last chunk
 * comes. A flow holds one string at a time, so another attribute's string has to wait when sending
 * and is malformed when receiving.
 */
#include "msdp/attrlog/StringLog.h"

namespace Routing::Msdp {
namespace {

using Qor::NboAttrLog::FlowIn;
using Rest = Qor::String8::IteratorConst;

/// Without a flow a string starts only with this much room, which leaves some for other changes.
constexpr std::size_t roomForFirstChunk = 0xc000;

/// True when that was the last one. An empty string takes one chunk too.
bool writeChunk(StateAdapter const& adapter, Qor::AttributeId id, Rest& rest) {
  writeRecord(adapter.nboAttrLogOut(), {.entityId = adapter.entityId(), .attrId = id}, rest);
  return rest.eot();
}

bool writeWithoutFlow(StateAdapter& adapter, AttributeTag const& attribute, Rest rest) {
  bool const room = adapter.nboAttrLogOut()->room() >= roomForFirstChunk;
  if (room && writeChunk(adapter, attribute.id, rest)) return true;
  // `rest` is still the whole string if there was less room than 0xc000, which is 49152 bytes;
  // otherwise it is what follows the first chunk.
  if (OutputFlow* const flow = adapter.flowFor(attribute.id)) {
    flow->bitIs(attribute.bit, true);
    flow->outstandingKeysIs(1);
    qorFlowOutValueEnq(adapter.flowOut(), rest, attribute.id);
  }
  return false;
}

}  // namespace

bool writeString(StateAdapter& adapter, AttributeTag const& attribute,
                 Qor::String8 (*current)(StateAdapter const&)) {
  StateAdapter::Gate const gate = adapter.gateChange(attribute);
  // A gate that is shut but not busy leaves nothing owed; a busy one asks for another call.
  if (gate != StateAdapter::Gate::open) return gate != StateAdapter::Gate::busy;
  if (!adapter.flow()) return writeWithoutFlow(adapter, attribute, Rest(current(adapter)));
  if (!adapter.prepareImmediateTransmission(attribute.id, true)) {
    adapter.dirtyIs(attribute, true);
    return false;
  }

  // The peer collects one string at a time, so this one waits for another that is under way.
  auto const* const parked = adapter.flow()->valueIter();
  if (parked && parked->attrId != attribute.id) return false;

  // A parked rest goes before the current value, so that the chunks of one string are all cut from
  // the same value.
  Rest rest = parked ? Qor::NboAttrLog::qorFlowOutValueDeq<Rest>(adapter.flowOut())
                     : Rest(current(adapter));
  while (adapter.continueFlowOut()) {
    if (writeChunk(adapter, attribute.id, rest)) return true;
  }
  qorFlowOutValueEnq(adapter.flowOut(), rest, attribute.id);
  return false;
}

std::optional<Qor::String8> readStringChunk(StateAdapter const& adapter, Qor::AttributeId id,
                                            IncomingRecord const& record) {
  Qor::NboAttrLog::Demuxer* const demuxer = adapter.streamDemuxer();
  if (!demuxer) Qor::throwInternalException("a string cannot arrive without a demultiplexer");
  Qor::Ptr<FlowIn> const flow = demuxer->flowIn(adapter.entityId());
  if (flow && flow->iter() && flow->aid() != id) {
    Qor::NboAttrLog::throwMalformed("a chunk in the middle of another attribute's string");
  }

  Qor::String8::Iterator local;
  Qor::String8::Iterator& partial = flow ? *qorFlowInIterator(flow.get(), id, false) : local;
  if (record.size != 0) {
    Qor::ConnectionInSizeAnchor const chunk(record.in, record.size);
    record.in >> partial;
  }

  if (partial.position() == 0) {
    // Taken out before the flow is deleted, because `partial` may refer into it.
    Qor::String8 whole = partial.string();
    if (flow) demuxer->flowInDel(adapter.entityId());
    return whole;
  }
  // Reached only by an unfinished string, so one that fits a single chunk never opens a flow here.
  if (!flow) qorFlowInIteratorIs(demuxer->flowInIs(adapter.entityId()).get(), id, std::move(local));
  return std::nullopt;
}

}  // namespace Routing::Msdp
