// Rebirth: CharaReborn (what the next rebirth asks, its introduction, and the rebirth) and CharaRebornRule (what a
// rebirth changes and what it adds).
#include <string>
#include <vector>

#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "data/records/records.h"
#include "game/actors/actor.h"
#include "game/character/entity_level.h"
#include "game/character/evolve.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/player/player_manager.h"
#include "game/player/quests/objective.h"
#include "game/player/quests/quest.h"
#include "game/rules/character/chara_rules.h"
#include "shell/extensions.h"
#include "ui/events.h"
#include "ui/features/character/character_keys.h"
#include "ui/features/character/character_panels.h"
#include "ui/features/character/growth_steps.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// Closing has to do more than close, as the hero's page must get its figure back, so this binder
// writes its own OnBtnClose instead of building on ClosableBinder.
class UIBinderCharaReborn final : public UIBinder {
  enum Slot {
    Lst_UpCondition = 1,
    Tabs_Up = 2,
    Txt_BtnCloseName = 3,
    Txt_BtnUpName = 4,
    Txt_BtnUpIntroName = 5,
    Txt_RebornIntro = 6,
    Con_RebornIntro = 7,
    Con_UpCondition = 8,
    RImg_Chara3DAvatar = 9,
    Txt_Menu1 = 10,
    Txt_Menu2 = 11,
    Txt_Title = 12,
  };
  static constexpr MessageId kConditions{4746};
  static constexpr MessageId kIntroduction{4747};
  static constexpr MessageId kRules{4749};
  static constexpr MessageId kTitle{13020};

 public:
  enum Event { TabsUp4CharaReborn = 1, Close4CharaReborn = 2, Up4CharaReborn = 3, UpIntro4CharaReborn = 4 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    // The main page's figure is hidden while this panel shows its own; OnBtnClose sends the
    // matching true.
    UINotifyMgr::Broadcast(Events::ShowOrHide3DModelInCharaMain, false);
    onUpdateGroupNames(Tabs_Up,
                       {DataParserHelper::getMessage(kConditions), DataParserHelper::getMessage(kIntroduction)});
    onUpdateTxt(Txt_Menu1, kConditions);
    onUpdateTxt(Txt_Menu2, kIntroduction);
    onUpdateTxt(Txt_BtnCloseName, Messages::kOk);
    onUpdateTxt(Txt_BtnUpName, Messages::kRebirth);
    onUpdateTxt(Txt_BtnUpIntroName, kRules);
    const Ref<Player> player = PlayerManager::LocalPlayer();
    // With no actor in the world there is no character to put on the stage, and the panel opens
    // without a figure.
    if (player && player->OwnerActor) SetChar3DModule(player->OwnerActor->Chara());
    if (const Ref<reborn_config> row = UIFeatureChara::GetCurRebornConfig()) {
      // The description is passed through CorrectRichText before it reaches the text slot, so its
      // markup isn't used raw.
      onUpdateTxt(Txt_RebornIntro, Extensions::CorrectRichText(row->reborn_desc));
    }
    UpdateQuests();
    onUpdateGroupIdx(Tabs_Up, 0);
  }

  // Closed untaken, the hero's page has its figure back; after a rebirth the celebration gives it back.
  void OnBtnClose() override {
    Close();
    UINotifyMgr::Broadcast(Events::ShowOrHide3DModelInCharaMain, true);
  }

  void SelectTab(int index) {
    // Both contents are hidden first and then one is shown, so the two can't overlap. An index
    // other than 0 or 1 leaves both hidden.
    onUpdateState(Con_RebornIntro, UIStateType::Hide);
    onUpdateState(Con_UpCondition, UIStateType::Hide);
    if (index == 0) onUpdateState(Con_UpCondition, UIStateType::Show);
    if (index == 1) onUpdateState(Con_RebornIntro, UIStateType::Show);
  }

  // Called at the start and on every quest update while the panel is open. The list is rebuilt
  // from the quest each time, and is empty when there is no next step or no quest for it.
  void UpdateQuests() {
    std::vector<Ref<CommonObjective>> conditions;
    const Ref<Player> me = PlayerManager::LocalPlayer();
    const Ref<Profession> profession = me ? me->profession() : nullptr;
    const Ref<Evolve> next = profession ? profession->NextEvolve : nullptr;
    if (next && next->UpgradeQuest) conditions = next->UpgradeQuest->Objectives().Objectives();
    for (const Ref<CommonObjective>& condition : conditions) {
      // A level condition gets its progress from the player's present level, so at level 80 it
      // reads 80 whatever it held before. The list holds references, so this changes the quest's
      // own objective and not a copy. Reading me needs no test here: the loop has something to run
      // over only if me was found above.
      if (condition->ConditionEnum() == ENUM_CONDITION_LEVEL) condition->SetProgress(me->Level().Level());
    }
    onUpdateLst(Lst_UpCondition, conditions);
  }

 private:
  void SetChar3DModule(const Ref<Character>& character) {
    // The same character isn't loaded onto the stage twice, and a null one is taken as already
    // shown while previewed_ is null.
    if (character == previewed_) return;
    previewed_ = character;
    onUpdateRImgByT(RImg_Chara3DAvatar, character, std::string(kStageAsset));
  }

  Ref<Character> previewed_;
};

// Two titled blocks of text, both worked out by the rules when the panel starts. It listens to
// nothing, so what it says stays as it was on opening.
class UIBinderCharaRebornRule final : public ClosableBinder {
  enum Slot { Txt_Title1 = 1, Txt_RuleInfo1 = 2, Txt_Title2 = 3, Txt_RuleInfo2 = 4, Txt_Title = 5 };
  static constexpr MessageId kChanges{4750};
  static constexpr MessageId kAdds{4839};
  static constexpr MessageId kTitle{13021};

 public:
  enum Event { Close_CharaRebornIntro = 1 };

  void OnStart() override {
    onUpdateTxt(Txt_Title1, kChanges);
    onUpdateTxt(Txt_Title2, kAdds);
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateTxt(Txt_RuleInfo1, UIFeatureChara::GetChangeAfterRebirth());
    onUpdateTxt(Txt_RuleInfo2, UIFeatureChara::GetAddRewardAfterRebirth());
  }
};

}  // namespace

// The rebirth button goes straight to the rules and the panel handles no reply of its own. Its
// conditions follow GameQuestUpdate, and the introduction button loads the rule panel without
// closing this one.
void RegisterCharaReborn(UIHandler& handlers) {
  using Panel = UIBinderCharaReborn;
  handlers.Panel<Panel>(UIPanelType::CharaReborn)
      .On(Panel::TabsUp4CharaReborn, &Panel::SelectTab)
      .OnClose(Panel::Close4CharaReborn)
      .On(Panel::Up4CharaReborn, UIFeatureChara::Reborn)
      .On(Panel::UpIntro4CharaReborn, [] { UIHub::LoadUI(UIPanelType::CharaRebornRule); })
      .Listen(Events::GameQuestUpdate, &Panel::UpdateQuests);
  using Rule = UIBinderCharaRebornRule;
  handlers.Panel<Rule>(UIPanelType::CharaRebornRule).OnClose(Rule::Close_CharaRebornIntro);
}

}  // namespace tavu
