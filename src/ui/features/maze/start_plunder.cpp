// StartPlunder, the squad for the raid's next round: the rounds left, the player's units with those that rest, the
// squad picked, the free recoveries and the raid's potion; with the roster cells, ItemMyWarrors_StartPlunder, and
// the squad cells, ItemMyCurrentWarrors_StartPlunder, which the elite stages' pet teams share.
#include "ui/features/maze/start_plunder.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/actors/audio/music_manager.h"
#include "game/events.h"
#include "game/modes/game_root.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/mode_types.h"
#include "game/player/items/item.h"
#include "game/rules/campaign/elite_gathering.h"
#include "game/rules/common/costs.h"
#include "game/rules/maze/plunder_rules.h"
#include "game/rules/pet/pet_rules.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/common/helpers/feature_hooks.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/maze/medicinal.h"
#include "ui/features/maze/plunder_units.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_notify_mgr.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

using namespace PlunderPanels;
using UIFeaturePlunder::RoundInfo;

constexpr MessageId kEmpty{13193}, kFirstRound{13195}, kFight{10110};
constexpr MessageId kUnitsUsed{10155}, kFreeLeft{211005};
constexpr MessageId kResting{211004}, kFought{10148}, kSevenAtMost{10153}, kThreeAtMost{10119};
constexpr MessageId kPickOne{10117};
// It must match the number of empty-place texts: UpdateCurrentWarrors walks a three-entry array up
// to this size, so a larger squad needs a further slot there, or the walk reads past the array.
constexpr int kSquadSize = 3;

// kCharacter is the id that stands for the player's character in the unit lists. It has a check of
// its own, while other ids are looked up as pets.
bool Fought(int unit) {
  return unit == kCharacter ? UIFeaturePlunder::CheckCharaUnitHaveBattled()
                            : UIFeaturePlunder::CheckUnitHaveBattledByunitId(unit);
}

// The panel and its cells share one squad, read with Squad() and written with SetSquad(). A cell
// changes it and broadcasts, and the panel answers by reading it again into CurrentWarrors, so the
// copy here is only as fresh as the last broadcast. The count of rounds read when the panel opens
// decides between two states: at 0 the raid has not begun, may still run out of time and can take
// a potion; above 0 it is under way and leaving it means giving up.
class UIBinderStartPlunder final : public UIBinder {
 public:
  enum Slot {
    Btn_StartPlunder = 1,
    Btn_GiveUp = 2,
    Lst_Rounds = 3,
    Lst_MyWarriors = 4,
    Txt_Empty1 = 5,
    Txt_Empty2 = 6,
    Txt_Empty3 = 7,
    Lst_MyCurrenrRoundWarrors = 8,
    Txt_UsedUnitPet = 9,
    Btn_Medicinal = 10,
    Img_NoMedicinalIcon = 11,
    Img_MedicinalIcon = 12,
    Txt_LeftFreeRecoverTime = 13,
    Txt_Round = 14,
    Txt_RoundIndex = 15,
  };
  enum Event { Start_StartPlunder = 1, Close_StartPlunder = 2, ToMedicinal_StartPlunder = 3 };

  void OnStart() override {
    // As tall as the raid's window under it at least, which would show round it, and over it the room is dimmed once.
    if (const Handle<UIHolder> holder = UIHub::GetHolder(insID))
      UIHub::CoverWindowUnder(*holder, UIHub::DimUnder::Once);
    onUpdateName(Btn_Medicinal, Messages::kPotion);
    for (const int slot : {Txt_Empty1, Txt_Empty2, Txt_Empty3}) onUpdateTxt(slot, kEmpty);
    onUpdateTxt(Txt_Round, Messages::kRound);
    // Turned off before the target is tested, because OnEnd turns it on again whether or not there
    // was a target.
    SetMazeControl(false);
    Target = PlunderPanels::Target();
    // InitUI and InitBattleButton use Target without a test, so they may run only past this point.
    // The handlers that can still be called without a target test it themselves.
    if (!Target) return;
    CurrentWarrors.clear();
    // The squad starts empty each time the panel opens, and it is stored before InitUI, whose
    // UpdateCurrentWarrors reads it back through Squad().
    SetSquad(CurrentWarrors);
    round = 0;
    OverTime = false;
    InitUI();
    UpdateMedicinal();
  }

