#pragma once

#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/ref.h"

namespace tavu {

class CostCollection;

TAVU_ENUM(QuestType, None, Daily, Achievement, Skill, Rune, Shop, Evolve, Other);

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
  CostCollection& Costs();
  bool Completed() const;
  void Release();
};

/// Unlocks a profession or a rebirth.
class QuestEvolve final : public Quest {};

class QuestCollection {
 public:
  virtual ~QuestCollection() = default;

  int Count() const;
  void AddQuest(const Ref<Quest>& quest);
  void Init();
  /// Releases the quests too.
  void Clear();
};

}  // namespace tavu
