#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "protocol/requests.h"
#include "server/features/common/characters.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;

constexpr int kFirstFloor = 801, kSecondFloor = 802;
constexpr int kMazeLevel = 20;
constexpr int kCamp = 2, kHandGameRoom = 1, kLair = 5, kRaidersDen = 8, kSecondFloorLair = 3;
constexpr int kDiamond = 2, kGold = 1, kMazeStar = 8, kBronzeKey = 380101, kFuryDraught = 380201;
constexpr int kBlessing = 7;

/// When a raid began by the server's calendar, as the server keeps it with its raider's raids.
struct raid_begun : Record {
  TAVU_REFLECTED(raid_begun);
  int raid_id = 0;
  std::string served_at;
};
TAVU_REFLECT(raid_begun, void, raid_id, served_at);

const character_maze_info& Maze() { return *DataStorage::Instance().my_character_maze_info; }
int Held(int id) { return DataGetHelper::GetConditionValue(id); }

/// A new character at the maze's level, with the first floor laid out.
class MazeServer : public testing::Test {
 protected:
  void SetUp() override {
    server_.EnterNewCharacter();
    Protocol_character::MazeGetInfo();
    EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << "the maze opens at its level";
    server_.Arrange([](server::Player me) {
      me.SetLevel(kMazeLevel);
      me.Give(kDiamond, 100);
      me.Give(kGold, 5000);
      me.Give(kMazeStar, 100);
    });
    Protocol_character::MazeGetInfo();
    ASSERT_EQ(AwaitReplies(), 0);
  }

  /// The raider of the den, searched out in prey mode from the den itself.
  int FindRaider() {
    server_.Arrange([](server::Player me) { me.One<character_maze_info>().pvp_mode = 1; });
    const int room = Maze().current_index;
    StandIn(kRaidersDen);
    Protocol_character::RobSearch(kRaidersDen);
    EXPECT_EQ(AwaitReplies(), 0);
    StandIn(room);
    const Ref<rob_target_info> target =
        DataStorage::Instance().my_rob_target_info_arr.Find(&rob_target_info::maze_room_id, kRaidersDen);
    return target ? target->id : 0;
  }

  /// Every defender of the round fallen.
  static std::string Fallen(int raid, int row) {
    const Ref<rob_target_info> target = DataStorage::Instance().my_rob_target_info_arr.Find(&rob_target_info::id, raid);
    if (!target) return "";
    const std::string& squad = row == 1   ? target->defend_squad_1
                               : row == 2 ? target->defend_squad_2
                                          : target->defend_squad_3;
    std::string left;
    for (std::size_t open = squad.find('('); open != std::string::npos; open = squad.find('(', open + 1))
      left += squad.substr(open, squad.find(',', open) - open) + ",0)";
    return left;
  }

  /// The player in prey mode, and another player of the server at the maze's level, in prey too, who finds them in a
  /// den: its id.
  int PreyAndHunter() {
    const int hunter = server_.CreateCharacter("Vesper", 3);
    server_->Edit([&](server::Request& request) {
      request.Character(hunter).SetLevel(kMazeLevel);
      request.Character(hunter).One<character_maze_info>().pvp_mode = 1;
    });
    server_.Arrange([](server::Player mine) { mine.One<character_maze_info>().pvp_mode = 1; });
    return hunter;
  }

  void StandIn(int room) {
    server_.Arrange([room](server::Player me) { me.One<character_maze_info>().current_index = room; });
  }

  LiveServer server_;
};

TEST_F(MazeServer, AFloorIsResetFreeThenForDiamondsAndTheNextOpensOnceItsGuardianFalls) {
  Protocol_character::MazeRefresh(0, kSecondFloor);
  EXPECT_NE(AwaitReplies(), 0) << "the guardian stands";
  for (const int resets : {1, 2}) {
    Protocol_character::MazeRefresh(0, kFirstFloor);
    ASSERT_EQ(AwaitReplies(), 0) << resets;
  }
  EXPECT_EQ(Held(kDiamond), 100);
  Protocol_character::MazeRefresh(0, kFirstFloor);
  EXPECT_NE(AwaitReplies(), 0) << "no free reset is left, and none was paid for";
  Protocol_character::MazeRefresh(1, kFirstFloor);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(kDiamond), 80);
  server_.Arrange([](server::Player me) { me.One<character_maze_info>().boss_clear = 1; });
  Protocol_character::MazeRefresh(0, kSecondFloor);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Maze().current_maze, kSecondFloor);
  EXPECT_EQ(Maze().maze_level, 2);
  EXPECT_EQ(Held(kDiamond), 80) << "the way down is free";
  Protocol_character::MazeSetPvp(2);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::BadRequest));
}

TEST_F(MazeServer, ARoomServesOnlyTheOneWhoStandsInItAndOnce) {
  // The hand game, from the camp and then in its room; a stake that there isn't.
  Protocol_character::MazeRoomGamble(1);
  EXPECT_NE(AwaitReplies(), 0);
  StandIn(kHandGameRoom);
  Protocol_character::MazeRoomGamble(9);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::BadRequest));
  Protocol_character::MazeRoomGamble(1);
  ASSERT_EQ(AwaitReplies(), 0);
  ASSERT_EQ(DataStorage::Instance().my_maze_gamble_result_info_arr.Count(), 1);
  Protocol_character::MazeRoomGamble(1);
  EXPECT_NE(AwaitReplies(), 0) << "played once";
  // The riddles are only in their room; a buff only from the camp's altar, once.
  Protocol_character::MazeRoomAnswer(3);
  EXPECT_NE(AwaitReplies(), 0);
  StandIn(kCamp);
  const std::string pool = Maze().maze_buff_pool;
  ASSERT_FALSE(pool.empty());
  Protocol_character::MazeRoomChooseBuff(kCamp, 9999);
  EXPECT_NE(AwaitReplies(), 0) << "not on offer";
  const int offered = std::stoi(pool.substr(1));
  Protocol_character::MazeRoomChooseBuff(kCamp, offered);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Maze().maze_buff_current, std::to_string(offered));
  Protocol_character::MazeRoomChooseBuff(kCamp, offered);
  EXPECT_NE(AwaitReplies(), 0) << "taken once a roll";
  Protocol_character::MazeRoomRefreshBuff();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(kDiamond), 80);
  EXPECT_EQ(Maze().maze_buff_enable, 1);
}

