/*
 * Plays short scenes with the account's hero on a field and checks what reaches the body, the
 * camera, the sounds, the monsters and the server. The fixture enters the game, registers the hero
 * with the actor manager, gives it a body and points the camera at it. Tests then place monsters
 * or scenery, step time forward and read positions, health or model state. Most effects need steps
 * to show, so the order of acting, stepping and checking matters throughout.
 */
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/gui/image.h"
#include "engine/gui/sprite.h"
#include "engine/render/renderer.h"
#include "game/actors/audio/audio_manager.h"
#include "game/actors/audio/character_sound.h"
#include "game/actors/camera/camera_manager.h"
#include "game/actors/effects/shadow_on_ground.h"
#include "game/actors/effects/transparent_effect.h"
#include "game/ai/ai_base.h"
#include "game/buffs/buff_container.h"
#include "game/character/bystanders.h"
#include "game/character/character_manager.h"
#include "game/character/character_states.h"
#include "game/character/entity_level.h"
#include "game/character/icon_object.h"
#include "game/character/monster.h"
#include "game/events.h"
#include "game/modes/game_root.h"
#include "game/player/equipment/equipment_attacher.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/items/item.h"
#include "game/player/items/item_database.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"
#include "shell/game_manager.h"
#include "shell/level_loader.h"
#include "shell/notify_mgr.h"
#include "tests/game/actors/field_fixture.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

constexpr int kSlime = 101, kDummy = 99;

/// The account's own hero, standing at the origin with its AI stopped.
class OnTheField : public FieldTest {
 protected:
  // The hero is registered before InitCharacter, and the camera target comes last because it is
  // the object of the actor that the hero has by then. The members below depend on their order
  // too: me_ is taken from game_, and rig_ from cameras_.
  explicit OnTheField(int career = 1) : game_(career) {
    GameRoot::Instance().SetCurrentGameMode(GameRoot::GetGameMode(GameModeType::Singleplay));
    me_->SetActorAlignment(Alignment::Player);
    actors_.SetPlayer(me_);
    ActorManager::InitCharacter(*me_);
    me_->SkillMgr().SetActiveEquipBag(false);
    me_->Active();
    cameras_.Target = &me_->OwnerActor->Object();
  }

  // For a boss the id is that of its boss_config row, not the monster id inside the row. The
  // monster is also entered in the manager's list, which Monsters() reads, and is placed only
  // after that.
  Ref<Monster> AddMonster(int id, Vec3 position, bool isBoss = false) {
    const Ref<Character> monster = actors_.CreateMonster(id, isBoss, Alignment::Monster)->Chara();
    actors_.AddMonster(monster);
    monster->SetPosition(position);
    return monster.As<Monster>();
  }
  // The point the camera looks at: from the rig's position along its view by the distance it keeps
  // to the target. Comparing this with the hero's position checks the framing without depending on
  // the angle of view.
  Vec3 Focus() const {
    return rig_.GetTransform().Position() + rig_.GetTransform().Forward() * rig_.ToTargetDistance();
  }

  EnteredPlayer game_;
  Ref<Player> me_ = game_.Me();
  ActorManager& actors_ = ActorManager::Instance();
  CameraManager& cameras_ = CameraManager::Instance();
  CameraCharacter& rig_ = *cameras_.MainCamera();
};

class EachProfession : public OnTheField, public testing::WithParamInterface<int> {
 protected:
  EachProfession() : OnTheField(GetParam()) {}
};

