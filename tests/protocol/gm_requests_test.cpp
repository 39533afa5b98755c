#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "data/data_storage.h"
#include "data/wire/operation_table.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/notify_mgr.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using Type = Operation::ArgumentType;
constexpr Type kInt = Type::Int, kFloat = Type::Float, kText = Type::Text;

TEST(GmRequests, EveryGmOperationNamesItsFieldsInOrderAndHoldsTheWaitingIndicator) {
  const struct {
    std::string_view name;
    std::vector<Operation::Argument> fields;
  } operations[] = {
      {"GMJumpStage", {{"stage", kInt}}},
      {"GMSetStageProgress", {{"stage", kInt}}},
      {"GMSetLevel", {{"level", kInt}}},
      {"GMSetReborn", {{"reborn", kInt}}},
      {"GMAddItem", {{"id", kInt}, {"num", kInt}}},
      {"GMResetCount", {{"type", kInt}}},
      {"GMGetOfflineAward", {{"time", kInt}}},
      {"GMSaveProfile", {{"arg", kInt}, {"memo", kText}}},
      {"GMTimeForward", {{"time", kInt}, {"reset", kInt}}},
      {"GMFinishAdventure", {{"get_award", kInt}}},
      {"GMSaveAutomationLog", {{"content", kText}, {"memo", kText}, {"tag", kText}}},
      {"GMSetEquipSlotLevel", {{"level", kInt}, {"grade", kInt}, {"part", kInt}}},
      {"GMAskFriendRequest", {}},
      {"GMAskFriendSendGift", {{"gift_type", kInt}}},
      {"GMAskGuildApplication", {{"num", kInt}}},
      {"GMAskGuildPetRequest", {{"pet_piece_id", kInt}}},
      {"GMAskGuildPetDonate", {{"request_id", kInt}, {"num", kInt}}},
      {"GMAskGuildTrainingAward", {{"id", kInt}}},
      {"GMGuildStageProgressAdd", {{"stage", kInt}, {"progress", kInt}}},
      {"GMAskGuildLeaderSleep", {}},
      {"GMLadderGoNext", {}},
      {"GMSetBuff", {{"buff_id", kInt}}},
      {"GMParseSaveLog", {{"log_id_arr", kText}}},
      {"GMPetUpgrade", {{"pet_id", kInt}, {"level", kInt}, {"star", kInt}}},
      {"GMChooseArenaOpponent", {{"id", kInt}, {"index", kInt}, {"adjust_bp", kInt}}},
      {"GMHackLogin", {{"id", kInt}}},
      {"GMCloneCharacter", {{"id", kInt}}},
      {"GMTaskClear", {{"id", kInt}}},
      {"GMRecordCharacter", {{"type", kInt}}},
      {"GMSetRobTarget", {{"target_id", kInt}, {"index", kInt}}},
      {"GMSetRoomType", {{"index", kInt}, {"type", kInt}}},
      {"GMOpenAllRoom", {}},
      {"GMSendMsgToChatServer",
       {{"event_enum", kInt}, {"param1", kText}, {"param2", kText}, {"param3", kText}, {"param_other", kText}}},
      {"GMSetFriendPoint", {{"friend_id", kInt}, {"point", kInt}}},
      {"GMSetFrozen", {{"stat", kInt}}},
      {"GMMazeFarm", {}},
      {"GMBatchStart", {{"batch_id", kInt}}},
      {"GMBatchReport",
       {{"id", kInt},
        {"red_id", kInt},
        {"blue_id", kInt},
        {"red_bp", kInt},
        {"blue_bp", kInt},
        {"red_hp", kFloat},
        {"blue_hp", kFloat},
        {"result", kInt},
        {"cost_time", kInt},
        {"content", kText}}},
      {"GMSimulateSet", {{"id", kInt}}},
      {"GMSimulateExcute", {{"command", kText}}},
      {"GMGuildBattleSet", {{"stat", kInt}}},
      {"GMGuildBattlePointSet", {{"astro", kInt}, {"point", kInt}}},
  };
  int served = 0;
  for (const auto& [name, fields] : operations) {
    const Operation* operation = ProtocolHelper::Find(name);
    ASSERT_NE(operation, nullptr) << name;
    EXPECT_EQ(operation->family, "gm") << name;
    EXPECT_EQ(operation->Block(), BlockType::UI) << name;
    EXPECT_EQ(operation->RetryType(), 1) << name;
    ASSERT_EQ(operation->arguments.size(), fields.size()) << name;
    for (size_t index = 0; index < fields.size(); ++index) {
      EXPECT_EQ(operation->arguments[index].name, fields[index].name) << name;
      EXPECT_EQ(operation->arguments[index].type, fields[index].type) << name;
    }
    ++served;
  }
  EXPECT_EQ(served, 42);
}

TEST(GmRequests, TwoInARowHoldTheBlockTwiceAndEachReplyAnnouncesItsCode) {
  LiveServer server;
  server.EnterNewCharacter();
  struct Heard : Tracked {
    std::vector<int> codes;
  } heard;
  Messenger::AddListener("Server_GMSetLevel", &heard, [&](int code) { heard.codes.push_back(code); });
  const int before = ProtocolManager::blockOverlapCount(BlockType::UI);
  Protocol_gm::GMSetLevel(3);
  Protocol_gm::GMSetLevel(-4);
  EXPECT_EQ(ProtocolManager::blockOverlapCount(BlockType::UI), before + 2);
  EXPECT_NE(AwaitReplies(), 0) << "no level -4";
  EXPECT_EQ(ProtocolManager::blockOverlapCount(BlockType::UI), before);
  ASSERT_EQ(heard.codes.size(), 2u);
  EXPECT_EQ(heard.codes[0], 0);
  EXPECT_NE(heard.codes[1], 0);
  EXPECT_EQ(DataStorage::Instance().my_character_info->level, 3);

  const Ref<character_info> before_forward = DataStorage::Instance().my_character_info;
  Protocol_gm::GMTimeForward(10, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_NE(DataStorage::Instance().my_character_info, before_forward) << "the record is replaced whole";
}

}  // namespace
}  // namespace tavu