TEST_F(MazeServer, TheShopsSellForTheirPrice) {
  Protocol_character::MazeShopBuy(7, 2);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::BadRequest)) << "a blessing is bought one at a time";
  Protocol_character::MazeShopBuy(4, 2);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(kMazeStar), 84);
  EXPECT_EQ(Held(kBronzeKey), 2);
  // A trader's goods are sold only in its room.
  const Ref<market_info> good = DataStorage::Instance().my_market_info_arr.Find(&market_info::market_type, 2);
  ASSERT_TRUE(good);
  Protocol_utility::MarketBuy(good->slot, 2, 0);
  EXPECT_NE(AwaitReplies(), 0);
  StandIn(good->slot / 100);
  Protocol_utility::MarketBuy(good->slot, 2, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_utility::MarketBuy(good->slot, 2, 0);
  EXPECT_NE(AwaitReplies(), 0) << "sold once";
}

TEST_F(MazeServer, TheSweepOpensWhatTheMovesReachBelowTheFirstFloor) {
  const int moves = Maze().maze_move;
  Protocol_character::MazeFarm();
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << "the battle menu offers no sweep here";
  EXPECT_EQ(Maze().room_opened, 1);
  EXPECT_EQ(Maze().maze_move, moves);
  EXPECT_EQ(Held(kGold), 5000);
  server_.Arrange([](server::Player me) { me.One<character_maze_info>().boss_clear = 1; });
  Protocol_character::MazeRefresh(0, kSecondFloor);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::MazeFarm();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Maze().room_opened, 11) << "every room but the guardian's";
  EXPECT_EQ(DataStorage::Instance().dict_maze_room_info.Get(kSecondFloorLair)->looted, 1);
  EXPECT_GT(Held(kGold), 5000);
  Protocol_character::MazeFarm();
  EXPECT_NE(AwaitReplies(), 0) << "nothing is left to sweep";
  EXPECT_EQ(DataManager::getLastError()->desc, "Every room of this floor is open already.");
}

TEST_F(MazeServer, AFightIsReportedOnlyWhileTheMazeIsOpen) {
  StandIn(kLair);
  server_.Arrange([](server::Player me) { me.SetLevel(kMazeLevel - 1); });
  const int gold = Held(kGold);
  Protocol_character::MazeRoomEndBattle(kLair, 1);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed));
  EXPECT_EQ(Held(kGold), gold);
  server_.Arrange([](server::Player me) { me.SetLevel(kMazeLevel); });
  Protocol_character::MazeRoomEndBattle(kLair, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(DataStorage::Instance().dict_maze_room_info.Get(kLair)->looted, 1);
  EXPECT_GT(Held(kGold), gold);
}

TEST_F(MazeServer, ABlessingIsSoldOnlyAtTheCampAltar) {
  StandIn(kLair);
  Protocol_character::MazeShopBuy(kBlessing, 1);
  EXPECT_NE(AwaitReplies(), 0);
  EXPECT_EQ(Held(kMazeStar), 100);
  EXPECT_TRUE(Maze().maze_buff_current.empty());
  StandIn(kCamp);
  Protocol_character::MazeShopBuy(kBlessing, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(kMazeStar), 80);
  EXPECT_FALSE(Maze().maze_buff_current.empty());
}

