// An intrusive hash map whose order does not depend on its size.
//
// Members are counted objects that carry their key, fwkKey(), and their chain link; the map holds
// one reference on each. They are kept in map order: by their key's hash with its bits reversed,
// then by the key's own order. The top bits of that number choose the bucket, so growing only
// splits buckets, and a walk can be taken up again from a key at any later time.
//
// Lookup, insertion and removal walk one short chain. Only growth allocates. A key type has
// hash(), == and <, or is an integer, which is its own hash.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "msdp/collections/Assert.h"
#include "msdp/collections/Bits.h"
#include "msdp/collections/MemberIterator.h"

namespace Qor {

template <class T, class Key>
struct HashMapVTable;

/// The base that lets T be a member of one map at a time.
template <class T>
class HashMapMember {
  template <class, class>
  friend struct HashMapVTable;
  Ptr<T> fwkHmNext_;
};

/// The operations through which a map sees its members.
template <class T, class Key>
struct HashMapVTable {
  static std::uint32_t reversedHash(Key const& key) {
    if constexpr (std::is_integral_v<Key>) {
      return bitReverse(static_cast<std::uint32_t>(key));
    } else {
      return bitReverse(key.hash());
    }
  }
  static std::uint32_t hash(T const* member) { return reversedHash(member->fwkKey()); }
  static bool keyEquals(Key const* key, T const* member) { return *key == member->fwkKey(); }
  /// A null key sorts before every member.
  static bool keyLessThan(Key const* key, T const* member) {
    return !key || *key < member->fwkKey();
  }
  static Ptr<T>& next(HashMapMember<T>* member) { return member->fwkHmNext_; }
  static void setNext(T* member, T* successor) { next(member).ptrAssign(successor); }
};

/// `V` is what the map holds for a key: T itself, or the value inside a MapEntry.
template <class T, class K, class V>
class HashMap {
 public:
  using Member = T;
  using Key = K;
  using Value = V;
  using VTable = HashMapVTable<T, Key>;

  /// Survives any change of the map, which must outlive it: each step goes to the member that now
  /// follows the current one's key, also when the current one has been removed.
  class IteratorConst : public MemberIterator<IteratorConst, T> {
   public:
    IteratorConst() = default;
    /// At the first member.
    explicit IteratorConst(HashMap const* map) : map_(map) {
      if (map) standOn(map->firstFrom(bucket_));
    }
    /// At the first member that is not before `key`.
    IteratorConst(HashMap const* map, Key const& key) : map_(map) {
      standOn(map->seek(key, bucket_, [&](T const* at) { return VTable::keyEquals(&key, at); }));
    }

    Key key() const { return this->current_->fwkKey(); }
    /// Whether it stands on a member whose key is not the key type's default.
    bool hasBookmark() const { return this->current_ && !(key() == Key()); }

    /// Does nothing at the end.
    void advance() {
      T* const from = this->ptr();
      if (!from) return;
      if (version_ != map_->version_) {
        T* const found =
            map_->seek(from->fwkKey(), bucket_, [&](T const* at) { return at == from; });
        if (found != from) return standOn(found);
      }
      T* const next = VTable::next(from).get();
      standOn(next ? next : map_->firstFrom(++bucket_));
    }

   private:
    void standOn(T* member) {
      version_ = map_->version_;
      this->current_ = member;
    }

    HashMap const* map_ = nullptr;
    std::uint32_t version_ = 0;
    std::uint32_t bucket_ = 0;
  };

  /// The kind that an owner's removal takes.
  class Iterator : public IteratorConst {
   public:
    Iterator() = default;
    explicit Iterator(HashMap* map) : IteratorConst(map) {}
  };
  using TIterator = Iterator;

  HashMap() = default;
  HashMap(HashMap const&) = delete;
  HashMap& operator=(HashMap const&) = delete;
  ~HashMap() {
    // One by one: releasing a chain's head would release the rest by recursion.
    for (std::uint32_t bucket = 0; buckets_ && bucket < bucketCount(); ++bucket) {
      while (buckets_[bucket]) unlink(buckets_[bucket]);
    }
  }

  std::size_t size() const noexcept { return count_; }
  bool empty() const noexcept { return count_ == 0; }
  /// Grows with every insertion and removal.
  std::uint32_t version() const noexcept { return version_; }
  std::uint32_t bucketCount() const noexcept { return std::uint32_t{1} << bucketBits_; }

  IteratorConst begin() const { return IteratorConst(this); }
  std::default_sentinel_t end() const noexcept { return {}; }

  /// The first member with this key, or null.
  T* operator[](Key const& key) const { return find(key, VTable::reversedHash(key)); }
  T* find(Key const& key, std::uint32_t reversedHash) const {
    if (empty()) return nullptr;
    T* at = buckets_[bucketOf(reversedHash)].get();
    while (at && !VTable::keyEquals(&key, at)) at = VTable::next(at).get();
    return at;
  }

  /// How many members have this key.
  std::size_t count(Key const& key) const {
    std::size_t found = 0;
    for (T* at = (*this)[key]; at; at = VTable::next(at).get()) {
      if (VTable::keyEquals(&key, at)) ++found;
    }
    return found;
  }