// The hero must go from z = -7 to z = 7, and the straight line runs through the rock at the
// origin. The distance to the origin is therefore checked on each step of the walk, not just at
// its end, and must stay above the rock's radius of 2.
TEST_P(EachProfession, WalksRoundARockWithTheCameraFlashesAndDies) {
  SceneObject::Create("Rock")->AddComponent<NavObstacle>()->radius = 2;
  me_->SetPosition({0, 0, -7});
  me_->AINaviAgent()->SetTarget(Vec3(0, 0, 7));
  EXPECT_TRUE(StepUntil([&] {
    EXPECT_GT(Length(me_->Position()), 2);
    return Distance(me_->Position(), Vec3(0, 0, 7)) < 1;
  }));
  // The camera trails a moving hero, so it gets time to catch up before its focus is compared.
  StepSeconds(2);
  EXPECT_THAT(Focus(), IsNear(me_->Position(), 0.2f));

  const Handle<Animator> model = me_->OwnerActor->ActorAnimator();
  const Material& skin = model->GetComponentInChildren<MeshRenderer>()->material;
  // A copy, whereas skin is a reference to the live material; the flash is seen as the difference
  // between the two.
  const Color before = skin.color;
  Hit(*me_, 1);
  EXPECT_NE(skin.color, before);
  Hit(*me_, CurrentHealth(*me_));
  StepSeconds(1);
  EXPECT_EQ(model->CurrentState().name, "Die");
  // Death does not take the hero out of the manager.
  EXPECT_EQ(actors_.player(), me_);
}

INSTANTIATE_TEST_SUITE_P(Heroes, EachProfession, testing::Values(1, 2, 3));

TEST_F(OnTheField, AChangeOfShapeKeepsThePlaceTheCameraTheShadowAndTheLevelUpEffect) {
  me_->SetPosition({3, 0, 4});
  for (const char* shape : {"Actor_Wolf", ""}) {
    me_->SetPrefabName(CharacterModelType::Buff, shape);
    // A new body replaces the old one, so the camera target, the position and the shadow must all
    // be carried over. Each pass names another prefab than the one before, or no body would be
    // built and the assertion below would stop the test.
    const Handle<SceneObject> body = me_->ChangeModel();
    ASSERT_TRUE(body);
    EXPECT_EQ(cameras_.Target, body);
    EXPECT_EQ(me_->Position(), Vec3(3, 0, 4));
    EXPECT_TRUE(body->GetComponentInChildren<ShadowOnGround>());
    // Counted on the new body just before the level rises, so that the growth can only come from
    // the level-up effect, which hangs on the body as a child.
    const std::size_t children = body->ChildList().size();
    me_->Level().IncreaseLevel();
    EXPECT_GT(body->ChildList().size(), children);
    StepFrames(2);
  }
  EXPECT_FALSE(me_->equipmentAttacher().GetAttachedObject(EquipmentSlotType::Weapon).empty());
  EXPECT_FALSE(me_->ChangeModel()) << "the same model is not rebuilt";
}

TEST_F(OnTheField, ATeleportOutHidesTheHeroUnlessItIsBackFirst) {
  const SceneObject& model = me_->OwnerActor->ActorAnimator()->Object();
  me_->TeleportOut();
  StepSeconds(1);
  EXPECT_FALSE(model.ActiveSelf());
  // Out and back in without a step between. The hiding of the first TeleportOut took time to show,
  // so a hide still pending from this one must not strike after the return. The model is also
  // still hidden from the first part, so TeleportIn has to show it again.
  me_->TeleportOut();
  me_->TeleportIn();
  StepSeconds(1);
  EXPECT_TRUE(model.ActiveSelf());
}

TEST_F(OnTheField, TheCameraDropsOntoANewLevelAndLeansTowardsANearFoe) {
  rig_.GotoNextLevel();
  StepSeconds(1);
  me_->SetPosition({5, 0, 5});
  rig_.PlayArriveNewLevel();
  // On arrival the focus first has to be high above the ground, over 10, and then sink to the hero
  // within the next three seconds.
  EXPECT_TRUE(StepUntil([&] { return Focus().y > 10; }, 1));
  StepSeconds(3);
  EXPECT_THAT(Focus(), IsNear(me_->Position(), 0.1f));

  const Ref<Monster> foe = AddMonster(kDummy, {5, 0, 11});
  me_->SetForward(kForward);
  // The hero's AI is stopped and would pick no foe by itself, so the target is set by hand. The
  // focus then moves ahead of the hero by forwardStepBattle times the foe's ScaleSize, so a bigger
  // foe shifts it further.
  me_->AI()->SetTarget(foe);
  StepSeconds(3);
  EXPECT_THAT(Focus(),
              IsNear(me_->Position() + kForward * cameras_.NormalSetup.forwardStepBattle * foe->ScaleSize, 0.1f));
}

