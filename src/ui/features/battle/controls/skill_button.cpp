/*
 * Drives one button of the skill bar frame by frame and casts when it is pressed. Update reads the
 * slot's skill anew, then shows the first state that applies: cooling down, player busy casting,
 * castable, or blocked. skillToCast_ is kept apart from the slot's skill: the combo events swap
 * the follow-up in and out of it, and OnClick casts from it. Init must have found a player before
 * Update does anything.
 */
#include "ui/features/battle/controls/skill_button.h"

#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/gui/button.h"
#include "engine/gui/image.h"
#include "engine/gui/text.h"
#include "game/ai/ai_base.h"
#include "game/character/character.h"
#include "game/events.h"
#include "game/skills/cool_down.h"
#include "game/skills/skill.h"
#include "game/skills/skill_collection.h"
#include "game/skills/skill_manager.h"
#include "shell/notify_mgr.h"
#include "shell/time_manager.h"
#include "ui/features/battle/battle_support.h"

namespace tavu {
namespace {

constexpr double kFlashMilliseconds = 200;
constexpr float kFurthestTarget = 10;

Ref<Character> TargetOf(const Character& player) { return player.AI() ? player.AI()->Target() : nullptr; }

/// A normal attack gives way to a skill; nothing else does.
bool IsBusy(const Character& player) {
  return player.CurrentSkill() && player.CurrentSkill()->Type() != SkillType::NormalAttck;
}

// With no current target, an earlier one is dropped only if its actor is gone; one that still has
// its actor stays aimed at.
void AimAtCurrentTarget(const Ref<Character>& player, Skill& skill) {
  if (const Ref<Character> target = TargetOf(*player)) {
    skill.SetCaster(player);
    skill.SetCastTarget(target);
  } else if (skill.CastTarget() && !skill.CastTarget()->OwnerActor) {
    skill.SetCastTarget(nullptr);
  }
}

bool CanCast(const Character& player, Skill& skill) {
  if (!skill.CheckConditions() || IsBusy(player)) return false;
  if (skill.CastTargetType == SkillTargetType::Single && !skill.CheckCastRange()) return false;
  return player.AI() && player.AI()->IsActive();
}

}  // namespace

TAVU_REFLECT(SkillButton, Component, mask, timeText, imgCanUse);

void SkillButton::OnCreated() {
  button_ = GetComponentInChildren<gui::Button>();
  button_->on_click.Add(this, &SkillButton::OnClick);
  Init();
}

void SkillButton::Init() {
  const Ref<Character> player = PlayerInBattle();
  // Both OnCreated and the cell's initSkillButton come here; the flag keeps the listeners from
  // being added twice.
  if (inited_ || !player) return;
  player->CoolDowns().OnRemoveCoolDown.Add(this, &SkillButton::OnRemoveCoolDown);
  NotifyMgr::AddListener(Events::GamePlayerActiveNextSkill, this, &SkillButton::OnActiveNextSkill);
  NotifyMgr::AddListener(Events::GamePlayerDisableNextSkill, this, &SkillButton::OnDisableNextSkill);
  SetupButton();
  inited_ = true;
}

void SkillButton::SetSlotId(int slot) {
  slotId_ = slot;
  SetupButton();
}

Ref<Skill> SkillButton::SlotSkill() const {
  const Ref<Character> player = PlayerInBattle();
  return player ? player->SkillMgr().activeEquipBag().GetSkillBySlot(slotId_) : nullptr;
}

void SkillButton::SetupButton() {
  skillToCast_ = SlotSkill();
  SetShown(timeText, false);
}

void SkillButton::Update() {
  if (!inited_) return;
  const Ref<Skill> skill = SlotSkill();
  if (!skill) return button_->SetInteractable(false);
  // Not null here: SlotSkill found a skill, which it can't do without a player.
  const Ref<Character> player = PlayerInBattle();

  const bool cooling = ShowCoolDown(*player, *skill);
  const bool casting = player->CurrentSkill() && player->CurrentSkill()->Type() == SkillType::CastSkill;
  AimAtCurrentTarget(player, *skill);
  if (cooling) {
    // Arms the flash, so that it plays once when the cooldown is over and the skill can be cast.
    canShowCanUseImg_ = true;
  } else if (casting) {
    Cover();
  } else if (CanCast(*player, *skill)) {
    button_->SetInteractable(true);
    mask->SetFillAmount(0);
    Flash();
  } else {
    button_->SetInteractable(false);
    Cover();
  }
  if ((TimeManager::Now() - flashStart_).TotalMilliseconds() > kFlashMilliseconds) SetShown(imgCanUse, false);
}

bool SkillButton::ShowCoolDown(Character& player, const Skill& skill) {
  Ref<CoolDown> longest = player.CoolDowns().GetCoolDown(CoolDownType::Skill, skill.Id());
  const Ref<CoolDown> ofSlot = player.CoolDowns().GetCoolDown(CoolDownType::SkillSlot, slotId_);
  // Of the skill's own cooldown and the slot's, the one with more time left is shown. With 3 of 10
  // seconds left against 1 of 1, the mask fills to 0.3.
  if (ofSlot && (!longest || ofSlot->TimeLeft() > longest->TimeLeft())) longest = ofSlot;

  const bool cooling = longest && longest->Duration > 0 && longest->TimeLeft() > 0;
  SetShown(timeText, cooling);
  if (!cooling) return false;
  mask->SetFillAmount(longest->TimeLeft() / longest->Duration);
  timeText->SetText(FormatNumber(longest->TimeLeft(), "n1"));
  return true;
}

void SkillButton::Cover() {
  mask->SetFillAmount(1);
  canShowCanUseImg_ = true;
  SetShown(imgCanUse, false);
}

void SkillButton::Flash() {
  if (!std::exchange(canShowCanUseImg_, false)) return;
  SetShown(imgCanUse, true);
  flashStart_ = TimeManager::Now();
}

void SkillButton::OnClick() {
  const Ref<Character> player = PlayerInBattle();
  if (!player || !skillToCast_ || IsBusy(*player)) return;
  AdvanceGuide("ItemSkillBattle", "Btn_Cast");

  // A clone is cast, so the caster and target set for this press aren't set on the slot's skill; a
  // refused clone is recycled at once.
  const Ref<Skill> skill = (skillToCast_->RuneSkill() ? skillToCast_->RuneSkill() : skillToCast_)->Clone();
  skill->SetCaster(player);
  Ref<Character> target = skill->GetAITarget();
  if (!target) target = TargetOf(*player);
  skill->SetCastTarget(target);
  if (!skill->CheckConditions() || !skill->CheckCoolDown()) return skill->Recycle();

  // Reached only after the checks, so a refused press doesn't interrupt a normal attack.
  player->StopCurrentSkill();
  // A target more than 10 units away is not passed on to the cast; one at exactly 10 still is.
  if (target && target->OwnerActor && player->OwnerActor &&
      Distance(target->Position(), player->Position()) > kFurthestTarget) {
    target = nullptr;
  }
  skill->Cast(player, target);
  NotifyMgr::Broadcast(Events::UiClickSkillButton, slotId_);
}

// If the opener is another skill, the slot goes back to its own. If slot skill 101 leads to 102,
// an opener with cooldown id 101 makes 102 the next cast, with 101's caster.
void SkillButton::OnActiveNextSkill(const Ref<Skill>& opener) {
  const Ref<Skill> skill = SlotSkill();
  if (!skill || skill->Id() != opener->CoolDownId()) {
    skillToCast_ = skill;
  } else if (skill->NextSkill) {
    skillToCast_ = skill->NextSkill;
    skillToCast_->SetCaster(skill->Caster());
  }
}

void SkillButton::OnDisableNextSkill(const Ref<Skill>& ended) {
  const Ref<Skill> skill = SlotSkill();
  if (skill && skill->NextSkill && skill->NextSkill->Id() == ended->CoolDownId()) skillToCast_ = skill;
}

void SkillButton::OnRemoveCoolDown(const CoolDownEventArgs& args) {
  // If the slot's cooldown still runs, the next Update fills the mask again.
  if (const Ref<Skill> skill = SlotSkill(); skill && args.CD->Id == skill->Id()) mask->SetFillAmount(0);
}

}  // namespace tavu
