#pragma once

#include "shell/object_pool.h"

namespace tavu {

class Character;

/// A lasting effect on a character.
class Buff : public IObjectPoolMethods {
 public:
  const Ref<Character>& Caster() const;
  void Recycle() override;
};

}  // namespace tavu
