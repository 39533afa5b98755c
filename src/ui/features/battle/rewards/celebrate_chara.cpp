/*
 * Fills the panel that celebrates a profession step and decides what opens after it. Opening hides
 * the 3D models of two other panels, picks one of two titles, fills in the award, then stages the
 * local player's character and has it cast its class's skill. Closing reads the player's
 * profession again and shows just one of those two models. The stage handle is set only once a
 * character has been staged, so skipping checks it first.
 */
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/records/records.h"
#include "game/actors/actor.h"
#include "game/character/evolve.h"
#include "game/character/player.h"
#include "game/player/player_manager.h"
#include "game/rules/character/chara_rules.h"
#include "ui/events.h"
#include "ui/framework/panel.h"
#include "ui/modules/preview/character_stage.h"
#include "ui/widgets/ui_state_animator.h"

namespace tavu {
namespace {

enum Slot {
  RImg_Figure = 2,
  Obj_AdvanceTitle = 3,
  Obj_RebirthTitle = 4,
  Img_Award = 5,
  Txt_Award = 7,
  Obj_Warrior = 8,
  Obj_Mage = 9,
  Obj_Assassin = 10,
  Btn_Confirm = 11
};
enum Event { Close_CelebrateChara = 1, SkipAnim_CelebrateChara = 2 };

/// The stage set-up that frames a whole figure.
constexpr std::string_view kStageAsset = "CharacterStageFar";

struct ClassFlourish {
  CharacterClassType type;
  Slot decoration;
  int skill;
};
// One row a class; a class without a row gets neither a decoration nor a cast.
constexpr ClassFlourish kFlourishes[] = {{CharacterClassType::Warrior, Obj_Warrior, 207},
                                         {CharacterClassType::Mage, Obj_Mage, 208},
                                         {CharacterClassType::Assassin, Obj_Assassin, 209}};

/// The step just taken: its title, its award, and the player casting a flourish of its class.
class UIBinderCelebrateChara : public UIBinder {
 public:
  void OnStart() override {
    onUpdateName(Btn_Confirm, Messages::kConfirm);
    UINotifyMgr::Broadcast(Events::ShowOrHide3DModelInCharaMain, false);
    UINotifyMgr::Broadcast(Events::ShowOrHide3DModelInPropUp, false);
    const Ref<character_info> me = DataStorage::Instance().my_character_info;
    // A row must match both the rebirth count and the profession. Without player data or a
    // matching row, the award's picture and text are left untouched.
    const Ref<profession_config> step =
        me ? PrototypeStorage::Instance().dict_profession_config.Find([&](const profession_config& row) {
          return row.reborn == me->reborn && row.profession_id == me->profession;
        })
           : nullptr;
    const bool rebirth = IsBaseProfession();
    onUpdateState_ShowOrHide(Obj_RebirthTitle, rebirth);
    onUpdateState_ShowOrHide(Obj_AdvanceTitle, !rebirth);
    if (step) {
      onUpdateImg(Img_Award, step->award_icon);
      onUpdateTxt(Txt_Award, step->award_type + ":" + step->award_desc);
    }
    // Hidden before the early return below, so a player without a character sees no empty figure
    // and no class decoration.
    for (const Slot hidden : {RImg_Figure, Obj_Warrior, Obj_Mage, Obj_Assassin})
      onUpdateState(hidden, UIStateType::Hide);
    const Ref<Player> player = PlayerManager::LocalPlayer();
    if (player && player->OwnerActor) SetChar3DModule(player->OwnerActor->Chara());
    // The stage is still null here if the player has no actor or the figure couldn't be made.
    if (!_ui3DModle || !player) return;
    const Ref<Profession> profession = player->profession();
    const CharacterClassType type = profession ? profession->CharaClass : CharacterClassType::None;
    for (const ClassFlourish& flourish : kFlourishes) {
      if (flourish.type != type) continue;
      onUpdateState(flourish.decoration, UIStateType::Show);
      _ui3DModle->CastSkill(flourish.skill);
    }
  }

  // Ends the opening animation and puts the figure in its idle state; the panel itself stays open.
  void OnBtnSkip() {
    if (const auto animator = Holder()->GetComponent<UIStateAnimator>()) animator->Skip(UIStateType::Open);
    if (_ui3DModle) _ui3DModle->PlayAnimationState("Idle");
  }

  void OnBtnClose() override {
    Close();
    // A first or last profession leads to the character panel alone; one in between also opens
    // CharaProfUp, before CharaMain.
    if (IsBaseProfession() || UIFeatureChara::CheckCurProfessionTheLastOfBirth()) {
      UINotifyMgr::Broadcast(Events::ShowOrHide3DModelInCharaMain, true);
    } else {
      UINotifyMgr::Broadcast(Events::ShowOrHide3DModelInPropUp, true);
      UIHub::ShowPanel(UIPanelType::CharaProfUp);
    }
    UIHub::ShowPanel(UIPanelType::CharaMain);
  }

 private:
  /// Right after a rebirth the player holds the first profession of its career.
  static bool IsBaseProfession() {
    // The last two digits give the place in the career: 201 % 100 is 1, so it counts as a first
    // profession, while 202 gives 2 and doesn't. Missing player data counts as not first.
    const Ref<character_info> me = DataStorage::Instance().my_character_info;
    return me && me->profession % 100 == 1;
  }

  // A null character equals the initial null field, so it returns here and the figure stays
  // hidden.
  void SetChar3DModule(const Ref<Character>& character) {
    if (character == _char3DModule) return;
    _char3DModule = character;
    onUpdateState(RImg_Figure, UIStateType::Show);
    if ((_ui3DModleGO = onUpdateRImgByT(RImg_Figure, character, std::string(kStageAsset)))) {
      _ui3DModle = _ui3DModleGO->GetComponent<CharacterStage>();
    }
  }

  Handle<CharacterStage> _ui3DModle;
  Handle<SceneObject> _ui3DModleGO;
  Ref<Character> _char3DModule;
};

}  // namespace

void RegisterCelebrateChara(UIHandler& handlers) {
  handlers.Panel<UIBinderCelebrateChara>(UIPanelType::CelebrateChara)
      .OnClose(Close_CelebrateChara)
      .On(SkipAnim_CelebrateChara, &UIBinderCelebrateChara::OnBtnSkip);
}

}  // namespace tavu