TEST_F(MazeServer, AFightPotionIsDrunkOnlyAsAFightBegins) {
  server_.Arrange([](server::Player me) { me.Give(kFuryDraught, 3); });
  struct Case {
    const char* where;
    int room;
    int level;
  };
  for (const Case& refused : {Case{"the camp, with no fight", kCamp, kMazeLevel},
                              Case{"a lair, while the maze is closed", kLair, kMazeLevel - 1}}) {
    StandIn(refused.room);
    server_.Arrange([&](server::Player me) { me.SetLevel(refused.level); });
    Protocol_character::UseItem(kFuryDraught, 1, "", 0);
    EXPECT_NE(AwaitReplies(), 0) << refused.where;
    EXPECT_EQ(Held(kFuryDraught), 3) << refused.where;
  }
  server_.Arrange([](server::Player me) { me.SetLevel(kMazeLevel); });
  StandIn(kLair);
  Protocol_character::UseItem(kFuryDraught, 1, "", 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(kFuryDraught), 2);
  Protocol_character::MazeRoomEndBattle(kLair, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::UseItem(kFuryDraught, 1, "", 0);
  EXPECT_NE(AwaitReplies(), 0) << "the lair's monster has fallen";
  // At a raider's den, before the raid's first round only.
  StandIn(kRaidersDen);
  const int raid = FindRaider();
  Protocol_character::UseItem(kFuryDraught, 1, "", 0);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::RobStartBattle(raid, 1, "0");
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::RobEndBattle(raid, 1, "(0,1)", Fallen(raid, 1));
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::UseItem(kFuryDraught, 1, "", 0);
  EXPECT_NE(AwaitReplies(), 0);
  EXPECT_EQ(Held(kFuryDraught), 1);
}

TEST_F(MazeServer, ADensRaiderIsTheNearestOtherPlayerWhoseMazeIsOpenInPreyModeElseOneThatTheServerPlays) {
  const int me = DataStorage::Instance().my_character_info->id;
  const auto target = [] {
    return DataStorage::Instance().my_rob_target_info_arr.Find(&rob_target_info::maze_room_id, kRaidersDen);
  };
  const auto leaveTheFloor = [] {
    Protocol_character::MazeRefresh(0, kFirstFloor);
    ASSERT_EQ(AwaitReplies(), 0);
  };
  // A player below the maze's level has no maze to raid: the server's own raiders come, each of its own name.
  const int pipkin = server_.CreateCharacter("Pipkin");
  server_.Enter(me);
  std::vector<std::string> names;
  for (int floor = 0; floor < 2; ++floor) {
    ASSERT_NE(FindRaider(), 0);
    EXPECT_NE(target()->target_id, me);
    names.push_back(target()->target_name);
    leaveTheFloor();
  }
  EXPECT_EQ(names, std::vector<std::string>({"Thistlewaite", "Grimble"}));

  // A player at the player's own level who walks the maze in peace can't be raided.
  const int far = server_.CreateCharacter("Farrow"), near = server_.CreateCharacter("WWWWWWWWWWWW");
  server_->Edit([&](server::Request& request) {
    request.Character(far).SetLevel(60);
    request.Character(far).One<character_maze_info>().pvp_mode = 1;
    request.Character(near).SetLevel(23);
    request.Character(near).One<character_maze_info>().pvp_mode = 1;
    request.Character(near).One<character_setting_info>().maze_unit_3 = "0";
    request.Character(pipkin).SetLevel(kMazeLevel);
    request.Character(pipkin).One<character_maze_info>().pvp_mode = 0;
  });
  server_.Enter(me);
  ASSERT_NE(FindRaider(), 0);
  EXPECT_EQ(target()->target_id, near) << "the nearest level in prey mode, the player's own left out";
  EXPECT_EQ(target()->target_name, "WWWWWWWWWWWW");
  EXPECT_EQ(target()->defend_squad_3, "(0,23,1)") << "the player's own defence";
}

// The server's raiders are of every class, each with a portrait of its own class; once the sample names are taken,
// by raiders or players, they are named as the creation screen's dice name a player, never numbered.
TEST_F(MazeServer, TheServersRaidersAreOfEveryClassAndNamedAsPlayersAreOnceTheSampleNamesAreTaken) {
  struct Raider {
    std::string name;
    int career;
    std::string avatar;
    bool operator==(const Raider&) const = default;
  };
  const auto meet = [this] {
    const int raid = FindRaider();
    const Ref<rob_target_info> target = DataStorage::Instance().my_rob_target_info_arr.Find(&rob_target_info::id, raid);
    if (!target) return Raider{};
    Protocol_character::GetCharacterDetail(target->target_id);
    EXPECT_EQ(AwaitReplies(), 0);
    const Ref<character_info> raider = DataStorage::Instance().dict_character_info.Get(target->target_id);
    EXPECT_EQ(target->target_avatar, raider->avatar);
    EXPECT_EQ(raider->profession, raider->career * 100 + 1) << "a new character of its class";
    // The den searched anew, as on the next floor.
    server_.Arrange([](server::Player me) { me.Rows<rob_target_info>().Clear(); });
    return Raider{raider->name, raider->career, raider->avatar};
  };
  EXPECT_EQ(meet(), (Raider{"Thistlewaite", 2, "Icon_Avatar_2_1"}));
  EXPECT_EQ(meet(), (Raider{"Grimble", 1, "Icon_Avatar_1_1"}));
  EXPECT_EQ(meet(), (Raider{"Morwenna", 3, "Icon_Avatar_3_3"}));
  // Others took the other sample names (the arena's Ysolde among them), and the first name that the dice would give.
  const int server_id = DataStorage::Instance().my_character_info->server_id;
  server_->Edit([&](server::Request& request) {
    for (const char* name : {"Bartholomeus", "Quillan", "Ravenswarden", "Wendeline", "ashwyn"})
      server::NewCharacter(request, 0, server_id, name, 1);
  });
  EXPECT_EQ(meet(), (Raider{"Brynric", 1, "Icon_Avatar_1_1"})) << "the second part of each list";
  EXPECT_EQ(meet(), (Raider{"Cormir", 3, "Icon_Avatar_3_3"}));
  std::vector<std::string> names;
  for (int raider = 0; raider < 20; ++raider) names.push_back(meet().name);
  EXPECT_EQ(names[17], "Ashric") << "the first parts again, each with the next last part";
  for (const std::string& name : names) {
    EXPECT_TRUE(std::ranges::none_of(name, [](char c) { return c == ' ' || (c >= '0' && c <= '9'); })) << name;
  }
}

// Raiders are other players: where another player could raid, none is made up for the player's log, and a raid made
// stands in both logs, the raider's own and its target's, with the raider's name and looks.
TEST_F(MazeServer, WhereAnotherPlayerCouldRaidOnlyTheRaidsItMadeAreLoggedInBothLogs) {
  const auto raidsOnMe = [] {
    std::vector<Ref<rob_result_info>> raids;
    for (const int key : DataStorage::Instance().dict_rob_result_info_arr.Keys()) {
      for (const Ref<rob_result_info>& raid : DataStorage::Instance().dict_rob_result_info_arr.Get(key))
        raids.push_back(raid);
    }
    return raids;
  };
  const int me = DataStorage::Instance().my_character_info->id;
  const int hunter = server_.CreateCharacter("Vesper", 3);
  server_->Edit([&](server::Request& request) {
    request.Character(hunter).SetLevel(kMazeLevel);
    request.Character(hunter).Info().avatar = "Icon_Avatar_3_2";
    request.Character(hunter).One<character_maze_info>().pvp_mode = 1;
  });
  server_.Arrange([](server::Player mine) { mine.One<character_maze_info>().pvp_mode = 1; });
  Protocol_character::RobGetLog();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_TRUE(raidsOnMe().empty()) << "no raid made up where a player could come";

  // The other player raids the player, wins a round and gives the rest up.
  server_.Enter(hunter);
  Protocol_character::MazeGetInfo();
  ASSERT_EQ(AwaitReplies(), 0);
  const int raid = FindRaider();
  ASSERT_EQ(DataStorage::Instance().my_rob_target_info_arr.Find(&rob_target_info::id, raid)->target_id, me);
  StandIn(kRaidersDen);
  Protocol_character::RobStartBattle(raid, 1, "0");
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::RobEndBattle(raid, 1, "(0,1)", Fallen(raid, 1));
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::RobEndBattle(raid, 0, "", "");
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::RobGetLog();
  ASSERT_EQ(AwaitReplies(), 0);
  ASSERT_EQ(DataStorage::Instance().my_rob_result_info_arr.Count(), 1);
  EXPECT_EQ(DataStorage::Instance().my_rob_result_info_arr.First()->target_id, me);
  EXPECT_TRUE(raidsOnMe().empty()) << "the player could raid the raider, so no one is made up for it either";

  server_.Enter(me);
  Protocol_character::RobGetLog();
  ASSERT_EQ(AwaitReplies(), 0);
  const std::vector<Ref<rob_result_info>> raids = raidsOnMe();
  ASSERT_EQ(raids.size(), 1u);
  EXPECT_EQ(raids[0]->character_id, hunter);
  EXPECT_EQ(raids[0]->character_name, "Vesper");
  EXPECT_EQ(raids[0]->character_avatar, "Icon_Avatar_3_2");
  EXPECT_EQ(std::vector({raids[0]->result_1, raids[0]->result_2, raids[0]->result_3}), std::vector({1, -3, -3}));
  Protocol_character::RobGetLogDetail(raids[0]->id);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(DataStorage::Instance().dict_rob_battle_info_arr.Get(hunter).Count(), 1);
}

TEST_F(MazeServer, ARaidIsFoughtAtItsDenRoundByRoundByRestedUnitsOfThePlayersOwn) {
  server_.Arrange([](server::Player me) { me.One<character_maze_info>().pvp_mode = 0; });
  StandIn(kRaidersDen);
  Protocol_character::RobSearch(kRaidersDen);
  EXPECT_NE(AwaitReplies(), 0) << "raids are made in prey mode";
  const int raid = FindRaider();
  const Ref<rob_target_info> target = DataStorage::Instance().my_rob_target_info_arr.Find(&rob_target_info::id, raid);
  EXPECT_FALSE(target->defend_squad_1.empty());
  EXPECT_EQ(target->defend_squad_3, "(0,20,1)") << "the raider defends the last round";
  Protocol_character::RobSearch(kRaidersDen);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(DataStorage::Instance().my_rob_target_info_arr.Count(), 1) << "one raider a den";

  StandIn(kCamp);
  Protocol_character::RobStartBattle(raid, 1, "0,301");
  EXPECT_NE(AwaitReplies(), 0) << "a den's raid is fought in the den";
  StandIn(kRaidersDen);
  Protocol_character::RobEndBattle(raid, 1, "(0,1)", Fallen(raid, 1));
  EXPECT_NE(AwaitReplies(), 0) << "no round has begun";
  struct Refused {
    int row;
    const char* squad;
    const char* why;
  };
  for (const Refused& refused :
       {Refused{2, "0", "round 1 comes first"}, Refused{1, "", "an empty squad"}, Refused{1, "0,0", "a unit twice"},
        Refused{1, "0,301,302,303", "four units"}, Refused{1, "305", "a pet of someone else's"}}) {
    Protocol_character::RobStartBattle(raid, refused.row, refused.squad);
    EXPECT_NE(AwaitReplies(), 0) << refused.why;
  }
  Protocol_character::RobStartBattle(raid, 1, "0,301");
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(DataStorage::Instance().my_rob_unit_info_arr.Count(), 1) << "the pet rests; the character is not counted";
  Protocol_character::RobStartBattle(raid, 1, "0,301");
  ASSERT_EQ(AwaitReplies(), 0) << "a round begun again before its report fields the pets its first start rested";
  Protocol_character::RobEndBattle(raid, 1, "(0,1)", "(0,0)");
  EXPECT_NE(AwaitReplies(), 0) << "the defenders are not those of the round";
  Protocol_character::RobEndBattle(raid, 1, "(0,1)(301,1.5)", Fallen(raid, 1));
  EXPECT_NE(AwaitReplies(), 0) << "no unit has more than its health";
  const int gold = Held(kGold);
  Protocol_character::RobEndBattle(raid, 1, "(0,0.5)(301,0)", Fallen(raid, 1));
  ASSERT_EQ(AwaitReplies(), 0);
  const Ref<rob_result_info> record =
      DataStorage::Instance().my_rob_result_info_arr.Find(&rob_result_info::rob_id, raid);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->star, 1);
  EXPECT_EQ(record->result_1, 1);
  EXPECT_EQ(Held(kGold), gold + 1000) << "the first star's loot";
  Protocol_character::RobEndBattle(raid, 1, "(0,0.5)(301,0)", Fallen(raid, 1));
  EXPECT_NE(AwaitReplies(), 0) << "a round is reported once";
  for (const char* tired : {"0", "301"}) {
    Protocol_character::RobStartBattle(raid, 2, tired);
    EXPECT_NE(AwaitReplies(), 0) << tired << " has fought";
  }
  // Given up, the raid is over: its last rounds count as not fought and the den is done with.
  Protocol_character::RobEndBattle(raid, 0, "", "");
  ASSERT_EQ(AwaitReplies(), 0);
  const Ref<rob_result_info> over = DataStorage::Instance().my_rob_result_info_arr.Find(&rob_result_info::rob_id, raid);
  EXPECT_EQ(over->result_2, -3);
  EXPECT_EQ(over->result_3, -3);
  EXPECT_EQ(DataStorage::Instance().dict_maze_room_info.Get(kRaidersDen)->battle, 1);
  Protocol_character::RobEndBattle(raid, 0, "", "");
  EXPECT_NE(AwaitReplies(), 0) << "the raid is over";
  Protocol_character::MazeRefresh(0, kFirstFloor);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_TRUE(DataStorage::Instance().my_rob_target_info_arr.empty()) << "leaving the floor leaves its raiders";
}