  // Both choices last only as long as the panel. The squad key must go, because the squad cells
  // take its presence as the sign of a raid and would otherwise not turn to the elite stages'
  // picks. The potion can go because StartPlunder has read it before it closes the panel.
  void OnEnd() override {
    TD::obj.Remove(PlunderKeys::kSquad);
    TD::obj.Remove(kMedicinalUsedKey);
    SetMazeControl(true);
  }

  void OnBtnClose() override { GiveUp(); }

  // Reads the count of rounds once and sets the whole panel from it. With rounds behind it the
  // fight button is plainly enabled; with none, InitBattleButton puts the time left on it or
  // disables it.
  void InitUI() {
    const int count = UIFeaturePlunder::GetPlunderCountByTargetId(Target->id);
    rounds = UIFeaturePlunder::GetRoundInfo(*Target, count);
    round = count;
    if (count > 0) {
      onUpdateName(Btn_GiveUp, Messages::kGiveUp);
      onUpdateName(Btn_StartPlunder, kFight);
      onUpdateState(Btn_StartPlunder, UIStateType::Enable);
    } else {
      onUpdateName(Btn_GiveUp, Messages::kBack);
      InitBattleButton();
    }
    onUpdateLst(Lst_Rounds, rounds);
    // The round names have consecutive message ids: a count of 0 gives 13195, the first round, and
    // a count of 2 gives 13197, the third.
    onUpdateTxt(Txt_RoundIndex, MessageId{static_cast<int>(kFirstRound) + count});
    UpdateCurrentWarrors();
    onUpdateLst(Lst_MyWarriors, UIFeaturePlunder::GetAllMyWarrorsInStartPlunder());
    UpdateFreeRecoverTime();
  }

  // Shows the seconds left under the fight text while there are some. At zero the button is
  // disabled and OverTime is set, which ends the calls from OnUpdate, so a target that has run out
  // stays so until the panel is started again.
  void InitBattleButton() {
    if (const int left = SecondsLeft(*Target); left > 0) {
      onUpdateName(Btn_StartPlunder, Message(kFight) + "\n" + UIFeaturePlunder::GetPlunderCoolDownTimeStr(left));
      onUpdateState(Btn_StartPlunder, UIStateType::Enable);
    } else {
      onUpdateName(Btn_StartPlunder, Messages::kGone);
      onUpdateState(Btn_StartPlunder, UIStateType::Disable);
      OverTime = true;
    }
  }

  // The countdown matters only before the first round. Once the raid is under way the button keeps
  // the plain text InitUI gave it.
  void OnUpdate() override {
    if (Target && round == 0 && !OverTime) InitBattleButton();
  }

  // A potion can be chosen only before the first round. At round 0 the potion's icon shows if one
  // is chosen and the empty icon if not; from round 1 on the button is hidden and the empty icon
  // shows, whatever the key holds.
  void UpdateMedicinal() {
    const Ref<Item> potion = TD::obj.Get<Item>(kMedicinalUsedKey);
    if (round > 0) onUpdateState_ShowOrHide(Btn_Medicinal, false);
    if (round == 0 && potion) onUpdateImg(Img_MedicinalIcon, potion->IconName);
    onUpdateState_ShowOrHide(Img_MedicinalIcon, round == 0 && potion);
    onUpdateState_ShowOrHide(Img_NoMedicinalIcon, round > 0 || !potion);
  }

