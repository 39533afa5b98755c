// FightSkillDetail, FightSpecialDetail, ItemFightSkill, ItemFightSkillSlot, ItemFightSkilInPetDetail and
// ItemFightSpecialSlot_InUpGrade: a pet's fight skills and its special, their cells, and their level-ups.
#include <functional>
#include <map>
#include <utility>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_manager.h"
#include "data/temp_data.h"
#include "data/wire/guide_step.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/player/items/item.h"
#include "game/rules/common/costs.h"
#include "game/rules/guide_state.h"
#include "game/rules/maze/plunder_rules.h"
#include "game/rules/pet/attributes.h"
#include "game/rules/pet/pet_rules.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/while_alive.h"
#include "ui/events.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/pet/pet_keys.h"
#include "ui/features/pet/pet_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

namespace Pet = UIFeaturePet;
constexpr MessageId kDescriptionTitle{9514};
constexpr MessageId kSkillTitle{13125};
constexpr MessageId kSpecialTitle{13167};
constexpr MessageId kAtTop{10439};
constexpr MessageId kCoolDown{4343};
constexpr MessageId kCoolDownInDetail{4984};
constexpr MessageId kOpensAtInDetail{4983};
constexpr MessageId kSkillTitles[] = {MessageId{4344}, MessageId{4345}, MessageId{4346}};
constexpr std::string_view kSkillKey = "FightSkill_InFightSkillDetail";
constexpr int kSkillGuideGroup = 47;
constexpr int kSpecialGuideGroup = 46;

std::string LevelText(int level) { return DataParserHelper::getMessage(Messages::kLevel) + ToText(level); }

std::string Filled(const std::string& text, float p1, float p2, float p3) {
  return DataParserHelper::getStrReplaceParams(text, p1, p2, p3, 0);
}

/// A skill's text is its first level's, with the numbers of the row shown.
std::optional<std::string> SkillDescription(const pet_battle_skill_config& skill) {
  const Ref<pet_battle_skill_config> first = Pet::GetFightSkillConfigBySkillIdAndLevel(skill.skill_id, 1);
  if (!first) return std::nullopt;
  return Filled(first->descripition, skill.param_value1, skill.param_value2, skill.param_value3);
}

/// A special's text is its own at level 1; at a later level the first level's of the pet's special.
std::string SpecialDescription(const pet_special_config& special, const std::string& firstText) {
  return Filled(special.skill_level == 1 ? special.descripition : firstText, special.param_value1, special.param_value2,
                special.param_value3);
}

bool GuidePlaying() {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  return guide && guide->isPlaying();
}

int StepPlaying() {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  const Ref<guide_config> step = guide ? guide->RunningStep() : nullptr;
  return step ? step->id : 0;
}

int SpecialLevel(int petId) {
  const Ref<pet_info> pet = Pet::GetPetInfoByPetId(petId);
  return pet ? pet->battle_special_level : 0;
}

int SkillLevel(int petId, int slot) {
  const Ref<pet_info> pet = Pet::GetPetInfoByPetId(petId);
  if (!pet) return 0;
  return slot == 1 ? pet->battle_skill_1_level : slot == 2 ? pet->battle_skill_2_level : pet->battle_skill_3_level;
}

/// The tutorial's level-up: while it plays the guide moves on and the request says so, as it does again after such a
/// request was lost or refused; if its group is still to do and it isn't playing, the group is reported done.
int GuideMark(int group, int step, std::string_view panel) {
  if (GuideState::OwesGrant(step)) return 1;
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  if (!guide || guide->CheckHasComplete(group)) return 0;
  if (guide->isPlaying()) {
    guide->GoNext(panel, "Btn_LevelUp");
    GuideState::OweGrant(step);
    return 1;
  }
  guide->LastCompleteGroupId = group;
  Protocol_character::GuideComplete(step);
  return 0;
}