TEST_F(MazeServer, ARoundReportedAfterTheRaidsTimeIsOutIsNotWonAndNoOtherBegins) {
  StandIn(kRaidersDen);
  const int raid = FindRaider();
  Protocol_character::RobStartBattle(raid, 1, "0");
  ASSERT_EQ(AwaitReplies(), 0);
  server_.Arrange([raid](server::Player me) {
    me.Rows<rob_result_info>().Find(&rob_result_info::rob_id, raid)->battle_start_time = "2025-06-04T11:00:00";
  });
  Protocol_character::RobEndBattle(raid, 1, "(0,1)", Fallen(raid, 1));
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(DataStorage::Instance().my_rob_result_info_arr.Find(&rob_result_info::rob_id, raid)->result_1, -2);
  Protocol_character::RobStartBattle(raid, 2, "301");
  EXPECT_NE(AwaitReplies(), 0);
}

TEST_F(MazeServer, ALostRoundPaysNothingButRestsItsPetsAndTheRaidGoesOnToItsNextRound) {
  constexpr int kSecondPetCard = 500302;
  server_.Arrange([](server::Player me) { me.Give(kSecondPetCard, 100); });
  Protocol_character::PetCombine(kSecondPetCard);
  ASSERT_EQ(AwaitReplies(), 0);
  StandIn(kRaidersDen);
  const int raid = FindRaider();
  const int gold = Held(kGold), diamonds = Held(kDiamond);
  const auto record = [raid] {
    return DataStorage::Instance().my_rob_result_info_arr.Find(&rob_result_info::rob_id, raid);
  };
  const auto standing = [](std::string fallen) {
    for (std::size_t zero = fallen.find(",0)"); zero != std::string::npos; zero = fallen.find(",0)", zero))
      fallen.replace(zero, 3, ",1)");
    return fallen;
  };
  struct Round {
    int row;
    const char* squad;
    const char* attackLeft;
    bool defendersFall;
    int result, stars, goldWon;
    const char* what;
  };
  for (const Round& round :
       {Round{1, "301", "(301,0)", false, 0, 0, 0, "the pet falls, the defenders stand"},
        Round{2, "0", "(0,0)", true, 0, 0, 0, "both sides fall, which is no win either"},
        Round{3, "302", "(302,0.5)", true, 1, 1, 1000, "won: the first star's loot, not the third's"}}) {
    Protocol_character::RobStartBattle(raid, round.row, round.squad);
    ASSERT_EQ(AwaitReplies(), 0) << round.what;
    const std::string fallen = Fallen(raid, round.row);
    Protocol_character::RobEndBattle(raid, round.row, round.attackLeft,
                                     round.defendersFall ? fallen : standing(fallen));
    ASSERT_EQ(AwaitReplies(), 0) << round.what;
    ASSERT_TRUE(record());
    const int result = round.row == 1 ? record()->result_1 : round.row == 2 ? record()->result_2 : record()->result_3;
    EXPECT_EQ(result, round.result) << round.what;
    EXPECT_EQ(record()->star, round.stars) << round.what;
    EXPECT_EQ(record()->loot_star_1.empty(), round.stars == 0) << round.what;
    EXPECT_EQ(Held(kGold), gold + round.goldWon) << round.what;
    EXPECT_EQ(Held(kDiamond), diamonds) << round.what;
    EXPECT_EQ(record()->battle_end_time.empty(), round.row < 3) << "the raid goes on to its third round";
    if (round.row != 1) continue;
    Protocol_character::RobStartBattle(raid, 2, "301");
    EXPECT_NE(AwaitReplies(), 0) << "the pet that lost rests as one that won would";
  }
  EXPECT_EQ(DataStorage::Instance().dict_maze_room_info.Get(kRaidersDen)->battle, 1);
}

