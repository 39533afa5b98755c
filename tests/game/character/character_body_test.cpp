/*
 * Checks the visible side of a character: its model, its animator, and the templates and table
 * rows it is built from. The fixture loads the game content, adds template 9001 and makes one
 * character from it; the tests change that character or its rows and then look at the actor, the
 * animator or the stats. The last two tests go through the game's own content, so a faulty asset
 * or table can fail them without any change to code.
 */
#include "data/prototype_storage.h"
#include "engine/gui/sprite.h"
#include "engine/scene/layers.h"
#include "engine/scene/prefab.h"
#include "game/actors/actor.h"
#include "game/actors/camera/camera_manager.h"
#include "game/character/animation_manager.h"
#include "game/character/bystanders.h"
#include "game/character/character_manager.h"
#include "game/character/character_states.h"
#include "game/character/evolve_manager.h"
#include "game/character/icon_object.h"
#include "game/character/monster.h"
#include "game/character/stats/character_stats.h"
#include "game/character/stats/stat_level_database.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/characters.h"

namespace tavu {
namespace {

class CharacterBody : public testing::Test {
 protected:
  // The content is loaded first, since the template is added to the loaded database and
  // CreateProps then looks it up by id.
  void SetUp() override {
    LoadGameContent();
    AddTemplate(9001, R"([{"StatType": "Health", "BaseValue": 100}, {"StatType": "MoveSpeed", "BaseValue": 4},
                          {"StatType": "AttackSpeed", "BaseValue": 2}])")
        ->ModelName = "Actor_Goblin";
    chara_ = CharacterManager::CreateProps(9001);
  }

  Animator& ModelAnimator() { return *chara_->OwnerActor->ActorAnimator(); }
  // Adds attributes given as bracketed pairs of stat number and amount, and then has the modifiers
  // recomputed so that the next check sees the new values.
  void Buff(std::string_view attribs) {
    chara_->AddAttributes(attribs, StatModifierSource::Buff, false, true);
    chara_->Stats().UpdateAllStatModifiers();
  }

