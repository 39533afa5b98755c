// EliteChallengeBoss, an elite band's boss with the pets chosen for the fight.
#include <algorithm>
#include <optional>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/gui/rect_transform.h"
#include "game/actors/audio/audio_manager.h"
#include "game/character/player.h"
#include "game/modes/game_mode_elite_fight.h"
#include "game/modes/mode_types.h"
#include "game/player/pets/pet.h"
#include "game/player/pets/pet_manager.h"
#include "game/player/player_manager.h"
#include "game/rules/campaign/elite_gathering.h"
#include "ui/events.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/lobby/main_menu.h"
#include "ui/framework/panel.h"
#include "ui/widgets/lists/list_base.h"

namespace tavu {
namespace {

namespace Elite = UIFeatureEliteStage;

enum Slot {
  Img_Boss = 1,
  Txt_Boss_name = 2,
  Img_Difficulty = 3,
  Txt_Boss_Feature_Title = 4,
  Txt_Boss_Feature = 5,
  Txt_Boss_Skill_Title = 6,
  Txt_Boss_Skill_1 = 7,
  Txt_Boss_Skill_2 = 8,
  Txt_Position_Lock_1 = 9,
  Txt_Position_Unlock_1 = 12,
  Lst_Selected_Pet = 15,
  Lst_Pet = 16,
  Btn_Fight_Start = 17,
  Txt_Title = 18,
  Txt_ChallengeLstTitle = 19,
  Txt_StageName = 20,
  // The word under a few pets, in the room their box leaves.
  Con_RosterNote = 22,
};
enum Event { Close_EliteChallengeBoss = 1, FightStart_EliteChallengeBoss = 2 };
// As many pets as a line of the roster holds, as its template lays it out.
constexpr int kRosterColumns = 5;
// Between the roster's pets and the word under them.
constexpr float kRosterNoteGap = 16;

constexpr MessageId kTitle{13048};
constexpr MessageId kEasy{3109};
constexpr MessageId kEven{3110};
constexpr MessageId kHard{3111};
constexpr MessageId kFeatures{3112};
constexpr MessageId kSkills{3113};
constexpr MessageId kEmptyPosition{3114};
constexpr MessageId kPositionOpensAt{3115};
constexpr MessageId kNoPetQuestion{3137};
constexpr MessageId kLaterChapter{204001};
constexpr float kEasyShare = 0.8F;

using PetPlaces = std::array<int, GameModeEliteFight::kPetPlaces>;

/// Launches the band's fight with the pets in their positions; the map and this panel close. The pets ride with the
/// request, which a refusal takes back.
void Launch(int stageId, const PetPlaces& pets) {
  // Another fight may have been asked for while the question about the pets was open; then nothing closes.
  if (!UIFeatureCommon::CheckNoFightOnItsWay()) return;
  const Handle<GameModeEliteFight> mode = GameModeEliteFight::Instance();
  const std::optional<PetPlaces> before = mode ? mode->QueuedPetIds() : std::nullopt;
  if (mode) mode->QueuedPetIds() = pets;
  UIHub::CloseUI(UIPanelType::EliteStageMapMain);
  UINotifyMgr::Broadcast(Events::U2uJumpToMainmenu, UIEnum_MainMenu::Battle);
  if (!UIFeatureCommon::StartMode(GameModeType::EliteFight, stageId)) {
    if (mode) mode->QueuedPetIds() = before;
    return;
  }
  UIHub::CloseUI(UIPanelType::EliteChallengeBoss);
}

/// A band not yet beaten: its boss, how hard it is for the player, and the pets for the open positions.
class UIBinderEliteChallengeBoss final : public UIBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateTxt(Txt_ChallengeLstTitle, Messages::kYourPets);
    if (Elite::currStageId < 1) {
      LogWarning("EliteStage: unknown Stage -> {}", Elite::currStageId);
      OnBtnClose();
    }
    const PrototypeStorage& tables = PrototypeStorage::Instance();
    stage = tables.dict_stage_config.Get(Elite::currStageId);
    elite_stage = tables.dict_elite_stage_config.Get(Elite::currStageId);
    if (!stage || !elite_stage) {
      LogWarning("EliteStage: stage_config or  elite_stage_config not exist");
      return OnBtnClose();
    }
    my_elite_info = DataStorage::Instance().my_elite_stage_info_arr.Find(&elite_stage_info::stage_id, elite_stage->id);
    onUpdateTxt(Txt_StageName, stage->name);
    InitBossInfo();
    InitPositionState();
    InitMyPet();
    onUpdateName(Btn_Fight_Start, Messages::kFightBoss);
  }

