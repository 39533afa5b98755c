#include "game/ai/ai_normal.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"
#include "tests/support/game/skill_fixture.h"

namespace tavu {
namespace {

using SlotSkillsTest = SkillTest;

// A search asks each slot for its skill many times and keeps the answers. A skill that another aimed stands, once its
// owner aims it, for the rune of the owner's bag, and the search must see that at once.
TEST_F(SlotSkillsTest, ASearchSeesTheRuneOfASkillThatItsOwnerTakesBack) {
  const int special = 9002, runeId = 9003;
  hero->SetStat(ActorStatType::SightRange, 20);
  hero->SetAI("AI_MonsterNormal");
  const Ref<Skill> slotSkill =
      Learn(special, R"("Behaviours": [{"$type": "PlayAnimBehaviour", "Timing": "Beginning", "AnimLength": 0.5}])");
  Define(runeId);
  const Ref<Skill> rune = hero->SkillMgr().AddSkill(runeId, 1);
  rune->IsActive = true;
  slotSkill->SetRuneSkill(rune, false);
  foe->SkillMgr().SetActiveEquipBag(true);
  slotSkill->SetCaster(foe);

  AI_Normal& ai = *hero->AI().As<AI_Normal>();
  ai.SearchTargetAndSkill(nullptr);
  ASSERT_TRUE(ai.SkillToCast());
  EXPECT_EQ(ai.SkillToCast()->Id(), runeId);
  EXPECT_EQ(slotSkill->Caster(), hero);
}

}  // namespace
}  // namespace tavu
