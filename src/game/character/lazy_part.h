#pragma once

#include "engine/core/ref.h"

namespace tavu {

/// Gives a part its character: through `SetParentChara` if it has one, else in its `ParentChara` or `ParentPlayer`.
template <class Part, class Owner>
void SetOwner(Part& part, Owner* owner) {
  if constexpr (requires { part.SetParentChara(owner); }) {
    part.SetParentChara(owner);
  } else if constexpr (requires { part.ParentChara = owner; }) {
    part.ParentChara = owner;
  } else {
    part.ParentPlayer = owner;
  }
}

/// The part, made and linked back to its character on first use.
template <class Part, class Owner>
Part& LazyPart(Ref<Part>& part, Owner* owner) {
  if (!part) {
    part = MakeRef<Part>();
    SetOwner(*part, owner);
  }
  return *part;
}

}  // namespace tavu
