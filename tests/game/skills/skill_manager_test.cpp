/*
 * Tests how skills and runes are built from JSON assets and config table rows, and how a
 * character's skill manager sorts them into bags, slots and prices. Where tables are involved, a
 * test defines the asset, adds the rows, runs the refresh that reads them and only then looks at a
 * skill. The fixture tests work on hero and foe with skill ids from 9001 up, while two tests sign
 * in a whole player and use its skills 1001 and 1002. Server records are fed in through BindReply,
 * and the checks then read the bags they filled.
 */
#include "game/character/entity_level.h"
#include "game/player/items/cost.h"
#include "game/skills/behaviours/spawn_projectile.h"
#include "game/skills/skill_condition.h"
#include "shell/game_manager.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/game/recycled.h"
#include "tests/support/game/skill_fixture.h"

namespace tavu {
namespace {

using SkillManagerTest = SkillTest;

// A patch row counts while its app_version is not below the client's: version - 1 leaves
// PerformCount at 0, whereas version and version + 1 both set it to 3.
TEST_F(SkillManagerTest, PatchesApplyUpToTheirVersionAndParameterRowsReachOnlyTheCooldown) {
  Define(9001, R"("CoolDown": 1, "Conditions": [{"$type": "SkillConditionRange", "Range": 4}])");
  AddTableRows("skill_config", R"([{"id": 9001, "name": "Cleave"}])");
  AddTableRows("skill_parameter_config", R"([{"id": 1, "skill_id": 9001, "level": 0, "cd": 4.5, "cast_range": 9}])");
  const int version = GameManager::ClientVersionInt();
  for (const auto& [appVersion, passes] : {std::pair{0, 0}, {version - 1, 0}, {version, 3}, {version + 1, 3}}) {
    AddTableRows("skill_patch_config", fmt::format(R"([{{"id": 1, "app_version": {}, "skill_id": 9001,
        "component_type": 1, "field_name": "PerformCount", "value": 3}}])",
                                                   appVersion));
    // Each pass adds a different app_version under the same row id, so the database has to be
    // refreshed before the next skill is created.
    SkillDatabase::Instance().UpdateByPrototype();
    EXPECT_EQ(Recycled(SkillManager::CreateSkill(9001))->PerformCount, passes) << appVersion;
  }
  const Recycled skill = SkillManager::CreateSkill(9001);
  EXPECT_EQ(skill->Name, "Cleave");
  // The row's cd of 4.5 replaces the asset's 1. Its cast_range of 9 shows up in the Range of the
  // asset's prototype condition, yet CastRange() of the created skill still answers 4.
  EXPECT_EQ(skill->CD(), 4.5f);
  EXPECT_EQ(skill->CastRange(), 4);
  EXPECT_EQ(FindNode<SkillConditionRange>(skill->skillAsset->Prototypes().Conditions)->Range, 9);

  // The expected message is declared before the call that reports it. An unknown id yields an
  // empty result besides the error.
  const ExpectedError missing("Skill not found! Id = 9999");
  EXPECT_FALSE(hero->SkillMgr().AddSkill(9999, 1));
}

TEST_F(SkillManagerTest, APatchReachesAnyNumberOfANodeByItsName) {
  Define(9001, R"("Conditions": [{"$type": "SkillConditionCost", "Id": 2, "CostValue": 5}],
                  "Behaviours": [{"$type": "SpawnProjectile", "Id": 3, "MoveSpeed": 1}])");
  // Here component_type 3 addresses a condition and 2 a behaviour, each picked by its own Id. The
  // field name may stand alone or carry the node's type in front, as in SpawnProjectile.MoveSpeed.
  AddTableRows("skill_patch_config", fmt::format(R"([
      {{"id": 1, "app_version": {0}, "skill_id": 9001, "component_type": 3, "component_id": 2,
        "field_name": "CostValue", "value": 7.9}},
      {{"id": 2, "app_version": {0}, "skill_id": 9001, "component_type": 2, "component_id": 3,
        "field_name": "SpawnProjectile.MoveSpeed", "value": 2.5}}])",
                                                 GameManager::ClientVersionInt()));
  SkillManager::UpdateSkillPatchConfig();
  const Recycled skill = SkillManager::CreateSkill(9001);
  // Values are read from a clone, so the patch has to survive copying as well. The integer
  // CostValue cuts 7.9 down to 7, while the float MoveSpeed keeps 2.5.
  const Recycled cast = skill->Clone();
  EXPECT_EQ(FindNode<SkillConditionCost>(cast->SkillConditions())->CostValue, 7);
  EXPECT_EQ(FindNode<SpawnProjectile>(cast->SkillBehaviours())->MoveSpeed, 2.5f);
}

