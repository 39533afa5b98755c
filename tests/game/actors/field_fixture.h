#pragma once

#include <gmock/gmock.h>

#include "engine/engine.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/prefab.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/character_movement.h"
#include "game/actors/navigation_agent.h"
#include "game/character/character.h"
#include "game/character/character_database.h"
#include "game/character/stats/character_stats.h"
#include "game/game.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/characters.h"

namespace tavu {

/// A character of any kind with no template, skills or AI.
class Extra final : public Character {
 public:
  static constexpr float kSpeed = 5;

  explicit Extra(CharacterType kind) : kind_(kind) {
    // Added again once the databases have been read afresh.
    constexpr int kTemplateId = 9000;
    Ref<CharacterAsset> asset = CharacterDatabase::Instance().GetById(kTemplateId);
    SetupObject(asset ? asset : AddTemplate(kTemplateId, "[]"));
    SetStat(ActorStatType::MoveSpeed, kSpeed);
    SetStat(ActorStatType::Health, 100);
    Recover(0);
    IsActive = true;
  }

  CharacterType CharaType() const override { return kind_; }
  void SetStat(ActorStatType type, float value) { Stats().CreateOrGetAttribute(type)->SetStatBaseValue(value); }

 private:
  CharacterType kind_;
};

MATCHER_P2(IsNear, place, tolerance, "") { return Distance(arg, place) <= tolerance; }

/// A square of ground, 40 metres wide, to put characters on.
class FieldTest : public testing::Test {
 protected:
  FieldTest() {
    RegisterEngine();
    RegisterGame();
    SceneObject::Create("Ground")->AddComponent<NavGround>()->size = {40, 40};
  }
  /// As a stage does when it ends, so that the next test in the same program starts with no one on the field.
  ~FieldTest() override { ActorManager::Instance().Release(); }

  /// Whatever its kind, it is registered among the monsters.
  static Ref<Extra> Spawn(Vec3 position, Alignment side = Alignment::Monster,
                          CharacterType kind = CharacterType::Monster) {
    const auto chara = MakeRef<Extra>(kind);
    chara->SetActorAlignment(side);
    const auto actor = Instantiate(LoadTemplate("Actor_Goblin"), position, Quat())->GetComponent<Actor>();
    actor->SetChara(chara);
    actor->Init();
    ActorManager::Instance().AddMonster(chara);
    return chara;
  }
};

}  // namespace tavu