TEST_F(MazeServer, ARaidOnThePlayerIsLoggedWithItsRoundsAndAvengedOnceForMoves) {
  // The saved defence is the client's word: a unit stands once, and one not held not at all.
  server_.Arrange([](server::Player me) {
    me.One<character_setting_info>().maze_unit_1 = "301,301,999,0";
    me.One<character_setting_info>().maze_unit_2 = "0,301";
  });
  const DataStorage& store = DataStorage::Instance();
  const auto raidsOnMe = [&] {
    Ref<rob_result_info> last;
    int count = 0;
    for (const int key : store.dict_rob_result_info_arr.Keys()) {
      for (const Ref<rob_result_info>& raid : store.dict_rob_result_info_arr.Get(key)) last = raid, ++count;
    }
    return std::pair(count, last);
  };
  // In peace no raider finds the player, not even one that the server plays, however often the log is looked at.
  for (int look = 0; look < 2; ++look) {
    Protocol_character::RobGetLog();
    ASSERT_EQ(AwaitReplies(), 0);
    EXPECT_EQ(raidsOnMe().first, 0) << "in peace";
  }
  // Prey is chosen as a walk of the maze begins; the raider comes in it, not in the peace before.
  server_.Arrange([](server::Player me) {
    character_maze_info& maze = me.One<character_maze_info>();
    maze.pvp_mode = 1;
    maze.maze_start_time = DateTime::Parse(maze.maze_start_time).AddMinutes(-30).ToString();
    me.Info().create_time = DateTime::Parse(me.Info().create_time).AddDays(-1).ToString();
  });
  Protocol_character::RobGetLog();
  ASSERT_EQ(AwaitReplies(), 0);
  const Ref<rob_result_info> suffered = raidsOnMe().second;
  ASSERT_TRUE(suffered);
  EXPECT_GE(DateTime::Parse(suffered->battle_start_time), DateTime::Parse(Maze().maze_start_time));
  EXPECT_EQ(suffered->target_id, store.my_character_info->id);
  EXPECT_EQ(suffered->defend_squad_1, "(301,1,1),(0,20,1)");
  EXPECT_EQ(suffered->defend_squad_2, "");
  // Only the first round is defended: the two with no defender are the raider's.
  EXPECT_EQ(std::vector({suffered->result_1, suffered->result_2, suffered->result_3}), std::vector({1, 1, 1}));
  EXPECT_EQ(suffered->star, 3);
  EXPECT_FALSE(suffered->loot_star_3.empty()) << "each star won has its loot";
  Protocol_character::RobGetLog();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(raidsOnMe().first, 1) << "the raider comes once";
  Protocol_character::RobGetLogDetail(suffered->id);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(store.dict_rob_battle_info_arr.Get(suffered->character_id).Count(), 3);
  Protocol_character::RobGetLogDetail(suffered->id + 1000);
  EXPECT_NE(AwaitReplies(), 0) << "no raid of the player's";

  server_.Arrange([](server::Player me) { me.One<character_maze_info>().maze_move = 7; });
  Protocol_character::RobRevenge(suffered->id);
  EXPECT_NE(AwaitReplies(), 0) << "a revenge takes eight moves";
  server_.Arrange([](server::Player me) { me.One<character_maze_info>().maze_move = 10; });
  Protocol_character::RobRevenge(suffered->id);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Maze().maze_move, 2);
  const Ref<rob_target_info> revenge = store.my_rob_target_info_arr.Find(&rob_target_info::revenge_id, suffered->id);
  ASSERT_TRUE(revenge);
  EXPECT_EQ(revenge->target_id, suffered->character_id);
  Protocol_character::RobRevenge(suffered->id);
  EXPECT_NE(AwaitReplies(), 0) << "once";
  // A revenge is fought wherever the player stands.
  StandIn(kCamp);
  Protocol_character::RobStartBattle(revenge->id, 1, "0");
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(store.my_rob_result_info_arr.Find(&rob_result_info::rob_id, revenge->id)->is_revenge, 1);
}

