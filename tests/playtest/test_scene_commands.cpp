#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/enum_names.h"
#include "game/actors/actor_manager.h"
#include "game/buffs/buff_container.h"
#include "game/character/character.h"
#include "game/character/player.h"
#include "game/skills/skill.h"
#include "game/skills/skill_collection.h"
#include "game/skills/skill_manager.h"
#include "tests/playtest/commands.h"
#include "tests/playtest/driver.h"
#include "tools/testscenes/test_fight_panel.h"
#include "tools/testscenes/test_main_panel.h"

namespace tavu::playtest {
namespace {

constexpr int kSeriesOver = 4;

TestFightPanel& PageNamed(const std::string& name) {
  if (name == "battle") return testBattlePanel::Instance();
  if (name == "mass") return testMassBattlePanel::Instance();
  throw std::runtime_error("the fight pages are \"battle\" and \"mass\"");
}

int LivingOf(CharacterType kind) {
  const CharacterList all = ActorManager::Instance().AllCharacters();
  return static_cast<int>(std::ranges::count_if(all, [&](const Ref<Character>& chara) {
    return chara->CharaType() == kind && !chara->IsDead() && !chara->IsDeleted;
  }));
}

bool HasSkillAndBuff(Character& fighter, int skillId, int buffId) {
  const bool equipped = std::ranges::any_of(fighter.SkillMgr().skillBagPVE().Skills(),
                                            [&](const Ref<Skill>& skill) { return skill && skill->Id() == skillId; });
  return equipped && fighter.Buffs().GetBuff(buffId);
}

}  // namespace

void AddTestSceneCommands(CommandTable& commands) {
  commands.Add("expect-fighters KIND COUNT", [](Driver& driver, const Step& step) {
    const auto kind = ParseEnum<CharacterType>(step.Word(0));
    if (!kind) throw std::runtime_error("no such kind of character");
    try {
      driver.WaitUntil([&] { return LivingOf(*kind) == step.Int(1); },
                       fmt::format("{} living {} on the field", step.Int(1), step.Word(0)), driver.patience);
    } catch (const std::runtime_error& error) {
      throw std::runtime_error(fmt::format("{}: there are {}", error.what(), LivingOf(*kind)));
    }
  });
  commands.Add("expect-monster SKILL BUFF", [](Driver& driver, const Step& step) {
    driver.WaitUntil(
        [&] {
          return std::ranges::any_of(ActorManager::Instance().Monsters(), [&](const Ref<Character>& monster) {
            return !monster->IsDead() && HasSkillAndBuff(*monster, step.Int(0), step.Int(1));
          });
        },
        "a monster with that skill and that buff", driver.patience);
  });
  commands.Add("wait-series PAGE SECONDS", [](Driver& driver, const Step& step) {
    const TestFightPanel& page = PageNamed(step.Word(0));
    driver.WaitUntil([&] { return page.FightState() == kSeriesOver && !page.IsFighting(); }, "the end of the series",
                     step.Number(1));
  });
  commands.Add("expect-page-text PAGE ROW LINE TEXT", [](Driver&, const Step& step) {
    const Ref<TestButton> control = PageNamed(step.Word(0)).GetButton(step.Int(1), step.Int(2));
    if (!control) throw std::runtime_error("the page has no control there");
    if (control->TextValue() != step.Rest(3)) throw std::runtime_error("its field holds " + control->TextValue());
  });
  commands.Add("expect-test-player ID", [](Driver& driver, const Step& step) {
    driver.WaitUntil(
        [&] {
          const Ref<Player> player = testMainPanel::Instance().player();
          return player && player->Id() == step.Int(0) && player == ActorManager::Instance().player();
        },
        "the main page's player of that template on the field", driver.patience);
  });
  commands.Add("expect-win-total PAGE TOTAL", [](Driver&, const Step& step) {
    const TestFightPanel& page = PageNamed(step.Word(0));
    if (page.P1WinCount() + page.P2WinCount() != step.Int(1)) {
      throw std::runtime_error(fmt::format("the wins are {} to {}", page.P1WinCount(), page.P2WinCount()));
    }
  });
}

}  // namespace tavu::playtest