  void OnEnd() override {
    Elite::ClearData();
    UIHub::ShowPanel(UIPanelType::EliteStageMapMain);
  }

  void InitBossInfo() {
    const PrototypeStorage& tables = PrototypeStorage::Instance();
    boss = tables.dict_boss_config.Get(stage->bossid);
    if (!boss) return;
    boss_monster = tables.dict_monster_config.Get(boss->monster_id);
    if (!boss_monster) return;
    onUpdateImg(Img_Boss, boss_monster->icon);
    onUpdateTxt(Txt_Boss_name, boss_monster->name);
    SetStagedictfficult();
    onUpdateTxt(Txt_Boss_Feature_Title, kFeatures);
    onUpdateTxt(Txt_Boss_Feature, Replace(boss->attrib_desc, " ", ","));
    onUpdateTxt(Txt_Boss_Skill_Title, kSkills);
    int slot = Txt_Boss_Skill_1;
    for (const int id : DataParserHelper::getIntListFromString(boss->skills)) {
      if (slot > Txt_Boss_Skill_2) break;
      const Ref<skill_config> skill = tables.dict_skill_config.Get(id);
      if (!skill) continue;
      onUpdateTxt(slot++, skill->name + ":" + skill->descripition);
    }
  }

  /// The difficulty's picture against the player's power.
  void SetStagedictfficult() {
    if (!elite_stage) return;
    const Ref<Player> player = PlayerManager::LocalPlayer();
    const float power = player ? static_cast<float>(player->Power()) : 0;
    const auto needed = static_cast<float>(elite_stage->power);
    const MessageId picture = power * kEasyShare >= needed ? kEasy : power >= needed ? kEven : kHard;
    onUpdateImg(Img_Difficulty, DataParserHelper::getMessage(picture));
  }

  void InitPositionState() {
    for (int position = 1; position <= Elite::maxSelectPetCounts; ++position) {
      const int unlockSlot = Txt_Position_Unlock_1 - 1 + position;
      const int lockSlot = Txt_Position_Lock_1 - 1 + position;
      if (Elite::IsUnlockPosition(position)) {
        const bool empty = std::ssize(Elite::SelectPets) < position;
        onUpdateState_ShowOrHide(unlockSlot, empty);
        if (empty) onUpdateTxt(unlockSlot, kEmptyPosition);
        onUpdateState(lockSlot, UIStateType::Hide);
      } else {
        onUpdateState(unlockSlot, UIStateType::Hide);
        onUpdateState(lockSlot, UIStateType::Show);
        // A position whose chapter the campaign doesn't have yet names no stage.
        const int needed = Elite::GetPositionUnlockStageProgress(position);
        onUpdateTxt(lockSlot, needed < 0
                                  ? DataParserHelper::getMessage(kLaterChapter)
                                  : Replace(DataParserHelper::getMessage(kPositionOpensAt), "%num%", ToText(needed)));
      }
    }
  }

  /// The player's own pets, the strongest first.
  void InitMyPet() {
    std::vector<Ref<pet_info>> pets;
    for (const Ref<pet_info>& pet : DataStorage::Instance().my_pet_info_arr) {
      if (pet->friend_id == 0) pets.push_back(pet);
    }
    const auto power = [](const Ref<pet_info>& pet) {
      const Ref<Pet> held = PetManager::Instance().Pets().GetPetById(pet->pet_id);
      return held ? held->Power() : 0;
    };
    std::ranges::stable_sort(pets, std::greater{}, power);
    my_pet(pets);
  }