/// A level-up's answer, heard whether the panel is still open or not: a tutorial's free one owed is done.
CustomCallbackDelegate Settling(int step, CustomCallbackDelegate then) {
  return [step, then = std::move(then)] {
    GuideState::SettleGrant(step);
    then();
  };
}

/// The character and the step of a level-up whose answer went unheard and whose reading of the pets after it was lost
/// too, with the test of whether it was done: until the pets are read, the panel shows the level they were last read
/// at.
std::map<std::pair<int, int>, std::function<bool()>>& Unread() {
  static std::map<std::pair<int, int>, std::function<bool()>> unread;
  return unread;
}

void ReadPets(int step, std::function<bool()> levelled, CustomCallbackDelegate reread) {
  const std::pair<int, int> key{DataManager::my_character_id(), step};
  Unread()[key] = levelled;
  Protocol_character::PetGetInfo();
  ProtocolManager::SetHttpCallback([key, step, levelled, reread] {
    Unread().erase(key);
    if (levelled()) GuideState::SettleGrant(step);
    reread();
  });
}

/// A tutorial's free level-up that heard no answer, or a refusal, may still have been done: the server keeps the
/// reply of a request it carried out, but a retry can be refused unheard. The pets are asked for again, and the level
/// the pet now holds tells whether the free one is still owed; `reread` shows it.
CustomCallbackDelegate Unsettled(int step, std::function<bool()> levelled, CustomCallbackDelegate reread) {
  return [step, levelled = std::move(levelled), reread = std::move(reread)] {
    if (GuideState::OwesGrant(step)) ReadPets(step, levelled, reread);
  };
}

/// Where that reading was lost too, the panel reads the pets again as it opens, and in place of its next level-up,
/// which would otherwise be sent at the level last read and shown free. True if it does.
bool ReadPetsAgain(int step, CustomCallbackDelegate reread) {
  const auto found = Unread().find({DataManager::my_character_id(), step});
  if (found == Unread().end()) return false;
  if (!GuideState::OwesGrant(step)) {
    Unread().erase(found);
    return false;
  }
  ReadPets(step, found->second, std::move(reread));
  return true;
}

/// The two level-up panels: the row shown, what the next level does and costs.
class LevelUpPanel : public ClosableBinder {
 public:
  enum Slot {
    Img_Icon = 1,
    Txt_Level = 2,
    Txt_Name = 3,
    Txt_SkillDes = 4,
    Con_NextLevel = 5,
    Txt_NextSkillTitle = 6,
    Txt_NextSkillDes = 7,
    Txt_LevelUpTitle = 8,
    Lst_CostItems = 9,
    Txt_MaxLevel = 10,
    Btn_LevelUp = 11,
    Fx_LevelUp = 12,
    Txt_Title = 13,
    Txt_SkillDesBg = 14,
  };

 protected:
  void ShowFixedTexts(MessageId title) {
    onUpdateTxt(Txt_SkillDesBg, kDescriptionTitle);
    onUpdateTxt(Txt_Title, title);
    onUpdateTxt(Txt_MaxLevel, kAtTop);
    onUpdateTxt(Txt_LevelUpTitle, Messages::kLevelUpCost);
    onUpdateTxt(Txt_NextSkillTitle, Messages::kNext);
    onUpdateName(Btn_LevelUp, Messages::kLevelUp);
  }

  void ShowTop(bool top) {
    onUpdateState_ShowOrHide(Btn_LevelUp, !top);
    onUpdateState_ShowOrHide(Con_NextLevel, !top);
    onUpdateState_ShowOrHide(Txt_MaxLevel, top);
  }

