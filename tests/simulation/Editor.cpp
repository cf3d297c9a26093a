/*
 * Makes random changes to trees of entities. A change first finds the entity's type, then picks
 * one attribute by weight, and either alters it or goes down into a child and starts over there.
 * The rights are asked at each level until one grants writing, which then holds for everything
 * below. What is about to be done goes to the log first, so that a change that throws can be read
 * there.
 */
#include "simulation/Editor.h"

#include <tuple>

namespace Testing {

using namespace Routing::Msdp;

namespace {

/// The operations on a collection that its descriptor does not spell.
template <class E>
struct Calls;

// The attribute's tag object selects the overload; only its type matters. This lets the generic
// code reach methods whose names are made from the attribute's.
#define CALLS(kind, id, attr, Name)                                                           \
  static void notify(Attr::Name, auto& entity, auto const& key) { entity.attr##Notify(key); } \
  static void delAll(Attr::Name, auto& entity) { entity.attr##DelAll(); }
#define CALLS_OF(Type, TABLE, level) \
  template <>                        \
  struct Calls<Type> {               \
    using Attr = Type::Attr;         \
    TABLE(CALLS)                     \
  };
MSDP_ENTITY_TYPES(CALLS_OF)
#undef CALLS_OF
#undef CALLS

}  // namespace

// The position in this list is the tree's number on every connection. The configuration has to
// stay first, since the count of interruptions looks for it at the front.
Entities makeRoots() {
  return {configCollFactory("config"), clearConfigCollFactory("clear"), statusCollFactory("status"),
          pimStatusCollFactory("pim")};
}

void Editor::refocus() {
  focus_ = dice_.word();
  keys_ = dice_.oneOf({2U, 4U, 24U});
}

std::uint32_t Editor::weight(Kind kind, Qor::AttributeId id) const {
  if (!isChangeable(kind)) return 0;
  std::uint32_t const usual = kind == Kind::Queue      ? 16
                              : kind == Kind::Children ? 8
                              : kind == Kind::Values   ? 4
                              : kind == Kind::String   ? 3
                                                       : 1;
  // About one attribute in four weighs twenty times as much, a collection of values 80 instead of
  // 4. The choice depends only on the focus and the id, so it holds until the next refocus.
  return Qor::mixBits(focus_ + static_cast<std::uint32_t>(id)) % 4 == 0 ? 20 * usual : usual;
}

Qor::Ptr<Qor::Entity> Editor::change(Qor::Entity& entity, Rights const& rights, int depth) {
  Qor::Ptr<Qor::Entity> last;
  EntityTypes::forEach([&]<class E>() {
    if (entity.fwkType() != E::_fwkType()) return;
    last = changeAttribute(static_cast<E&>(entity), rights, depth);
  });
  return last;
}

template <class E>
Qor::Ptr<Qor::Entity> Editor::changeAttribute(E& entity, Rights const& rights, int depth) {
  std::uint32_t total = 0;
  Qor::AttributeId chosen = 0;
  E::Attr::All::forEach([&]<class A>() {
    std::uint32_t const share = weight(A::kind, A::id);
    total += share;
    // Picks in one pass with a chance proportional to the share. With shares 4, 3 and 16 the first
    // is taken for certain, the second replaces it with 3 in 7, the third with 16 in 23, which
    // leaves the first 4 in 23. Testing the share first also avoids a roll below zero when nothing
    // has weight yet.
    if (share > 0 && dice_.below(total) < share) chosen = A::id;
  });

  Qor::Ptr<Qor::Entity> last = &entity;
  E::Attr::All::forEach([&]<class A>() {
    if (A::id != chosen) return;
    if constexpr (A::kind == Kind::Children) {
      last = changeChildren<A>(entity, rights, depth);
    } else if constexpr (isChangeable(A::kind)) {
      // The queue and its indices have one writer, since each moves the other.
      auto const id = A::kind == Kind::QueueIndices ? Config::Attr::DefaultPeer::id : A::id;
      if (rights(depth, id) != Right::write) return;
      log_ << entity.fullName() << ' ' << A::name;
      typename A::Owner& owner = entity;
      if constexpr (A::kind == Kind::Values) {
        changeKeyed<A>(owner);
      } else if constexpr (A::kind == Kind::Queue) {
        changeQueue(owner);
      } else if constexpr (A::kind == Kind::QueueIndices) {
        changeQueueIndices(owner);
      } else {
        A::set(owner, dice_.value<ValueOf<A>>());
      }
    }
  });
  return last;
}

template <class A>
Qor::Ptr<Qor::Entity> Editor::changeChildren(typename A::Owner& entity, Rights const& rights,
                                             int depth) {
  Right const right = rights(depth, A::id);
  auto const& children = A::get(entity);
  // A VRF takes many changes to fill, so it is seldom removed.
  std::uint32_t const stayOneIn = std::same_as<KeyOf<A>, L3::VrfName> ? 25 : 2;
  if (right == Right::write && (children.empty() || dice_.oneIn(stayOneIn))) {
    log_ << entity.fullName() << ' ' << A::name;
    changeKeyed<A>(entity);
    return &entity;
  }
  if (right == Right::none || children.empty()) return &entity;

  auto child = children.begin();
  // The roll is less than the size, so the walk ends on a member and not past the last.
  for (auto steps = dice_.below(children.size()); steps > 0; --steps) ++child;
  return change(*child, right == Right::write ? allRights : rights, depth + 1);
}

template <class A>
void Editor::changeKeyed(typename A::Owner& entity) {
  using Owner = typename A::Owner;
  std::uint32_t const keys = std::same_as<KeyOf<A>, L3::VrfName> ? 3 : keys_;
  auto const key = dice_.key<KeyOf<A>>(keys);
  // Of 40 rolls, 1 deletes all, 3 set many, 4 notify, 8 delete, 6 delete and set again, and 18
  // set. The key is drawn without looking, so deletions and notifications also meet keys that are
  // absent.
  std::uint32_t const choice = dice_.below(40);
  if (choice == 0) {
    log_ << "DelAll";
    Calls<Owner>::delAll(A(), entity);
  } else if (choice < 4) {
    log_ << "Is, many times";
    for (std::uint32_t n = 0; n < keys; ++n) setMember<A>(entity, dice_.key<KeyOf<A>>(keys));
  } else if (choice < 8) {
    log_ << "Notify " << key;
    Calls<Owner>::notify(A(), entity, key);
  } else if (choice < 16) {
    log_ << "Del " << key;
    A::del(entity, key);
  } else if (choice < 22) {
    log_ << "Del and Is " << key;
    // Nothing is carried between the two calls, so a child is replaced by a new entity under the
    // same key before a link can send its removal.
    A::del(entity, key);
    setMember<A>(entity, key);
  } else {
    log_ << "Is " << key;
    setMember<A>(entity, key);
  }
}

template <class A>
void Editor::setMember(typename A::Owner& entity, KeyOf<A> const& key) {
  if constexpr (A::kind == Kind::Children) {
    ValueOf<A>::Member::Attr::Arguments::apply([&]<class Key, class... Others>() {
      // Braces, because only they roll the dice from left to right.
      std::apply([&](auto const&... others) { A::set(entity, key, others...); },
                 std::tuple<ValueOf<Others>...>{dice_.value<ValueOf<Others>>()...});
    });
  } else {
    if constexpr (std::same_as<A, Status::Attr::Rp>) {
      if (dice_.oneIn(2)) return void(entity.rpInc(key, dice_.oneOf({-1, 1})));
    }
    A::set(entity, key, dice_.value<typename ValueOf<A>::Value>());
  }
}

/// Mostly in or next to the queue, or where the indices wrap.
std::uint8_t Editor::queueIndex(Config const& config) {
  auto const& queue = config.defaultPeer();
  std::uint32_t const head = queue.empty() ? queue.nextIndex() : queue.head()->qor_index();
  if (dice_.oneIn(6)) return static_cast<std::uint8_t>(dice_.oneIn(3) ? dice_.word() : 255);
  // From two before the head to three past the next free place, cut to eight bits. With the head
  // at 254 and three entries that is 252 to 260, so 252 to 255 and then 0 to 4.
  return static_cast<std::uint8_t>(head - 2 + dice_.below(queue.size() + 6));
}

// The try block is the whole body, so an entry that finds no free index ends this change and not
// the run.
void Editor::changeQueue(Config& config) try {
  std::uint8_t const index = queueIndex(config);
  std::uint32_t const choice = dice_.below(40);
  if (choice == 0) {
    log_ << "DelAll";
    config.defaultPeerDelAll();
  } else if (choice < 3) {
    log_ << "Enq and Deq up to 254, and Enq across the wrap";
    // Each pair moves the next index on by one and leaves the length as it was. From 254, five
    // more entries would get 254, 255, 0, 1 and 2. The count bounds the loop should the index not
    // get there.
    for (int n = 0; n < 256 && config.defaultPeer().nextIndex() < 254; ++n) {
      config.defaultPeerEnq({dice_.value<Velmo::IpAddr>(), {}});
      config.defaultPeerDeq();
    }
    for (auto n = dice_.below(6); n > 0; --n) config.defaultPeerEnq(dice_.value<DefaultPeer>());
  } else if (choice < 5) {
    log_ << "Notify " << +index;
    config.defaultPeerNotify(index);
  } else if (choice < 9) {
    log_ << "Deq";
    config.defaultPeerDeq();
  } else if (choice < 17) {
    log_ << "Del " << +index;
    config.defaultPeerDel(index);
  } else if (choice < 24) {
    log_ << "Is " << +index;
    config.defaultPeerIs(index, dice_.value<DefaultPeer>());
  } else {
    log_ << "Enq";
    config.defaultPeerEnq(dice_.value<DefaultPeer>());
  }
} catch (Qor::RangeException const&) {
  log_ << ": no index is free";
}

void Editor::changeQueueIndices(Config& config) {
  // Two separate draws, so the head may well lie beyond the next index. Braces fix the order of
  // the rolls, which a seed needs to repeat a run.
  Config::DefaultPeerMetadata const indices{queueIndex(config), queueIndex(config)};
  log_ << "Is " << indices.headIndex() << ' ' << indices.nextIndex();
  config.defaultPeerMetadataIs(indices);
}

}  // namespace Testing
