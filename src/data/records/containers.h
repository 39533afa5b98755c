#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/records/record.h"

/// The containers of the stores. Each names shared contents, as a `Ref` does: a copy sees later changes made in place,
/// and keeps the old rows when the store's slot is given a new container. None is ever null.
///
///     for (const Ref<item_info>& item : store.my_item_info_arr) ...
///     if (const Ref<item_config> row = tables.dict_item_config.Get(id)) ...
namespace tavu {

/// Rows in order, of whatever record type.
class AnyRecordList {
 public:
  AnyRecordList();
  explicit AnyRecordList(std::vector<Ref<Record>> rows);
  // There is no move, which would leave a null list behind.
  AnyRecordList(const AnyRecordList&) = default;
  AnyRecordList& operator=(const AnyRecordList&) = default;

  int Count() const { return static_cast<int>(rows_->rows.size()); }
  std::size_t size() const { return rows_->rows.size(); }
  bool empty() const { return rows_->rows.empty(); }
  /// Empty outside the list.
  const Ref<Record>& RowAt(std::ptrdiff_t index) const;
  const std::vector<Ref<Record>>& Rows() const { return rows_->rows; }
  /// Changes whenever rows are added, removed or replaced, through any copy, and is never that of another list, even
  /// one made where a freed list was: an index built over the rows holds while this stays. Changes to a row's own
  /// fields don't count.
  std::uint64_t Version() const { return rows_->version; }

  void AddRow(Ref<Record> row);
  /// Does nothing outside the list.
  void RemoveAt(int index);
  void Clear();

 private:
  friend class AnyRecordMap;

  struct Shared {
    std::vector<Ref<Record>> rows;
    std::uint64_t version = 0;
  };
  std::shared_ptr<Shared> rows_;
};

/// Rows by an integer key, in the order in which the keys came.
class AnyRecordMap {
 public:
  AnyRecordMap();
  AnyRecordMap(const AnyRecordMap&) = default;
  AnyRecordMap& operator=(const AnyRecordMap&) = default;

  int Count() const { return AllRows().Count(); }
  std::size_t size() const { return AllRows().size(); }
  bool empty() const { return AllRows().empty(); }
  bool Contains(int key) const { return static_cast<bool>(Row(key)); }
  /// Empty for an absent key.
  const Ref<Record>& Row(int key) const;
  const AnyRecordList& AllRows() const;
  std::vector<int> Keys() const;

  /// A key that is present keeps its place.
  void SetRow(int key, Ref<Record> row);
  void Remove(int key);
  void Clear();

 private:
  struct Contents;
  std::shared_ptr<Contents> contents_;
};

/// Lists of rows by an integer key, in the order in which the keys came.
class AnyRecordListMap {
 public:
  AnyRecordListMap();
  AnyRecordListMap(const AnyRecordListMap&) = default;
  AnyRecordListMap& operator=(const AnyRecordListMap&) = default;

  int Count() const;
  bool empty() const { return Count() == 0; }
  bool Contains(int key) const;
  /// For an absent key, an empty list that is not part of the map.
  AnyRecordList List(int key) const;
  std::vector<int> Keys() const;

  /// The key's list, which is added when absent.
  AnyRecordList Open(int key);
  void Remove(int key);
  void Clear();
  /// A new map of the same lists.
  AnyRecordListMap Copy() const;

 private:
  struct Contents;
  std::shared_ptr<Contents> contents_;
};

/// Keeps its list alive and goes by index, so a loop survives whatever its body does to the store.
template <class T>
class RecordIterator {
 public:
  using value_type = Ref<T>;
  using reference = Ref<T>;
  using pointer = void;
  using difference_type = std::ptrdiff_t;
  using iterator_category = std::forward_iterator_tag;

  RecordIterator() = default;
  RecordIterator(const AnyRecordList& list, std::ptrdiff_t index) : list_(list), index_(index) {}

  Ref<T> operator*() const { return std::static_pointer_cast<T>(list_.RowAt(index_).Shared()); }
  RecordIterator& operator++() {
    ++index_;
    return *this;
  }
  RecordIterator operator++(int) { return {list_, index_++}; }
  bool operator==(const RecordIterator& other) const { return index_ == other.index_ || (AtEnd() && other.AtEnd()); }

 private:
  bool AtEnd() const { return index_ >= list_.Count(); }

  AnyRecordList list_;
  std::ptrdiff_t index_ = 0;
};

/// The searches that lists and maps share. A predicate takes a `const T&`.
template <class T, class Self>
class RecordRange {
 public:
  using value_type = Ref<T>;
  using const_iterator = RecordIterator<T>;