  /// The next level's cost; while the tutorial's step plays, each item counts as held once more.
  void ShowCost(const std::string& cost, int guideStep) {
    const std::vector<Ref<Item>> items = UIFeaturePlunder::GetItemsByIdAndNumString(cost);
    const bool guided = StepPlaying() == guideStep || GuideState::OwesGrant(guideStep);
    bool met = true;
    for (const Ref<Item>& item : items) {
      if (UIFeatureCommon::GetItemCount(item->Id) + (guided ? item->Stack : 0) < item->Stack) {
        met = false;
        break;
      }
    }
    onUpdateState(Btn_LevelUp, met ? UIStateType::Enable : UIStateType::Disable);
    onUpdateLst(Lst_CostItems, items);
  }

  void PlayLevelUp() {
    onUpdateState(Fx_LevelUp, UIStateType::Show);
    onPlayEfx(Fx_LevelUp);
    AudioManager::Instance().PlayUISE(UISound::kLevelUp);
  }
};

class UIBinderFightSkillDetail final : public LevelUpPanel {
 public:
  enum Event { DoLevelUp_FightSkillDetail = 1, Close_FightSkillDetail = 2 };

  void OnStart() override {
    ShowFixedTexts(kSkillTitle);
    if (const Ref<Pet::PetFightSkillResult> result = TD::obj.Take<Pet::PetFightSkillResult>(kSkillKey)) {
      result_ = *result;
      UpdateUI();
      ReadPetsAgain(kSkillGuideStep, WhileAlive(this, &UIBinderFightSkillDetail::Reread));
    }
  }

  void UpdateUI() {
    const Ref<pet_battle_skill_config>& skill = result_.Fightskill;
    if (!skill) return;
    onUpdateImg(Img_Icon, skill->icon);
    onUpdateTxt(Txt_Name, skill->name);
    onUpdateTxt(Txt_Level, LevelText(skill->skill_level));
    if (const auto text = SkillDescription(*skill)) {
      des_ = *text;
      onUpdateTxt(Txt_SkillDes, des_);
    }
    const Ref<pet_battle_skill_config> next =
        Pet::GetFightSkillConfigBySkillIdAndLevel(skill->skill_id, skill->skill_level + 1);
    ShowTop(!next);
    if (!next) return;
    if (const auto text = SkillDescription(*next)) onUpdateTxt(Txt_NextSkillDes, *text);
    ShowCost(next->cost, kSkillGuideStep);
  }

  void DoLevelUp() {
    if (!result_.Fightskill) return;
    if (ReadPetsAgain(kSkillGuideStep, WhileAlive(this, &UIBinderFightSkillDetail::Reread))) return;
    const int guided = GuideMark(kSkillGuideGroup, kSkillGuideStep, "FightSkillDetail");
    Protocol_character::PetBattleSkillLevelUp(result_.PetId, result_.SlotId, guided);
    const int from = result_.Fightskill->skill_level;
    ProtocolManager::SetHttpCallback(
        Settling(kSkillGuideStep, WhileAlive(this, &UIBinderFightSkillDetail::PetBattleSkillLevelUpCallBack)),
        Unsettled(
            kSkillGuideStep,
            [pet = result_.PetId, slot = result_.SlotId, from] { return SkillLevel(pet, slot) > from; },
            WhileAlive(this, &UIBinderFightSkillDetail::Reread)));
  }

  /// The level the pet holds now.
  void Reread() {
    if (!result_.Fightskill) return;
    const int level = SkillLevel(result_.PetId, result_.SlotId);
    if (const Ref<pet_battle_skill_config> held =
            Pet::GetFightSkillConfigBySkillIdAndLevel(result_.Fightskill->skill_id, level)) {
      result_.Fightskill = held;
    }
    UpdateUI();
  }

  void PetBattleSkillLevelUpCallBack() {
    result_.Fightskill =
        Pet::GetFightSkillConfigBySkillIdAndLevel(result_.Fightskill->skill_id, result_.Fightskill->skill_level + 1);
    PlayLevelUp();
    UpdateUI();
  }

 private:
  Pet::PetFightSkillResult result_;
  std::string des_;
};

class UIBinderFightSpecialDetail final : public LevelUpPanel {
 public:
  enum Event { DoLevelUp_FightSpecialDetail = 1, Close_FightSpecialDetail = 2 };

