#pragma once

#include <string>

#include "game/character/character_types.h"

namespace tavu {

class ActorAttribute;
class ActorStatsCollection;

class Item {
 public:
  virtual ~Item() = default;

  std::string PrefabName;
};

/// An item that is worn.
class Equipment : public Item {
 public:
  ActorAttribute& MainAttribute();
  ActorStatsCollection& Stats();

  EquipmentSlotType Slot = EquipmentSlotType::None;
};

class Dress : public Equipment {};

}  // namespace tavu
