// MazeMonster, the monsters guarding a maze room or the floor's guardian, and the challenge; with its monster cells,
// ItemMonster_MazeMonster.
#include "ui/features/maze/maze_monster.h"

#include <string_view>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/events.h"
#include "game/modes/game_root.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/maze/maze_types.h"
#include "game/modes/mode_types.h"
#include "game/player/items/item.h"
#include "game/rules/campaign/stage_rules.h"
#include "game/rules/common/lookups.h"
#include "game/rules/guide_state.h"
#include "game/rules/maze/plunder_rules.h"
#include "protocol/requests.h"
#include "shell/notify_mgr.h"
#include "ui/events.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/maze/maze_keys.h"
#include "ui/features/maze/medicinal.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_notify_mgr.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

constexpr MessageId kGuardianFloor{10401};
constexpr MessageId kMonstersWords{10216}, kGuardianWords{10400}, kMonstersTitle{13095};
constexpr MessageId kGuardianTitle{13096};
constexpr int kOpenSound = 700501;
constexpr int kFightLesson = 54;
// Limits the monster groups listed on the panel, not the monsters fought: Challenge works from the
// full list in monsterids_.
constexpr int kShown = 3;
constexpr float kDetailWidth = 400;
// Indexed by the number of skills listed, from none to three; a monster with two skills gets a
// detail box 275 high.
constexpr float kDetailHeights[] = {100, 200, 275, 350};

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

// Gives the record of the room at the maze's current_index, or null when the maze info is not
// there; callers test the result before using it.
Ref<maze_room_info> CurrentRoom() {
  const DataStorage& store = DataStorage::Instance();
  const Ref<character_maze_info>& maze = store.my_character_maze_info;
  return maze ? store.dict_maze_room_info.Get(maze->current_index) : nullptr;
}

// Cuts the group list to what the panel has space for: five groups become the first three, and a
// list of two is returned unchanged.
std::vector<UIFeaturePlunder::MazeMonsterGroup> FirstGroups(int mazeMonster) {
  std::vector<UIFeaturePlunder::MazeMonsterGroup> groups = UIFeaturePlunder::GetMonsterGroup(mazeMonster);
  if (groups.size() > kShown) groups.resize(kShown);
  return groups;
}

/// One monster of the room, and how many of it stand there; held, it shows what it can do.
class UIBinderItemMonster_MazeMonster final : public ItemBinder<UIFeaturePlunder::MazeMonsterGroup> {
 public:
  enum Slot { Img_MonsterIcon = 1, Txt_MonsterCount = 2, Txt_MonsterName = 3 };
  enum Event { DoClick_ItemMonster_MazeMonster = 1 };

  // Takes two lookups to draw the cell: the group's monsterid leads to a boss_config, and that
  // one's monster_id leads to the monster_config with the icon and name. A count of one or less
  // leaves the count text empty, while 3 gives the "times" word followed by 3.
  void Refresh() override {
    onUpdateTxt(Txt_MonsterCount, data.Count <= 1 ? std::string() : Message(Messages::kTimes) + ToText(data.Count));
    boss_ = UIFeatureBoss::GetBossConfigByBossInstanceId(data.monsterid);
    const Ref<monster_config> monster = boss_ ? UIFeatureCommon::GetMonsterByMonstreId(boss_->monster_id) : nullptr;
    if (!monster) return;
    onUpdateImg(Img_MonsterIcon, monster->icon);
    onUpdateTxt(Txt_MonsterName, monster->name);
  }

  // The cell does not draw the detail itself. It broadcasts the boss_config found by Refresh, and
  // the panel, which listens for the event, fills and shows its own box.
  void ShowMonsterInfo() const {
    if (boss_) UINotifyMgr::Broadcast(Events::ShowMonsterInfoInMazeMonster, boss_);
  }

  void HideMonsterInfo() const {
    if (boss_) UINotifyMgr::Broadcast(Events::HideMonsterInfoInMazeMonster);
  }

 private:
  Ref<boss_config> boss_;
};