  // Runs at the start and after each change a cell broadcasts, and takes the squad afresh from the
  // shared copy.
  void UpdateCurrentWarrors() {
    CurrentWarrors = Squad();
    const int picked = static_cast<int>(CurrentWarrors.size());
    const int empties[] = {Txt_Empty1, Txt_Empty2, Txt_Empty3};
    // The empty texts give way from the left: with two picked, the first two are hidden and the
    // third still shows.
    for (int place = 0; place < kSquadSize; ++place) onUpdateState_ShowOrHide(empties[place], place >= picked);
    onUpdateLst(Lst_MyCurrenrRoundWarrors, CurrentWarrors);
    // Units of earlier rounds count too. With three used before and two picked now, the text shows
    // 5 against DefensiveMaxUnit. Before the first round there may be no running raid, and then
    // only the picked ones count.
    const Ref<UIFeaturePlunder::CurrentPlunderInfo> running = Running();
    const int used = picked + (running ? static_cast<int>(running->UsedUnit.size()) : 0);
    onUpdateTxt(Txt_UsedUnitPet,
                Replace(Message(kUnitsUsed), "%Per%", ToText(used) + "/" + ToText(UIFeaturePlunder::DefensiveMaxUnit)));
  }

  void UpdateFreeRecoverTime() {
    // A negative number of free recoveries is shown as 0.
    const int left = std::max(UIFeatureSysCost::GetLeftCanUseTime(ENUM_CONDITION_DAILY_MAZE_UNIT_RECOVER), 0);
    onUpdateTxt(Txt_LeftFreeRecoverTime, Replace(Message(kFreeLeft), "%num%", ToText(left)));
  }

  // Sends the squad into the next round. An empty squad is refused before anything is sent or
  // recorded; otherwise the teams are set, the raid's record is made or extended, the server is
  // told and the panel closes.
  void StartPlunder() {
    // Cleared first, so that a mark from an earlier round does not outlive a squad without the
    // character.
    TD::val.Set(kFoughtPlayerKey, false);
    if (!Target) return;
    std::vector<std::string> ids;
    for (const int unit : CurrentWarrors) ids.push_back(ToText(unit));
    if (std::ranges::count(CurrentWarrors, kCharacter) > 0) TD::val.Set(kFoughtPlayerKey, true);
    if (CurrentWarrors.empty()) {
      UIHudText_ValsChangeTip::Instance().Show(Message(kPickOne));
      AudioManager::Instance().PlayUISESkipDefCheckSuccess(UISound::kFight, false);
      return;
    }
    SetTeam();
    // Read anew rather than taken from the round field, which dates from the opening of the panel.
    // A count of 2 makes this round 3, both in the record and in the request.
    const int count = UIFeaturePlunder::GetPlunderCountByTargetId(Target->id);
    if (count > 0) {
      if (const Ref<UIFeaturePlunder::CurrentPlunderInfo> running = Running()) {
        running->PlunderRoundIndex = count + 1;
        // The used units add up over the rounds; the roster's limit and the used count above are
        // both worked out from this list.
        running->UsedUnit.insert(running->UsedUnit.end(), CurrentWarrors.begin(), CurrentWarrors.end());
      }
    } else {
      // The first round makes the raid's record. It is stored before the small raid panel is
      // loaded, so that the record is there when that panel starts.
      const auto running = MakeRef<UIFeaturePlunder::CurrentPlunderInfo>();
      running->plunderMazeId = Target->maze_id;
      running->plunderTargetId = Target->id;
      running->PlunderRoundIndex = 1;
      running->PlunderStartTime = TimeManager::Now();
      running->UsedUnit = CurrentWarrors;
      TD::obj.Set(PlunderKeys::kRunning, running);
      UIHub::LoadUI(UIPanelType::CurrentPlunderSmallInfo);
      UINotifyMgr::Broadcast(Events::ShowLeftActivityInBattleMain, false);
      // The potion is used up only here, with the first round, and its buff id is left for the
      // fight. Without a potion the key is removed, or the buff of an earlier raid would stay set.
      if (const Ref<Item> potion = TD::obj.Get<Item>(kMedicinalUsedKey)) {
        Protocol_character::UseItem(potion->Id, 1, "", 0);
        if (const Ref<potion_config> row = PrototypeStorage::Instance().dict_potion_config.Get(potion->Id))
          TD::val.Set(kPlunderBuffKey, row->buff_id);
      } else {
        TD::val.Remove(kPlunderBuffKey);
      }
    }
    TD::val.Set(PlunderKeys::kStarted, 1);
    // The unit ids go as one comma-separated text in the order they were picked: 4 and then 9 are
    // sent as "4,9".
    Protocol_character::RobStartBattle(Target->id, count + 1, Join(ids, ","));
    UINotifyMgr::Broadcast(Events::ShowOrHideMazeMenuInBattleMain, false);
    UIHub::CloseUI(UIPanelType::PlunderedChara);
    Close();
    AudioManager::Instance().PlayUISESkipDefCheckSuccess(UISound::kFight, true);
  }

