/*
 * Drives the pet growth requests against a live server and checks both the reply code and the rows
 * the client holds afterwards. Each test starts its own LiveServer with a new character, arranges
 * level, items and pet columns directly on the server, sends a request through Protocol_character
 * and calls AwaitReplies before it reads DataStorage. Refused requests are mixed in ahead of the
 * accepted ones, and the arrangement between them changes what stood in the way. Rows are looked
 * up again through Fox and Held for each check, because the replies change what the client stores.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/rules/maze/plunder_rules.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;

// These ids must match the tables the server loads. 500301 is the fox's own piece, 391002 the
// piece that fills in once those run out, and 390002 the fragment that awakening spends.
constexpr int kFox = 301, kFoxShard = 500301, kFineWildShard = 391002, kSoulFragment = 390002;
// The star column counts single steps, not big stars. Setting it alone is enough for awakening
// here; big_star is left as it was.
constexpr int kTopStar = 25;

// Matches on pet_id alone, so it suits tests that add no lent fox. The tests dereference the
// result directly, which holds because a new character starts with the fox.
Ref<pet_info> Fox() { return DataStorage::Instance().my_pet_info_arr.Find(&pet_info::pet_id, kFox); }

// A missing row counts as 0, so a used-up stack reads the same whether its row is gone or left at
// zero.
int Held(int itemId) {
  const Ref<item_info> item = DataStorage::Instance().my_item_info_arr.Find(&item_info::item_id, itemId);
  return item ? item->amount : 0;
}

// Changes the server's row, whereas Fox reads the client's. The friend_id test picks the player's
// own fox over a lent one, and the dereference needs that row to exist. An edit sets just the
// columns it names and sets off none of the effects a real request would have.
void EditFox(LiveServer& server, const std::function<void(pet_info&)>& edit) {
  server.Arrange([&](server::Player me) {
    edit(*me.Rows<pet_info>().Find([](const pet_info& pet) { return pet.pet_id == kFox && pet.friend_id == 0; }));
  });
}

// One awakening takes 15 pieces: the 10 fox shards go first, then 5 of the 10 universal ones,
// which leaves 0 and 5. Those 5 are then short of the 20 that the second step asks for.
TEST(PetGrowthServer, AwakeningTakesTheHighestStarItsSystemAndEachStepsPiecesAndCosts) {
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) {
    me.SetLevel(39);
    // The full price is in the bag from the start, so it can't be the cause of the first two
    // refusals. Item 1 is gold.
    me.Give("(500301,10),(391002,10),(390002,40),(1,40000)");
  });
  // Star and level are both short here. Raising the star leaves the level as the one thing in the
  // way, and level 40 then lets the same request through.
  Protocol_character::PetAwake(kFox);
  EXPECT_NE(AwaitReplies(), 0) << "below the highest star";
  EditFox(server, [](pet_info& fox) { fox.star = kTopStar; });
  Protocol_character::PetAwake(kFox);
  EXPECT_NE(AwaitReplies(), 0) << "awakening opens at level 40";
  server.Arrange([](server::Player me) { me.SetLevel(40); });
  Protocol_character::PetAwake(kFox);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(std::tuple(Fox()->awaken, Fox()->big_awaken, Fox()->small_awaken), std::tuple(1, 0, 1));
  EXPECT_EQ(std::tuple(Held(kFoxShard), Held(kFineWildShard), Held(kSoulFragment)), std::tuple(0, 5, 0))
      << "15 pieces, its own first, and 40 fragments";
  // Only pieces are recorded, as pairs of id and amount; the 40 fragments and the gold are not in
  // it. The rebirth test starts from this same string.
  EXPECT_EQ(Fox()->piece_arr, "(500301,10),(391002,5)") << "what a rebirth gives back";
  Protocol_character::PetAwake(kFox);
  EXPECT_NE(AwaitReplies(), 0) << "the second step needs 20 pieces";
  EXPECT_EQ(Fox()->awaken, 1);
}

/// A hunt trait is drawn again only on the player's own pet, in a slot that holds one, for the price; refused, the
/// trait and the diamonds stay.
TEST(PetGrowthServer, AHuntTraitIsDrawnAgainOnlyOnTheirOwnPetForItsPrice) {
  // kDiamond is an item id for Give and has nothing to do with kSkill, although both are 2.
  constexpr int kAttribute = 1, kSkill = 2, kDiamond = 2;
  LiveServer server;
  server.EnterNewCharacter();
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  // The closing check wants a trait other than the one held, and that takes a table of at least
  // two.
  ASSERT_GE(tables.dict_pet_adventure_attrib_config.Count(), 2);
  const int held = tables.dict_pet_adventure_attrib_config.First()->id;
  const int price = tables.s_pet_adventure_setting->reroll_price;
  int lentKind = 0;
  // Takes the first kind the client has no row of. The lent row added below is then the only one
  // with that id, so the request can't land on a pet the player owns.
  for (const Ref<pet_config>& kind : tables.dict_pet_config) {
    if (!DataStorage::Instance().my_pet_info_arr.Find(&pet_info::pet_id, kind->id) && lentKind == 0)
      lentKind = kind->id;
  }
  ASSERT_NE(lentKind, 0);
  server.Arrange([&](server::Player me) {
    me.SetLevel(20);
    // One diamond short of the price, so the last case in the table is refused by a single diamond
    // and the later gift of 1 is just enough. This relies on a new character having no diamonds.
    me.Give(kDiamond, price - 1);
    pet_info& lent = me.Add<pet_info>();
    lent.pet_id = lentKind;
    // A friend_id other than 0 marks the pet as lent. It holds a trait in slot 1, so the
    // NotAllowed expected for it comes from whose pet it is and not from an empty slot.
    lent.friend_id = 123456;
    lent.adventure_attrib_1 = held;
  });
  // Leaves one filled slot, attribute 1. Attribute 2 and skill 1 are empty and serve as the
  // BadRequest cases.
  EditFox(server, [&](pet_info& fox) {
    fox.adventure_attrib_1 = held;
    fox.adventure_attrib_2 = fox.adventure_attrib_3 = fox.adventure_skill_1 = fox.adventure_skill_2 = 0;
  });
  const auto diamonds = [] { return DataStorage::Instance().my_character_info->diamond; };
  const int before = diamonds();
  // The purse is one diamond short in all five cases, yet only the last expects NotEnough.
  // Ownership, type and slot therefore have to be checked before the price.
  for (const auto& [pet, type, slot, code] : {std::tuple{lentKind, kAttribute, 1, ErrorCode::NotAllowed},
                                              {kFox, kAttribute, 2, ErrorCode::BadRequest},
                                              {kFox, kSkill, 1, ErrorCode::BadRequest},
                                              {kFox, 3, 1, ErrorCode::BadRequest},
                                              {kFox, kAttribute, 1, ErrorCode::NotEnough}}) {
    Protocol_character::PetReroll(pet, type, slot);
    EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), code) << pet << " " << type << " " << slot;
  }
  EXPECT_EQ(Fox()->adventure_attrib_1, held);
  EXPECT_EQ(diamonds(), before);
  server.Arrange([](server::Player me) { me.Give(kDiamond, 1); });
  Protocol_character::PetReroll(kFox, kAttribute, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_NE(Fox()->adventure_attrib_1, held);
  EXPECT_EQ(diamonds(), before + 1 - price);
}

TEST(PetGrowthServer, SkillsAndTheSpecialLevelOnlyInOpenSlotsAndUpToTheirTop) {
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) {
    me.SetLevel(4);
    me.Info().gold = 3199;
  });
  Protocol_character::PetBattleSkillLevelUp(kFox, 2, 0);
  EXPECT_NE(AwaitReplies(), 0) << "the second slot opens at big star 3";
  for (const int slot : {0, 4}) {
    Protocol_character::PetBattleSkillLevelUp(kFox, slot, 0);
    EXPECT_NE(AwaitReplies(), 0) << slot;
  }
  Protocol_character::PetBattleSkillLevelUp(kFox, 1, 1);
  EXPECT_NE(AwaitReplies(), 0) << "level 2 costs 3200 gold, guided too before the guide reports its step";
  // Twice 3200 pays for one skill level and one special level, so the 0 gold checked below shows
  // that each took its full price once.
  server.Arrange([](server::Player me) { me.Info().gold = 3200 + 3200; });
  Protocol_character::PetBattleSkillLevelUp(kFox, 1, 0);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Fox()->battle_skill_1_level, 2);
  Protocol_character::PetSpecialLevelUp(kFox, 0);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Fox()->battle_special_level, 2);
  EXPECT_EQ(DataStorage::Instance().my_character_info->gold, 0);

  // Level 10 is the top for both. The million gold set next rules out the price as the reason for
  // the two refusals.
  EditFox(server, [](pet_info& fox) { fox.battle_skill_1_level = fox.battle_special_level = 10; });
  server.Arrange([](server::Player me) { me.Info().gold = 1000000; });
  Protocol_character::PetBattleSkillLevelUp(kFox, 1, 0);
  EXPECT_NE(AwaitReplies(), 0) << "the top level";
  Protocol_character::PetSpecialLevelUp(kFox, 0);
  EXPECT_NE(AwaitReplies(), 0) << "the top level";
}

// Takes slot 1 through its stages on one character: opened by a star step, levelled, given another
// potential, then rolled. The order matters, because buying needs the slot to hold something else
// and confirming needs a roll that is waiting.
TEST(PetGrowthServer, APotentialIsLearntLevelledAndRolledButARollIsKeptOnlyWhenConfirmed) {
  constexpr int kSharpClaws = 611, kTough = 612;
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) {
    me.SetLevel(4);
    me.Give("(500301,10),(1,100000)");
  });
  Protocol_character::PetBattleBuffRoll(kFox, 1);
  EXPECT_NE(AwaitReplies(), 0) << "slot 1 opens with big star 2";
  // Star 4 is one step short of big star 2. The request moves the fox to 5, and that step itself
  // fills battle_buff_1 and draws adventure_attrib_2, so the star is not simply edited to 5.
  EditFox(server, [](pet_info& fox) { fox.star = 4; });
  Protocol_character::PetAddStar(kFox, 0);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Fox()->battle_buff_1, kSharpClaws) << "the step that opens the slot fills it with the kind's potential";
  EXPECT_NE(Fox()->adventure_attrib_2, 0) << "and draws the trait of the slot it opens";

  Protocol_character::PetBattleBuffSlotLevelUp(kFox, 1);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Fox()->battle_buff_slot_1_level, 2);
  Protocol_character::PetBattleBuffBuy(kFox, 1, kSharpClaws);
  EXPECT_NE(AwaitReplies(), 0) << "it holds that one";
  Protocol_character::PetBattleBuffBuy(kFox, 1, kTough);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Fox()->battle_buff_1, kTough);

  Protocol_character::PetBattleBuffRoll(kFox, 1);
  EXPECT_NE(AwaitReplies(), 0) << "a roll costs 50 diamonds";
  // The refused roll left nothing waiting, so there is nothing to confirm.
  Protocol_character::PetBattleBuffRollConfirm(kFox, 1);
  EXPECT_NE(AwaitReplies(), 0) << "nothing drawn to keep";
  server.Arrange([](server::Player me) { me.Info().diamond = 100; });
  Protocol_character::PetBattleBuffRoll(kFox, 1);
  EXPECT_EQ(AwaitReplies(), 0);
  // A draw waits in battle_buff_roll_1 and must differ from the potential held. Confirming moves
  // it to battle_buff_1 and sets the roll column back to 0. Diamonds go from 100 to 50 over both
  // requests, so only the roll is paid for.
  const int drawn = Fox()->battle_buff_roll_1;
  EXPECT_TRUE(drawn != 0 && drawn != kTough) << drawn;
  EXPECT_EQ(Fox()->battle_buff_1, kTough) << "a roll alone changes nothing";
  Protocol_character::PetBattleBuffRollConfirm(kFox, 1);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(std::pair(Fox()->battle_buff_1, Fox()->battle_buff_roll_1), std::pair(drawn, 0));
  EXPECT_EQ(DataStorage::Instance().my_character_info->diamond, 50);
}

// The obstacles are lifted one after another: the fighting slot, nothing spent, the level, the
// maze team and the hunt. The last request but one succeeds only when none is left.
TEST(PetGrowthServer, ARebirthGivesBackWhatAnIdlePetAteAndUsedAndStartsItAgain) {
  constexpr int kBear = 302, kBiscuit = 600001;
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) { me.SetLevel(30); });
  Protocol_character::PetReborn(kFox);
  EXPECT_NE(AwaitReplies(), 0) << "the fox fights";
  // Slot 0 means the pet is neither carried nor fighting.
  EditFox(server, [](pet_info& fox) { fox.slot = 0; });
  Protocol_character::PetReborn(kFox);
  EXPECT_NE(AwaitReplies(), 0) << "nothing spent on it";
  Protocol_character::PetReborn(kBear);
  EXPECT_NE(AwaitReplies(), 0) << "not the player's";
  // The refund is read from food_arr and piece_arr, not worked out from level or star. So 3
  // biscuits, 10 fox shards and 5 universal pieces come back, and level 12 and star 9 need not
  // agree with them.
  EditFox(server, [](pet_info& fox) {
    fox.level = 12;
    fox.exp = 30;
    fox.star = 9;
    fox.awaken = 2;
    fox.food_arr = "(600001,3)";
    fox.piece_arr = "(500301,10),(391002,5)";
  });
  server.Arrange([](server::Player me) { me.SetLevel(29); });
  Protocol_character::PetReborn(kFox);
  EXPECT_NE(AwaitReplies(), 0) << "rebirth opens at level 30";
  server.Arrange([](server::Player me) {
    me.SetLevel(30);
    // A team is a comma list of pet ids with 0 for an empty place. The fox stands in the middle,
    // so the check has to look beyond the first entry.
    me.One<character_setting_info>().maze_unit_2 = "0,301,0";
  });
  Protocol_character::PetReborn(kFox);
  EXPECT_NE(AwaitReplies(), 0) << "the fox is in a maze team";
  server.Arrange([](server::Player me) { me.One<character_setting_info>().maze_unit_2 = "0,0,0"; });
  EditFox(server, [](pet_info& fox) { fox.adventure = 7; });
  Protocol_character::PetReborn(kFox);
  EXPECT_NE(AwaitReplies(), 0) << "the fox is on a treasure hunt, whose success its growth fixed";
  EXPECT_EQ(Held(kBiscuit), 0);
  EditFox(server, [](pet_info& fox) { fox.adventure = 0; });
  Protocol_character::PetReborn(kFox);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(std::tuple(Held(kBiscuit), Held(kFoxShard), Held(kFineWildShard)), std::tuple(3, 10, 5));
  // Star 1 with big star 1 is where a new pet begins, so rebirth goes back to that and not to 0.
  EXPECT_EQ(std::tuple(Fox()->level, Fox()->exp, Fox()->star, Fox()->big_star, Fox()->awaken),
            std::tuple(1, 0, 1, 1, 0));
  EXPECT_EQ(Fox()->food_arr + Fox()->piece_arr, "");
  Protocol_character::PetReborn(kFox);
  EXPECT_NE(AwaitReplies(), 0) << "given back once";
}

// Only a pet that has fought can recover, so fightToday runs before each free recovery. The
// refused third attempt leaves the pet marked as fought, and the paid one that follows needs no
// new fight.
TEST(PetGrowthServer, APetThatFoughtARaidTodayRecoversFreeTwiceThenForDiamondsOnce) {
  LiveServer server;
  server.EnterNewCharacter();
  const auto fightToday = [&] {
    server.Arrange([](server::Player me) {
      // Reuses the fox's row when there is one, since a second row with the same unit_id would
      // make lookups by that id ambiguous.
      const Ref<rob_unit_info> unit = me.Rows<rob_unit_info>().Find(&rob_unit_info::unit_id, kFox);
      rob_unit_info& fought = unit ? *unit : me.Add<rob_unit_info>();
      fought.unit_id = kFox;
      fought.battle_time = TimeManager::Now().ToString();
    });
  };
  server.Arrange([](server::Player me) { me.SetLevel(4); });
  Protocol_character::RobUnitRecover(kFox);
  EXPECT_NE(AwaitReplies(), 0) << "it has not fought";
  for (int free = 0; free < 2; ++free) {
    fightToday();
    Protocol_character::RobUnitRecover(kFox);
    EXPECT_EQ(AwaitReplies(), 0) << free;
    EXPECT_FALSE(UIFeaturePlunder::CheckUnitHaveBattledByunitId(kFox));
  }
  fightToday();
  EXPECT_TRUE(UIFeaturePlunder::CheckUnitHaveBattledByunitId(kFox));
  Protocol_character::RobUnitRecover(kFox);
  EXPECT_NE(AwaitReplies(), 0) << "the third costs 20 diamonds";
  EXPECT_TRUE(UIFeaturePlunder::CheckUnitHaveBattledByunitId(kFox));
  server.Arrange([](server::Player me) { me.Info().diamond = 20; });
  Protocol_character::RobUnitRecover(kFox);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(DataStorage::Instance().my_character_info->diamond, 0);
  EXPECT_FALSE(UIFeaturePlunder::CheckUnitHaveBattledByunitId(kFox));
}

// Tests both sides of the price: 3199 is refused and changes neither level nor gold, 3200 buys
// level 2 and leaves 0. The refused case must come first, because both expect to start from level
// 1.
TEST(PetGrowthServer, APotentialIsLevelledForItsWholePriceAndNotForLess) {
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) { me.SetLevel(4); });
  // Editing the star opens the slot but skips what the step would do, so the potential and its
  // slot level are filled in by hand.
  EditFox(server, [](pet_info& fox) {
    fox.star = 5;  // Past the step that opens slot 1.
    fox.battle_buff_1 = 611;
    fox.battle_buff_slot_1_level = 1;
  });
  // AwaitReplies returns a plain int, 0 for success, so the code is converted once for the table
  // below.
  constexpr int kShort = static_cast<int>(ErrorCode::NotEnough);
  struct Case {
    int gold, code, level, left;
  };
  // The second level costs 3200.
  for (const auto& [gold, code, level, left] : {Case{3199, kShort, 1, 3199}, Case{3200, 0, 2, 0}}) {
    server.Arrange([gold](server::Player me) { me.Info().gold = gold; });
    Protocol_character::PetBattleBuffSlotLevelUp(kFox, 1);
    EXPECT_EQ(AwaitReplies(), code) << gold;
    EXPECT_EQ(Fox()->battle_buff_slot_1_level, level) << gold;
    EXPECT_EQ(DataStorage::Instance().my_character_info->gold, left) << gold;
  }
}

}  // namespace
}  // namespace tavu
