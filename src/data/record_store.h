#pragma once

#include <string_view>
#include <vector>

#include "data/records/containers.h"

namespace tavu {

/// One field of a store, for code that finds it by name. Exactly one of its four shapes is present.
class StoreSlot {
 public:
  template <class T>
  StoreSlot(std::string_view name, Ref<T>& field) : name_(name), type_(&T::StaticType), single_(&field) {
    get_ = [](void* single) -> Ref<Record> { return *static_cast<Ref<T>*>(single); };
    set_ = [](void* single, const Ref<Record>& row) { *static_cast<Ref<T>*>(single) = row.As<T>(); };
  }
  template <class T>
  StoreSlot(std::string_view name, RecordList<T>& field) : name_(name), type_(&T::StaticType), list_(&field) {}
  template <class T>
  StoreSlot(std::string_view name, RecordMap<T>& field) : name_(name), type_(&T::StaticType), map_(&field) {}
  template <class T>
  StoreSlot(std::string_view name, RecordListMap<T>& field) : name_(name), type_(&T::StaticType), lists_(&field) {}

  /// The field's name, such as "my_item_info_arr".
  std::string_view Name() const { return name_; }
  const TypeInfo& RowType() const { return type_(); }
  /// The name of the record or table, such as "item_info".
  std::string_view RecordName() const;

  bool IsSingle() const { return single_ != nullptr; }
  /// Empty unless the slot holds a single record.
  Ref<Record> Single() const { return single_ ? get_(single_) : nullptr; }
  void SetSingle(const Ref<Record>& row) const { set_(single_, row); }
  /// Null for a slot of another shape.
  AnyRecordList* List() const { return list_; }
  AnyRecordMap* Map() const { return map_; }
  AnyRecordListMap* Lists() const { return lists_; }

  /// Every row, whatever the shape.
  std::vector<Ref<Record>> Rows() const;

 private:
  std::string_view name_;
  const TypeInfo& (*type_)();
  void* single_ = nullptr;
  Ref<Record> (*get_)(void* single) = nullptr;
  void (*set_)(void* single, const Ref<Record>& row) = nullptr;
  AnyRecordList* list_ = nullptr;
  AnyRecordMap* map_ = nullptr;
  AnyRecordListMap* lists_ = nullptr;
};

/// What both stores share: their fields by name and in declaration order.
class RecordStore {
 public:
  RecordStore(const RecordStore&) = delete;
  RecordStore& operator=(const RecordStore&) = delete;

  const std::vector<StoreSlot>& Slots() const { return slots_; }
  /// Null when there is no such field.
  const StoreSlot* FindSlot(std::string_view name) const;
  /// Empties every field, as at launch. Rows that others hold stay as they are.
  void Clear() const;

 protected:
  RecordStore();
  ~RecordStore();
  void AddSlot(const StoreSlot& slot);

 private:
  struct Index;
  std::vector<StoreSlot> slots_;
  std::unique_ptr<Index> index_;
};

}  // namespace tavu