TEST_F(OnTheField, ANormalAttackIsHeardAndStrikesTheNearestFoe) {
  bool loaded = false;
  AudioManager::Instance().LoadAudio([&] { loaded = true; });
  ASSERT_TRUE(StepUntil([&] { return loaded; }));
  const auto sounds = me_->OwnerActor->Object().AddComponent<CharacterSound>();
  sounds->swingSounds_AudioEvent = {"monster/roar"};
  sounds->hitSounds_AudioEvent = {"ui/ui_click_02"};
  const Ref<Monster> foe = AddMonster(kDummy, {0, 0, 1});
  foe->AI()->Stop();
  const float full = CurrentHealth(*foe);
  // The attack is asked for again on each step until health drops, since the blow need not land on
  // the step that starts it.
  EXPECT_TRUE(StepUntil([&] {
    me_->Attack();
    return CurrentHealth(*foe) < full;
  }));
  // The component takes names without the event:/ prefix, while plays are counted under the full
  // path.
  EXPECT_GT(Audio::PlayCount("event:/monster/roar"), 0);
  EXPECT_GT(Audio::PlayCount("event:/ui/ui_click_02"), 0);
}

TEST_F(OnTheField, ABossIsBuiltFromItsRowGrowsFuriousAndLeavesInRealTime) {
  AddTableRows("boss_config", R"json([{"id": 9000, "monster_id": 201, "level": 7, "power": 1234,
                                       "add_attrib": "(1,1000000)", "skills": "5001,5002"}])json");
  AddTableRows("battle_setting", R"({"boss_fury_time": 3, "boss_fury_buff_inverval": 2, "boss_fury_buff": 24})");
  const Ref<Monster> boss = AddMonster(9000, {10, 0, 10}, true);
  boss->AI()->Stop();
  EXPECT_EQ(std::tuple(boss->Level().Level(), boss->BasePower), std::tuple(7, 1234));
  EXPECT_GT(CurrentHealth(*boss), 1000000);
  // Slots follow the order of the skills list and count from 1, so slot 2 holds the second entry,
  // 5002.
  EXPECT_EQ(boss->SkillMgr().activeEquipBag().GetSkillBySlot(2)->Id(), 5002);

  boss->BossBattleBegin();
  StepSeconds(3.5f);
  // Fury time is 3, yet no stack is there after 3.5 seconds; the first one comes before 4.5.
  EXPECT_EQ(boss->Buffs().GetBuffStack(24), 0);
  StepSeconds(1);
  EXPECT_EQ(boss->Buffs().GetBuffStack(24), 1);

  Hit(*boss, CurrentHealth(*boss));
  // At this speed the 1.2 seconds stepped below are just 0.012 of game time. The boss still leaves
  // between 0.8 and 1.2, so its removal must not be counted in game time.
  GameManager::SetGameSpeed(0.01f);
  StepSeconds(0.8f);
  EXPECT_EQ(actors_.Monsters().size(), 1u);
  StepSeconds(0.4f);
  EXPECT_THAT(actors_.Monsters(), testing::IsEmpty());
}

TEST_F(OnTheField, AStunnedMonsterStaysDownWhenKilledButARevivedOneComesOn) {
  const Ref<Monster> stunned = AddMonster(kSlime, {-6, 0, 0}), revived = AddMonster(kSlime, {6, 0, 0});
  stunned->CharaStates().AddState(CharacterStateType::Stun, me_);
  // The state has to be on the monster before the killing blow. After it, this one gets up and
  // walks from 6 away to within 4 of the hero, while the stunned one loses its navigation and
  // drops out of the list.
  revived->CharaStates().AddState(CharacterStateType::Revive, nullptr);
  for (const Ref<Monster>& monster : {stunned, revived}) Hit(*monster, CurrentHealth(*monster));
  EXPECT_FALSE(stunned->AINaviAgent()->AgentEnabled());
  EXPECT_TRUE(StepUntil([&] { return Distance(revived->Position(), me_->Position()) < 4; }));
  EXPECT_THAT(actors_.Monsters(), testing::ElementsAre(revived));
  revived->Recycle();
}

