/*
 * Builds a stage from its record and applies it to the scene. The constructor takes the record,
 * then the configuration row for its Id, then the look of its template, where later steps override
 * earlier ones; StageStart shows the result. The ambient light is shared by all stages: one fade
 * at a time moves it, and while a view holds the light, the fade works on a copy set aside.
 */
#include "game/modes/stages/stage.h"

#include <optional>
#include <set>
#include <utility>

#include "data/conditions/data_parser_helper.h"
#include "data/prototype_storage.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/scene/world.h"
#include "game/actors/camera/camera_manager.h"
#include "game/actors/camera/game_scene_manager.h"
#include "game/character/character_manager.h"
#include "game/character/monster.h"
#include "game/modes/stages/stage_database.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "shell/job.h"

namespace tavu {
namespace {

constexpr Color kDarkAmbient{60 / 255.0f, 60 / 255.0f, 60 / 255.0f, 1};

struct Ambient {
  Color sky, equator, ground;
};

Ambient Shown() {
  const RenderSettings& settings = RenderSettings::Current();
  return {settings.ambient_sky, settings.ambient_equator, settings.ambient_ground};
}

void Show(const Ambient& ambient) {
  RenderSettings& settings = RenderSettings::Current();
  settings.ambient_sky = ambient.sky;
  settings.ambient_equator = ambient.equator;
  settings.ambient_ground = ambient.ground;
}

/// The stages' light, set aside while a view with its own holds the renderer's.
std::optional<Ambient>& SetAside() {
  static std::optional<Ambient> aside;
  return aside;
}

// Each step covers a share of what is left, so the fade slows down towards its end. At 60 frames a
// second the share is 2.5 / 60, about 0.042, and some 180 steps leave about 0.05 percent of the
// difference, which the closing step removes.
Routine StageColorJob(Color sky, Color equator, Color ground) {
  constexpr float kSeconds = 3;
  constexpr float kRate = 2.5f;
  const auto approach = [&](float share) {
    // The light is read afresh at each step, so a hold or a release in mid-fade carries the
    // progress over.
    const Ambient now = SetAside().value_or(Shown());
    const Ambient next{Lerp(now.sky, sky, share), Lerp(now.equator, equator, share), Lerp(now.ground, ground, share)};
    SetAside() ? void(SetAside() = next) : Show(next);
  };
  for (float elapsed = 0; elapsed < kSeconds; elapsed += Time::Delta()) {
    approach(Time::Delta() * kRate);
    co_await NextFrame();
  }
  approach(1);
}

// The running fade is killed first, or both would pull the light towards different colours. The
// new one sets out from wherever the light has got to.
void FadeAmbient(Color sky, Color equator, Color ground) {
  static Handle<Job> stageColorJob;
  Job::Kill(stageColorJob);
  stageColorJob = Job::Make(StageColorJob(sky, equator, ground));
}

std::vector<Ref<Item>> RollLoot(const boss_config& boss) {
  std::vector<Ref<Item>> items;
  for (const id_and_num& loot :
       DataParserHelper::getIdAndNumsFromRollString(boss.loot, DataParserHelper::RollResult::Rolled)) {
    if (Ref<Item> item = ItemManager::CreateItem(loot.id, loot.num)) {
      items.push_back(std::move(item));
    } else {
      LogError("No find itemid ={}", loot.id);
    }
  }
  return items;
}

}  // namespace

// The order is fixed: InitWithAsset sets the Id and TemplateId that the next two look up. If no
// template is found, the stage keeps the look of its own record.
Stage::Stage(const Ref<StageAsset>& asset) {
  InitWithAsset(asset);
  UpdateByPrototype();
  if (const Ref<StageAsset> look = StageDatabase::Instance().GetById(TemplateId)) UpdateByTemplate(look);
}

void Stage::InitWithAsset(const Ref<StageAsset>& asset) {
  UpdateByTemplate(asset);
  // This must follow the copy above, which brings the record's flag along; only a template can
  // then turn the water on.
  UseWaterEffect = false;
  Id = asset->Id;
  Name = asset->Name;
  stageType = asset->stageType;
  StageLevel = asset->StageLevel;
  BossId = asset->BossId;
  TemplateId = asset->TemplateMapId;
  MonstersToKill = asset->MonstersToKill;
  MonsterSpawnMin = asset->MonsterCountMin;
  MonsterSpawnMax = asset->MonsterCountMax;
  MonsterLevel = asset->MonsterLevel;
  PlayerStartId = asset->PlayerStartId;
  SpawnerIds = asset->SpawnerIds;
  for (const MonsterGroup& group : asset->MonsterGroups) AddMonsterGroup({.MonsterIds = group.MonsterIds});
}

void Stage::UpdateByPrototype() {
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  const Ref<stage_config> row = tables.dict_stage_config.Get(Id);
  // Without a row the record's values stand, and the buff table isn't consulted either.
  if (!row) return;
  SuggestPower = row->power;
  RebirthLevel = row->reborn;
  DisplayLevel = row->progress;
  ChapterId = row->chapter_id;
  if (const Ref<boss_config> boss = tables.dict_boss_config.Get(row->bossid)) LootItems = RollLoot(*boss);

  // Both ends belong to the range: a row from 10 to 20 covers stage 20. Its kill count replaces
  // the record's.
  const auto covers = [&](const stage_buff_config& quest) {
    return quest.stage_id_min <= Id && Id <= quest.stage_id_max;
  };
  if (const auto quest = tables.dict_stage_buff_config.Find(covers)) MonstersToKill = quest->monster_kill;
}

// The assignment copies only the StageLook part, so the Id, monsters and levels survive. DataAsset
// has to change with it, as StageStart takes the water material from there.
void Stage::UpdateByTemplate(const Ref<StageAsset>& look) {
  DataAsset = look;
  static_cast<StageLook&>(*this) = *look;
}

void Stage::StageLight(const Ref<Stage>& stage) {
  stage ? FadeAmbient(stage->AmbientSC, stage->AmbientEC, stage->AmbientGC) : StageDark();
}

void Stage::StageDark() { FadeAmbient(kDarkAmbient, kDarkAmbient, kDarkAmbient); }

void Stage::HoldAmbient(Color sky, Color equator, Color ground) {
  // Only the first hold saves the light; a second would save the view's own instead. Holds don't
  // nest, so one release ends them.
  if (!SetAside()) SetAside() = Shown();
  Show({sky, equator, ground});
}

void Stage::ReleaseAmbient() {
  if (const std::optional<Ambient> aside = std::exchange(SetAside(), std::nullopt)) Show(*aside);
}

Ref<Stage> Stage::GetNextStage() const {
  const StageDatabase& database =
      stageType == StageType::SingleplayStage ? NormalStageDatabase::Instance() : StageDatabase::Instance();
  return database.CreateStageByLevel(StageLevel + 1);
}

// A monster listed in several groups is created only once, and handed back as soon as it has
// preloaded.
void Stage::PreloadAssets() const {
  std::set<int> loaded;
  for (const MonsterGroup& group : MonsterGroups) {
    for (const int id : group.MonsterIds) {
      if (!loaded.insert(id).second) continue;
      if (const Ref<Monster> monster = CharacterManager::CreateMonster(id)) {
        monster->PreloadAssets();
        monster->Recycle();
      }
    }
  }
}

void Stage::StageStart() const {
  CameraManager& cameras = CameraManager::Instance();
  // A water colour with zero alpha means that the look has no material of its own, and null is
  // passed on.
  const bool hasOwnWater = DataAsset && DataAsset->WaterEffectMat.color.a > 0;
  cameras.UseWaterEffect(UseWaterEffect, hasOwnWater ? &DataAsset->WaterEffectMat : nullptr);

  if (OverwriteMap) {
    RenderSettings::Current().fog = Fog;
    RenderSettings::Current().fog_color = FogColor;
    GameSceneManager::Instance().SetFogDistance(FogStart, FogEnd);
    cameras.UpdateLightPos = true;
    FadeAmbient(AmbientSC, AmbientEC, AmbientGC);
  }

  const Handle<SceneObject> lamp = OverwriteCharcterLight ? World::Find("PlayerLight") : nullptr;
  if (const Handle<Light> light = lamp ? lamp->GetComponent<Light>() : nullptr) {
    light->range = CharacterLightRange;
    light->intensity = CharacterLightIntensity;
    light->color = CharacterLightColor;
  }
}

void Stage::Recycle() {
  // The list is emptied before the items go back, so a second call can't recycle them again.
  for (const Ref<Item>& item : std::exchange(LootItems, {})) item->Recycle();
}

// The pointer leads into MonsterGroups, so it must not be kept across AddMonsterGroup, which may
// move the groups.
const MonsterGroup* Stage::GetRandomMonsterGroup() const {
  if (!MonsterGroups.empty()) return &MonsterGroups[Random::Range(0, static_cast<int>(MonsterGroups.size()))];
  LogError("No monster groups set!");
  return nullptr;
}

int Stage::GetSpawnerId(int index) const {
  // MonsterSpawnerManager::GetSpawner answers 0 with no spawner, so the result can be passed
  // straight to it.
  return index >= 0 && index < std::ssize(SpawnerIds) ? SpawnerIds[index] : 0;
}

int Stage::GetMonsterTotal() const {
  // Two groups of 5 and 3 monsters with a boss make 9.
  int total = BossId > 0 ? 1 : 0;
  for (const MonsterGroup& group : MonsterGroups) total += static_cast<int>(group.MonsterIds.size());
  return total;
}

}  // namespace tavu
