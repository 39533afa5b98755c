/*
 * Turns a room record into a furnished room and starts or stops its fight. CreateRoom joins the
 * record to its type's row, and InitRoom then styles the layout and fills the room. For each
 * object a place is worked out, the mode builds the character or declines, and the room gives it
 * an actor, an interactor and perhaps a marker effect. The ids of those effects are kept so that
 * Release can remove them.
 */
#include "game/modes/maze/maze_room.h"

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/character_movement.h"
#include "game/actors/effects/effect_manager.h"
#include "game/actors/navigation_agent.h"
#include "game/buffs/buff_container.h"
#include "game/character/character.h"
#include "game/character/character_states.h"
#include "game/modes/interact_controller.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/maze/maze_game.h"

namespace tavu {
namespace {

// Null while the mode has no room layout; callers check for that and place objects without a
// point.
MazeRoomConfig* Layout() {
  const Handle<MazeRoomConfig> config = GameModeMazeAdventure::Instance().RoomConfig();
  return config ? config.Get() : nullptr;
}

const MazeSetup& Setup() { return GameModeMazeAdventure::Instance().MazeAdventureSetup; }

}  // namespace

Ref<MazeRoom> MazeRoom::CreateRoom(const Ref<maze_room_info>& info) {
  const Ref<MazeRoom> room = MakeRef<MazeRoom>();
  room->MazeRoomInfo = info;
  room->mazeRoomConfig = PrototypeStorage::Instance().dict_maze_room_config.Get(info->type);
  // An empty row stands in for a missing one, so later code can read the configuration without a
  // null check. Its object list is empty, so such a room gets no objects.
  if (!room->mazeRoomConfig) room->mazeRoomConfig = MakeRef<maze_room_config>();
  return room;
}

bool MazeRoom::IsBossRoom() const { return MazeRoomInfo->type == ENUM_MAZE_ROOM_TYPE_ROOM_MONSTER_BOSS; }

void MazeRoom::InitRoom() {
  ObjecsConfigs.clear();
  MazeRoomConfig* layout = Layout();
  // Style 0 in the record means style 1.
  const int style = MazeRoomInfo->style == 0 ? 1 : MazeRoomInfo->style;
  if (layout) layout->SetRoomStyle(style);
  CreateRoomObjects();
  const std::string& placed = MazeRoomInfo->obj_pos_id;
  // The centre piece needs at least one configured object. It shows when the record names no
  // places or when that text begins with the character 0; only this first character is looked at.
  const bool centred = !mazeRoomConfig->object_ids.empty() && (placed.empty() || placed.starts_with('0'));
  if (layout) {
    layout->ActiveCenterStage(centred, style);
    // The same layout serves every room, so the extras of an earlier boss room are switched off
    // first. A boss room then swaps the props shown above for its extras, while the centre piece
    // stays as set.
    layout->SetBossRoom(false);
    if (IsBossRoom()) {
      layout->RemoveRoomStyle();
      layout->SetBossRoom(true);
    }
  }
  Inited = true;
}

void MazeRoom::CreateRoomObjects() {
  if (mazeRoomConfig->object_ids.empty()) return;
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  const std::vector<id_and_num> pairs = DataParserHelper::getIdAndNumsFromString(MazeRoomInfo->obj_pos_id);
  for (const int id : DataParserHelper::getIntListFromString(mazeRoomConfig->object_ids)) {
    const Ref<maze_object_config> row = tables.dict_maze_object_config.Get(id);
    if (!row) continue;
    // Kept even if the mode then declines to build the object, so this list can be longer than
    // Objects and their positions needn't agree.
    ObjecsConfigs.push_back(row);
    int position = 0;
    // With need_roll at 1 the record decides the place: if it pairs object 7 with 3, object 7
    // stands at place 3 and an unlisted object 8 at place 0. Otherwise the first entry of the
    // object's own list is used, or 0 if that is empty.
    if (mazeRoomConfig->need_roll == 1) {
      const auto pair = std::ranges::find(pairs, id, &id_and_num::id);
      position = pair == pairs.end() ? 0 : pair->num;
    } else if (const std::vector<int> rolled = DataParserHelper::getIntListFromString(row->pos_id_roll);
               !rolled.empty()) {
      position = rolled.front();
    }
    const MazeRoomConfig* layout = Layout();
    const Ref<Character> object = CreateMazeObject(*row, layout ? layout->GetPosition(position) : nullptr);
    if (!object) continue;
    object->CharaStates().AddState(CharacterStateType::Invincible, nullptr);
    Objects.push_back(object);
    // Pushed together with the character, and only once it exists, to keep the two lists in step.
    ObjectIds.push_back(id);
  }
}

Ref<Character> MazeRoom::CreateMazeObject(const maze_object_config& row, Handle<SceneObject> point) {
  const Ref<Character> object = GameModeMazeAdventure::Instance().CreateMazeObject(row, *MazeRoomInfo);
  if (!object) return nullptr;
  // Must come first, since the sizes and markers below are applied to the character's actor.
  InitMazeObject(*object, row, point);

  if (object->CharaType() == CharacterType::Icon && object->OwnerActor) {
    if (const auto monster = PrototypeStorage::Instance().dict_monster_config.Get(row.model)) {
      // Movement, navigation obstacle and character controller each hold a radius of their own, so
      // all three take the same scale. At 1.5 the icon blocks, is steered around and collides at
      // 1.5.
      object->OwnerActor->Movement()->collisionRadius = monster->scale;
      if (const auto obstacle = object->OwnerActor->aiNaviAgent()->Obstacle()) obstacle->radius = monster->scale;
      object->OwnerActor->Movement()->CharaCtrl()->SetRadius(monster->scale);
    }
  }
  if (row.type == ENUM_MAZE_OBJECT_TYPE_ROOM_MONSTER) {
    const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
    const int mine = maze ? maze->monster_level : 0;
    const int room = MazeRoomInfo->monster_level;
    const MazeSetup& setup = Setup();
    // The marker compares the player's monster level with the room's: 10 against 8 gives Lv1, 10
    // against 10 gives Lv2 and 10 against 12 gives Lv3. Without a maze record the player's level
    // counts as 0.
    AddMarker(mine > room    ? setup.MonsterEffectLv1
              : mine == room ? setup.MonsterEffectLv2
                             : setup.MonsterEffectLv3,
              *object, point);
    object->Buffs().AddBuff(setup.SleepBuff);
  } else if (row.type == ENUM_MAZE_OBJECT_TYPE_ROOM_BOSS_CLEAR) {
    AddMarker(Setup().MonsterEffectBoss, *object, point);
  }
  return object;
}

void MazeRoom::AddMarker(const std::string& effect, Character& object, Handle<SceneObject> point) {
  // An empty name means no marker is wanted, and without an actor there is nothing to hang one on.
  if (effect.empty() || !object.OwnerActor) return;
  const Vec3 position = point ? point->GetTransform().Position() : Vec3(0);
  const Quat rotation = point ? point->GetTransform().Rotation() : Quat{};
  if (const auto placed =
          EffectManager::Instance().SpawnEffect(effect, position, rotation, &object.OwnerActor->Object())) {
    EffectIds.push_back(placed->Id());
  }
}

void MazeRoom::InitMazeObject(Character& chara, const maze_object_config& row, Handle<SceneObject> point) {
  InteractController& controller = chara.InteractorCtrl();
  // Type 0 is scenery that can't be interacted with. These settings are made before the actor, so
  // they hold even if none is created.
  controller.CanInteract = row.type > 0;
  controller.InteractObjectType = row.type;
  controller.Interactor = Setup().DefaultInteractor;

  ActorManager& actors = ActorManager::Instance();
  const Handle<Actor> actor = actors.CreateProps(chara);
  if (!actor) return;
  actors.AddProps(RefTo(&chara));
  Transform& transform = actor->GetTransform();
  if (point) {
    transform.SetPosition(point->GetTransform().Position());
    transform.SetRotation(point->GetTransform().Rotation());
  } else {
    // Without a point the object stands at the origin, turned 180 degrees about the vertical axis.
    transform.SetPosition(Vec3(0));
    transform.SetRotation(FromEuler({0, 180, 0}));
  }
  // Keeps the movement code from turning the object away from the facing just set.
  actor->Movement()->AutoRotate = false;
}

void MazeRoom::InitRoomGame(int type) {
  CurrentGame = MazeGame::CreateMazeGame(type == 0 ? MazeRoomInfo->type : type);
  // The game must know its room before it is initialised.
  CurrentGame->Room = this;
  CurrentGame->InitRoomGame();
}

void MazeRoom::EndGame() {
  // The true marks the end as a time-out, and a give-up by this way is passed on the same. Without
  // a game nothing happens.
  if (CurrentGame) CurrentGame->EndGame(true);
}

void MazeRoom::Release() {
  Inited = false;
  // The effect manager may be gone already; then the ids are simply forgotten. Clearing them makes
  // a second call remove nothing.
  if (const Handle<EffectManager> effects = EffectManager::Existing()) {
    for (const int id : EffectIds) effects->RemoveEffect(id);
  }
  EffectIds.clear();
}

}  // namespace tavu