  Ref<Character> chara_;
};

// Sets up the first model, replaces it, and checks that place, direction, scale, layer and the
// camera's target all pass to the new one.
TEST_F(CharacterBody, ANewModelTakesOverFromTheOld) {
  chara_->ScaleSize = 2;
  chara_->SetActorAlignment(Alignment::Monster);
  CameraManager::Instance().Target = chara_->ChangeModel();
  chara_->SetPosition({3, 0, 4});
  chara_->SetForward(kRight);
  chara_->AnimationMgr().SetRelax(0.25f);

  chara_->SetPrefabName(CharacterModelType::Dress, "Actor_Wolf");
  // A dress and a buff both name a model now, and the buff's is the one shown.
  chara_->SetPrefabName(CharacterModelType::Buff, "Actor_Slime");
  const Handle<SceneObject> model = chara_->ChangeModel();
  EXPECT_EQ(chara_->CurrentPrefabName, "Actor_Slime");
  EXPECT_EQ(chara_->Position(), Vec3(3, 0, 4));
  EXPECT_NEAR(chara_->Forward().x, 1, 1e-4);
  EXPECT_EQ(model->GetTransform().LocalScale(), Vec3(2));
  EXPECT_EQ(model->Layer(), Layers::Find("Monster"));
  EXPECT_EQ(CameraManager::Instance().Target, model);
  // The value differs from the 0.25 set on the first model, so it can be read back only if the
  // animation manager now writes to the new animator.
  chara_->AnimationMgr().SetRelax(1);
  EXPECT_EQ(ModelAnimator().GetFloat("relax"), 1) << "the old model's animator was written to";

  chara_->ClearPrefabs();
  EXPECT_EQ(chara_->GetPrefabName(), "Actor_Goblin");
  // With no name left at all, ChangeModel still returns an object, a dummy, so callers get a model
  // to work with.
  chara_->SetPrefabName(CharacterModelType::Default, "");
  EXPECT_THAT(chara_->ChangeModel()->Name(), testing::StartsWith("DummyObject"));
}

TEST_F(CharacterBody, TheAnimatorFollowsSpeedsAndDeath) {
  // A copy replaces the stats that the animation listens to.
  chara_->CopyFrom(*CharacterManager::CreateProps(9001));
  chara_->ChangeModel();
  // Raises the move speed from 4 to 6 and the attack speed from 2 to 3. The animator gets rates
  // against the base values: 6 / 4 and 3 / 2, both 1.5. Measured against the raised move speed,
  // the first would be 1.
  Buff("(17,2),(24,1)");
  chara_->AnimationMgr().SetMoveSpeed(6);
  EXPECT_EQ(ModelAnimator().GetFloat("moveSpeedRate"), 1.5f);
  EXPECT_EQ(ModelAnimator().GetFloat("attackSpeed"), 1.5f);
  Buff("(24,0.5,5)");
  EXPECT_EQ(ModelAnimator().GetFloat("attackSpeed"), 1);

  // With this state the deadly hit plays the death first, and 2.5 seconds later the character is
  // alive and idle again.
  chara_->CharaStates().AddState(CharacterStateType::Revive, nullptr);
  Hit(*chara_, 100);
  StepSeconds(0.5f);
  EXPECT_EQ(ModelAnimator().CurrentState().name, "Die");
  StepSeconds(2);
  EXPECT_EQ(ModelAnimator().CurrentState().name, "Idle");
  EXPECT_FALSE(chara_->IsDead());
}

// Row 9002 uses a template without stats, row 9003 one that does not exist, and 9004 has no row.
// The last two give null, while the first still builds a monster and logs that its health is 0.
TEST_F(CharacterBody, TheFactoryBuildsMonstersFromTheirRows) {
  AddTemplate(9002, "[]");
  AddTableRows("monster_config", R"([
      {"id": 9001, "template": 9001, "name": "Trial", "scale": 1.5, "base_attack_speed": 3},
      {"id": 9002, "template": 9002}, {"id": 9003, "template": 9003}])");
  const Ref<Monster> monster = CharacterManager::CreateMonster(9001);
  EXPECT_EQ(std::tuple(monster->Name, monster->ScaleSize, monster->MonsterId), std::tuple("Trial", 1.5f, 9001));
  // The row's attack speed of 3 replaces the template's 2.
  EXPECT_EQ(monster->Stats().GetValue(ActorStatType::AttackSpeed), 3);
  // The second argument takes the place of the row's template, which is why this monster has the
  // 100 health of template 9001.
  EXPECT_EQ(CurrentHealth(*CharacterManager::CreateMonster(9002, 9001)), 100);
  EXPECT_FALSE(CharacterManager::CreateMonster(9003));
  EXPECT_FALSE(CharacterManager::CreateMonster(9004));
  EXPECT_FALSE(CharacterManager::CreateBoss(9004));
  const ExpectedError empty("HP is 0");
  EXPECT_TRUE(CharacterManager::CreateMonster(9002));
}

TEST_F(CharacterBody, EveryTemplateHasAModelAnIconAndHealth) {
  // The fixture's own template is not part of the game content, so it is removed before the loop.
  CharacterDatabase::Instance().Remove(chara_->CharaAsset);
  for (const Ref<CharacterAsset>& asset : CharacterDatabase::Instance().Objects()) {
    SCOPED_TRACE(asset->Name);
    EXPECT_TRUE(LoadTemplate(asset->ModelName));
    EXPECT_TRUE(gui::FindSprite(asset->IconName));
    CharacterStats stats;
    stats.ConfigurateStats(asset->Id);
    EXPECT_GT(stats.GetVital(ActorStatType::Health)->CurrentValue(), 0);
  }
  for (const auto& row : PrototypeStorage::Instance().dict_profession_config) EXPECT_TRUE(gui::FindSprite(row->icon));
  EXPECT_EQ(EvolveManager::GetAvailableBaseProfessions().size(), 3u);
  // The icon may be switched off in the prefab, so inactive children are searched too.
  EXPECT_TRUE(LoadTemplate("Actor_ItemIcon")->GetComponentInChildren<IconObject>(Inactive::Include)->image);
}

// Compares the power gained from level 20 to 21 with the table's DeltaPower for each base
// profession. The earlier power is kept as a whole number, hence the margin of 1.
TEST_F(CharacterBody, ALevelAddsThePowerThatItsTableSays) {
  for (const int profession : {1, 2, 3}) {
    CharacterStats stats;
    stats.ConfigurateStats(profession);
    stats.SetCharacterLevel(20);
    const int before = stats.ComputePower();
    stats.SetCharacterLevel(21);
    EXPECT_NEAR(stats.ComputePower() - before,
                StatLevelDatabase::Instance().GetById(profession)->GetByLevel(21)->DeltaPower, 1);
    EXPECT_GT(stats.GetValue(ActorStatType::DamagePerSecond), 250);
  }
}

}  // namespace
}  // namespace tavu
