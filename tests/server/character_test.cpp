/*
 * Sends character requests as the client does and checks the code of the answer together with the
 * client's own copy of the records. `Arrange` sets up levels, gold and items on the server's side
 * without a request. After each request `Outcome` has to be called before any row is read, since
 * it is what waits for the reply. Many refusals are followed by a look at what must not have
 * changed, and then by the same request with only the missing condition supplied, which shows what
 * the refusal was for.
 */
#include <algorithm>
#include <limits>
#include <string>

#include "data/conditions/enum_short.h"
#include "data/data_storage.h"
#include "data/records/records.h"
#include "engine/core/text.h"
#include "protocol/requests.h"
#include "server/core/refusal.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;

// New characters here start with the first and gain the second by level; the third is never theirs
// and stands for a skill they can't have.
constexpr int kShieldCharge = 1001;
constexpr int kWhirlwind = 1002;
constexpr int kFrostLance = 2001;

// Waits for the reply and gives its code. Zero is success, which the tests write as `ErrorCode{}`.
ErrorCode Outcome() { return static_cast<ErrorCode>(AwaitReplies()); }

// A skill without a row counts as level 0, so "not learnt" can be compared like any other level.
int LevelOf(int skill) {
  const Ref<skill_info> row = DataStorage::Instance().my_skill_info_arr.Find(&skill_info::skill_id, skill);
  return row ? row->skill_level : 0;
}

int Gold() { return DataStorage::Instance().my_character_info->gold; }

// Adds up every row of the item, so an amount split over several rows still comes out whole.
int Held(int item) {
  int held = 0;
  for (const Ref<item_info>& row : DataStorage::Instance().my_item_info_arr) {
    if (row->item_id == item) held += row->amount;
  }
  return held;
}

TEST(SkillLearning, TakesTheNextLevelOnceForItsGoldAndRefusesWhatTheCharacterCantHave) {
  LiveServer server;
  server.EnterNewCharacter();
  ASSERT_EQ(LevelOf(kShieldCharge), 1);
  // Level 2 asks for character level 3.
  Protocol_character::LearnSkill(kShieldCharge, 2);
  // The level is judged before the price: the character lacks both here and is told `NotAllowed`.
  // Only once it has level 3 does the answer turn into `NotEnough`.
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  server.Arrange([](server::Player me) { me.SetLevel(3); });
  Protocol_character::LearnSkill(kShieldCharge, 2);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough);
  EXPECT_EQ(LevelOf(kShieldCharge), 1);

  // Awards are written as (id,amount), and id 1 is gold. The 20 left of these 200 put the price of
  // level 2 at 180.
  server.Arrange([](server::Player me) { me.Give("(1,200)"); });
  Protocol_character::LearnSkill(kShieldCharge, 2);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(LevelOf(kShieldCharge), 2);
  EXPECT_EQ(Gold(), 20);
  // The level it already has, a level that skips the third, and a skill it can't have. The gold
  // checked afterwards shows that none of them was charged.
  for (const auto& [skill, level] : {std::pair{kShieldCharge, 2}, {kShieldCharge, 4}, {kFrostLance, 1}}) {
    Protocol_character::LearnSkill(skill, level);
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << skill << " " << level;
  }
  EXPECT_EQ(LevelOf(kShieldCharge), 2);
  EXPECT_EQ(Gold(), 20);
}

TEST(SkillLearning, ASkillsFirstLevelComesWithTheCharactersLevel) {
  LiveServer server;
  server.EnterNewCharacter();
  EXPECT_EQ(LevelOf(kWhirlwind), 0);
  // Raised by a request instead of `Arrange`, so it is awaited like any other. The skill then
  // stands at level 1 without a `LearnSkill` having been sent for it.
  Protocol_gm::GMSetLevel(3);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(LevelOf(kWhirlwind), 1);
  EXPECT_EQ(LevelOf(kFrostLance), 0);
}

// Gives -1 for a skill not learnt, 0 for one learnt but in no slot, and otherwise the slot's
// number counted from 1.
int SlotOf(int skill) {
  const Ref<skill_info> row = DataStorage::Instance().my_skill_info_arr.Find(&skill_info::skill_id, skill);
  return row ? row->slot_id : -1;
}

