// LoginCharaSelect, the account's characters, with its slots ItemCharaSlot and the chosen one's card
// ItemCharaInfoLogin.
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "game/account/account_manager.h"
#include "game/character/entity_level.h"
#include "game/character/player.h"
#include "game/modes/stages/stage_manager.h"
#include "game/player/pets/pet_manager.h"
#include "game/rules/character/chara_rules.h"
#include "game/rules/login/account_rules.h"
#include "shell/while_alive.h"
#include "ui/events.h"
#include "ui/features/login/character_page.h"
#include "ui/features/login/login_scene.h"
#include "ui/features/login/login_support.h"
#include "ui/modules/preview/character_stage.h"

namespace tavu {
namespace {

// Null stands both for a manager without a player and for a player without a record, so callers
// need only one test.
Ref<character_info> RecordOf(const PlayerManager& manager) {
  return manager.player() ? DataStorage::Instance().dict_character_info.Get(manager.PlayerUID()) : nullptr;
}

// Keeps one slot selected. SelectChara gets its index from the remembered choice or from a slot's
// U2uLoginRoleSelect broadcast and stores the character id, which TryEnterGame passes on to
// BeginEnter.
class UIBinderLoginCharaSelect : public CharacterPageBinder {
 public:
  enum Event { Close4LoginCharaSelectt = 1, EnterGame4LoginCharaSelectt = 2 };

  void OnStart() override {
    onUpdateState(Obj_Entering, UIStateType::Hide);
    onUpdateName(Btn_Back, Messages::kSignOut);
    onUpdateName(Btn_Enter, Messages::kEnterTheWorld);
    std::vector<Ref<PlayerSlot>> slots = AccountManager::Instance().PlayerSlots();
    // The copy is padded with null entries: an account with two slots gets two more, which show as
    // free. A longer list stays as it is.
    if (slots.size() < kSlotCount) slots.resize(kSlotCount);
    onUpdateLst(Lst_Slots, slots);
    // The remembered index may be unset or come from a longer list, so one out of range falls back
    // to slot 0. With four slots 3 is kept, while 4 and -1 become 0. The list is filled before
    // this because SelectChara sets its focus.
    const int remembered = UIFeatureAccount::GetHistoryCharaSelectIdx2EnterGame();
    SelectChara(remembered >= 0 && remembered < std::ssize(slots) ? remembered : 0);
    if (ChannelHidesBackButton()) onUpdateState(Btn_Back, UIStateType::Hide);
  }

  void OnOpen() override {
    PlayAnim3DModel();
    PlayAnim3DModel();
  }

  void OnBtnClose() override {
    if (IsEntering()) return;
    AskThen(Messages::kConfirmSignOut, WhileAlive(this, [this] {
              // Auto-login is switched off before the login panel loads, or the SDK could log
              // straight back in to the account just left.
              Close();
              StopAutoLogin();
              UIHub::LoadUI(UIScene_Login::LoginPanel());
            }));
  }

  void SelectChara(int idx) {
    // Stores the new index and compares the old one, so choosing the same slot again does nothing.
    // curIdx_ starts at kNoId, which is no slot index, so the first call gets through.
    if (std::exchange(curIdx_, idx) == idx) return;
    UIFeatureAccount::SetCharaSelectIdx2EnterGame(idx);
    onUpdateLstFocus(Lst_Slots, idx);
    // This also makes the slot's character the account's current one, which EnterCharacterSelect
    // needs later. For a free slot the id is kNoId, unless the console sets another.
    curCharaID_ = UIScene_Login::Instance().SelectChar4EnterGame(idx);
    const auto& slots = AccountManager::Instance().PlayerSlots();
    // OnStart padded only its own copy, so a padded entry's index lies beyond this list: with two
    // slots, index 3 gives no manager.
    const Ref<PlayerManager> manager = idx < std::ssize(slots) ? slots[idx]->PlayerInfo() : nullptr;
    const bool hasCharacter = manager && RecordOf(*manager);
    onUpdateState_ShowOrHide(RImg_Figure, hasCharacter);
    if (hasCharacter) ShowFigure(manager->player());
  }

  void TryEnterGame() {
    // An id below 1 means that the selected slot holds no character.
    if (curCharaID_ < 1) return ShowNotice(Messages::kChooseCharacterFirst);
    BeginEnter(curCharaID_, "PlayEnterAnimation_ForEnter");
  }

 private:
  enum Slot { RImg_Figure = 1, Lst_Slots = 2, Btn_Back = 3, Btn_Enter = 4, Obj_Entering = 5 };
  static constexpr std::size_t kSlotCount = 4;

  void OnEnteringChanged(bool entering) override { onUpdateState_ShowOrHide(Obj_Entering, entering); }

  // The first character shown creates the stage. Later ones reuse it, so changing slots swaps only
  // the model and the pet beside it.
  void ShowFigure(const Ref<Player>& player) {
    if (stage_) {
      stage_->Release();
      stage_->UpdateModel(player);
    } else {
      AdoptStage(onUpdateRImgByT(RImg_Figure, player, kStageAsset));
      // Adoption can leave no stage, and the pet below needs one.
      if (!stage_) return;
    }
    // The stage's place for a pet lets its wings, spread, reach the screen's edge, and at the hero's head height
    // they cross a wide hat's brim: it floats a step further back and above the brim.
    stage_->RemoveSideObjects();
    stage_->sideOffset = Vec3{-1.1f, 0.85f, -1.0f};
    if (const auto elf = player->PetMgr().CurrentElfConfig()) stage_->AddSideModelByID(elf->editor_model_id);
  }

