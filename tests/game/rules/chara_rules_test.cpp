/*
 * Checks the character rules by putting rows and server replies into shared data stores and
 * comparing what the rule functions then read back. Each case installs the local player first. A
 * reply bound later in the case replaces part of that player's record, so the checks depend on the
 * order of the binds before them. The emblem cases use a fixture that swaps in a small rank table,
 * so that their texts and ids can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/records/records.h"
#include "engine/core/text.h"
#include "game/character/evolve.h"
#include "game/character/evolve_manager.h"
#include "game/character/monster.h"
#include "game/rules/character/chara_rules.h"
#include "game/rules/character/emblems_and_stamps.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

using namespace UIFeatureChara;

/// Messages keep their spaces from breaking.
std::string Plain(const std::string& text) { return Replace(text, "\u00A0", " "); }

// Rebinds the stored record of a career 1 character, which moves the player along the chain
// without a new install. The doubled braces are fmt's escape for literal ones, so the arguments
// 102 and 1 end up as "profession": 102, "reborn": 1.
void BecomeProfession(int profession, int reborn = 0) {
  BindReply({{"character_info",
              fmt::format(R"({{"id": 1, "career": 1, "profession": {}, "reborn": {}}})", profession, reborn)}});
}

TEST(CharaRules, TheChainOfARebirthLevelIsCopiedNotCut) {
  InstallLocalPlayer();
  // The size is taken before and after two lookups because the manager's list is shared. Removing
  // the rebirth step in place would still return four steps, but would leave 4 entries here
  // instead of 5.
  const std::size_t whole = EvolveManager::Instance()->Evolves().size();
  ASSERT_EQ(whole, 5u) << "four professions and the rebirth";
  for (int call = 0; call < 2; ++call) {
    const std::vector<Ref<Evolve>> steps = GetCurBirthProfessions();
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_TRUE(std::ranges::none_of(steps, [](const Ref<Evolve>& step) { return bool(step.As<Rebirth>()); }));
  }
  EXPECT_EQ(EvolveManager::Instance()->Evolves().size(), whole);
}

TEST(CharaRules, KnowsWhereThePlayerStandsInTheChain) {
  InstallLocalPlayer();
  // A next of 0 stands for no successor, since the loop turns a null row into 0 before comparing.
  const struct {
    int profession;
    bool last;
    int next;
  } cases[] = {{101, false, 102}, {102, false, 103}, {103, false, 104}, {104, true, 0}};
  for (const auto& test : cases) {
    BecomeProfession(test.profession);
    EXPECT_EQ(CheckCurProfessionTheLastOfBirth(), test.last) << test.profession;
    EXPECT_TRUE(CheckIsCurProf(test.profession));
    EXPECT_FALSE(CheckIsCurProf(test.profession + 1));
    const Ref<profession_config> next = GetNextProf(EnteredPlayer::Me());
    EXPECT_EQ(next ? next->profession_id : 0, test.next) << test.profession;
    // The successor stays within the bound rebirth level, 0 by default. The guard is needed
    // because 104 has no successor to dereference.
    if (next) EXPECT_EQ(next->reborn, 0);
  }
  EXPECT_FALSE(GetNextProf(nullptr));
  EXPECT_FALSE(CheckBirthMax());
  // One rebirth is already the maximum, even though profession 102 is not the last of its chain.
  // The successor is now searched among the rows of rebirth level 1.
  BecomeProfession(102, 1);
  EXPECT_TRUE(CheckBirthMax());
  EXPECT_EQ(GetNextProf(EnteredPlayer::Me())->id, 1103) << "the row of the stored rebirth level";
}

TEST(CharaRules, DescribesTheNextRebirthUntilThereIsNone) {
  InstallLocalPlayer();
  EXPECT_EQ(GetCurRebornConfig()->id, 1);
  EXPECT_EQ(GetChangeAfterRebirth(),
            "Your level and profession start over.\nYour equipment, pets and skills stay with you.");
  EXPECT_NE(GetAddRewardAfterRebirth().find("\nEvery"), std::string::npos);
  // The cap itself counts as reached: 80 passes and 79 does not.
  EXPECT_TRUE(CheckHaveReachMaxLevel(80, 0));
  EXPECT_FALSE(CheckHaveReachMaxLevel(79, 0));

  // The content's last row, key 2, holds the level cap after the only rebirth.
  BecomeProfession(101, 2);
  {
    // The lookup uses the stored rebirth level plus one, so level 2 asks for row 3, which doesn't
    // exist. The braces limit the expected error to the two calls that look for that row.
    const ExpectedError missing("Don't find reborn_config with reborn id: 3");
    EXPECT_FALSE(GetCurRebornConfig());
    EXPECT_EQ(GetChangeAfterRebirth(), "");
  }
  for (const int level : {1, 100, 1000}) EXPECT_FALSE(CheckHaveReachMaxLevel(level, 2)) << level;
}

TEST(CharaRules, NamesTheClassAndReadsStoredCharacters) {
  const Ref<Player> me = InstallLocalPlayer();
  // Text 4763 is the general label that a null player gets, while the other three name the
  // attribute of the warrior, the mage and the assassin.
  AddTableRows("message_config", R"([{"id": 4763, "chs": "Main attribute"}, {"id": 4764, "chs": "Strength"},
      {"id": 4765, "chs": "Intelligence"}, {"id": 4766, "chs": "Agility"}])");
  const struct {
    CharacterClassType type;
    std::string_view attribute, picture;
  } cases[] = {{CharacterClassType::Warrior, "Strength", "Font_charactar_profession_ZS"},
               {CharacterClassType::Mage, "Intelligence", ""},
               {CharacterClassType::Assassin, "Agility", "Font_charactar_profession_CK"},
               {CharacterClassType::Monster, "", ""}};
  for (const auto& test : cases) {
    // The class is read from the player object passed in, so changing the field is enough and no
    // reply has to be bound between rows.
    me->ClassType = test.type;
    EXPECT_EQ(GetProfMainPropName(me), test.attribute);
    EXPECT_EQ(GetProfImgName(me), test.picture);
  }
  EXPECT_EQ(Plain(GetProfMainPropName(nullptr)), "Main attribute");
  EXPECT_EQ(GetProfImgName(nullptr), "");

  BindReply(
      {{"character_info", R"({"id": 1, "career": 1, "profession": 101, "gold": 70, "diamond": 9, "is_vip": 2})"}});
  // The second argument picks the currency: 1 reads gold and 2 reads diamond, while 3 gives 0.
  EXPECT_EQ(GetCurrency(1, 1), 70);
  EXPECT_EQ(GetCurrency(1, 2), 9);
  EXPECT_EQ(GetCurrency(1, 3), 0);
  // The result is the stored VIP number, not a yes or no, and an id without a stored character
  // gives 0.
  EXPECT_EQ(IsVip(1), 2);
  EXPECT_EQ(IsVip(404), 0);
}

TEST(CharaRules, OffersTheBaseProfessionOfEachCareer) {
  InstallLocalPlayer();
  std::vector<int> ids;
  for (const Ref<profession_config>& row : GetCareerTypeList()) ids.push_back(row->profession_id);
  // Comparing the whole vector checks the order as well as the absence of later professions such
  // as 102.
  EXPECT_EQ(ids, (std::vector<int>{101, 201, 301}));
}

// Gives each test a career 1 player at emblem grade 2, star 3. GoogleTest builds a new fixture per
// test, so the rank table is cleared and filled again each time.
class EmblemRules : public testing::Test {
 protected:
  EmblemRules() {
    InstallLocalPlayer();
    AddTableRows("message_config", R"([{"id": 10620, "chs": "Grade 1: "}, {"id": 10621, "chs": "Grade 2: "},
        {"id": 10622, "chs": "Grade 3: "}, {"id": 11001, "chs": "Health"}, {"id": 11007, "chs": "Attack"}])");
    // Rows of class 2 lie between and around those of class 1, and the sample's own ranks are set aside.
    PrototypeStorage::Instance().dict_emblem_config.Clear();
    // The raw string has its own delimiter because values such as "(1,100)" contain the sequence
    // that would end a plain one. The amount 999 marks the rows of class 2, so it shows up in the
    // text if they leak in.
    AddTableRows("emblem_config", R"rows([
        {"id": 3, "career": 1, "grade": 1, "star": 5, "grade_attrib_display": "(1,100)"},
        {"id": 4, "career": 2, "grade": 1, "star": 1, "grade_attrib_display": "(1,999)"},
        {"id": 5, "career": 1, "grade": 2, "star": 3, "grade_attrib_display": "(1,200),(7,5%)"},
        {"id": 6, "career": 1, "grade": 2, "star": 4, "grade_attrib_display": ""},
        {"id": 7, "career": 1, "grade": 2, "star": 5, "grade_attrib_display": "(7,8%)"},
        {"id": 8, "career": 1, "grade": 3, "star": 1, "grade_attrib_display": "(1,300)"},
        {"id": 9, "career": 2, "grade": 3, "star": 1, "grade_attrib_display": "(1,999)"}])rows");
    // Grade 2, star 3 is row 5. Rows 3 and 5 therefore count as reached, and rows 7 and 8 lie
    // ahead.
    BindReply({{"character_info", R"({"id": 1, "career": 1, "profession": 101})"},
               {"profession_info", R"({"id": 1, "emblem_grade": 2, "emblem_star": 3})"}});
  }
};

// Attribute 1 reads Health and 7 reads Attack, so "(1,200),(7,5%)" becomes Health+200,Attack+5%. A
// reached row colours just the amounts, while a row ahead is grey over its whole bonus. Row 6 has
// an empty display and adds no line.
TEST_F(EmblemRules, SetsTheReachedGradesApartFromThoseAhead) {
  const std::string reached = "<color=#5AAADEFF>+";
  EXPECT_EQ(Plain(GetEmblemAditionalEffect()), "Grade 1: Health" + reached +
                                                   "100</color>\n"
                                                   "Grade 2: Health" +
                                                   reached + "200</color>,Attack" + reached +
                                                   "5%</color>\n"
                                                   "Grade 2: <color=#909090ff>Attack+8%</color>\n"
                                                   "Grade 3: <color=#909090ff>Health+300</color>");
}

TEST_F(EmblemRules, FindsRowsOfThePlayersClassOnly) {
  EXPECT_EQ(GetEmblemConfigByEmblemGradeAndEmblemStar(2, 4)->id, 6);
  EXPECT_FALSE(GetEmblemConfigByEmblemGradeAndEmblemStar(1, 1));
  EXPECT_EQ(GetMaxEmblemConfigId(), 8);
  EXPECT_EQ(GetNextEmblemConfigId(0)->id, 3);
  // The step goes to the next row of the player's class, so 3 leads to 5 past row 4, which belongs
  // to class 2. An id of 0 starts at the first row, and 8 is the last.
  EXPECT_EQ(GetNextEmblemConfigId(3)->id, 5);
  EXPECT_FALSE(GetNextEmblemConfigId(8));

  // Career 3 has no rows in this table, which gives a greatest id of 0 and an empty text.
  BindReply({{"character_info", R"({"id": 1, "career": 3, "profession": 301})"}});
  EXPECT_EQ(GetMaxEmblemConfigId(), 0);
  EXPECT_EQ(Plain(GetEmblemAditionalEffect()), "");
}

}  // namespace
}  // namespace tavu