TEST_F(MazeServer, ARevengeSpendsTheMovesHeldNowSoTimeSpentAtFullBringsNoneBack) {
  server_.Arrange([](server::Player me) { me.One<character_maze_info>().pvp_mode = 1; });
  Protocol_character::RobGetLog();
  ASSERT_EQ(AwaitReplies(), 0);
  int suffered = 0;
  for (const int key : DataStorage::Instance().dict_rob_result_info_arr.Keys()) {
    for (const Ref<rob_result_info>& raid : DataStorage::Instance().dict_rob_result_info_arr.Get(key))
      suffered = raid->id;
  }
  ASSERT_NE(suffered, 0);
  const int full = Maze().maze_move;
  // Two hours at full moves, last counted as they began.
  server_.Arrange([](server::Player me) {
    character_maze_info& maze = me.One<character_maze_info>();
    maze.maze_move_sync_time = DateTime::Parse(maze.maze_move_sync_time).AddHours(-2).ToString();
  });
  Protocol_character::RobRevenge(suffered);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Maze().maze_move, full - 8);
  Protocol_character::MazeGetInfo();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Maze().maze_move, full - 8);
}

/// The five days of a revenge are the server's: a raider whose clock was moved on ten days neither gives the victim
/// those days more, nor does a victim whose clock was moved on lose the days the server hasn't brought.
TEST_F(MazeServer, ARaidIsAvengedWithinFiveDaysOfTheServersCalendarWhateverEitherClockSays) {
  const int me = DataStorage::Instance().my_character_info->id;
  const int hunter = PreyAndHunter();
  server_.Enter(hunter);
  Protocol_gm::GMTimeForward(10 * 24 * 60, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::MazeGetInfo();
  ASSERT_EQ(AwaitReplies(), 0);
  const int target = FindRaider();
  StandIn(kRaidersDen);
  Protocol_character::RobStartBattle(target, 1, "0");
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::RobEndBattle(target, 0, "", "");
  ASSERT_EQ(AwaitReplies(), 0);

  server_.Enter(me);
  Protocol_gm::GMTimeForward(16 * 24 * 60, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::RobGetLog();
  ASSERT_EQ(AwaitReplies(), 0);
  ASSERT_EQ(DataStorage::Instance().dict_rob_result_info_arr.Get(hunter).Count(), 1);
  const int suffered = DataStorage::Instance().dict_rob_result_info_arr.Get(hunter).First()->id;
  std::string begunAt;
  server_->Edit([&](server::Request& request) {
    begunAt = request.store.Shared<raid_begun>(hunter).Find(&raid_begun::raid_id, suffered)->served_at;
  });
  const auto avengeAfresh = [&] {
    server_->Edit([&](server::Request& request) {
      // The revenge undone wholly: it took the raid's kept start too.
      RecordList<raid_begun> kept = request.store.Shared<raid_begun>(hunter);
      if (!kept.Find(&raid_begun::raid_id, suffered)) {
        auto begun = MakeRef<raid_begun>();
        begun->raid_id = suffered;
        begun->served_at = begunAt;
        kept.Add(begun);
      }
      request.Character(hunter).Rows<rob_result_info>().First()->have_revenge = 0;
      request.Character(me).Rows<rob_target_info>().RemoveIf([](const rob_target_info& t) { return t.revenge_id > 0; });
      request.Character(me).One<character_maze_info>().maze_move = 20;
    });
    Protocol_character::RobRevenge(suffered);
    return AwaitReplies();
  };
  EXPECT_EQ(avengeAfresh(), 0) << "six days by the victim's clock, moments by the server's";
  Time::StepDateFrom(Time::UnixMilliseconds() + 5LL * 24 * 3600 * 1000, Time::UtcOffsetSeconds());
  EXPECT_EQ(avengeAfresh(), 0) << "five days by the server's";
  Time::StepDateFrom(Time::UnixMilliseconds() + 1LL * 24 * 3600 * 1000, Time::UtcOffsetSeconds());
  EXPECT_NE(avengeAfresh(), 0) << "six days by the server's, four before the raider's clock wrote the raid";
}

/// A raid's start on the server's calendar dates its revenge alone: it is kept while the raid may still be avenged, and
/// goes once it has been, or once its days are out.
TEST_F(MazeServer, ARaidsStartIsKeptOnlyWhileTheRaidMayBeAvenged) {
  const int me = DataStorage::Instance().my_character_info->id;
  const int hunter = PreyAndHunter();
  const auto starts = [&] {
    std::vector<int> raids;
    server_->Edit([&](server::Request& request) {
      for (const Ref<raid_begun>& begun : request.store.Shared<raid_begun>(hunter)) raids.push_back(begun->raid_id);
    });
    return raids;
  };
  const auto raid = [&] {
    Protocol_character::MazeGetInfo();
    EXPECT_EQ(AwaitReplies(), 0);
    const int target = FindRaider();
    StandIn(kRaidersDen);
    Protocol_character::RobStartBattle(target, 1, "0");
    EXPECT_EQ(AwaitReplies(), 0);
    Protocol_character::RobEndBattle(target, 0, "", "");
    EXPECT_EQ(AwaitReplies(), 0);
    return DataStorage::Instance().my_rob_result_info_arr.Find(&rob_result_info::rob_id, target)->id;
  };
  server_.Enter(hunter);
  const int first = raid();
  EXPECT_EQ(starts(), std::vector({first}));
  // A week on by the server's calendar, a raid on a floor begun again.
  Time::StepDateFrom(Time::UnixMilliseconds() + 7LL * 24 * 3600 * 1000, Time::UtcOffsetSeconds());
  Protocol_character::MazeRefresh(0, kFirstFloor);
  ASSERT_EQ(AwaitReplies(), 0);
  const int second = raid();
  EXPECT_EQ(starts(), std::vector({second})) << "the first raid's days are out";

  server_.Enter(me);
  server_.Arrange([](server::Player mine) { mine.One<character_maze_info>().maze_move = 20; });
  Protocol_character::RobGetLog();
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::RobRevenge(first);
  EXPECT_NE(AwaitReplies(), 0) << "too long ago, with or without its start kept";
  Protocol_character::RobRevenge(second);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_TRUE(starts().empty()) << "avenged";
}

/// A raid whose start on the server's calendar is no longer kept gains no days from a clock moved on: the raider that
/// the server plays writes its raid by the victim's clock, which ran ten days ahead of the raider's.
TEST_F(MazeServer, ARaidWhoseStartIsNoLongerKeptGainsNoDaysFromAClockMovedOn) {
  const int me = DataStorage::Instance().my_character_info->id;
  server_.Arrange([](server::Player mine) { mine.One<character_maze_info>().pvp_mode = 1; });
  Protocol_gm::GMTimeForward(10 * 24 * 60, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::RobGetLog();
  ASSERT_EQ(AwaitReplies(), 0);
  Ref<rob_result_info> suffered;
  for (const int key : DataStorage::Instance().dict_rob_result_info_arr.Keys()) {
    for (const Ref<rob_result_info>& raid : DataStorage::Instance().dict_rob_result_info_arr.Get(key)) suffered = raid;
  }
  ASSERT_TRUE(suffered);
  const int raider = suffered->character_id, id = suffered->id;
  const auto avengeAfresh = [&] {
    server_->Edit([&](server::Request& request) {
      request.store.Shared<raid_begun>(raider).RemoveIf([&](const raid_begun& begun) { return begun.raid_id == id; });
      request.Character(raider).Rows<rob_result_info>().Find(&rob_result_info::id, id)->have_revenge = 0;
      request.Character(me).Rows<rob_target_info>().RemoveIf([](const rob_target_info& t) { return t.revenge_id > 0; });
      request.Character(me).One<character_maze_info>().maze_move = 20;
    });
    Protocol_character::RobRevenge(id);
    return AwaitReplies();
  };
  Time::StepDateFrom(Time::UnixMilliseconds() + 1LL * 24 * 3600 * 1000, Time::UtcOffsetSeconds());
  EXPECT_EQ(avengeAfresh(), 0) << "a day by the server's calendar";
  Time::StepDateFrom(Time::UnixMilliseconds() + 5LL * 24 * 3600 * 1000, Time::UtcOffsetSeconds());
  EXPECT_NE(avengeAfresh(), 0) << "six days by the server's, four before the victim's clock wrote the raid";
}

TEST(MazeMoves, AreBoughtOnlyOnceTheMazeHasBeenEntered) {
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) {
    me.SetLevel(kMazeLevel);
    me.Give(kDiamond, 100);
  });
  Protocol_character::BuyDailyLimit(ENUM_CONDITION_DAILY_BUY_MAZE_MOVE, 1);
  EXPECT_NE(AwaitReplies(), 0);
  EXPECT_EQ(Held(kDiamond), 100) << "the first floor's moves would have taken the place of those bought";
  Protocol_character::MazeGetInfo();
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::BuyDailyLimit(ENUM_CONDITION_DAILY_BUY_MAZE_MOVE, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Maze().maze_move, 25);
  EXPECT_EQ(Held(kDiamond), 90);

  // Moves granted with a source are shown among the awards, as every other grant is.
  DataStorage::Instance().my_temp_bag_info_arr.Clear();
  Protocol_gm::GMAddItem(ENUM_CONDITION_MAZE_MOVE, 3);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Maze().maze_move, 28);
  const Ref<temp_bag_info> shown =
      DataStorage::Instance().my_temp_bag_info_arr.Find(&temp_bag_info::item_id, ENUM_CONDITION_MAZE_MOVE);
  ASSERT_TRUE(shown) << "the moves granted are listed";
  EXPECT_EQ(shown->amount, 3);
}

