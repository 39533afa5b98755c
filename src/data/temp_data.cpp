#include "data/temp_data.h"

#include <map>

namespace tavu::TD {
namespace {

template <class Value>
std::map<std::string, Value, std::less<>>& Entries() {
  // Never destroyed: at exit, the objects could outlive the managers that their destructors call.
  static auto& entries = *new std::map<std::string, Value, std::less<>>;
  return entries;
}

/// Looked up by the view itself: a key made into a string for the erase would be allocated at each call.
template <class Value>
void Erase(std::string_view key) {
  auto& entries = Entries<Value>();
  if (const auto entry = entries.find(key); entry != entries.end()) entries.erase(entry);
}

}  // namespace

void ValueTable::Remove(std::string_view key) const { Erase<double>(key); }

void ValueTable::Store(std::string_view key, double value) { Entries<double>()[std::string(key)] = value; }

std::optional<double> ValueTable::Find(std::string_view key) {
  const auto entry = Entries<double>().find(key);
  return entry == Entries<double>().end() ? std::nullopt : std::optional(entry->second);
}

bool ObjectTable::Contains(std::string_view key) const { return Entries<AnyValue>().contains(key); }

void ObjectTable::Remove(std::string_view key) const { Erase<AnyValue>(key); }

void ObjectTable::Set(std::string_view key, AnyValue value) const {
  Entries<AnyValue>()[std::string(key)] = std::move(value);
}

AnyValue ObjectTable::Find(std::string_view key) const {
  const auto entry = Entries<AnyValue>().find(key);
  return entry == Entries<AnyValue>().end() ? AnyValue() : entry->second;
}

void Clear() {
  Entries<double>().clear();
  Entries<AnyValue>().clear();
}

}  // namespace tavu::TD