  void OnStart() override {
    ShowFixedTexts(kSpecialTitle);
    fightSpecial_ = TD::obj.Take<pet_special_config>(PetKeys::kSpecialDetail);
    PetId_ = TD::val.Take(PetKeys::kSpecialDetailPet);
    if (!fightSpecial_) return;
    UpdateUI();
    ReadPetsAgain(kSpecialGuideStep, WhileAlive(this, &UIBinderFightSpecialDetail::Reread));
  }

  void UpdateUI() {
    if (!fightSpecial_) return;
    onUpdateImg(Img_Icon, fightSpecial_->icon);
    onUpdateTxt(Txt_Name, fightSpecial_->name);
    onUpdateTxt(Txt_Level, LevelText(fightSpecial_->skill_level));
    const Ref<pet_special_config> first = Pet::GetPetFightSpecialByPetIdAndSpecialLevel(PetId_, 1);
    const std::string firstText = first ? first->descripition : std::string();
    onUpdateTxt(Txt_SkillDes, SpecialDescription(*fightSpecial_, firstText));
    const Ref<pet_special_config> next =
        Pet::GetPetFightSpecialByPetIdAndSpecialLevel(PetId_, fightSpecial_->skill_level + 1);
    ShowTop(!next);
    if (!next) return;
    onUpdateTxt(Txt_NextSkillDes, SpecialDescription(*next, firstText));
    ShowCost(next->cost, kSpecialGuideStep);
  }

  void DoLevelUp() {
    if (!fightSpecial_) return;
    if (ReadPetsAgain(kSpecialGuideStep, WhileAlive(this, &UIBinderFightSpecialDetail::Reread))) return;
    const int guided = GuideMark(kSpecialGuideGroup, kSpecialGuideStep, "FightSpecialDetail");
    Protocol_character::PetSpecialLevelUp(PetId_, guided);
    const int from = fightSpecial_->skill_level;
    ProtocolManager::SetHttpCallback(
        Settling(kSpecialGuideStep, WhileAlive(this, &UIBinderFightSpecialDetail::PetSpecialLevelUpCallBack)),
        Unsettled(
            kSpecialGuideStep, [pet = PetId_, from] { return SpecialLevel(pet) > from; },
            WhileAlive(this, &UIBinderFightSpecialDetail::Reread)));
  }

  /// The level the pet holds now.
  void Reread() {
    if (const Ref<pet_special_config> held =
            Pet::GetPetFightSpecialByPetIdAndSpecialLevel(PetId_, SpecialLevel(PetId_))) {
      fightSpecial_ = held;
    }
    UpdateUI();
  }

  void PetSpecialLevelUpCallBack() {
    fightSpecial_ = Pet::GetPetFightSpecialByPetIdAndSpecialLevel(PetId_, fightSpecial_->skill_level + 1);
    PlayLevelUp();
    UpdateUI();
  }

 private:
  Ref<pet_special_config> fightSpecial_;
  int PetId_ = 0;
};

/// The seconds between two casts of the battle skill; empty when the skill can't be made.
std::optional<float> CoolDown(int skillId) {
  const Ref<Skill> skill = SkillManager::CreateSkill(skillId);
  if (!skill) return std::nullopt;
  const float seconds = skill->CD();
  skill->Recycle();
  return seconds;
}

void ShowCoolDown(UIBinder& cell, int slot, MessageId message, int skillId) {
  const std::optional<float> seconds = CoolDown(skillId);
  cell.onUpdateState_ShowOrHide(slot, seconds.has_value());
  if (seconds) cell.onUpdateTxt(slot, Replace(DataParserHelper::getMessage(message), "%num%", ToText(*seconds)));
}