TEST_F(SkillManagerTest, ARuneIsDerivedFromItsSkillButKeepsItsIdentity) {
  Define(9001, R"("BaseType": "NextSkill", "CoolDown": 6, "Behaviours": [{"$type": "Probe"}])");
  // Only the row supplies the rune's name and description. The key "descripition" must keep this
  // spelling, because it is the one that fills Description.
  AddTableRows("rune_config", R"([{"id": 9101, "skillid": 9001, "name": "Ember", "descripition": "Burns."}])");
  SkillRuneDatabase::Instance().UpdateByPrototype();
  SkillRuneDatabase::Instance().AutoLoadData();
  const Recycled rune = SkillManager::CreateRune(9101);
  EXPECT_EQ(std::tuple(rune->Name, rune->Description, rune->RelatedSkillId), std::tuple("Ember", "Burns.", 9001));
  // Deriving turns the skill's NextSkill into the matching rune type; cooldown and behaviours come
  // over unchanged.
  EXPECT_EQ(rune->BaseType, SkillBaseType::RuneNextSkill);
  EXPECT_EQ(rune->CD(), 6);
  EXPECT_EQ(rune->SkillBehaviours().size(), 1u);
}

TEST_F(SkillManagerTest, ARuneInTwoBagsGoesBackToItsPoolOnce) {
  Define(9001, R"("BaseType": "Rune")");
  hero->SkillMgr().AddSkill(9001, 1);
  hero->SkillMgr().ClearSkills(true);
  // If clearing had put the rune into the pool twice, these two calls could hand out one object,
  // and setting the first to level 2 would show in the second.
  const Recycled first = SkillManager::CreateSkill(9001);
  const Recycled second = SkillManager::CreateSkill(9001);
  first->SetLevel(2);
  EXPECT_EQ(second->Level(), 0);
}

TEST(SkillBagOfThePlayer, HoldsTheUnlearntSkillsAtEveryEntry) {
  EnteredPlayer game;
  // Looks the skill up afresh on each call, so the check after the second sign-in does not read a
  // skill kept from the first.
  const auto unlearnt = [&] { return game.Me()->SkillMgr().skillBag().GetSkillById(1002, false); };
  ASSERT_TRUE(unlearnt());
  EXPECT_EQ(unlearnt()->Level(), 0);
  game.SignOut();
  game.SignIn(game.id);
  EXPECT_TRUE(unlearnt());
}

TEST(SkillPrices, AreThoseOfTheNextLevelWithinReachAndOfHeldRunes) {
  const EnteredPlayer game;
  SkillManager& skills = game.Me()->SkillMgr();
  const Ref<Skill> skill = skills.skillBag().GetSkillById(1001, false);
  skill->SetLevel(100);
  // Two steps above level 100: 101 costs 40 and needs no rebirth, 102 costs 90 and asks for one.
  // InitQuest runs after the rows are added so that the prices include them.
  AddTableRows("skill_unlock_config", R"([
      {"id": 990001, "skill_id": 1001, "career": 1, "skill_level": 101, "reborn": 0, "cost": 40},
      {"id": 990002, "skill_id": 1001, "career": 1, "skill_level": 102, "reborn": 1, "cost": 90}])");
  skills.InitQuest();
  ASSERT_TRUE(skills.GetSkillLevelupCost(1001));
  EXPECT_EQ(skills.GetSkillLevelupCost(1001)->GetCost(0)->Value, 40);
  skill->SetLevel(101);
  // From level 101 the next step is 102, whose rebirth the player has not reached, so there is no
  // condition to return.
  EXPECT_FALSE(skills.GetSkillLevelupCondition(1001));

  EXPECT_TRUE(skills.GetRuneUnlockCost(skills.skillRuneBag().Skills().at(0)->Id()));
  EXPECT_FALSE(skills.GetRuneUnlockCost(404));
}