  // Sets up both sides in the maze and starts the fight. Outside the maze mode, or with no round
  // left, no fight is started here, though StartPlunder still goes on to its request.
  void SetTeam() {
    if (!GameRoot::ModeInSlot(GameModeType::MazeAdventure)) return;
    GameModeMazeAdventure& mode = GameModeMazeAdventure::Instance();
    mode.ResetTeams();
    if (rounds.empty()) return;
    // The first of the rounds left is the one fought now. Its units make up side 1, the target's.
    const RoundInfo& current = rounds.front();
    int place = 0;
    for (const UIFeaturePlunder::id_and_level_and_star_awaken& unit : current.idandlevelandstarlst) {
      ++place;
      if (unit.id == kCharacter) {
        mode.SetTeamCharacter(1, place, Target->target_id);
      } else {
        mode.SetTeamPet(1, place, Target->target_id, unit.id, unit.level, unit.star, unit.awaken);
      }
    }
    // Places start again at 1 for side 0, the player's. The place is counted before the pet is
    // looked up, so a pet that is not found leaves its place empty and those after it do not move
    // up.
    place = 0;
    for (const int unit : CurrentWarrors) {
      ++place;
      if (unit == kCharacter) {
        mode.SetTeamCharacter(0, place, MyId());
        // The character brings up the skill menu, while a pet that was found hides the common
        // bars.
        UINotifyMgr::Broadcast(Events::ShowSkillMenuInBattleMain);
      } else if (const Ref<pet_info> pet = UIFeaturePet::GetPetInfoByPetId(unit)) {
        UINotifyMgr::Broadcast(Events::HideCommonTopAndBottomInBattleMain);
        mode.SetTeamPet(0, place, MyId(), unit, pet->level, pet->star, pet->awaken);
      }
    }
    // Last, since both teams must be in place when the fight starts.
    mode.Fight(Target->id, current.RoundIndex, true);
  }

  // Serves both the button and OnBtnClose. Before the first round there is nothing to lose and the
  // panel just closes; later the player is asked first, and the callback holds a reference so the
  // panel still exists when the answer comes.
  void GiveUp() {
    if (round == 0) return Close();
    Ask(Messages::kGiveUpRaid, [self = RefTo(this)] { self->ConfirmGiveUp(); });
  }

  void ToMedicinal() {
    TD::val.Set(kMedicinalModeKey, 1);
    UIHub::LoadUI(UIPanelType::Medicinal);
  }

  Ref<rob_target_info> Target;
  std::vector<int> CurrentWarrors;
  std::vector<RoundInfo> rounds;
  // The count of rounds when the panel was opened, 0 for a raid not yet begun. It is not updated
  // while the panel is open.
  int round = 0;
  // Set once the time before the first round has run out; OnUpdate then leaves the button alone.
  bool OverTime = false;

 private:
  // Reached only through the player's confirmation. The settlement mark is set before the request,
  // so it is in place by the time an answer can come, and a fight in the maze is broken off only
  // if that mode is there.
  void ConfirmGiveUp() {
    if (!Target) return;
    TD::val.Set(PlunderKeys::kSettlement, 1);
    Protocol_character::RobEndBattle(Target->id, 0, "", "");
    if (GameRoot::ModeInSlot(GameModeType::MazeAdventure)) GameModeMazeAdventure::Instance().GiveupFight();
    UIHub::CloseUI(UIPanelType::PlunderedChara);
    Close();
  }
};

