#pragma once

#include <algorithm>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/databases/database_asset.h"
#include "data/databases/database_manager.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace tavu {

/// An authored database: content/databases/<file name>.json, a list of records read by reflection (docs/data.md).
///
///     class ItemDatabase : public BaseDatabase<ItemAsset> {
///      public:
///       static constexpr std::string_view kFileName = "ItemDatabase";
///       static ItemDatabase& Instance() { return DatabaseManager::Instance().Get<ItemDatabase>(); }
///       void UpdateByPrototype() override;
///     };
///     DatabaseManager::Instance().Register<ItemDatabase>();  // For those of the start-up set.
class ScriptableDatabase {
 public:
  virtual ~ScriptableDatabase() = default;

  /// Patches the records from the configuration tables.
  virtual void UpdateByPrototype() = 0;

  /// Adds the records of a JSON array. A faulty one is logged, with `source` and its row, and left out.
  void ReadRecords(std::string_view json, std::string_view source);

 protected:
  /// The class of a record that names none with "$type".
  virtual const TypeInfo& RecordType() const = 0;

 private:
  virtual void AddLoaded(const Ref<Reflected>& record) = 0;
};

/// A list of records with look-up by id. `T` derives from `BaseDatabaseAsset`.
template <class T>
class BaseDatabase : public ScriptableDatabase {
 public:
  const std::vector<Ref<T>>& Objects() const { return objects_; }
  int Count() const { return static_cast<int>(objects_.size()); }
  /// Empty outside the list.
  Ref<T> GetAtIndex(int index) const { return index >= 0 && index < Count() ? objects_[index] : nullptr; }

  /// Empty when no record has the id. Ids may be edited after adding, so the map is only a cache.
  Ref<T> GetById(int id) const {
    if (const auto cached = by_id_.find(id); cached != by_id_.end()) {
      if (cached->second->Id == id) return cached->second;
      by_id_.erase(cached);
    }
    for (const Ref<T>& record : objects_) {
      if (record->Id == id) return by_id_[id] = record;
    }
    return nullptr;
  }

  /// For patches: the record with the id, which is made and added when there is none.
  template <class Kind = T>
  Ref<T> GetOrAdd(int id) {
    Ref<T> record = GetById(id);
    if (record) return record;
    record = MakeRef<Kind>();
    record->Id = id;
    Add(record);
    return record;
  }

  void Add(Ref<T> record) {
    if (!record) return LogError("Add null to database!");
    Enter(record);
    objects_.push_back(std::move(record));
  }

  void Remove(Ref<T> record) {
    const auto found = std::ranges::find(objects_, record);
    if (found == objects_.end()) return;
    objects_.erase(found);
    Forget(record);
  }
  void RemoveAt(int index) { Remove(GetAtIndex(index)); }

  void Replace(int index, Ref<T> record) {
    if (!record) return LogError("Add null to database!");
    Forget(objects_.at(index));
    Enter(record);
    objects_[index] = std::move(record);
  }

  void Clear() {
    objects_.clear();
    by_id_.clear();
  }

  /// The smallest unused id from 1 up.
  int GetFirstAvaliableId() const {
    const std::set<int> used = Ids();
    int id = 1;
    while (used.contains(id)) ++id;
    return id;
  }
  /// One more than the largest id, and at least 1.
  int GetNextId() const { return objects_.empty() ? 1 : std::max(*Ids().rbegin(), 0) + 1; }
  bool ContainDuplicateIds() const { return Ids().size() != objects_.size(); }

  /// Enters every record under its id; of two with one id the later wins.
  void UpdateDictionary() {
    for (const Ref<T>& record : objects_) by_id_[record->Id] = record;
  }
  void UpdateByPrototype() override { UpdateDictionary(); }

  void Sort() {
    std::ranges::stable_sort(objects_, {}, [](const Ref<T>& record) { return record->Id; });
  }
  void AutoFix() {
    for (const Ref<T>& record : objects_) record->AutoFix();
  }

 protected:
  const TypeInfo& RecordType() const override { return T::StaticType(); }

 private:
  void AddLoaded(const Ref<Reflected>& record) override { Add(record.As<T>()); }

  void Enter(const Ref<T>& record) {
    if (record->Id > 0) by_id_[record->Id] = record;
  }
  void Forget(const Ref<T>& record) {
    std::erase_if(by_id_, [&](const auto& entry) { return entry.second == record; });
  }
  std::set<int> Ids() const {
    std::set<int> ids;
    for (const Ref<T>& record : objects_) ids.insert(record->Id);
    return ids;
  }

  std::vector<Ref<T>> objects_;
  mutable std::unordered_map<int, Ref<T>> by_id_;
};

}  // namespace tavu
