#pragma once

#include "engine/core/date_time.h"
#include "engine/scene/component.h"

namespace tavu {

class Character;
class Skill;
struct CoolDownEventArgs;

namespace gui {
class Button;
class Image;
class Text;
}  // namespace gui

/// Casts the skill in one slot of the player's bag, shows its cooldown and follows its combos.
class SkillButton final : public Component {
  TAVU_REFLECTED(SkillButton);

  /// Does nothing until there is a player, or a second time.
  void Init();
  int slotId() const { return slotId_; }
  void SetSlotId(int slot);
  void OnClick();

  /// A radial fill that covers the icon while the skill can't be cast.
  Handle<gui::Image> mask;
  Handle<gui::Text> timeText;
  /// Flashes when the skill becomes usable.
  Handle<gui::Image> imgCanUse;

 private:
  void OnCreated() override;
  void Update() override;
  Ref<Skill> SlotSkill() const;
  void SetupButton();
  /// False if there is none.
  bool ShowCoolDown(Character& player, const Skill& skill);
  void Cover();
  void Flash();
  void OnActiveNextSkill(const Ref<Skill>& opener);
  void OnDisableNextSkill(const Ref<Skill>& ended);
  void OnRemoveCoolDown(const CoolDownEventArgs& args);

  int slotId_ = 0;
  Handle<gui::Button> button_;
  /// The slot's skill, or its follow-up during a combo.
  Ref<Skill> skillToCast_;
  bool inited_ = false;
  bool canShowCanUseImg_ = true;
  DateTime flashStart_;
};

}  // namespace tavu