TEST(SkillSlots, ASlotTakesASkillOnlyFromTheLevelThatOpensIt) {
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) { me.SetLevel(3); });
  ASSERT_EQ(LevelOf(kWhirlwind), 1);
  // The second slot opens at level 12; the refusal leaves the slots as they were.
  Protocol_character::UpdateSkillSlot(kShieldCharge, kWhirlwind, 0, 0, 0, 0);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  // Shield Charge has the first slot from the start. It could have stayed there under the refused
  // request too, so it is the 0 of Whirlwind that shows nothing was applied in part.
  EXPECT_EQ(std::pair(SlotOf(kShieldCharge), SlotOf(kWhirlwind)), std::pair(1, 0));
  // A skill's place among the first five arguments is its slot, and the last argument picks the
  // set. The request replaces the whole set: Shield Charge isn't named, so it drops to 0.
  Protocol_character::UpdateSkillSlot(kWhirlwind, 0, 0, 0, 0, 0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(std::pair(SlotOf(kShieldCharge), SlotOf(kWhirlwind)), std::pair(0, 1));

  server.Arrange([](server::Player me) { me.SetLevel(12); });
  // The very request refused at level 3, now giving slots 1 and 2.
  Protocol_character::UpdateSkillSlot(kShieldCharge, kWhirlwind, 0, 0, 0, 0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(std::pair(SlotOf(kShieldCharge), SlotOf(kWhirlwind)), std::pair(1, 2));
}

// Reads like `SlotOf`, but from the field of the second set, which the request reaches with 1 as
// its last argument.
int PvpSlotOf(int skill) {
  const Ref<skill_info> row = DataStorage::Instance().my_skill_info_arr.Find(&skill_info::skill_id, skill);
  return row ? row->pvp_slot_id : -1;
}

// The request names five slots, of which a level opens three; the client sends the last two empty, and a rival built
// from the character's records would cast a skill put there.
TEST(SkillSlots, NeitherSetTakesASkillPastTheThreeThatOpen) {
  constexpr int kEarthshaker = 1003, kBattleCry = 1004, kAllOpen = 13;
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) { me.SetLevel(kAllOpen); });
  // Battle Cry has to be learnt already, or the refusals below could come from lacking the skill
  // and not from the slot it is put in.
  ASSERT_EQ(LevelOf(kBattleCry), 1);
  // Set 0 is read back through `slot_id` and set 1 through `pvp_slot_id`, so the same steps run
  // against both.
  for (const int set : {0, 1}) {
    const auto slots = [&](int skill) { return set == 0 ? SlotOf(skill) : PvpSlotOf(skill); };
    Protocol_character::UpdateSkillSlot(kShieldCharge, kWhirlwind, kEarthshaker, kBattleCry, 0, set);
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << set;
    // The fifth place with three empty ones before it: a skill is held to the place it was sent in
    // and not moved up into a free slot.
    Protocol_character::UpdateSkillSlot(kWhirlwind, 0, 0, 0, kBattleCry, set);
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << set;
    EXPECT_EQ(std::pair(slots(kShieldCharge), slots(kBattleCry)), std::pair(1, 0)) << set;

    // The same skill is taken in the first slot, so it was the place that was refused above and
    // not the skill.
    Protocol_character::UpdateSkillSlot(kBattleCry, kWhirlwind, kEarthshaker, 0, 0, set);
    ASSERT_EQ(Outcome(), ErrorCode{}) << set;
    EXPECT_EQ(std::pair(slots(kBattleCry), slots(kEarthshaker)), std::pair(1, 3)) << set;
  }
}

/// A profession is taken one step at a time along the character's own line, from its level, and once.
TEST(Professions, AreTakenOneStepAtATimeOfTheCharactersOwnLineFromTheirLevelAndOnce) {
  constexpr int kKnight = 102, kChampion = 103, kMagesSecond = 202, kKnightsLevel = 20;
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) { me.SetLevel(kKnightsLevel - 1); });
  const auto profession = [] { return DataStorage::Instance().my_character_info->profession; };
  const int first = profession();
  // At level 19 the right next step is refused along with a step too far, another line's
  // profession and an unknown id. Knight passes one level later, so the level was all it lacked.
  for (const int next : {kKnight, kChampion, kMagesSecond, 999}) {
    Protocol_character::ProfessionChange(next);
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << next;
  }
  EXPECT_EQ(profession(), first);
  server.Arrange([](server::Player me) { me.SetLevel(kKnightsLevel); });
  // With the level for the next step reached, skipping that step or changing line is still
  // refused.
  for (const int next : {kChampion, kMagesSecond}) {
    Protocol_character::ProfessionChange(next);
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << next;
  }
  Protocol_character::ProfessionChange(kKnight);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(profession(), kKnight);
  Protocol_character::ProfessionChange(kKnight);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << "taken once";
  EXPECT_EQ(profession(), kKnight);
}

