#include "engine/core/any_value.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/type_name.h"

namespace tavu {

std::shared_ptr<void> AnyValue::Find(const std::type_info& wanted) const {
  // The objects share no base to cast from. This is the runtime's test for whether `catch (Wanted&)` would take the
  // object, which also moves the address to that base.
  void* address = object_.get();
  if (!address || !wanted.__do_catch(type_, &address, 1)) return nullptr;
  return {object_, address};
}

void AnyValue::ThrowNotA(const std::type_info& wanted) const {
  throw std::invalid_argument(fmt::format("expected a {} but got a {}", ReadableName(wanted), ReadableName(*type_)));
}

}  // namespace tavu
