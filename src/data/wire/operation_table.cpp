/*
 * Builds the table of operations from operations.inc and answers lookups by name from it.
 */
#include "data/wire/operation_table.h"

#include <algorithm>

namespace tavu {

RequestParameters Operation::WithValues(std::vector<std::string> values) const {
  RequestParameters parameters;
  // `at` throws `std::out_of_range` when there are fewer values than arguments; surplus values are
  // dropped.
  for (std::size_t i = 0; i < arguments.size(); ++i) parameters.emplace(arguments[i].name, std::move(values.at(i)));
  return parameters;
}

namespace ProtocolHelper {

std::span<const Operation> Operations() {
  // Built at the first call and never changed, so the spans and pointers handed out stay valid
  // while the program runs. An `ENUM` argument counts as an `Int`, its type being dropped.
  static const std::vector<Operation> table = {
#define INT(name) {#name, Operation::ArgumentType::Int}
#define ENUM(type, name) INT(name)
#define FLOAT(name) {#name, Operation::ArgumentType::Float}
#define TEXT(name) {#name, Operation::ArgumentType::Text}
#define OPERATION(family, name, mode, ...) {#family, #name, RequestMode::mode, {__VA_ARGS__}},
#include "data/wire/operations.inc"
  };
  return table;
}

const Operation* Find(std::string_view protocol_name) {
  const std::span<const Operation> table = Operations();
  // A linear search by exact name; the first match wins.
  const auto found = std::ranges::find(table, protocol_name, &Operation::name);
  return found == table.end() ? nullptr : &*found;
}

int getRetryTypeFromProtocol(std::string_view protocol_name) {
  const Operation* operation = Find(protocol_name);
  return operation ? operation->RetryType() : 0;
}

}  // namespace ProtocolHelper
}  // namespace tavu