/// The monsters of the room the hero stands in, and the way to beat them.
class UIBinderMazeMonster final : public ClosableBinder {
 public:
  enum Slot {
    Btn_Challenge = 1,
    Txt_MonsterLevel = 2,
    Lst_Monsters = 3,
    Con_MonsterDetail = 4,
    Txt_MonsterName = 5,
    Txt_MonsterPowerName = 6,
    Txt_MonsterPower = 7,
    Lst_MonsterSkills = 8,
    Btn_Medicinal = 9,
    Img_NoMedicinalIcon = 10,
    Img_MedicinalIcon = 11,
    Txt_ChallenegMonsterDes = 12,
    Txt_NormalMonsterTitle = 13,
    Txt_BossTitle = 14,
    Lst_Boss = 15,
    Btn_ChallengeBoss = 16,
  };
  enum Event {
    Close_MazeMonster = 1,
    DoChallenge_MazeMonster = 2,
    ToMedicinal_MazeMonster = 3,
    DoChallengeBoss_MazeMonster = 4
  };

  // Sets the fixed texts, then picks the guardian or the ordinary layout from the object type, and
  // lists the monsters of the current room. It also fills the fields that DoChallenge relies on
  // later.
  void OnStart() override {
    onUpdateTxt(Txt_NormalMonsterTitle, kMonstersTitle);
    onUpdateTxt(Txt_BossTitle, kGuardianTitle);
    onUpdateName(Btn_Medicinal, Messages::kPotion);
    onUpdateName(Btn_ChallengeBoss, Messages::kChallengeMonster);
    AudioManager::Instance().PlayUISE(kOpenSound);
    onUpdateState_ShowOrHide(Con_MonsterDetail, false);
    // With no object type left by the opener, the panel keeps just its fixed texts; objectType_
    // stays 0, so DoChallenge starts no fight.
    if (!TD::val.Contains(kObjectKey)) return;
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    // The guide is moved on while the fight lesson is still to be completed; a player who has
    // finished it is not led through it again.
    if (guide && !GuideState::HasCompleted(kFightLesson)) guide->GoNext("ItemMazeCurrent", "");
    // Kept in a field because DoChallenge needs the type again long after it has been taken from
    // TD.
    objectType_ = TD::val.Take(kObjectKey);
    const bool boss = objectType_ == ENUM_MAZE_OBJECT_TYPE_ROOM_BOSS_CLEAR;
    // The two layouts exclude each other: each title and challenge button is switched by the same
    // flag, one pair on it and the other on its opposite.
    if (boss || objectType_ == ENUM_MAZE_OBJECT_TYPE_ROOM_MONSTER) {
      onUpdateTxt(Txt_ChallenegMonsterDes, boss ? kGuardianWords : kMonstersWords);
      onUpdateState_ShowOrHide(Txt_BossTitle, boss);
      onUpdateState_ShowOrHide(Btn_ChallengeBoss, boss);
      onUpdateState_ShowOrHide(Txt_NormalMonsterTitle, !boss);
      onUpdateState_ShowOrHide(Btn_Challenge, !boss);
    }
    const Ref<maze_room_info> room = CurrentRoom();
    const Ref<maze_monster_config> monster =
        room ? PrototypeStorage::Instance().dict_maze_monster_config.Get(room->monster) : nullptr;
    // For the guardian, the level text comes from the floor's config and not from the monster: on
    // a floor of level 12, "%num%" in the message becomes 12.
    if (monster && boss) {
      const Ref<maze_map_config> floor = UIFeaturePlunder::GetMazeMapConfig();
      onUpdateTxt(Txt_MonsterLevel,
                  floor ? Replace(Message(kGuardianFloor), "%num%", ToText(floor->level)) : Message(kGuardianFloor));
      onUpdateName(Btn_Challenge, Messages::kChallengeMonster);
      monsterids_ = UIFeaturePlunder::GetMonsterLst(room->monster);
      onUpdateLst(Lst_Boss, FirstGroups(room->monster));
    } else if (monster && objectType_ == ENUM_MAZE_OBJECT_TYPE_ROOM_MONSTER) {
      onUpdateTxt(Txt_MonsterLevel, Message(Messages::kLevelWord) + ToText(monster->monster_level));
      // The label uses the same SkipsFight test as DoChallenge, so the button announces a sweep
      // exactly when pressing it would skip the battle. Keep the two in step.
      onUpdateName(Btn_Challenge, SkipsFight(*monster) ? Messages::kSweepFloor : Messages::kChallengeMonster);
      monsterids_ = UIFeaturePlunder::GetMonsterLst(room->monster);
      onUpdateLst(Lst_Monsters, FirstGroups(room->monster));
    }
    UpdateMedicinal();
  }

