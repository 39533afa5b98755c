#pragma once

#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/ref.h"

namespace tavu {

TAVU_ENUM(QuestType, None, Shop = 5, Evolve);

class CommonObjective {
 public:
  std::string Description;
};

class ObjectiveCollection {
 public:
  /// Ignores an objective whose condition it already has.
  void AddObjective(const Ref<CommonObjective>& objective);
  int Count() const;
};

class Quest {
 public:
  virtual ~Quest() = default;

  ObjectiveCollection& Objectives();
  bool Completed() const;
  void Release();
};

/// Unlocks a profession or a rebirth.
class QuestEvolve final : public Quest {};

class QuestCollection {
 public:
  void AddQuest(const Ref<Quest>& quest);
  void Init();
  /// Releases the quests too.
  void Clear();
};

}  // namespace tavu