TEST_F(OnTheField, ACopyFollowsTheHeroWithoutAnnouncingALevel) {
  game_.Arrange([](server::Player me) { me.SetLevel(9); });
  const Ref<Character> copy = actors_.CreateUIActor(me_)->Chara();
  int levelUps = 0;
  // Added once the copy exists, so the counter covers UpdateFrom, which takes the copy to level 9
  // and must not announce that as the player's own level-up.
  NotifyMgr::AddListener(Events::GamePlayerLevelup, &actors_, [&] { ++levelUps; });
  copy->UpdateFrom(*me_);
  EXPECT_EQ(copy->Stats().CharacterLevel(), 9);
  EXPECT_EQ(levelUps, 0);
  EXPECT_FALSE(copy->equipmentAttacher().GetAttachedObject(EquipmentSlotType::Weapon).empty());

  const ExpectedError missing("Character Not found! Id:9999");
  EXPECT_FALSE(actors_.CreateUIActor(9999));
  // Taken off as a stage does, since its skills hold it.
  copy->OwnerActor->Release();
  copy->OwnerActor = nullptr;
  copy->Recycle();
}

TEST_F(OnTheField, PuttingOnTheWornWeaponAgainChangesNothing) {
  const Ref<EquipmentSlot> slot = me_->equipmentSlots().GetSlot(EquipmentSlotType::Weapon);
  const Ref<Equipment> sword = slot->equipment();
  ASSERT_TRUE(sword);
  const int power = me_->Power();
  me_->Equip(sword);
  EXPECT_EQ(slot->equipment(), sword);
  EXPECT_EQ(me_->Power(), power);
  // Shows that the sword did count in the power; without this drop the equal numbers above would
  // prove nothing.
  me_->UnEquip(EquipmentSlotType::Weapon);
  EXPECT_LT(me_->Power(), power);
}

TEST_F(OnTheField, OnlySceneryNearTheCamerasTargetMayFade) {
  const auto fade = SceneObject::Create("Tree")->AddComponent<TransparentEffect>();
  // The tree is 35 from the hero, who is the camera's target, and may not fade; with the hero at z
  // = 10 it is 25 away and may. The limit lies between the two.
  fade->GetTransform().SetPosition({0, 0, 35});
  LevelLoader::Instance().OnLoadComplete.Raise({});
  StepFrames(3);
  EXPECT_FALSE(fade->Enabled());
  me_->SetPosition({0, 0, 10});
  StepFrames(3);
  EXPECT_TRUE(fade->Enabled());
}

TEST_F(OnTheField, ATreasureShowsItsItemOnTheBodyThatItGetsLater) {
  constexpr int kTreasure = 605, kItem = 390001;
  const Ref<IconCharacter> treasure = CharacterManager::CreateIconCharacter(kTreasure);
  // There is no body to show the icon yet, so the item must be remembered until InitCharacter
  // provides one.
  treasure->SetItemIcon(kItem);
  ActorManager::InitCharacter(*treasure);
  EXPECT_EQ(treasure->IconObj()->image->GetSprite(),
            gui::FindSprite(ItemDatabase::Instance().GetById(kItem)->IconName));
}

TEST_F(OnTheField, AChangeOfPowerReachesTheServer) {
  me_->AddAttributes("(7,500)", StatModifierSource::Jewel, false, false);
  me_->Stats().UpdateAllStatModifiers();
  EXPECT_EQ(AwaitReplies(), 0);
  // The record is compared, not the player with itself: the recompute alone has to send the new
  // power, and the replies must be in before the record is read.
  EXPECT_EQ(DataStorage::Instance().my_character_info->battle_power, me_->Power());
}

}  // namespace
}  // namespace tavu