TEST(TipReading, MarksEachIdOfAJoinedParameter) {
  LiveServer server;
  server.EnterNewCharacter();
  Protocol_character::TipsRead(8, "100101,100202,100101");
  ASSERT_EQ(Outcome(), ErrorCode{});
  std::vector<std::string> read;
  for (const Ref<tips_info>& tip : DataStorage::Instance().my_tips_info_arr) {
    if (tip->tips_id == 8 && tip->read == 1) read.push_back(tip->parameter);
  }
  // Three ids were sent, one of them twice. The matcher wants exactly these two, so a second row
  // for the repeated id would fail it.
  EXPECT_THAT(read, ::testing::UnorderedElementsAre("100101", "100202"));
}

TEST(TipReading, AJoinedParameterNamesAPanelsWorthAtMost) {
  LiveServer server;
  server.EnterNewCharacter();
  // Writes `count` ids in a row from `first`, the whole run `times` over: `joined(5, 2, 2)` gives
  // "5,6,5,6".
  const auto joined = [](int first, int count, int times) {
    std::string text;
    for (int time = 0; time < times; ++time) {
      for (int id = first; id < first + count; ++id) text += (text.empty() ? "" : ",") + ToText(id);
    }
    return text;
  };
  const auto stored = [] { return DataStorage::Instance().my_tips_info_arr.Count(); };
  const auto before = stored();
  // Every skill row of a career, listed again as the panel was rebuilt.
  Protocol_character::TipsRead(8, joined(100101, 120, 20));
  ASSERT_EQ(Outcome(), ErrorCode{});
  // 120 ids listed 20 times make 2400 entries, yet the request is taken and adds 120 rows: repeats
  // don't count towards the limit.
  EXPECT_EQ(stored(), before + 120);
  // 257 different ids, one more than the 256 a tip keeps. The request is refused whole, with no
  // row stored for the ids that would have fitted.
  Protocol_character::TipsRead(8, joined(200101, 257, 1));
  EXPECT_EQ(Outcome(), ErrorCode::BadRequest);
  EXPECT_EQ(stored(), before + 120);
}

// Requests one after another can't add more than a tip's most, nor rows no panel would send.
TEST(TipReading, ATipKeepsAtMostItsMostReadParametersAndOnlyTheirForm) {
  LiveServer server;
  server.EnterNewCharacter();
  const auto ofTip = [](int id) {
    return std::ranges::count(DataStorage::Instance().my_tips_info_arr, id,
                              [](const auto& row) { return row->tips_id; });
  };
  // Six requests of 50 parameters, from "0_1" to "299_1". Each is well within the limit by itself;
  // only together do their 300 pass it.
  for (int id = 0; id < 300; id += 50) {
    std::string text;
    for (int more = id; more < id + 50; ++more) text += (text.empty() ? "" : ",") + ToText(more) + "_1";
    Protocol_character::TipsRead(44, text);
    ASSERT_EQ(Outcome(), ErrorCode{}) << id;
  }
  // 300 less 256 leaves 44 to give way, "0_1" to "43_1", so "44_1" is the oldest one kept.
  EXPECT_EQ(ofTip(44), 256);
  const auto isRead = [](int id, const std::string& parameter) {
    return std::ranges::any_of(DataStorage::Instance().my_tips_info_arr, [&](const auto& row) {
      return row->tips_id == id && row->parameter == parameter && row->read == 1;
    });
  };
  // Past the most, the ones read longest ago gave way: the newest partner's dot went out.
  EXPECT_TRUE(isRead(44, "299_1"));
  EXPECT_TRUE(isRead(44, "44_1"));
  EXPECT_FALSE(isRead(44, "43_1"));
  // "100_1" is among those kept. Reading it again on a full tip must not push out "44_1", the next
  // in line to go.
  Protocol_character::TipsRead(44, "100_1");
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(ofTip(44), 256) << "one already read is read again, in place";
  EXPECT_TRUE(isRead(44, "44_1"));
  // Another tip has a most of its own.
  Protocol_character::TipsRead(12, "_7");
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(ofTip(12), 1);

  // A letter, nothing after the underscore, a third part, a sign, a space, and eleven digits,
  // which is more than an `int` holds. An empty first part, as in "_7" above, is allowed.
  for (const char* odd : {"a", "1_", "1_2_3", "-4", "1 2", "12345678901"}) {
    Protocol_character::TipsRead(12, odd);
    EXPECT_EQ(Outcome(), ErrorCode::BadRequest) << odd;
  }
  EXPECT_EQ(ofTip(12), 1);
}

