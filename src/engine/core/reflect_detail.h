#pragma once

#include "engine/core/reflect.h"

/// Shared by the source files of reflection.
namespace tavu::reflect_detail {

inline ValueRef ElementOf(ValueRef list, std::size_t index) {
  return {list.type->element, list.type->at(list.address, index)};
}

/// The node that a `Ref` value owns; null for an empty one, an asset and any other kind.
Reflected* NodeOf(ValueRef value);

}  // namespace tavu::reflect_detail
