#include "data/temp_data.h"

#include <map>

namespace tavu::TD {
namespace {

struct StoredObject {
  std::shared_ptr<void> object;  // Points at the most derived class, which `type` names.
  const std::type_info* type;
};

template <class Value>
std::map<std::string, Value, std::less<>>& Entries() {
  // Never destroyed: at exit, the objects could outlive the managers that their destructors call.
  static auto& entries = *new std::map<std::string, Value, std::less<>>;
  return entries;
}

}  // namespace

void ValueTable::Remove(std::string_view key) const { Entries<double>().erase(std::string(key)); }

void ValueTable::Store(std::string_view key, double value) { Entries<double>()[std::string(key)] = value; }

std::optional<double> ValueTable::Find(std::string_view key) {
  const auto entry = Entries<double>().find(key);
  return entry == Entries<double>().end() ? std::nullopt : std::optional(entry->second);
}

bool ObjectTable::Contains(std::string_view key) const { return Entries<StoredObject>().contains(key); }

void ObjectTable::Remove(std::string_view key) const { Entries<StoredObject>().erase(std::string(key)); }

void ObjectTable::Store(std::string_view key, std::shared_ptr<void> object, const std::type_info& type) {
  Entries<StoredObject>()[std::string(key)] = {std::move(object), &type};
}

std::shared_ptr<void> ObjectTable::Find(std::string_view key, const std::type_info& wanted) {
  const auto entry = Entries<StoredObject>().find(key);
  if (entry == Entries<StoredObject>().end() || !entry->second.object) return nullptr;
  // The objects share no base to cast from. This is the runtime's test for whether `catch (Wanted&)` would take the
  // object, which also moves the address to that base.
  void* address = entry->second.object.get();
  if (!wanted.__do_catch(entry->second.type, &address, 1)) return nullptr;
  return {entry->second.object, address};
}

void Clear() {
  Entries<double>().clear();
  Entries<StoredObject>().clear();
}

}  // namespace tavu::TD