TEST_F(SkillManagerTest, RecordsFillLevelsSlotsRunesAndPower) {
  Define(9001);
  Define(9002);
  Define(9101, R"("Parameters": [{"Id": 1, "ParamType": "Basic", "ParamName": "CastRange"}])",
         SkillRuneDatabase::Instance());
  AddTableRows("skill_config", R"([{"id": 9001, "name": "Cleave"}])");
  // Rune 9102 gets no asset of its own here, only this row pointing at skill 9001.
  AddTableRows("rune_config", R"([{"id": 9101, "skillid": 9001, "param_value1": 10, "param_value1_per_level": 2.5},
                                  {"id": 9102, "skillid": 9001}])");
  AddTableRows("rune_levelup_config", R"([{"id": 3, "battle_power": 70}])");
  SkillRuneDatabase::Instance().UpdateByPrototype();
  SkillManager& skills = hero->SkillMgr();
  // Comes before BindReply, so that the manager is already listening when the records arrive.
  skills.RegisterServerEvents();
  BindReply({{"character_info", R"({"id": 1})"},
             {"skill_info", R"([{"character_id": 1, "skill_id": 9001, "skill_level": 4, "slot_id": 2, "rune_id": 9101,
                                 "pvp_slot_id": 1, "pvp_rune_id": 9102},
                                {"character_id": 1, "skill_id": 9002, "skill_level": 1, "slot_id": 1, "pvp_slot_id": 0}])"},
             {"rune_info", R"([{"character_id": 1, "rune_id": 9101, "level": 3}])"}});

  const Ref<Skill> cleave = skills.activeEquipBag().GetSkillBySlot(2);
  const Ref<Skill> rune = cleave->RuneSkill();
  // Two levels are at work. Level() gives 4, the level of the skill that holds the rune, while the
  // parameter grows with the rune's own level 3: 10 + 2 * 2.5 = 15.
  EXPECT_EQ(std::tuple(rune->Id(), rune->Level(), rune->CastRange()), std::tuple(9101, 4, 15.0f));
  EXPECT_EQ(rune->SkillName(), "Cleave");
  // The power comes from the rune_levelup_config row whose id is 3, the rune's own level.
  EXPECT_EQ(skills.SkillPower(), 70);
  EXPECT_EQ(Recycled(rune->Clone())->CastRange(), 15);

  const Ref<Skill> other = skills.GetEquipedSkill(SkillCollectionType::PVESkillBag, 1);
  // Passing true switches to the PvP bag, where the record gives 9001 slot 1 with rune 9102. Skill
  // 9002 has pvp_slot_id 0 and so goes inactive.
  skills.SetActiveEquipBag(true);
  EXPECT_EQ(cleave->RuneSkill()->Id(), 9102);
  EXPECT_TRUE(cleave->IsActive);
  EXPECT_FALSE(other->IsActive);

  // A new skill_info reply replaces the old state: 9002 is not in it, so it drops to level 0 and
  // loses its slot, but the same object stays in the general bag.
  BindReply({{"skill_info", R"([{"character_id": 1, "skill_id": 9001, "skill_level": 5}])"}});
  EXPECT_EQ(other->Level(), 0);
  EXPECT_EQ(skills.skillBagPVE().GetSlotBySkill(9002), -1);
  EXPECT_EQ(skills.skillBag().GetSkillById(9002, false), other);
}

