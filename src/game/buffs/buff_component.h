#pragma once

#include "game/skills/game_component.h"

namespace tavu {

class Buff;
class Character;

/// A node of a buff: a behaviour, a condition or a parameter.
class BuffComponent : public GameComponent {
  TAVU_REFLECTED(BuffComponent);

  /// The buff that runs it; empty on an authored node.
  const Ref<Buff>& ParentBuff() const { return parentBuff_; }
  virtual void SetParentBuff(const Ref<Buff>& buff) { parentBuff_ = buff; }
  /// The parent buff's; empty without either.
  Ref<Character> Owner() const;

  /// Also ends its handles, listeners and routines.
  void Recycle() override;

 private:
  Ref<Buff> parentBuff_;
};

}  // namespace tavu