  int curIdx_ = kNoId;
  // The id to enter, which differs from the selected slot's character while hacked_character_id is
  // above 0.
  int curCharaID_ = kNoId;
};

/// Its value is empty for a free slot.
class UIBinderItemCharaSlot : public ItemBinder<Ref<PlayerSlot>> {
 public:
  enum Event { Check_ItemRoleSlot = 1 };

  void Refresh() override {
    onUpdateState_ShowOrHide(Son_Card, IsFilled());
    onUpdateState_ShowOrHide(Txt_Create, !IsFilled());
    if (IsFilled()) {
      onUpdateSonItem(Son_Card, data->PlayerInfo());
    } else {
      onUpdateTxt(Txt_Create, kCreate);
    }
  }

  // A filled slot broadcasts its list index, which reaches SelectChara. A free one closes the
  // selection and opens character creation.
  void Selected() {
    if (IsFilled()) return NotifyMgr::Broadcast(Events::U2uLoginRoleSelect, curIdxInList());
    UIHub::CloseUI(UIPanelType::LoginCharaSelect);
    // Noting the origin brings the player back to this panel from creation, and
    // CheckToReloadLoginMainOrCharaSelectUI then leaves auto-login on.
    TD::obj.Set(UIScene_Login::kCreationOriginKey, UIPanelType::LoginCharaSelect);
    UIScene_Login::Instance().CreateCharaProf();
  }

 private:
  enum Slot { Son_Card = 3, Txt_Create = 5 };
  static constexpr MessageId kCreate{4594};

  // Covers both kinds of free slot: a null entry from the padding and a slot object without player
  // info.
  bool IsFilled() const { return data && data->PlayerInfo(); }
};

class UIBinderItemCharaInfoLogin : public ItemBinder<Ref<PlayerManager>> {
 public:
  void Refresh() override {
    if (!data || !data->player()) return;
    onUpdateTxt(Txt_LevelLabel, kLevel);
    onUpdateTxt(Txt_PowerLabel, Messages::kCharacterPower);
    SetStaticShowProps(*data->player(), RecordOf(*data));
    SetProfileProps(RecordOf(*data));
  }

 private:
  enum Slot {
    Txt_Name = 1,
    Txt_Career = 2,
    Img_Reborn = 3,
    Txt_Level = 4,
    Txt_Power = 5,
    Txt_LevelLabel = 6,
    Txt_Progress = 7,
    Txt_PowerLabel = 8,
    Img_Avatar = 9,
  };
  static constexpr MessageId kLevel{4466};

  // Name, level and career come from the player itself, so they show even without a record. The
  // avatar and the rebirth icon need the record.
  void SetStaticShowProps(Player& player, const Ref<character_info>& record) {
    onUpdateTxt(Txt_Name, player.Name);
    if (record) onUpdateImg(Img_Avatar, record->avatar);
    onUpdateTxt(Txt_Level, player.Level().Level());
    if (const auto profession = UIFeatureChara::GetProfessionConfigByProfressionId(player.ProfessionId())) {
      onUpdateTxt(Txt_Career, profession->name);
    }
    const bool isReborn = record && record->reborn > 0;
    // The rebirth count completes the icon's name: 2 gives UI_Icon_Rebirth2. At 0, or without a
    // record, the name is empty and the icon hidden.
    onUpdateImg(Img_Reborn, isReborn ? "UI_Icon_Rebirth" + ToText(record->reborn) : "");
    onUpdateState_ShowOrHide(Img_Reborn, isReborn);
  }

  void SetProfileProps(const Ref<character_info>& record) {
    // The stage is created just to read its DisplayLevel, which replaces %num% in the message.
    // Without a stage the progress text isn't set.
    if (const Ref<Stage> stage = StageManager::CreateStage(data->singleplayStatus.StageId)) {
      onUpdateTxt(Txt_Progress,
                  Replace(DataParserHelper::getMessage(Messages::kStageNumber), "%num%", ToText(stage->DisplayLevel)));
    }
    if (record) onUpdateTxt(Txt_Power, ToText(record->battle_power));
  }
};

}  // namespace

void RegisterLoginCharaSelect(UIHandler& handlers) {
  using Selection = UIBinderLoginCharaSelect;
  CharacterPageBinder::Register<Selection>(handlers, UIPanelType::LoginCharaSelect, "LoginCharaSelect")
      .OnClose(Selection::Close4LoginCharaSelectt)
      .On(Selection::EnterGame4LoginCharaSelectt, &Selection::TryEnterGame)
      .Listen(Events::U2uLoginRoleSelect, &Selection::SelectChara);
  handlers.Panel<UIBinderItemCharaSlot>(UIPanelType::ItemCharaSlot)
      .On(UIBinderItemCharaSlot::Check_ItemRoleSlot, &UIBinderItemCharaSlot::Selected);
  handlers.Panel<UIBinderItemCharaInfoLogin>(UIPanelType::ItemCharaInfoLogin);
}

}  // namespace tavu