  /// Links a member that is in no map, behind any members with an equal key.
  void newMember(Ptr<T> const& member) { newMember(member, VTable::hash(member.get())); }
  void newMember(Ptr<T> const& member, std::uint32_t reversedHash) {
    QOR_ASSERT(!VTable::next(member.get()), "t->fwkHmNext() == 0");
    // Growing first leaves the map as it was when there is no memory.
    if (!buckets_) buckets_ = std::make_unique<Ptr<T>[]>(1);
    if (count_ == bucketCount()) grow();

    auto const& key = member->fwkKey();
    Ptr<T>* link = &buckets_[bucketOf(reversedHash)];
    while (*link && !sortsBefore(key, reversedHash, link->get())) link = &VTable::next(link->get());
    VTable::next(member.get()) = std::exchange(*link, member);
    ++version_;
    ++count_;
  }

  /// Unlinks the first member with this key and gives it; null when there is none.
  Ptr<T> memberDel(Key const& key) {
    return unlinkFirst(key, [&](T const* at) { return VTable::keyEquals(&key, at); });
  }
  /// Unlinks the very member that the iterator stands on; null when that is not in this map.
  Ptr<T> memberDel(IteratorConst const& position) {
    if (!position) return nullptr;
    return unlinkFirst(position->fwkKey(), [&](T const* at) { return at == position.ptr(); });
  }

  /// Stores a value in a MapEntry of this map.
  void valueIs(T& entry, Value const& value) { entry.value_ = value; }

 private:
  std::uint32_t bucketOf(std::uint32_t reversedHash) const noexcept {
    return static_cast<std::uint32_t>(std::uint64_t{reversedHash} >> (32 - bucketBits_));
  }

  static bool sortsBefore(Key const& key, std::uint32_t reversedHash, T const* member) {
    std::uint32_t const memberHash = VTable::hash(member);
    return reversedHash != memberHash ? reversedHash < memberHash
                                      : VTable::keyLessThan(&key, member);
  }

  /// The head of the first chain from `bucket` on, which is moved there.
  T* firstFrom(std::uint32_t& bucket) const noexcept {
    for (; !empty() && bucket < bucketCount(); ++bucket) {
      if (buckets_[bucket]) return buckets_[bucket].get();
    }
    return nullptr;
  }

  /// The first member that matches or that sorts after `key`, and its bucket.
  T* seek(Key const& key, std::uint32_t& bucket, auto matches) const {
    if (empty()) return nullptr;
    std::uint32_t const reversedHash = VTable::reversedHash(key);
    bucket = bucketOf(reversedHash);
    for (T* at = buckets_[bucket].get(); at; at = VTable::next(at).get()) {
      if (matches(at) || sortsBefore(key, reversedHash, at)) return at;
    }
    return firstFrom(++bucket);
  }

  static Ptr<T> unlink(Ptr<T>& link) noexcept {
    Ptr<T> member = std::move(link);
    link = std::move(VTable::next(member.get()));
    return member;
  }

  Ptr<T> unlinkFirst(Key const& key, auto matches) {
    if (empty()) return nullptr;
    Ptr<T>* link = &buckets_[bucketOf(VTable::reversedHash(key))];
    while (*link && !matches(link->get())) link = &VTable::next(link->get());
    if (!*link) return nullptr;
    ++version_;
    --count_;
    return unlink(*link);
  }

  /// Doubles the buckets. A chain is sorted, so it falls in two at a single place.
  void grow() {
    std::uint32_t const oldCount = bucketCount();
    auto const old = std::exchange(buckets_, std::make_unique<Ptr<T>[]>(std::size_t{2} * oldCount));
    ++bucketBits_;
    for (std::uint32_t bucket = 0; bucket < oldCount; ++bucket) {
      std::uint32_t const lower = 2 * bucket;
      Ptr<T>* cut = &(buckets_[lower] = std::move(old[bucket]));
      while (*cut && bucketOf(VTable::hash(cut->get())) == lower) cut = &VTable::next(cut->get());
      buckets_[lower + 1] = std::move(*cut);
    }
  }

  /// Null until the first insertion, so that an unused map costs no allocation.
  std::unique_ptr<Ptr<T>[]> buckets_;
  std::uint32_t version_ = 0;
  std::uint32_t count_ = 0;
  std::uint8_t bucketBits_ = 0;
};

/// The member of a map of plain values. Only the map's owner can change the value.
template <class Key, class Value>
class MapEntry : public PtrInterface, public HashMapMember<MapEntry<Key, Value>> {
 public:
  MapEntry(Key key, Value value) : key_(std::move(key)), value_(std::move(value)) {}

  Key const& key() const noexcept { return key_; }
  Key const& fwkKey() const noexcept { return key_; }
  Value const& value() const noexcept { return value_; }

 private:
  friend class HashMap<MapEntry, Key, Value>;

  Key key_;
  Value value_;
};

template <class Key, class Value>
using ValueMap = HashMap<MapEntry<Key, Value>, Key, Value>;

}  // namespace Qor