// A unit of the roster, which a tap puts into the squad or takes out of it. The cell marks itself
// at once and broadcasts an event that only the panel listens to; when a unit is removed from the
// squad's side instead, the other event makes these cells read the squad again.
class UIBinderItemMyWarrors_StartPlunder final : public MyUnitCell<UIBinderItemMyWarrors_StartPlunder> {
 public:
  enum Slot {
    Img_FrameQuality = 1,
    Img_Icon = 2,
    Txt_LevelTitle = 3,
    Txt_Level = 4,
    Img_Star = 5,
    Img_Selected = 6,
    Txt_NickName = 7,
    Img_VIP = 8,
    Img_Sleeping = 9,
    Txt_Sleeping = 10,
    Txt_CoolDown = 11,
    Img_Awaken = 12,
  };
  enum Event { DoSelect_ItemMyWarrors_StartPlunder = 1, DoRecover_ItemMyWarrors_StartPlunder = 2 };

  void Refresh() override {
    // Must come first: both checks below and Show work on the id, and a reused cell still holds
    // the id of the unit before.
    id = data;
    UpdateSelectStataus();
    CheckIsSleeping();
    onUpdateTxt(Txt_Sleeping, id == kCharacter ? kFought : kResting);
    Show();
  }

  void UpdateSelectStataus() {
    SelectWarrors = Squad();
    IsSelected = std::ranges::count(SelectWarrors, id) > 0;
    onUpdateState_ShowOrHide(Img_Selected, IsSelected);
  }

  void CheckIsSleeping() {
    IsSleeping = Fought(id);
    onUpdateState_ShowOrHide(Img_Sleeping, IsSleeping);
  }

  // Runs the countdown of a resting unit. When a pet's time text comes back empty, Fought is asked
  // again, and once it says no the sleeping mark goes and these updates stop.
  void OnUpdate() override {
    if (!IsSleeping) return;
    // The character rests only until the raid is over, so it counts down to nothing.
    const std::string left = id == kCharacter ? std::string() : UIFeaturePlunder::GetUnitCoolDownTime();
    if (id != kCharacter && left.empty()) CheckIsSleeping();
    onUpdateTxt(Txt_CoolDown, left);
  }

  void DoSelect() {
    AudioManager::Instance().Skip_Default_Button_Sound = true;
    // Other cells may have changed the squad since this one last read it, so writing back the old
    // copy would undo their picks.
    SelectWarrors = Squad();
    if (IsSelected) {
      IsSelected = false;
      std::erase(SelectWarrors, id);
    } else {
      // While a raid runs, units used in earlier rounds count towards its limit: five used and one
      // picked make six against DefensiveMaxUnit. With no raid running only the squad's three
      // places limit the choice. Both refusals come before IsSelected changes, so a refused tap
      // leaves cell and squad as they were.
      const Ref<UIFeaturePlunder::CurrentPlunderInfo> running = Running();
      if (running && std::ssize(running->UsedUnit) + std::ssize(SelectWarrors) >= UIFeaturePlunder::DefensiveMaxUnit)
        return Refuse(kSevenAtMost);
      if (std::ssize(SelectWarrors) >= kSquadSize) return Refuse(kThreeAtMost);
      IsSelected = true;
      SelectWarrors.push_back(id);
    }
    // Stored before the broadcast, because the panel answers by reading the squad back.
    SetSquad(SelectWarrors);
    onUpdateState_ShowOrHide(Img_Selected, IsSelected);
    UINotifyMgr::Broadcast(Events::UpdateCurrentWarrorsInStarPlunder);
  }

  // Recovering goes through a hook that may be unset. The character, or any unit while the hook is
  // unset, gets only the refusal sound, in place of the default button sound.
  void DoRecover() {
    if (id != kCharacter && PetHooks::PetToRecover) return PetHooks::PetToRecover(id);
    AudioManager::Instance().Skip_Default_Button_Sound = true;
    AudioManager::Instance().PlayUISE(UISound::kRefuse);
  }

