#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/handle.h"

namespace tavu {

class Character;

TAVU_ENUM(CoolDownType, None, Common, NormalAttack, Skill, SkillSlot, SkillBehaviour, Buff = 20, Conversation = 100,
          ConversationGroup);

/// The running cooldowns of one owner.
class CoolDownCollection {
 public:
  /// A countdown; it replaces a running one of the same type and id.
  void AddCoolDown(CoolDownType type, int id, float seconds);
  void Clear();
  /// Keeps those of conversations.
  void ClearBattleCoolDown();
  void Release();

  Handle<Character> ParentChara;
};

}  // namespace tavu