  // Drops the picked potion with the panel, so the choice does not carry over to the next room.
  // Challenge has to read the key before this runs.
  void OnEnd() override { TD::obj.Remove(kMedicinalUsedKey); }

  // Called at the start and again when the potion panel reports a choice. With nothing picked the
  // placeholder icon is shown; otherwise the potion's icon is set before the two images are
  // swapped.
  void UpdateMedicinal() {
    const AnyValue picked = TD::obj.Find(kMedicinalUsedKey);
    if (!picked.HasValue()) {
      onUpdateState_ShowOrHide(Img_MedicinalIcon, false);
      onUpdateState_ShowOrHide(Img_NoMedicinalIcon, true);
      return;
    }
    const Ref<Item> potion = picked.Object<Item>();
    if (!potion) return;
    onUpdateImg(Img_MedicinalIcon, potion->IconName);
    onUpdateState_ShowOrHide(Img_NoMedicinalIcon, false);
    onUpdateState_ShowOrHide(Img_MedicinalIcon, true);
  }

  // The mode key is written before the load so that the Medicinal panel can find it when it opens.
  void ToMedicinal() {
    TD::val.Set(kMedicinalModeKey, 1);
    UIHub::LoadUI(UIPanelType::Medicinal);
  }

  // Serves both challenge buttons; the object type, not the button, decides what happens. The
  // guardian is fought in every case, while ordinary monsters may be swept. If the room has no
  // monster config, the panel just closes with the sound.
  void DoChallenge() {
    const Ref<maze_room_info> room = CurrentRoom();
    const Ref<maze_monster_config> monster =
        room ? PrototypeStorage::Instance().dict_maze_monster_config.Get(room->monster) : nullptr;
    if (monster && objectType_ == ENUM_MAZE_OBJECT_TYPE_ROOM_BOSS_CLEAR) {
      Challenge();
    } else if (monster && objectType_ == ENUM_MAZE_OBJECT_TYPE_ROOM_MONSTER) {
      // A sweep sets up no teams: the room is reported as finished to the server, the object is
      // taken off the map, and the battle end event is broadcast locally with the same value 1
      // that the request carries.
      if (SkipsFight(*monster)) {
        Protocol_character::MazeRoomEndBattle(room->index, 1);
        if (GameRoot::ModeInSlot(GameModeType::MazeAdventure))
          GameModeMazeAdventure::Instance().RemoveCenterObject(false);
        NotifyMgr::Broadcast(Events::GameMazeMonsterBattleEnd, 1);
      } else {
        Challenge();
      }
    }
    // Closing comes after Challenge, which still needs the potion key that OnEnd removes.
    OnBtnClose();
    AudioManager::Instance().PlayUISESkipDef(UISound::kFight);
  }

  // Fills the detail box for the held monster and reveals it last, once its texts, skills and size
  // are set.
  void ShowMonsterInfo(const Ref<boss_config>& boss) {
    if (!boss) return;
    onUpdateTxt(Txt_MonsterName, boss->name);
    onUpdateTxt(Txt_MonsterPowerName, Messages::kFightPower);
    onUpdateTxt(Txt_MonsterPower, boss->power);
    const std::vector<Ref<skill_config>> skills = UIFeatureBoss::GetBossSkillListByBossInstanceId(boss->id);
    onUpdateLst(Lst_MonsterSkills, skills);
    // Guards the table index: no skills give a height of 100 and three give 350, while four or
    // more leave the box at its current size.
    if (skills.size() < std::size(kDetailHeights))
      onUpdateSize(Con_MonsterDetail, {kDetailWidth, kDetailHeights[skills.size()]});
    onUpdateState_ShowOrHide(Con_MonsterDetail, true);
  }

  void HideMonsterInfo() { onUpdateState_ShowOrHide(Con_MonsterDetail, false); }

 private:
  /// A monster weaker than those the player has come to face falls without a fight.
  static bool SkipsFight(const maze_monster_config& monster) {
    // The comparison is strict: against a maze monster_level of 20, a monster of level 19 is
    // skipped and one of level 20 is fought. Without maze info the answer is false, so the fight
    // takes place.
    const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
    return maze && monster.monster_level < maze->monster_level;
  }