/// Held, it shows its detail in the card around it.
class UIBinderItemFightSkill final : public ItemBinder<Ref<pet_battle_skill_config>> {
 public:
  enum Slot {
    Img_Icon = 1,
    Txt_NameAndLevel = 2,
    Txt_Des = 3,
    Txt_CoolDownTime = 4,
    Txt_Name = 5,
    Txt_Level = 6,
    Txt_Title = 7
  };
  enum Event { ShowDetail_ItemFightSkill = 1 };

  void Refresh() override {
    const int at = curIdxInList();
    if (at >= 0 && at < std::ssize(kSkillTitles)) onUpdateTxt(Txt_Title, kSkillTitles[at]);
    if (!data) return;
    onUpdateImg(Img_Icon, data->icon);
    onUpdateTxt(Txt_NameAndLevel, data->name + LevelText(data->skill_level));
    onUpdateTxt(Txt_Name, data->name);
    onUpdateTxt(Txt_Level, LevelText(data->skill_level));
    if (const auto text = SkillDescription(*data)) onUpdateTxt(Txt_Des, *text);
    ShowCoolDown(*this, Txt_CoolDownTime, kCoolDown, data->skill_id);
  }

  void ShowConDetail(bool show) { UINotifyMgr::Broadcast(Events::ShowFightSkillDeatilInPlunderPet, data, show); }
};

/// A slot of the card: its skill, or what opens it. Only an open slot leads to the level-up.
class UIBinderItemFightSkillSlot final : public ItemBinder<Pet::PetFightSkillResult> {
 public:
  enum Slot {
    Con_unLockedFightSkill = 1,
    Con_Locked = 2,
    Txt_FightSkillName = 3,
    Txt_UnLockedCon = 4,
    Txt_FightSkillLevel = 5,
    Txt_FightSkillDes = 6,
    Btn_ToDetailLayer = 7,
    Img_FightSkillIcon = 8,
    Img_NewKey = 9,
  };
  enum Event { ShowDetail_ItemFightSkillSlot = 1, ToDetailLayer_ItemFightSkillSlot = 2 };

  void Refresh() override {
    if (!newKey_.empty()) UIFeatureNew::Instance().Remove(newKey_, insID, Img_NewKey, false);
    newKey_ = "101_" + ToText(data.PetId) + "_" + ToText(data.SlotId);
    UIFeatureNew::Instance().Add(newKey_, insID, Img_NewKey, false);
    onUpdateState_ShowOrHide(Con_unLockedFightSkill, !data.Locked);
    onUpdateState_ShowOrHide(Con_Locked, data.Locked);
    onUpdateState_ShowOrHide(Btn_ToDetailLayer, !data.Locked);
    if (!data.Locked) {
      onUpdateSonItem(Con_unLockedFightSkill, data.Fightskill);
      return;
    }
    if (!data.Fightskill) return;
    onUpdateTxt(Txt_FightSkillName, data.Fightskill->name);
    onUpdateTxt(Txt_UnLockedCon, Replace(DataParserHelper::getMessage(Messages::kOpensAtBigStar), "%num%",
                                         ToText(data.unLockcf ? data.unLockcf->big_star : 0)));
    onUpdateTxt(Txt_FightSkillLevel, LevelText(1));
    onUpdateImg(Img_FightSkillIcon, data.Fightskill->icon);
    if (const auto text = SkillDescription(*data.Fightskill)) onUpdateTxt(Txt_FightSkillDes, *text);
  }

  void ShowConDetail(bool show) { UINotifyMgr::Broadcast(Events::ShowLockedFightSkillDetailInPetDetail, data, show); }

  void ToDetailLayer() {
    TD::obj.Set(kSkillKey, MakeRef<Pet::PetFightSkillResult>(data));
    UIHub::LoadUI(UIPanelType::FightSkillDetail);
    if (GuidePlaying()) Module_Guide::Instance()->GoNext("PetDetail", "Btn_FightSkillGuide");
  }

  void OnEnd() override { UIFeatureNew::Instance().Remove(newKey_, insID, Img_NewKey, false); }