  const_iterator begin() const { return {Source(), 0}; }
  const_iterator end() const { return {Source(), Source().Count()}; }

  /// Empty when there are no rows.
  Ref<T> First() const { return Typed(Source().RowAt(0)); }
  Ref<T> Last() const { return Typed(Source().RowAt(Source().Count() - 1)); }

  /// The first match, or empty.
  template <class Predicate>
  Ref<T> Find(Predicate matches) const {
    for (int i = 0; i < Source().Count(); ++i) {
      if (matches(static_cast<const T&>(*Source().RowAt(i)))) return Typed(Source().RowAt(i));
    }
    return nullptr;
  }
  /// `items.Find(&item_info::item_id, 7)`.
  Ref<T> Find(int T::* field, int value) const {
    return Find([=](const T& row) { return row.*field == value; });
  }

  template <class Predicate>
  std::vector<Ref<T>> FindAll(Predicate matches) const {
    std::vector<Ref<T>> found;
    for (int i = 0; i < Source().Count(); ++i) {
      if (matches(static_cast<const T&>(*Source().RowAt(i)))) found.push_back(Typed(Source().RowAt(i)));
    }
    return found;
  }
  std::vector<Ref<T>> FindAll(int T::* field, int value) const {
    return FindAll([=](const T& row) { return row.*field == value; });
  }

  /// A list of one's own, to sort for instance.
  std::vector<Ref<T>> ToVector() const { return {begin(), end()}; }

 protected:
  static Ref<T> Typed(const Ref<Record>& row) { return std::static_pointer_cast<T>(row.Shared()); }

 private:
  const AnyRecordList& Source() const { return static_cast<const Self*>(this)->AllRows(); }
};

template <class T>
class RecordList : public AnyRecordList, public RecordRange<T, RecordList<T>> {
 public:
  RecordList() = default;
  /// Shares a list whose rows are known to be `T`s.
  explicit RecordList(const AnyRecordList& list) : AnyRecordList(list) {}

  const AnyRecordList& AllRows() const { return *this; }
  /// Empty outside the list.
  Ref<T> operator[](std::ptrdiff_t index) const { return this->Typed(RowAt(index)); }

  void Add(const Ref<T>& row) { AddRow(row); }
  template <class Predicate>
  void RemoveIf(Predicate matches) {
    for (int i = Count() - 1; i >= 0; --i) {
      if (matches(*(*this)[i])) RemoveAt(i);
    }
  }
};

/// A loop over it gives the rows.
template <class T>
class RecordMap : public AnyRecordMap, public RecordRange<T, RecordMap<T>> {
 public:
  /// Empty for an absent key.
  Ref<T> Get(int key) const { return this->Typed(Row(key)); }
  void Set(int key, const Ref<T>& row) { SetRow(key, row); }
};

template <class T>
class RecordListMap : public AnyRecordListMap {
 public:
  /// Has no rows for an absent key.
  RecordList<T> Get(int key) const { return RecordList<T>(List(key)); }
};

/// The first row of each key in a list, for look-ups that would walk it again and again. It is built at the first
/// look-up and again after any change to the list's rows (`Version`), so it finds what a walk in order would; a row
/// whose key field is changed in place is found by its old key until the list next changes.
///
///     thread_local FirstRowByKey<pet_info> own;
///     own.Find(store.my_pet_info_arr, 7, [](const pet_info& pet) { return pet.friend_id == 0 ? pet.pet_id : ...; });
template <class T, class Key = int>
class FirstRowByKey {
 public:
  /// `keyOf(row)` gives a row's key, or `std::nullopt` for a row that no look-up finds. Every look-up into one index
  /// passes the same `keyOf`.
  template <class KeyOf>
  Ref<T> Find(const AnyRecordList& rows, const Key& key, KeyOf keyOf) {
    if (version_ != rows.Version()) {
      first_.clear();
      for (const Ref<Record>& row : rows.Rows()) {
        if (const std::optional<Key> rowKey = keyOf(static_cast<const T&>(*row))) {
          first_.try_emplace(*rowKey, std::static_pointer_cast<T>(row.Shared()));
        }
      }
      version_ = rows.Version();
    }
    const auto found = first_.find(key);
    return found == first_.end() ? nullptr : found->second;
  }

 private:
  /// Versions start at 1.
  std::uint64_t version_ = 0;
  std::unordered_map<Key, Ref<T>> first_;
};

}  // namespace tavu