TEST(Emblem, RisesOneStepForItsPriceAndPaysItsCommissionOnceADay) {
  LiveServer server;
  server.EnterNewCharacter();
  // Emblems open at level 30, gold or no gold.
  server.Arrange([](server::Player me) { me.Give("(1,500)"); });
  Protocol_character::EmblemUp();
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  Protocol_character::EmblemAwardGet();
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  EXPECT_EQ(Gold(), 500);
  // The 500 gold is taken away again as the level is given, so the next refusal can only be about
  // the price.
  server.Arrange([](server::Player me) {
    me.SetLevel(30);
    me.Pay(1, 500);
  });
  Protocol_character::EmblemUp();
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough);
  server.Arrange([](server::Player me) { me.Give("(1,500)"); });
  Protocol_character::EmblemUp();
  ASSERT_EQ(Outcome(), ErrorCode{});
  const Ref<profession_info>& mine = DataStorage::Instance().my_profession_info;
  EXPECT_EQ(std::pair(mine->emblem_grade, mine->emblem_star), std::pair(1, 1));
  // The first star cost 400 of the 500.
  EXPECT_EQ(Gold(), 100);

  Protocol_character::EmblemAwardGet();
  ASSERT_EQ(Outcome(), ErrorCode{});
  // The commission pays 300 on top of the 100 left.
  EXPECT_EQ(Gold(), 400);
  // The award is also the newest row of the temp bag, with the daily income as its source.
  EXPECT_EQ(DataStorage::Instance().my_temp_bag_info_arr.Last()->source, EnumShort::ReadId("daily_count_income"));
  Protocol_character::EmblemAwardGet();
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  EXPECT_EQ(Gold(), 400);
}

TEST(Runes, UnlockRiseFitAndRecycleEachTakeTheirPriceOnceAndOnlyForTheirOwnSkill) {
  constexpr int kBreach = 10011, kVanguard = 10012, kBrittle = 20011;
  constexpr int kBreachScroll = 460011, kRuneDust = 360001;
  // Looks the row up afresh on every call and finds none for a rune not unlocked, which is why its
  // presence is asserted before its fields are read.
  const auto rune = [](int id) { return DataStorage::Instance().my_rune_info_arr.Find(&rune_info::rune_id, id); };
  const auto shieldCharge = [] {
    return DataStorage::Instance().my_skill_info_arr.Find(&skill_info::skill_id, kShieldCharge);
  };
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) { me.Give("(460011,1)"); });
  // The rune book opens at level 14, scroll or no scroll.
  Protocol_character::RuneUnlock(kBreach);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  server.Arrange([](server::Player me) { me.SetLevel(14); });
  Protocol_character::RuneUnlock(kVanguard);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough) << "its own scroll";
  Protocol_character::RuneUnlock(kBrittle);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << "a rune of a skill not learnt";
  Protocol_character::RuneUnlock(kBreach);
  ASSERT_EQ(Outcome(), ErrorCode{});
  ASSERT_TRUE(rune(kBreach));
  // The scroll doesn't count into `total_cost`. It starts at 0, and so recycling a rune just
  // unlocked is refused below.
  EXPECT_EQ(std::pair(rune(kBreach)->level, rune(kBreach)->total_cost), std::pair(1, 0));
  EXPECT_EQ(Held(kBreachScroll), 0);
  // A second scroll is given so that the refusal can't be for want of one; it must still be held
  // afterwards.
  server.Arrange([](server::Player me) { me.Give("(460011,1)"); });
  Protocol_character::RuneUnlock(kBreach);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  EXPECT_EQ(Held(kBreachScroll), 1);

  Protocol_character::RuneRecycle(kBreach);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << "nothing spent";
  Protocol_character::RuneLevelUp(kBreach);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough);
  server.Arrange([](server::Player me) { me.Give("(360001,15)"); });
  Protocol_character::RuneLevelUp(kBreach);
  ASSERT_EQ(Outcome(), ErrorCode{});
  // The step cost 10 of the 15 dust, and the rune remembers those 10 for its recycling.
  EXPECT_EQ(std::pair(rune(kBreach)->level, rune(kBreach)->total_cost), std::pair(2, 10));
  EXPECT_EQ(Held(kRuneDust), 5);

  // A rune fits only its own skill, once unlocked, in either set.
  for (const int other : {kVanguard, kBrittle}) {
    Protocol_character::SkillAddRune(kShieldCharge, other, 0);
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << other;
  }
  Protocol_character::SkillAddRune(kShieldCharge, kBreach, 0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_character::SkillAddRune(kShieldCharge, kBreach, 1);
  ASSERT_EQ(Outcome(), ErrorCode{});
  // The skill's row carries its own copy of the rune's level for each set, so whatever changes the
  // rune's level has to bring these up to date too.
  EXPECT_EQ(std::pair(shieldCharge()->rune_id, shieldCharge()->rune_level), std::pair(kBreach, 2));
  EXPECT_EQ(std::pair(shieldCharge()->pvp_rune_id, shieldCharge()->pvp_rune_level), std::pair(kBreach, 2));

  // 70 % of the dust spent comes back, and the rune and the skill wearing it go back to the first level.
  Protocol_character::RuneRecycle(kBreach);
  ASSERT_EQ(Outcome(), ErrorCode{});
  // 70 % of the 10 spent is 7, which with the 5 still held makes 12.
  EXPECT_EQ(Held(kRuneDust), 12);
  EXPECT_EQ(std::pair(rune(kBreach)->level, rune(kBreach)->total_cost), std::pair(1, 0));
  EXPECT_EQ(shieldCharge()->rune_level, 1);
  // `total_cost` is back at 0, so there is nothing to return a second time.
  Protocol_character::RuneRecycle(kBreach);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  EXPECT_EQ(Held(kRuneDust), 12);
}

