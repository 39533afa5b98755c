/*
 * Creates monsters and props through the actor manager and follows their bodies from creation to
 * reuse or removal. Creating a body and listing its character are separate steps, so a test that
 * skips the listing has to release the body, clear the owner and recycle the character by itself,
 * in that order.
 */
#include "engine/scene/layers.h"
#include "game/character/bystanders.h"
#include "game/character/character_manager.h"
#include "game/character/monster.h"
#include "tests/game/actors/field_fixture.h"

namespace tavu {
namespace {

constexpr int kGoblin = 104;
constexpr int kChestTemplate = 603;

class BodiesTest : public FieldTest {
 protected:
  // The manager reference is bound before this body runs, so the manager is first asked for before
  // the content is loaded.
  BodiesTest() { LoadGameContent(); }
  ActorManager& manager_ = ActorManager::Instance();
};

TEST_F(BodiesTest, AMonsterIsAnnouncedButNotRegisteredAndItsBodyIsReused) {
  Ref<Character> announced;
  manager_.OnCreateMonster.Add([&](const MonsterEventArgs& args) { announced = args.monster; });
  const Handle<Actor> body = manager_.CreateMonster(kGoblin, false, Alignment::Player);
  EXPECT_EQ(announced, body->Chara());
  EXPECT_TRUE(announced->IsActive);
  EXPECT_EQ(body->Object().Layer(), Layers::Find("Player"));
  EXPECT_EQ(body->GetTransform().LocalScale(), Vec3(announced->ScaleSize));
  EXPECT_TRUE(manager_.Monsters().empty());

  manager_.AddMonster(announced);
  manager_.RemoveAllMonster(true);
  // Removal is not complete when the call returns, so frames are stepped until the list is empty.
  // After that the same body must be handed out again.
  ASSERT_TRUE(StepUntil([&] { return manager_.Monsters().empty(); }));
  EXPECT_EQ(manager_.CreateMonster(kGoblin, false, Alignment::Monster), body);
  StepFrames(2);
  // The reused body must not still be playing the death of its last character.
  EXPECT_FALSE(body->ActorAnimator()->GetBool("Die"));
  // Outside the roster, it is taken off as a stage does, since its skills and combo hold it.
  const Ref<Character> unlisted = body->Chara();
  body->Release();
  unlisted->OwnerActor = nullptr;
  unlisted->Recycle();
}

TEST_F(BodiesTest, AMonsterWithoutAModelFightsOnInADummy) {
  const Ref<Monster> monster = CharacterManager::CreateMonster(kGoblin);
  monster->SetPrefabName(CharacterModelType::Default, "");
  // Zero is no usable size, and the body is expected to take 1 instead.
  monster->ScaleSize = 0;
  const Handle<Actor> body = manager_.CreateMonster(monster, Alignment::Monster);
  EXPECT_THAT(body->Object().Name(), testing::StartsWith("DummyObject"));
  EXPECT_EQ(body->SizeScale, 1);
  EXPECT_EQ(monster->AIName, "AI_MonsterNormal");
  body->Release();
  monster->OwnerActor = nullptr;
  monster->Recycle();
}

TEST_F(BodiesTest, APropMakesAHoleInTheGroundUntilItIsRemoved) {
  const Ref<Character> chest = CharacterManager::CreateProps(kChestTemplate);
  manager_.CreateProps(*chest);
  manager_.AddProps(chest);
  chest->SetPosition({5, 0, 5});
  // The hole follows the prop at once, with no frame stepped, whereas closing it after the removal
  // is given a frame.
  EXPECT_FALSE(Navigation::NearestPoint({5, 0, 5}, 0.3f));
  manager_.RemoveProps(chest);
  StepFrames();
  EXPECT_TRUE(Navigation::NearestPoint({5, 0, 5}, 0.3f));
}

}  // namespace
}  // namespace tavu