/// The moves held `minutes` after their last count, which left them at `moves`.
std::function<void(server::Player)> CountedAgo(int moves, int minutes) {
  return [=](server::Player me) {
    character_maze_info& maze = me.One<character_maze_info>();
    maze.maze_move = moves;
    maze.maze_move_left_time = 0;
    maze.maze_move_sync_time = DateTime::Parse(maze.maze_move_sync_time).AddMinutes(-minutes).ToString();
  };
}

TEST_F(MazeServer, MovesBoughtOrCarriedDownAddToThoseComeBackMeanwhile) {
  server_.Arrange(CountedAgo(18, 120));
  Protocol_character::BuyDailyLimit(ENUM_CONDITION_DAILY_BUY_MAZE_MOVE, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Maze().maze_move, 25) << "back to the base of 20 first, then five bought";
  Protocol_character::MazeGetInfo();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Maze().maze_move, 25);

  server_.Arrange([](server::Player me) { me.One<character_maze_info>().boss_clear = 1; });
  Protocol_character::MazeRefresh(0, kSecondFloor);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Maze().maze_move, 25) << "the next floor down keeps the moves bought";
  server_.Arrange(CountedAgo(3, 10));
  Protocol_character::MazeRefresh(0, kSecondFloor);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Maze().maze_move, 4) << "a fresh layout brings back only the move that the time has";
}

