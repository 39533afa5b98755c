/*
 * Turns the one list in data_storage.def into the store's slots and its look-up tables. The
 * constructor hands each slot to the base class under its own name, and the two look-ups map a
 * record's name to a field name.
 */
#include "data/data_storage.h"

#include <unordered_map>

#include "engine/core/ordered_map.h"

namespace tavu {
namespace {

using FieldNames = std::unordered_map<std::string_view, std::string_view>;

}  // namespace

DataStorage::DataStorage() {
#define SLOT(Type, name) AddSlot({#name, name});
#define KEY(record, field)
#define IDENTITY(record, field)
#include "data/data_storage.def"
}

DataStorage::~DataStorage() = default;

DataStorage& DataStorage::Instance() {
  static DataStorage instance;
  return instance;
}

std::string_view DataStorage::KeyForStorage(std::string_view record) {
  // Built on the first call; the views point at string literals, so they never dangle.
  static const FieldNames fields = {
#define SLOT(Type, name)
#define KEY(record, field) {#record, #field},
#define IDENTITY(record, field)
#include "data/data_storage.def"
  };
  return ValueOr(fields, record);
}

std::string_view DataStorage::CoreForStorage(std::string_view record) {
  static const FieldNames fields = {
#define SLOT(Type, name)
#define KEY(record, field)
#define IDENTITY(record, field) {#record, #field},
#include "data/data_storage.def"
  };
  return ValueOr(fields, record);
}

}  // namespace tavu
