/*
 * Shows the local player's identity, VIP badge, battle power, level and experience, and opens the
 * related panels when parts of the card are pressed. Identity comes from my_character_info; VIP,
 * power and the rebirths that decide the level cap are looked up by the character id in data;
 * level and experience come from the live Player. Refresh redraws all of it, while RefreshExp
 * alone runs on experience events and sets the range that OnUpdate then rolls the bar through.
 */
#include "data/conditions/message_ids.h"
#include "game/character/entity_level.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/player/player_manager.h"
#include "game/rules/character/chara_rules.h"
#include "ui/features/battle/battle_hud.h"
#include "ui/features/battle/battle_support.h"
#include "ui/features/common/bars/bars.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

enum Slot {
  Txt_Name = 1,
  Img_Avatar = 2,
  Img_Career = 3,
  Txt_Level = 4,
  Txt_Power = 5,
  Prog_Exp = 6,
  Img_Vip = 7,
  Img_Rebirth = 8,
  Txt_Cap = 9
};
enum Event {
  AddPower_ItemCharaInfoInBattle = 1,
  ToVipPrivilege_ItemCharaInfoInBattle = 2,
  CheckDetail_ItemCharaInfoInBattle = 3
};

constexpr int kVipPrivilegeTab = 2;
constexpr int kExpSteps = 10;
constexpr float kExpStepSeconds = 0.05f;

/// The player's card in the top bar.
class UIBinderItemCharaInfoInBattle : public ItemBinder<int> {
 public:
  void Refresh() override {
    if (const Ref<character_info>& me = DataStorage::Instance().my_character_info) ShowIdentity(*me);
    const int vip = UIFeatureChara::IsVip(data);
    // IsVip's result is used as a level, not a flag: level 3 asks for Icon_VIP_3. The upper bound
    // keeps a level beyond the config table from naming a badge.
    const bool hasBadge = vip >= 1 && vip <= PrototypeStorage::Instance().dict_vip_config.Count();
    onUpdateImg(Img_Vip, hasBadge ? "Icon_VIP_" + ToText(vip) : "");
    onUpdateState(Img_Vip, vip >= 1 ? UIStateType::Show : UIStateType::Hide);
    ShowPower();
    RefreshExp();
  }

  void RefreshExp() {
    const Ref<Player> player = PlayerManager::LocalPlayer();
    if (!player) return;
    const EntityLevel& level = player->Level();
    if (std::exchange(level_, level.Level()) != level.Level()) onUpdateTxt(Txt_Level, level_);
    const Ref<character_info> shown = Record();
    if (!shown) return;

    const bool capped = UIFeatureChara::CheckHaveReachMaxLevel(level_, shown->reborn);
    onUpdateTxt(Txt_Cap, capped ? DataParserHelper::getMessage(Messages::kLevelCapReached) : "");
    // At the cap the bar is drawn as 1 of 1, so it stands full whatever experience the player
    // holds.
    const int maxExp = capped ? 1 : level.ExpRequired();
    expTarget_ = capped ? 1 : level.ExpCurrent();
    // Within a level the bar rolls; a new level jumps.
    if (std::exchange(maxExp_, maxExp) != maxExp) ShowExp(expTarget_);
    // Starting from what the bar shows now lets a gain that arrives in mid-roll carry on without a
    // jump back. After the jump above, start equals target, which leaves OnUpdate idle.
    expStart_ = curExp_;
    expCurrentStep_ = 0;
    elapsedTime_ = 0;
  }

  // Rolls in ten steps, each after more than 0.05 seconds. From 100 to 200, step 1 shows 110 and
  // step 9 shows 190; step 10 moves the start to the target, so the bar lands on exactly 200 and
  // the first test ends the roll.
  void OnUpdate() override {
    if (expTarget_ == expStart_ || (elapsedTime_ += Time::Delta()) <= kExpStepSeconds) return;
    elapsedTime_ = 0;
    if (++expCurrentStep_ == kExpSteps) expStart_ = expTarget_;
    ShowExp(expStart_ + TruncateToInt(static_cast<double>(expTarget_ - expStart_) * expCurrentStep_ / kExpSteps));
  }

 private:
  Ref<character_info> Record() const { return DataStorage::Instance().dict_character_info.Get(data); }

  void ShowPower() {
    if (const Ref<character_info> shown = Record()) onUpdateTxt(Txt_Power, shown->battle_power);
  }

  void ShowIdentity(const character_info& me) {
    onUpdateImg(Img_Avatar, me.avatar);
    onUpdatePlayerTxt(Txt_Name, me.name);
    if (const auto row = UIFeatureChara::GetProfessionConfigByProfressionId(me.profession))
      onUpdateImg(Img_Career, row->icon);
    onUpdateImg(Img_Rebirth, me.reborn > 0 ? "UI_Icon_Rebirth" + ToText(me.reborn) : "");
    onUpdateState_ShowOrHide(Img_Rebirth, me.reborn > 0);
  }

  void ShowExp(int exp) {
    curExp_ = exp;
    onUpdateProgress(Prog_Exp, curExp_, maxExp_);
  }

  int level_ = 0;
  int maxExp_ = 0;
  int curExp_ = 0;
  // Equal to the target at first, so nothing rolls before the first refresh.
  int expStart_ = -1;
  int expTarget_ = -1;
  int expCurrentStep_ = 0;
  float elapsedTime_ = 0;
};

void ShowAddPower() {
  if (TD::val.Contains(kUpPowerShownKey)) return;
  UIFeatureCommon::OpenFeature(UIPanelType::UpPower);
  AdvanceGuide("ItemCharaInfoInBattle", "Btn_PowerShow");
}

void ToVipPrivilege() { UIFeatureCommon::JumpTo(UIEnum_JumpType::Purch, kVipPrivilegeTab, true); }

void CheckDetail() {
  // Set before the panel loads, so the id is in place when the panel starts.
  TD::val.Set(kCheckedCharacterKey, PlayerManager::Instance()->PlayerUID());
  UIHub::LoadUI(UIPanelType::CharaInfoSocial);
}

}  // namespace

void RegisterItemCharaInfoInBattle(UIHandler& handlers) {
  handlers.Panel<UIBinderItemCharaInfoInBattle>(UIPanelType::ItemCharaInfoInBattle)
      .On(AddPower_ItemCharaInfoInBattle, ShowAddPower)
      .On(ToVipPrivilege_ItemCharaInfoInBattle, ToVipPrivilege)
      .On(CheckDetail_ItemCharaInfoInBattle, CheckDetail)
      .Listen(Events::StorageMyCharacterInfo, &UIBinderItemCharaInfoInBattle::Refresh)
      .Listen(Events::GamePlayerExpUpdate, &UIBinderItemCharaInfoInBattle::RefreshExp);
}

}  // namespace tavu