TEST_F(MazeServer, MovesComeBackAtTheRateAndToTheCapThatTheClientShows) {
  constexpr int kCapTech = 2, kRecoveryTech = 3;
  // Each level of the sample's techs does better than the one below it, and the first better than none.
  struct Case {
    int vip, tech, level, minutes, moves;
  } cases[] = {
      {.vip = 0, .tech = 0, .level = 0, .minutes = 60, .moves = 7},    // one move in 8 minutes
      {.vip = 0, .tech = 0, .level = 0, .minutes = 600, .moves = 20},  // up to the base
      {.vip = 1, .tech = 0, .level = 0, .minutes = 600, .moves = 22},  // the VIP level's 2 more
      {.vip = 0, .tech = kCapTech, .level = 1, .minutes = 600, .moves = 22},
      {.vip = 0, .tech = kCapTech, .level = 2, .minutes = 600, .moves = 24},
      {.vip = 0, .tech = kCapTech, .level = 3, .minutes = 600, .moves = 26},
      {.vip = 0, .tech = kRecoveryTech, .level = 1, .minutes = 60, .moves = 8},  // one in 7 minutes
      {.vip = 0, .tech = kRecoveryTech, .level = 2, .minutes = 60, .moves = 10},
      {.vip = 0, .tech = kRecoveryTech, .level = 3, .minutes = 60, .moves = 12},
  };
  for (const Case& each : cases) {
    server_.Arrange([&](server::Player me) {
      me.Info().is_vip = each.vip;
      me.Rows<tech_info>().Clear();
      if (each.tech > 0) me.FindOrAdd(&tech_info::tech_id, each.tech).level = each.level;
      CountedAgo(0, each.minutes)(me);
    });
    Protocol_character::MazeGetInfo();
    ASSERT_EQ(AwaitReplies(), 0);
    EXPECT_EQ(Maze().maze_move, each.moves)
        << "VIP " << each.vip << ", tech " << each.tech << " at " << each.level << ", " << each.minutes << " minutes";
  }
}

TEST_F(MazeServer, ATrapIsLaidOneAtATimeInPlaceOfTheLastWhileTheDefenceIsOpen) {
  constexpr int kThornSnare = 380211, kMireTrap = 380212;
  server_.Arrange([](server::Player me) { me.Give("(380211,2)&(380212,1)"); });
  Protocol_character::UseItem(kThornSnare, 2, "", 0);
  EXPECT_NE(AwaitReplies(), 0) << "one at a time";
  server_.Arrange([](server::Player me) { me.SetLevel(kMazeLevel - 1); });
  Protocol_character::UseItem(kThornSnare, 1, "", 0);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << "the defence opens with the maze";
  EXPECT_EQ(Held(kThornSnare), 2);
  server_.Arrange([](server::Player me) { me.SetLevel(kMazeLevel); });
  Protocol_character::UseItem(kThornSnare, 1, "", 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Maze().maze_buff_trap, "380211");
  Protocol_character::UseItem(kMireTrap, 1, "", 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Maze().maze_buff_trap, "380212");
  EXPECT_EQ(Held(kThornSnare), 1);
  EXPECT_EQ(Held(kMireTrap), 0);
}

/// A closed room opens only next to where the player stands, for its move, and one already open is walked back into
/// free; refused, nothing moves.
TEST_F(MazeServer, ARoomOpensOnlyNextToThePlayerAndForItsMove) {
  constexpr int kFarRoom = 12, kNextRoom = 3, kLairNext = 5;
  const auto room = [](int index) { return DataStorage::Instance().dict_maze_room_info.Get(index); };
  ASSERT_EQ(Maze().current_index, kCamp);
  server_.Arrange(CountedAgo(5, 0));
  Protocol_character::MazeRoomOpen(kFarRoom, 0);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << "out of reach";
  EXPECT_EQ(room(kFarRoom)->open, 0);
  server_.Arrange(CountedAgo(0, 0));
  Protocol_character::MazeRoomOpen(kLairNext, 0);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << "no moves";
  EXPECT_EQ(room(kLairNext)->open, 0);
  EXPECT_EQ(Maze().current_index, kCamp);
  EXPECT_EQ(Maze().room_opened, 1);

  server_.Arrange(CountedAgo(1, 0));
  Protocol_character::MazeRoomOpen(kNextRoom, 0);
  ASSERT_EQ(AwaitReplies(), 0) << "the last move opens a room";
  EXPECT_EQ(room(kNextRoom)->open, 1);
  EXPECT_EQ(Maze().current_index, kNextRoom);
  EXPECT_EQ(Maze().maze_move, 0);
  Protocol_character::MazeRoomOpen(kCamp, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Maze().current_index, kCamp);
  EXPECT_EQ(Maze().maze_move, 0) << "an open room is walked into free";
  EXPECT_EQ(Maze().room_opened, 2);
}

/// A chest gives its loot once, to the one standing in its room, and a locked one only for its key; the raid doors are
/// revealed for the show item, once.
TEST_F(MazeServer, AChestIsLootedOnceInItsRoomForItsKeyAndTheRaidDoorsRevealedOnceForTheShowItem) {
  constexpr int kOldChest = 4, kBronzeChest = 4, kShowItem = 380001, kRaidDoors = 2;
  const auto room = [](int index) { return DataStorage::Instance().dict_maze_room_info.Get(index); };
  Protocol_character::MazeRoomLoot(kOldChest);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << "not in its room";
  StandIn(kOldChest);
  Protocol_character::MazeRoomLoot(kOldChest);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(kGold), 5150);
  Protocol_character::MazeRoomLoot(kOldChest);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << "looted once";
  EXPECT_EQ(Held(kGold), 5150);

  Protocol_character::MazeRoomShow(kRaidersDen);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::BadRequest)) << "only raid doors";
  Protocol_character::MazeRoomShow(kRaidDoors);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotEnough)) << "no show item";
  EXPECT_EQ(room(kRaidersDen)->show, 0);
  server_.Arrange([](server::Player me) { me.Give(kShowItem, 2); });
  Protocol_character::MazeRoomShow(kRaidDoors);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(room(kRaidersDen)->show, 1);
  EXPECT_EQ(Held(kShowItem), 1);
  Protocol_character::MazeRoomShow(kRaidDoors);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << "revealed already";
  EXPECT_EQ(Held(kShowItem), 1);

  server_.Arrange([](server::Player me) { me.One<character_maze_info>().boss_clear = 1; });
  Protocol_character::MazeRefresh(0, kSecondFloor);
  ASSERT_EQ(AwaitReplies(), 0);
  StandIn(kBronzeChest);
  Protocol_character::MazeRoomLoot(kBronzeChest);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotEnough)) << "no key";
  EXPECT_EQ(room(kBronzeChest)->looted, 0);
  server_.Arrange([](server::Player me) { me.Give(kBronzeKey, 1); });
  Protocol_character::MazeRoomLoot(kBronzeChest);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(kBronzeKey), 0);
  EXPECT_EQ(room(kBronzeChest)->looted, 1);
  Protocol_character::MazeRoomLoot(kBronzeChest);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << "looted once";
}

}  // namespace
}  // namespace tavu
