#pragma once

namespace tavu {

/// What the equipment section-up and level-up panels do once the section upgrade's celebration has closed.
class IEquipSlotUpgraded {
 public:
  virtual ~IEquipSlotUpgraded() = default;
  virtual void RepEquipSlotUpgrade() = 0;
};

}  // namespace tavu