TEST(Potions, AreDrunkForGoodUpToTheirLimitAndOnlyWhenHeldAndOpen) {
  constexpr int kVigour = 791002, kSage = 791003;
  const auto me = [] { return DataStorage::Instance().my_character_info; };
  LiveServer server;
  server.EnterNewCharacter();
  // Several awards are joined with "&": twelve of the first potion and one of the second.
  server.Arrange([](server::Player player) { player.Give("(791002,12)&(791003,1)"); });
  Protocol_character::UseItem(kVigour, 1, "", 0);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << "potions open at level 20";
  server.Arrange([](server::Player player) { player.SetLevel(20); });
  Protocol_character::UseItem(kVigour, 0, "", 0);
  EXPECT_EQ(Outcome(), ErrorCode::BadRequest);
  Protocol_character::UseItem(kSage, 2, "", 0);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough) << "one held";
  Protocol_character::UseItem(kVigour, 4, "", 0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_character::UseItem(kSage, 1, "", 0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(me()->quick_json, R"j({"potion_id_and_num":"(791002,4)&(791003,1)"})j");
  // Four Vigours at 150 each make the 600 of effect 1; the single Sage gives the 20 of effects 4
  // and 6.
  EXPECT_EQ(me()->potion_effect, "(1,600)&(4,20)&(6,20)");
  EXPECT_EQ(std::pair(Held(kVigour), Held(kSage)), std::pair(8, 0));
  // Ten at most: seven more are refused whole, and nothing is taken.
  Protocol_character::UseItem(kVigour, 7, "", 0);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  EXPECT_EQ(Held(kVigour), 8);
  // Six more bring it to exactly ten, which is still allowed: ten times 150 is 1500, and two of
  // the twelve are left.
  Protocol_character::UseItem(kVigour, 6, "", 0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(me()->potion_effect, "(1,1500)&(4,20)&(6,20)");
  // Two are still held, so a single one is refused for the limit alone. The largest `int` added to
  // the ten drunk would overflow, and must be refused all the same. Its answer is `NotAllowed`,
  // not `NotEnough`, so the limit is judged before the stock.
  for (const int count : {1, std::numeric_limits<int>::max()}) {
    Protocol_character::UseItem(kVigour, count, "", 0);
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << count;
  }
  EXPECT_EQ(Held(kVigour), 2);
}

}  // namespace
}  // namespace tavu
