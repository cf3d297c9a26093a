#pragma once

#include "msdp/model/SchemaEntity.h"
#include "msdp/platform/velmo/IpAddr.h"

// clang-format off
#define MSDP_MESH_GROUP_ATTRIBUTES(ROW) \
  ROW(Values, 258, member, Member)
// clang-format on

namespace Routing::Msdp {

/// Peers that are fully meshed, so that an SA from one need not be passed to the others.
class QOR_EXPORT MeshGroup : public SchemaEntity, public Qor::HashMapMember<MeshGroup> {
  MSDP_ENTITY(MeshGroup, SchemaEntity, MSDP_MESH_GROUP_ATTRIBUTES, EntityName)

 public:
  explicit MeshGroup(Qor::Name name) : SchemaEntity(std::move(name)) {}

  Qor::Name const& fwkKey() const { return storedName(); }

  /// The addresses of the peers in the group.
  using MemberMap = Qor::ValueMap<Velmo::IpAddr, bool>;
  using QorMember = MemberMap::Member;
  MemberMap const& member() const { return member_; }
  MemberMap::Iterator memberIterator() { return MemberMap::Iterator(&member_); }
  bool member(Velmo::IpAddr peer) const { return valueOrZero(member_[peer]); }
  void memberIs(Velmo::IpAddr peer, bool value) { valueIs<Attr::Member>(member_, peer, value); }
  Qor::Ptr<QorMember> newMember(Velmo::IpAddr peer, bool value) {
    return newValue(member_, peer, value);
  }
  bool memberDel(Velmo::IpAddr peer) { return valueDel<Attr::Member>(member_, peer); }
  bool memberDel(MemberMap::IteratorConst const& at) { return valueDel<Attr::Member>(member_, at); }
  void memberDelAll() { delAll<Attr::Member>(member_); }
  void memberNotify(Velmo::IpAddr peer) { notify<Attr::Member>(peer); }

  class NotifieeConst : public NotifieeConstOf<MeshGroup> {
   public:
    virtual void onMember(Velmo::IpAddr /*peer*/) {}
    virtual void onMemberqorImmediate() {}
    virtual void onMember() {}
  };
  class Notifiee : public NotifieeOf<MeshGroup, NotifieeConst> {};

 private:
  MemberMap member_;
};

}  // namespace Routing::Msdp
