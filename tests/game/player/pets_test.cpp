/*
 * Feeds made-up server replies to a local player and checks what its pets turn into: stat bonuses
 * on the owner or on the pet, power, buffs and battle skills. The usual path runs from a pet_info
 * reply through the pet manager to the fight pet, and the tests then read the stats by their
 * source. Tests that need special table rows change the prototype tables first, because pets and
 * star data are derived from them when a reply or a rebuild arrives.
 */
#include <gmock/gmock.h>

#include "game/character/character_manager.h"
#include "game/character/stats/character_stats.h"
#include "game/events.h"
#include "game/player/pets/pet.h"
#include "game/player/pets/pet_database.h"
#include "game/player/pets/pet_manager.h"
#include "game/skills/behaviours/damage_main_and_splash.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"
#include "shell/notify_mgr.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/characters.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

using testing::ElementsAre;
using Source = StatModifierSource;

// Gives each test a fresh local player with its pet manager, a way to send pet rows and a way to
// read one bonus.
class PetsTest : public testing::Test {
 protected:
  static void Records(std::string_view rows) { BindReply({{"pet_info", rows}}); }
  // Reads the flat bonus of a single source, so a test can tell a pet's share from star, awakening
  // or elf bonuses on the same stat.
  static float Bonus(Character& chara, ActorStatType stat, Source source) {
    return chara.Stats().GetModifiedValue(stat, StatModifierType::StatModifierBaseAdd, source);
  }

  Ref<Player> me_ = InstallLocalPlayer();
  // Must stay below me_: members are initialised in the order of declaration, and this reference
  // is taken through the player.
  PetManager& pets_ = me_->PetMgr();
};

TEST_F(PetsTest, SlottedPetsLendTheirAttributeAndTheFighterAddsPower) {
  int changedPet = 0;
  NotifyMgr::AddListener(Events::GamePlayerPetChange,
                         [&](const CharacterStatsChangeArg& c) { changedPet = c.ChangeId; });
  // Pet 301 stands second in the reply, so its becoming the fight pet can't come from being listed
  // first.
  const auto records =
      R"([{"pet_id": 302, "slot": 5, "small_star": 0},
          {"pet_id": 301, "slot": 3, "level": 10, "small_star": 0, "battle_skill_1_level": 1}])";
  Records(records);
  const Ref<Pet> fox = pets_.GetFightPet();
  EXPECT_EQ(changedPet, 301);
  EXPECT_EQ(fox->Stats().CharacterLevel(), 10);
  // The product is 20.16, of which the whole number 20 is kept.
  EXPECT_EQ(pets_.PetPower(), 20) << "(10 + 5) x 1.2 x 1.12";

  // The same rows again must keep the same pet object and replace its bonuses instead of stacking
  // them: attack stays at 0.6 x 15 x 1.2 = 10.8 and health at 8 x 6 x 1.4 = 67.2.
  Records(records);
  EXPECT_EQ(pets_.GetFightPet(), fox);
  EXPECT_FLOAT_EQ(Bonus(*me_, ActorStatType::AttackPower, Source::Pet), 0.6f * 15 * 1.2f);
  EXPECT_FLOAT_EQ(Bonus(*me_, ActorStatType::Health, Source::Pet), 8 * 6 * 1.4f);
}

TEST_F(PetsTest, UnknownPetsAndSlotsAreSkippedAndTheRestApplies) {
  // Three rows leave two pets. Pet 302 stays in the list, but slot 7 lends its owner nothing, and
  // neither odd row stops 301 from taking its place.
  Records(R"([{"pet_id": 9999, "slot": 1}, {"pet_id": 302, "slot": 7}, {"pet_id": 301, "slot": 3}])");
  EXPECT_EQ(pets_.Pets().Pets().size(), 2u);
  EXPECT_EQ(pets_.GetFightPet()->PetId, 301);
  EXPECT_EQ(Bonus(*me_, ActorStatType::Health, Source::Pet), 0);
}