 private:
  std::string newKey_;
};

class UIBinderItemFightSkilInPetDetail final : public ItemBinder<Pet::PetFightSkillResult> {
 public:
  enum Slot {
    Img_Icon = 1,
    Txt_Name = 2,
    Txt_Level = 3,
    Txt_Des = 4,
    Txt_CoolDownTime = 5,
    Img_Cover = 6,
    Txt_UnLockDes = 7
  };

  void Refresh() override {
    if (!data.Fightskill) return;
    onUpdateImg(Img_Icon, data.Fightskill->icon);
    onUpdateTxt(Txt_Level, LevelText(data.Fightskill->skill_level));
    onUpdateTxt(Txt_Name, data.Fightskill->name);
    onUpdateTxt(Txt_Des, data.Fightskill->descripition);
    onUpdateState_ShowOrHide(Txt_Des, !data.Locked);
    onUpdateState_ShowOrHide(Img_Cover, data.Locked);
    onUpdateTxt(Txt_UnLockDes, Replace(DataParserHelper::getMessage(kOpensAtInDetail), "%num%",
                                       ToText(data.unLockcf ? data.unLockcf->big_star : 0)));
    ShowCoolDown(*this, Txt_CoolDownTime, kCoolDownInDetail, data.Fightskill->skill_id);
  }
};

/// One special of the pet's track in the level-up list, marked where it is in force.
class UIBinderItemFightSpecialSlot_InUpGrade final : public ItemBinder<Pet::pet_special_config_result> {
 public:
  enum Slot { Img_Selected = 1, Son_FightSpecial = 2 };

  void Refresh() override {
    onUpdateState_ShowOrHide(Img_Selected, data.IsCurrent);
    onUpdateSonItem(Son_FightSpecial, data.cf);
  }
};

template <class Cell>
void OnPress(Cell& cell, Btn_EvtTyp kind) {
  if (kind == Btn_EvtTyp::Pressed_MouseDown) cell.ShowConDetail(true);
  if (kind == Btn_EvtTyp::Pressed_MouseUp || kind == Btn_EvtTyp::Pressed_MouseOutSide) cell.ShowConDetail(false);
}

}  // namespace

void RegisterFightSkillDetail(UIHandler& handlers) {
  handlers.Panel<UIBinderFightSkillDetail>(UIPanelType::FightSkillDetail)
      .On(UIBinderFightSkillDetail::DoLevelUp_FightSkillDetail, &UIBinderFightSkillDetail::DoLevelUp)
      .OnClose(UIBinderFightSkillDetail::Close_FightSkillDetail);
  handlers.Panel<UIBinderFightSpecialDetail>(UIPanelType::FightSpecialDetail)
      .On(UIBinderFightSpecialDetail::DoLevelUp_FightSpecialDetail, &UIBinderFightSpecialDetail::DoLevelUp)
      .OnClose(UIBinderFightSpecialDetail::Close_FightSpecialDetail);
  handlers.Panel<UIBinderItemFightSkill>(UIPanelType::ItemFightSkill)
      .On(UIBinderItemFightSkill::ShowDetail_ItemFightSkill, &OnPress<UIBinderItemFightSkill>);
  handlers.Panel<UIBinderItemFightSkillSlot>(UIPanelType::ItemFightSkillSlot)
      .On(UIBinderItemFightSkillSlot::ShowDetail_ItemFightSkillSlot, &OnPress<UIBinderItemFightSkillSlot>)
      .On(UIBinderItemFightSkillSlot::ToDetailLayer_ItemFightSkillSlot, &UIBinderItemFightSkillSlot::ToDetailLayer);
  handlers.Panel<UIBinderItemFightSkilInPetDetail>(UIPanelType::ItemFightSkilInPetDetail);
  handlers.Panel<UIBinderItemFightSpecialSlot_InUpGrade>(UIPanelType::ItemFightSpecialSlot_InUpGrade);
}

}  // namespace tavu