  void OnRefreshSelectedLst() {
    onUpdateLst(Lst_Selected_Pet, Elite::SelectPets);
    InitPositionState();
  }

  void FightStart() {
    if (!(my_elite_info && my_elite_info->cleared > 0) && elite_stage) {
      if (!UIFeatureCommon::CheckNoFightOnItsWay()) return;
      if (Elite::SelectPets.empty()) {
        const int stageId = elite_stage->id;
        UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(kNoPetQuestion), UIHub::ConfirmAndCancelButtons(),
                                      [stageId](UIEnum_CheckDlgBtnType button) {
                                        if (button == UIEnum_CheckDlgBtnType::Confirm) Launch(stageId, {});
                                      });
        return;
      }
      PetPlaces pets{};
      for (std::size_t i = 0; i < pets.size(); ++i) pets[i] = i < Elite::SelectPets.size() ? Elite::SelectPets[i] : 0;
      Launch(elite_stage->id, pets);
    }
    AudioManager::Instance().PlayUISESkipDefCheckSuccess(UISound::kFight, true);
  }

  void OnBtnClose() override {
    Elite::SelectPets.clear();
    Elite::currStageId = 0;
    UIHub::CloseUI(UIPanelType::EliteChallengeBoss);
  }

  /// A roster of fewer pets than a line holds spreads them over the line, and a roster shorter than its box stands
  /// in its middle, where one pet stood in the top corner of a box as tall as the room down to the band; where the
  /// box has room under them, the word that more will stand there stands with them.
  void my_pet(const std::vector<Ref<pet_info>>& pets) {
    if (const Handle<ListBase> roster = Roster()) {
      roster->columns = std::clamp(static_cast<int>(pets.size()), 1, kRosterColumns);
      roster->offsetEdge.y = 0;
    }
    petLines = (static_cast<int>(pets.size()) + kRosterColumns - 1) / kRosterColumns;
    // A player who has every kind gains no other.
    moreToGain = static_cast<int>(pets.size()) < PrototypeStorage::Instance().dict_pet_config.Count();
    onUpdateLst(Lst_Pet, pets);
  }

  void OnListInited(int slot) override {
    const Handle<ListBase> roster = slot == Lst_Pet ? Roster() : nullptr;
    if (!roster || roster->itemHeight <= 0 || petLines <= 0) return;
    roster->offsetEdge.y = 0;
    const float room = roster->RoomBeyondLines(petLines, roster->itemHeight);
    const Handle<gui::RectTransform> note = GetRect(Con_RosterNote);
    const float noteRoom = note ? note->Height() + kRosterNoteGap : 0;
    const bool withNote = moreToGain && note && room >= noteRoom + 2 * kRosterNoteGap;
    roster->offsetEdge.y = std::max(0.0f, (withNote ? room - noteRoom : room) / 2);
    onUpdateState_ShowOrHide(Con_RosterNote, withNote);
    if (withNote) {
      onUpdatePos(Con_RosterNote, {0, -(roster->offsetEdge.y + roster->LinesLength(petLines) + kRosterNoteGap)});
    }
    // Sizes and places its lines again at the new margin.
    roster->SetItemHeight(roster->itemHeight);
  }

  Handle<ListBase> Roster() {
    const Handle<SceneObject> list = GetObj(Lst_Pet);
    return list ? list->GetComponent<ListBase>() : nullptr;
  }

  int petLines = 0;
  bool moreToGain = false;

  Ref<stage_config> stage;
  Ref<elite_stage_config> elite_stage;
  Ref<elite_stage_info> my_elite_info;
  Ref<boss_config> boss;
  Ref<monster_config> boss_monster;
};

}  // namespace

void RegisterEliteChallengeBoss(UIHandler& handlers) {
  handlers.Panel<UIBinderEliteChallengeBoss>(UIPanelType::EliteChallengeBoss)
      .OnClose(Close_EliteChallengeBoss)
      .On(FightStart_EliteChallengeBoss, &UIBinderEliteChallengeBoss::FightStart)
      .Listen(Events::UIRefreshSelectedLst, &UIBinderEliteChallengeBoss::OnRefreshSelectedLst);
}

}  // namespace tavu
