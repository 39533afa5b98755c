#pragma once

#include "game/player/quests/quest.h"

namespace tavu {

class QuestManager {
 public:
  /// The local player's.
  static QuestManager& Instance();
  static Ref<CommonObjective> CreateObjective(int condition, int completeValue);

  QuestCollection& GetQuests(QuestType type);
};

}  // namespace tavu