TEST_F(PetsTest, StarAndAwakeningBonusesGoWhenTheirCountsReturnToZero) {
  const float health = me_->Stats().GetValue(ActorStatType::Health);
  Records(R"([{"pet_id": 301, "slot": 3, "big_star": 5, "awaken": 2}, {"pet_id": 9999, "big_star": 4}])");
  // This reference is used again after the second reply, so it relies on the manager keeping the
  // object of a pet whose row returns.
  Pet& fox = *pets_.GetFightPet();
  // The 5 stars of the fox and the 4 in the row of 9999 add up to nine, so even a row without a
  // known pet counts towards the total.
  EXPECT_EQ(Bonus(*me_, ActorStatType::Health, Source::PetStar), 150) << "nine big stars stand on the tier of five";
  EXPECT_EQ(Bonus(*me_, ActorStatType::AttackPower, Source::AwakenPet), 24);
  EXPECT_EQ(Bonus(fox, ActorStatType::Health, Source::AwakenPetSelf), 600);

  // Leaving out the awaken field has the same effect as a count of zero, and the row of 9999 takes
  // its four stars with it.
  Records(R"([{"pet_id": 301, "slot": 3, "big_star": 0}])");
  EXPECT_EQ(me_->Stats().GetValue(ActorStatType::Health), health);
  EXPECT_EQ(Bonus(*me_, ActorStatType::AttackPower, Source::AwakenPet), 0);
  EXPECT_EQ(Bonus(fox, ActorStatType::Health, Source::AwakenPetSelf), 0);
}

TEST_F(PetsTest, TheBestUnlockedSpecialBecomesTheOwnersBuff) {
  // The Ref points at the table's own row, so these edits reach the pet made from it, provided
  // they come before the reply.
  const Ref<pet_config> fox = PrototypeStorage::Instance().dict_pet_config.Get(301);
  fox->special_2_id = 603;
  fox->special_3_id = 604;
  Records(R"([{"pet_id": 301, "slot": 3, "big_star": 4, "battle_special_level": 3}])");
  // Four big stars open the second special but not the third, so 603 is chosen, at the level 3
  // that the row gives.
  EXPECT_THAT(pets_.GetFightPet()->BattleBuffs, ElementsAre(id_and_num{603, 3}));
  EXPECT_FLOAT_EQ(me_->Stats().GetModifiedValue(ActorStatType::Health, StatModifierType::StatModifierTotalPercent),
                  0.06f);
  // Without a slot the fox no longer fights, and the owner must lose the buff.
  Records(R"([{"pet_id": 301}])");
  EXPECT_EQ(me_->Stats().GetModifiedValue(ActorStatType::Health, StatModifierType::StatModifierTotalPercent), 0);
}

TEST_F(PetsTest, TheWingInTheElfSlotGivesItsBonusAndPower) {
  AddTableRows("wing_config", R"json([{"id": 9000, "type": 90, "attrib": "(1,40)", "battle_power": 70}])json");
  BindReply({{"wing_info", R"([{"character_id": 1, "wing_type": 90, "slot": 8}])"}});
  EXPECT_EQ(std::pair(pets_.ElfPower(), Bonus(*me_, ActorStatType::Health, Source::ElfPet)), std::pair(70, 40.f));
  // The same wing without its slot is still owned but not worn, so both the power and the bonus
  // fall to zero.
  BindReply({{"wing_info", R"([{"character_id": 1, "wing_type": 90}])"}});
  EXPECT_EQ(std::pair(pets_.ElfPower(), Bonus(*me_, ActorStatType::Health, Source::ElfPet)), std::pair(0, 0.f));
}

TEST_F(PetsTest, EachStarKeepsWhatTheEarlierOnesUnlocked) {
  PrototypeStorage::Instance().dict_pet_star_upgrade_config.Clear();
  AddTableRows("pet_star_upgrade_config", R"([{"id": 1, "add_battle_skill": 1},
    {"id": 2, "add_battle_skill": 2, "enable_master_skill": 1}, {"id": 3, "add_battle_skill": 2}])");
  PetStarDatabase& stars = PetStarDatabase::Instance();
  // The star database holds data worked out from the table, so it must be rebuilt after the rows
  // change.
  stars.UpdateByPrototype();
  EXPECT_THAT(stars.GetById(1)->SkillLevels, ElementsAre(1));
  // Stars 2 and 3 both name skill slot 2, which is listed once. Star 3 has no master skill flag of
  // its own and inherits it from star 2.
  EXPECT_THAT(stars.GetById(3)->SkillLevels, ElementsAre(1, 2));
  EXPECT_TRUE(!stars.GetById(1)->EnableMasterSkill && stars.GetById(3)->EnableMasterSkill);
}