  // Builds both teams from scratch and starts the battle. The order matters: ResetTeams comes
  // before the slots are filled, and the teams and the potion's buff are in place before
  // FightMonster.
  void Challenge() {
    if (!GameRoot::ModeInSlot(GameModeType::MazeAdventure)) return;
    GameModeMazeAdventure& mode = GameModeMazeAdventure::Instance();
    mode.ResetTeams();
    // The index in monsterids_ is the position in team 1. An id without a boss_config leaves its
    // position unfilled and does not shift the others: if the second of three is unknown,
    // positions 0 and 2 are set.
    for (int position = 0; position < std::ssize(monsterids_); ++position) {
      const int id = monsterids_[position];
      if (const Ref<boss_config> boss = UIFeatureBoss::GetBossConfigByBossInstanceId(id))
        mode.SetTeamMonster(1, position, id, boss->level);
    }
    // The potion is spent here, when the fight starts, and not when it is picked. Its buff is left
    // under kPlunderBuffKey if the item has a potion_config row.
    if (const Ref<Item> potion = TD::obj.Get<Item>(kMedicinalUsedKey)) {
      Protocol_character::UseItem(potion->Id, 1, "", 0);
      if (const Ref<potion_config> row = PrototypeStorage::Instance().dict_potion_config.Get(potion->Id))
        TD::val.Set(kPlunderBuffKey, row->buff_id);
    }
    const Ref<character_info>& me = DataStorage::Instance().my_character_info;
    // The hero takes position 0 of team 0, facing the monsters in team 1; the id falls back to 0
    // when the character info is missing.
    mode.SetTeamCharacter(0, 0, me ? me->id : 0);
    mode.FightMonster();
    // Switches the battle screen from the maze menu to the skill menu once the fight has been
    // started.
    UINotifyMgr::Broadcast(Events::ShowSkillMenuInBattleMain);
    UINotifyMgr::Broadcast(Events::ShowOrHideMazeMenuInBattleMain, false);
    if (const Handle<Module_Guide> guide = Module_Guide::Instance()) guide->GoNext("MazeMonster", "Btn_Challenge");
  }

  int objectType_ = 0;
  // The room's full monster list in fighting order, filled by OnStart and read by Challenge.
  std::vector<int> monsterids_;
};

// Shows the detail on press and hides it on release or when the pointer leaves the cell, so
// sliding away does not leave the box open.
void OnMonsterPress(UIBinderItemMonster_MazeMonster& cell, Btn_EvtTyp kind) {
  if (kind == Btn_EvtTyp::Pressed_MouseDown) cell.ShowMonsterInfo();
  if (kind == Btn_EvtTyp::Pressed_MouseUp || kind == Btn_EvtTyp::Pressed_MouseOutSide) cell.HideMonsterInfo();
}

}  // namespace

// The cells and the panel are joined here through events: the cells broadcast show and hide, and
// the panel's listeners answer. The potion event leads back to UpdateMedicinal, which redraws the
// icon while the panel is open.
void RegisterMazeMonster(UIHandler& handlers) {
  using Panel = UIBinderMazeMonster;
  handlers.Panel<Panel>(UIPanelType::MazeMonster)
      .On(Panel::Close_MazeMonster, &Panel::OnBtnClose)
      .On(Panel::DoChallenge_MazeMonster, &Panel::DoChallenge)
      .On(Panel::ToMedicinal_MazeMonster, &Panel::ToMedicinal)
      .On(Panel::DoChallengeBoss_MazeMonster, &Panel::DoChallenge)
      .Listen(Events::ShowMonsterInfoInMazeMonster, &Panel::ShowMonsterInfo)
      .Listen(Events::HideMonsterInfoInMazeMonster, &Panel::HideMonsterInfo)
      .Listen(Events::UsedMedicinalIdInMedicial, &Panel::UpdateMedicinal);
  handlers.Panel<UIBinderItemMonster_MazeMonster>(UIPanelType::ItemMonster_MazeMonster)
      .On(UIBinderItemMonster_MazeMonster::DoClick_ItemMonster_MazeMonster, OnMonsterPress);
}

}  // namespace tavu
