// The objects of a room, the two teams of a room fight, and the fight's start and end.
#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/animation/animator.h"
#include "game/actors/actor_manager.h"
#include "game/ai/ai_base.h"
#include "game/character/bystanders.h"
#include "game/character/character_manager.h"
#include "game/character/entity_level.h"
#include "game/character/monster.h"
#include "game/character/player.h"
#include "game/modes/interact_controller.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/maze/maze_game.h"
#include "game/modes/maze/maze_room.h"
#include "game/modes/stages/stage.h"
#include "game/player/pets/pet.h"
#include "game/player/player_manager.h"
#include "game/rules/maze/plunder_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"

namespace tavu {
namespace {

/// The monster of a room's `maze_monster_config` row, built as a boss and asleep; empty without one.
Ref<Character> CreateRoomMonster(const maze_room_info& room) {
  // Only the first id of the group is built: a group of 12 and 13 puts monster 12 in the room. A
  // missing row or an empty group gives no monster.
  const auto row = PrototypeStorage::Instance().dict_maze_monster_config.Get(room.monster);
  if (!row) return nullptr;
  const std::vector<int> group = DataParserHelper::getIntListFromString(row->monster_group);
  if (group.empty()) return nullptr;
  const Ref<Monster> monster = CharacterManager::CreateBoss(group.front());
  // It stands in the room as an object to interact with, so its AI must not act on its own.
  if (monster && monster->AI()) monster->AI()->Stop();
  return monster;
}

// Without a maze record the boss counts as not cleared.
int BossClear() {
  const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
  return maze ? maze->boss_clear : 0;
}

}  // namespace

// Decides whether a configured object appears and which kind of character stands for it. Placing
// it is left to the room; an empty result tells the room to skip the object.
Ref<Character> GameModeMazeAdventure::CreateMazeObject(const maze_object_config& config,
                                                       const maze_room_info& roomInfo) {
  // A chapter below 1 fits everywhere. A row for chapter 3 needs a current stage of chapter 3, and
  // without a stage it is left out.
  if (config.chapter >= 1 && (!CurrentStage || CurrentStage->ChapterId != config.chapter)) return nullptr;
  const bool looted = roomInfo.looted != 0;
  switch (config.type) {
    case ENUM_MAZE_OBJECT_TYPE_ROOM_NONE:
    case ENUM_MAZE_OBJECT_TYPE_ROOM_CAMP_HELP:
    case ENUM_MAZE_OBJECT_TYPE_ROOM_CAMP_SHOP:
      return CharacterManager::CreateNpc(config.model);
    case ENUM_MAZE_OBJECT_TYPE_ROOM_ROB: {
      if (roomInfo.battle >= 1) return nullptr;
      // Nothing chooses a raid for the room, so it is the room's own until one does.
      const Ref<rob_target_info> target =
          TargetId != 0 ? DataStorage::Instance().my_rob_target_info_arr.Find(&rob_target_info::id, TargetId)
                        : UIFeaturePlunder::GetCurrentRoomRobTargetInfo();
      if (!target) return CharacterManager::CreateNpc(config.model);
      const std::optional<DateTime> over = DateTime::TryParse(target->over_time);
      // The target is there strictly before its end time; a time that can't be parsed counts as
      // over.
      if (!over || !(TimeManager::Now() < *over)) return nullptr;
      // A player can be built at once only if his details are already stored. Otherwise they are
      // requested and the room is filled without him; the reply places him later.
      if (DataStorage::Instance().dict_character_info.Get(target->target_id)) {
        return CharacterManager::CreatePlayer(target->target_id);
      }
      CreatePlunderTarget(target->target_id);
      return nullptr;
    }
    // This value is also that of CHEST_10, so a row of type 20 comes here, while chests 11 to 19
    // take the default branch.
    case ENUM_MAZE_OBJECT_TYPE_ROOM_LOOT: {
      const std::vector<id_and_num> loot = DataParserHelper::getIdAndNumsFromString(roomInfo.loot);
      const auto look = PrototypeStorage::Instance().dict_monster_config.Get(config.model);
      if (looted || loot.empty() || !look) return nullptr;
      const Ref<IconCharacter> icon = CharacterManager::CreateIconCharacter(*look);
      // Only the first item is pictured: loot of items 101 and 205 shows the icon of 101.
      if (icon) icon->SetItemIcon(loot.front().id);
      return icon;
    }
    case ENUM_MAZE_OBJECT_TYPE_ROOM_MONSTER:
      return looted ? nullptr : CreateRoomMonster(roomInfo);
    case ENUM_MAZE_OBJECT_TYPE_ROOM_BOSS_CLEAR:
      // The boss and the boss door exclude each other: with boss_clear at 0 the boss may appear
      // and the door does not, and from 1 on it is the reverse.
      return looted || BossClear() >= 1 ? nullptr : CreateRoomMonster(roomInfo);
    case ENUM_MAZE_OBJECT_TYPE_ROOM_BOSS_DOOR:
      return BossClear() < 1 ? nullptr : CharacterManager::CreateNpc(config.model);
    default:
      return looted ? nullptr : CharacterManager::CreateNpc(config.model);
  }
}

void GameModeMazeAdventure::CreatePlunderTarget(int characterId) {
  Protocol_character::GetCharacterDetail(characterId);
  // A late reply must not put him in a room that the player has walked on to, or that a fight has rebuilt.
  const Handle<MazeRoom> asking = currentRoom_.Get();
  ProtocolManager::SetHttpCallback(this, [this, characterId, asking] {
    if (!currentRoom_ || currentRoom_.Get() != asking.Get()) return;
    if (const Ref<Player> target = CharacterManager::CreatePlayer(characterId)) {
      // There is no table row at hand, so a bare one carries just the type, which makes him answer
      // as a raid target. The null point puts him at the origin. He goes straight to
      // InitMazeObject and so isn't entered in the room's Objects.
      const auto row = MakeRef<maze_object_config>();
      row->type = ENUM_MAZE_OBJECT_TYPE_ROOM_ROB;
      currentRoom_->InitMazeObject(*target, *row, nullptr);
    }
  });
}

// Each placed object of the type is triggered, not just the first one found.
void GameModeMazeAdventure::TriggerMazeObject(int type, int param) {
  if (!currentRoom_) return;
  for (const Ref<Character>& object : currentRoom_->Objects) {
    if (object && object->InteractorCtrl().InteractObjectType == type) object->InteractorCtrl().Trigger(param);
  }
}

void GameModeMazeAdventure::RemoveCenterObject(bool hasDelay) {
  // Control is taken before the job is queued, so the player can't act during the delay. The job
  // gives it back as its last step.
  CanControl = false;
  AddJob(GameModeJobType::RemoveCenterJob, RemoveCenterJob(hasDelay));
}

Routine GameModeMazeAdventure::RemoveCenterJob(bool hasDelay) {
  if (hasDelay) co_await WaitSeconds(MazeAdventureSetup.RemoveCenterDelay);
  ActorManager& actors = ActorManager::Instance();
  // Clears by kind rather than by place: props and NPCs across the room go, not one object alone.
  actors.RemoveAllProps(false);
  actors.RemoveAllCharacters(CharacterType::Npc, false);
  CanControl = true;
}

// Teams

void GameModeMazeAdventure::ResetTeams() {
  for (std::vector<CharacterSlot>& team : team_) team.clear();
}

// The team keeps its own copy of the slot, so changes to the returned one don't reach it. The
// position stays zero until the room game places the fighter. A team id other than 0 or 1 throws
// from at().
CharacterSlot GameModeMazeAdventure::AddSlot(int teamId, int positionId, const Ref<Character>& chara) {
  CharacterSlot slot{positionId, Vec3(0), chara};
  team_.at(teamId).push_back(slot);
  return slot;
}

// The level is not used. If the monster can't be built, the team stays as it was and the returned
// slot has an empty Chara, which is how callers can tell; the other setters do the same.
CharacterSlot GameModeMazeAdventure::SetTeamMonster(int teamId, int positionId, int monsterId, int /*level*/) {
  const Ref<Monster> monster = CharacterManager::CreateBoss(monsterId);
  return monster ? AddSlot(teamId, positionId, monster) : CharacterSlot{};
}

CharacterSlot GameModeMazeAdventure::SetTeamCharacter(int teamId, int positionId, int charaId) {
  const Ref<Player> me = PlayerManager::LocalPlayer();
  // On team 0 the local player fights as his existing character. The same id on team 1 is built
  // anew from the stored details.
  if (teamId == 0 && me && charaId == me->UID) return AddSlot(teamId, positionId, me);
  if (!DataStorage::Instance().dict_character_info.Get(charaId)) return {};
  const Ref<Player> player = CharacterManager::CreatePlayer(charaId);
  return player ? AddSlot(teamId, positionId, player) : CharacterSlot{};
}

CharacterSlot GameModeMazeAdventure::SetTeamPet(int teamId, int positionId, const Ref<pet_info>& info) {
  const Ref<FightPet> pet = CharacterManager::CreateFightPet(info);
  if (!pet) return {};
  CharacterSlot slot = AddSlot(teamId, positionId, pet);
  // Written to both the stored slot and the returned copy, since AddSlot has already separated
  // them.
  slot.UnitId = team_.at(teamId).back().UnitId = info->pet_id;
  return slot;
}

// A stored pet record wins, and then level, star and awake are ignored. They serve only for a pet
// that has no record here, such as one of an opponent whose pets aren't loaded.
CharacterSlot GameModeMazeAdventure::SetTeamPet(int teamId, int positionId, int charaId, int petId, int level, int star,
                                                int awake) {
  const DataStorage& store = DataStorage::Instance();
  const RecordList<pet_info> pets = teamId == 0 ? store.my_pet_info_arr : store.dict_pet_info_arr.Get(charaId);
  if (const Ref<pet_info> info = pets.Find(&pet_info::pet_id, petId)) return SetTeamPet(teamId, positionId, info);

  const Ref<FightPet> pet = CharacterManager::CreateFightPet(petId, charaId);
  if (!pet) return {};
  pet->Level().SetLevel(level);
  // A star without a row leaves the star and awake values as the pet was created with; only the
  // level is applied.
  if (const auto row = PrototypeStorage::Instance().dict_pet_star_upgrade_config.Get(star)) {
    pet->StarLevel = star;
    pet->AwakeLevel = awake;
    // Integer division gives one big star for every five awake levels: 4 gives 0, 5 gives 1 and 12
    // gives 2.
    pet->SetAwakeBigStar(awake / 5);
    pet->StarBig = row->big_star;
    pet->StarSmall = row->small_star;
    // Comes last, once the level and star values are set.
    pet->InitPet();
  }
  CharacterSlot slot = AddSlot(teamId, positionId, pet);
  slot.UnitId = team_.at(teamId).back().UnitId = petId;
  return slot;
}

// Both the slot number and the character must match, so a different fighter in a slot of the same
// number stays. Position and UnitId don't count, so an older copy of the slot still works.
void GameModeMazeAdventure::RemoveCharacterSlot(int teamId, const CharacterSlot& slot) {
  std::erase_if(team_.at(teamId),
                [&](const CharacterSlot& each) { return each.SlotId == slot.SlotId && each.Chara == slot.Chara; });
}

// Fights

void GameModeMazeAdventure::FightMonster() {
  if (!currentRoom_) return;
  isPVP_ = false;
  animator()->SetBool("IsFighting", true);
  // Type 0 lets the room pick the fight from its own record.
  currentRoom_->InitRoomGame(0);
}

void GameModeMazeAdventure::Fight(int targetId, int round, bool isPVP) {
  if (!currentRoom_) return;
  isPVP_ = isPVP;
  resetPlayerPosition = false;
  animator()->SetBool("IsFighting", true);
  currentRoom_->InitRoomGame(ENUM_MAZE_ROOM_TYPE_ROOM_ROB);
  // The raid exists only after InitRoomGame has made it, so its round and target are filled in
  // afterwards. Anything that InitRoomGame runs before returning still sees 0 in both.
  if (const Ref<MazeGameRob> raid = currentRoom_->CurrentGame.As<MazeGameRob>()) {
    raid->RoundId = round;
    raid->TargetId = targetId;
  }
}

// Only lowers the animator flag that the two fight starters raise; stopping a running battle is
// EndMazeBattle's part.
void GameModeMazeAdventure::EndFighting() { animator()->SetBool("IsFighting", false); }

void GameModeMazeAdventure::EndMazeBattle() {
  if (currentRoom_) currentRoom_->EndGame();
}

}  // namespace tavu