TEST_F(SkillManagerTest, APlayersSlotsUnlockWithTheLevel) {
  AddTableRows("skill_slot_unlock_setting",
               R"({"skill_slot_1_unlock_level": 2, "skill_slot_2_unlock_level": 5, "skill_slot_3_unlock_level": 9})");
  const Ref<Extra> player = Spawn({5, 0, 0}, Alignment::Player, CharacterType::Player);
  // Slots open at exactly the configured level: 2 gives the first, 8 is still short of the third,
  // 9 opens it.
  for (const auto& [level, slots] : {std::pair{1, 0}, {2, 1}, {8, 2}, {9, 3}}) {
    player->Level().SetLevel(level);
    EXPECT_EQ(player->SkillMgr().skillBagPVE().SkillMax(), slots);
  }

  // A bag takes one slot more than it answers for.
  const EquipableSkillBag& bag = hero->SkillMgr().activeEquipBag();
  Learn(9001, "", 5);
  Learn(9002, "", 6);
  // Six entries cover slots 0 to 5, so learning into slot 6 has not made the list longer. Slot 5
  // is stored, but looking it up finds nothing.
  EXPECT_EQ(bag.Skills().size(), 6u);
  EXPECT_FALSE(bag.GetSkillBySlot(5));
  const ExpectedError negative("Equip Skill Slot Error! Slot = -1");
  Learn(9003, "", -1);
}

TEST_F(SkillManagerTest, ACopyHasSkillsOfItsOwnAndClearingLeavesNoneBehind) {
  Learn(9001, R"("Type": "NormalAttck")", 0);
  const Ref<Skill> original = Learn(9002, R"("Behaviours": [{"$type": "Probe", "Name": "on", "Timing": "Active"}])", 3);
  SkillManager& copy = foe->SkillMgr();
  copy.CopyFrom(hero->SkillMgr());
  const Ref<Skill> copied = copy.activeEquipBag().GetSkillBySlot(3);
  EXPECT_NE(copied, original);
  EXPECT_EQ(copied->Caster(), foe);
  // One "on" comes from the hero's own skill and one from the copy, so a copied skill is activated
  // for its new caster too.
  EXPECT_EQ(Probe::TakeLog(), "on on");

  // With false the default skill survives and is all that remains in the bag; with true it goes as
  // well, and slot 0 with it.
  copy.ClearSkills(false);
  EXPECT_FALSE(copy.activeEquipBag().GetSkillBySlot(3));
  EXPECT_THAT(copy.skillBag().Skills(), testing::ElementsAre(copy.DefaultSkill()));
  copy.ClearSkills(true);
  EXPECT_FALSE(copy.DefaultSkill());
  EXPECT_FALSE(copy.activeEquipBag().GetSkillBySlot(0));
  // The hero's skill still has its id, so clearing the copy did not recycle the source's objects.
  EXPECT_EQ(original->Id(), 9002);
}

TEST_F(SkillManagerTest, TheSkillBagListsWhatTheClassCanReach) {
  for (const int id : {9001, 9002, 9003}) Define(id);
  AddTableRows("skill_config", R"([{"id": 9001, "career": 2}, {"id": 9002, "career": 2}, {"id": 9003, "career": 3}])");
  AddTableRows("skill_unlock_config", R"([{"id": 1, "skill_id": 9001, "skill_level": 1, "profession": 201, "reborn": 0},
      {"id": 2, "skill_id": 9001, "skill_level": 10}, {"id": 3, "skill_id": 9002, "profession": 205, "reborn": 1}])");
  const auto mage = MakeRef<Extra>(CharacterType::Player);
  // The class is set before InitByPrototype, which filters by it: careers 2 match the mage, and
  // 9003 with career 3 stays out.
  mage->ClassType = CharacterClassType::Mage;
  SkillBag& bag = mage->SkillMgr().skillBag();
  bag.InitByPrototype();
  ASSERT_EQ(bag.Skills().size(), 2u);
  // The maximum is the highest skill_level among the unlock rows of the skill, here 10 from row 2.
  EXPECT_EQ(bag.Skills()[0]->LevelMax(), 10);
  EXPECT_THAT(bag.GetSkillsByCurrentRebirth(), testing::ElementsAre(bag.Skills()[0]));
  EXPECT_THAT(bag.GetNewSkillsByProfesion(205), testing::ElementsAre(bag.Skills()[1]));
}

}  // namespace
}  // namespace tavu