  bool IsSelected = false;
  bool IsSleeping = false;
  std::vector<int> SelectWarrors;
};

class UIBinderItemMyCurrentWarrors_StartPlunder final : public MyUnitCell<UIBinderItemMyCurrentWarrors_StartPlunder> {
 public:
  enum Slot {
    Img_FrameQuality = 1,
    Img_Icon = 2,
    Img_Star = 3,
    Txt_LevelTitle = 4,
    Txt_Level = 5,
    Txt_NickName = 6,
    Img_VIP = 7,
    Img_Awaken = 8,
  };
  enum Event { Remove_ItemMyCurrentWarrors_StartPlunder = 1 };

  void Refresh() override {
    id = data;
    Show();
  }

  // The cell serves several lists, and the squad key tells them apart. Without a raid, the elite
  // stages' picks are tried first and then their collecting picks; the first UndoPet that succeeds
  // refreshes its own list and ends the tap.
  void Remove() {
    namespace Elite = UIFeatureEliteStage;
    const bool raiding = TD::obj.Contains(PlunderKeys::kSquad);
    if (!raiding && !Elite::SelectPets.empty() && Elite::UndoPet(id)) {
      UINotifyMgr::Broadcast(Events::UIRefreshSelectedLst);
      return;
    }
    if (!raiding && !Elite::SelectCollectPets.empty() && Elite::UndoPet(id)) {
      UINotifyMgr::Broadcast(Events::UIRefreshCollectArray);
      return;
    }
    std::vector<int> squad = Squad();
    std::erase(squad, id);
    SetSquad(squad);
    // Unlike the roster's own event, this one reaches the roster cells too, so the removed unit
    // loses its selected mark there while the panel redraws the squad.
    UINotifyMgr::Broadcast(Events::UpdateCurrentWarrorsByRemoveInStarPlunder);
  }
};

}  // namespace

void RegisterStartPlunder(UIHandler& handlers) {
  using Panel = UIBinderStartPlunder;
  using Roster = UIBinderItemMyWarrors_StartPlunder;
  using Picked = UIBinderItemMyCurrentWarrors_StartPlunder;
  handlers.Panel<Panel>(UIPanelType::StartPlunder)
      .On(Panel::Start_StartPlunder, &Panel::StartPlunder)
      .On(Panel::Close_StartPlunder, &Panel::GiveUp)
      .On(Panel::ToMedicinal_StartPlunder, &Panel::ToMedicinal)
      .Listen(Events::UpdateCurrentWarrorsInStarPlunder, &Panel::UpdateCurrentWarrors)
      .Listen(Events::UpdateCurrentWarrorsByRemoveInStarPlunder, &Panel::UpdateCurrentWarrors)
      .Listen(Events::UsedMedicinalIdInMedicial, &Panel::UpdateMedicinal)
      .OnSuccess(Events::ServerRobUnitRecover, &Panel::UpdateFreeRecoverTime);
  auto roster = handlers.Panel<Roster>(UIPanelType::ItemMyWarrors_StartPlunder);
  roster.On(Roster::DoSelect_ItemMyWarrors_StartPlunder, &Roster::DoSelect)
      .On(Roster::DoRecover_ItemMyWarrors_StartPlunder, &Roster::DoRecover)
      .Listen(Events::UpdateCurrentWarrorsByRemoveInStarPlunder, &Roster::UpdateSelectStataus);
  FollowMyUnits(roster);
  // One recovery is answered twice: each roster cell checks whether its unit still rests, and the
  // panel counts the free recoveries again.
  roster.OnSuccess(Events::ServerRobUnitRecover, &Roster::CheckIsSleeping);
  auto picked = handlers.Panel<Picked>(UIPanelType::ItemMyCurrentWarrors_StartPlunder);
  picked.On(Picked::Remove_ItemMyCurrentWarrors_StartPlunder, &Picked::Remove);
  FollowMyUnits(picked);
}

}  // namespace tavu