// The fox has two battle skills and its body's own attack. A star that opens three battle slots gives each of its
// battle skills the level of its own slot and leaves the attack alone.
TEST_F(PetsTest, BattleSkillsAreTheRowsOwnWhateverElseThePetKnows) {
  PrototypeStorage::Instance().dict_pet_star_upgrade_config.Clear();
  AddTableRows("pet_star_upgrade_config", R"([{"id": 1, "add_battle_skill": 1},
    {"id": 2, "add_battle_skill": 2}, {"id": 3, "add_battle_skill": 3}])");
  PetStarDatabase::Instance().UpdateByPrototype();
  Records(R"([{"pet_id": 301, "slot": 3, "level": 10, "star": 3, "battle_skill_1_level": 2,
               "battle_skill_2_level": 1}])");
  SkillManager& skills = pets_.GetFightPet()->SkillMgr();
  std::vector<std::pair<int, int>> equipped;
  // Looks one slot beyond the two skills, so a skill wrongly put in the third slot would show up
  // in the list.
  for (int slot = 0; slot < 3; ++slot) {
    if (const Ref<Skill> skill = skills.skillBagPVE().GetSkillBySlot(slot))
      equipped.emplace_back(skill->Id(), skill->Level());
  }
  EXPECT_THAT(equipped, ElementsAre(std::pair(6001, 2), std::pair(6002, 1)));
  for (const Ref<Skill>& skill : skills.skillBag().Skills()) {
    if (skill->Id() != 6001 && skill->Id() != 6002) EXPECT_GT(skill->Level(), 0) << skill->Id();
  }
}

// The row's strength is what its text shows, so nothing may add to it with the level: Pounce at level 3 hits with
// 2.38 of its owner's damage per second, not that and the growth again.
TEST_F(PetsTest, ABattleSkillStrikesWithTheStrengthOfItsLevelsRow) {
  for (const int level : {1, 3}) {
    Records(fmt::format(R"([{{"pet_id": 301, "slot": 3, "star": 1, "battle_skill_1_level": {}}}])", level));
    const Ref<Skill> pounce = pets_.GetFightPet()->SkillMgr().skillBagPVE().GetSkillBySlot(0);
    ASSERT_TRUE(pounce && pounce->Id() == 6001);
    const Ref<pet_battle_skill_config> row = Pet::GetBattleSkillConfig(6001, level);
    ASSERT_TRUE(row);
    std::vector<float> strengths;
    for (const Ref<SkillBehaviour>& behaviour : pounce->SkillBehaviours()) {
      // The cast gives null for behaviours of another kind, so only the splash hits are gathered.
      // The match below also demands exactly one of them.
      if (const auto hit = behaviour.As<DamageMainAndSplash>()) strengths.push_back(hit->skillDamage->LinkValue());
    }
    EXPECT_THAT(strengths, ElementsAre(row->param_value1)) << "level " << level;
    // Pins the table's own numbers too, so the comparison above can't pass on two equally wrong
    // values.
    EXPECT_FLOAT_EQ(row->param_value1, level == 1 ? 2.2f : 2.38f);
  }
}

TEST_F(PetsTest, OnlyAFightPetTakesDamage) {
  Records(R"([{"pet_id": 301, "slot": 3}])");
  const Ref<Pet> companion = pets_.GetFightPet();
  // Both pets share one record and differ only in how they were made, so the difference in damage
  // comes from that alone.
  const Ref<Pet> fighter = CharacterManager::CreateFightPet(companion->PetInfo);
  for (const Ref<Pet>& pet : {companion, fighter}) {
    const float health = CurrentHealth(*pet);
    Hit(*pet, 30);
    EXPECT_EQ(CurrentHealth(*pet), pet == fighter ? health - 30 : health);
  }
}

}  // namespace
}  // namespace tavu
