#include "tools/protocol-console/protocol_test.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "engine/core/reflect.h"
#include "engine/gui/immediate.h"
#include "protocol/requests.h"
#include "shell/deployment.h"
#include "tools/console/drawn_components.h"

namespace tavu {

TAVU_REFLECT(ProtocolTest, Component);

namespace {

// Stands for the deployment's test password, which is no literal of the code.
constexpr std::string_view kPassword = "\x01password";

struct RowSource {
  std::string_view label;
  std::initializer_list<std::pair<std::string_view, std::string_view>> values = {};
};

// clang-format off
constexpr RowSource kRows[] = {
    {"prototype.GetPrototypeConfig"},
    {"prototype.GetPrototypeStorage", {{"filter", "notice_config|activity_config"}}},
    {"prototype.GetPrototypeEntry"},
    {"login.CreateAccount", {{"account_name", "[auto]"}, {"password", "[auto]"}}},
    {"login.BindAccount", {{"account_name", "[account]"}, {"password", kPassword}, {"bind_type", "1"}}},
    {"login.EditAccount"},
    {"login.LoginAccount", {{"account_name", "[account]"}, {"password", kPassword}}},
    {"login.ServerSelect", {{"server_id", "1"}}},
    {"login.GetRandomName", {{"account_token", "[account]"}}},
    {"login.GetCharacters", {{"account_token", "[account]"}}},
    {"login.CreateCharacter", {{"account_token", "[account]"}, {"name", "[nickname]"}, {"avatar", "[avatar]"}, {"career", "1"}}},
    {"login.DeleteCharacter", {{"account_token", "[account]"}}},
    {"login.EditCharacter", {{"name", "[nickname]"}, {"avatar", "[avatar]"}}},
    {"login.EnterCharacter", {{"account_token", "[account]"}}},
    {"activity.CompleteTask", {{"task_id", "1"}}},
    {"activity.GiftCodeExchange"},
    {"activity.SignIn"},
    {"activity.ShareGame"},
    {"activity.ActivityExcute"},
    {"activity.ActivityQuestCommit"},
    {"activity.GetActivity"},
    {"activity.WorldBossGetDetail"},
    {"activity.WorldBossBattleStart"},
    {"activity.WorldBossBattleEnd"},
    {"activity.WorldBossFarm"},
    {"activity.WorldBossBuyBuff"},
    {"activity.WorldBossGetAward"},
    {"utility.GetAllEmail", {{"count", "10"}}},
    {"utility.OpenEmail", {{"mail_id", "1"}}},
    {"utility.GetTopLeaderBoard", {{"leaderboard_type", "1"}}},
    {"utility.GetMyLeaderBoard", {{"leaderboard_type", "1"}}},
    {"utility.MarketRefresh", {{"market_type", "1"}}},
    {"utility.MarketBuy", {{"slot", "1"}, {"market_type", "1"}}},
    {"utility.MarketChestOpen"},
    {"utility.SDKCheck", {{"type", "3"}}},
    {"utility.ShopBuyIAP"},
    {"utility.ShopIAPStart"},
    {"utility.ShopIAPCheck"},
    {"utility.ShopGoldExchange", {{"times", "1"}, {"use_diamond", "1"}}},
    {"utility.ShopBuyDress"},
    {"utility.ShopOpenChest"},
    {"utility.ShopVIPExpire"},
    {"utility.FriendApply"},
    {"utility.FriendAccept", {{"agree", "1"}}},
    {"utility.FriendGetApplyList"},
    {"utility.FriendSearch", {{"start", "1"}, {"count", "10"}}},
    {"utility.FriendGetMyFriends"},
    {"utility.FriendSendGift", {{"gift_type", "1"}}},
    {"utility.FriendReceiveGift"},
    {"utility.FriendGetPetsInfo"},
    {"utility.FriendPetToSlot"},
    {"utility.FriendDelete", {{"friend_ids", "0"}}},
    {"utility.FriendReceiveAssistIncome"},
    {"utility.FriendReceiveBuff"},
    {"utility.BlockCharacter"},
    {"utility.ArenaGetMatch"},
    {"utility.ArenaWin"},
    {"utility.ArenaBuyRuneReel", {{"num", "1"}}},
    {"utility.ArenaBuyEnchant"},
    {"utility.GetChatRoomsInfo"},
    {"utility.GetOfflineMessage"},
    {"utility.ChatUpdateRecent"},
    {"utility.ChatRead"},
    {"utility.ChatHide"},
    {"utility.CustomerFeedback"},
    {"utility.CheatReport"},
    {"utility.SubscriptionBuy"},
    {"utility.ErrorReport"},
    {"utility.PrestigeRefresh"},
    {"utility.PrestigeGetTop"},
    {"utility.PrestigeGetLog"},
    {"utility.PrestigeAdmire"},
    {"guild.GuildCreate", {{"name", "[guild_name]"}, {"icon", "0"}}},
    {"guild.GuildDismiss"},
    {"guild.GuildJoin"},
    {"guild.GuildQuit"},
    {"guild.GuildGetList", {{"search_type", "1"}}},
    {"guild.GuildSearch"},
    {"guild.GuildApplicationGet", {{"count", "10"}}},
    {"guild.GuildApplicationAccept"},
    {"guild.GuildApplicationDecline"},
    {"guild.GuildMemberGetList"},
    {"guild.GuildMemberGetDetail"},
    {"guild.GuildMemberPromote"},
    {"guild.GuildMemberDemotion"},
    {"guild.GuildMemberKick"},
    {"guild.GuildChangeNotice"},
    {"guild.GuildChangeIcon"},
    {"guild.GuildChangeLeader"},
    {"guild.GuildCaptureLeader"},
    {"guild.GuildPray"},
    {"guild.GuildPrayLog"},
    {"guild.GuildTechGetList"},
    {"guild.GuildTechUnlock"},
    {"guild.GuildTechUpgrade"},
    {"guild.GuildShopRefresh"},
    {"guild.GuildShopBuy"},
    {"guild.GuildTrainStart"},
    {"guild.GuildTrainCommit"},
    {"guild.GuildTrainGetResultList"},
    {"guild.GuildTrainGetAward"},
    {"guild.GuildStageDpsList"},
    {"guild.GuildStageGetProgress"},
    {"guild.GuildStageGetAward"},
    {"guild.GuildDonateGetList"},
    {"guild.GuildDonateRequest"},
    {"guild.GuildDonateSend"},
    {"guild.GuildBattleConverge"},
    {"guild.GuildBattleRefresh"},
    {"guild.GuildBattleFight"},
    {"guild.GuildBattleWin"},
    {"guild.GuildBattleGetInfo"},
    {"guild.GuildBattleGetLog"},
    {"guild.GuildBattleGetLB"},
    {"character.SyncAttrib"},
    {"character.SyncSetting"},
    {"character.SyncStatistic", {{"monster_kill", "-1"}, {"gold_gain", "-1"}, {"farm_progress", "-1"}, {"tower_progress", "-1"}, {"daily_kill", "-1"}, {"id_value", "-1"}}},
    {"character.SyncSystemInfo"},
    {"character.Reborn", {{"reborn", "1"}}},
    {"character.ProfessionChange", {{"profession", "1"}}},
    {"character.StartBattle", {{"stage_id", "1"}}},
    {"character.EndBattle", {{"stage_id", "1"}, {"next_stage_id", "1"}}},
    {"character.QuickBattle"},
    {"character.FarmBoss", {{"times", "1"}}},
    {"character.BagExpand", {{"times", "1"}}},
    {"character.JewelCombine", {{"jewel_proto", "1"}}},
    {"character.ItemSell"},
    {"character.ItemBuy"},
    {"character.EquipDressWear", {{"part", "1"}, {"item_proto_id", "1"}}},
    {"character.EquipSlotWear", {{"part", "1"}}},
    {"character.EquipSlotLevelup", {{"part", "1"}, {"level", "1"}}},
    {"character.EquipSlotStarUp", {{"part", "1"}}},
    {"character.EquipSlotUpgrade", {{"part", "1"}}},
    {"character.EquipSlotAddJewelSlot", {{"part", "1"}}},
    {"character.EquipSlotUseJewel", {{"part", "1"}, {"jewel_slot", "1"}, {"item_id", "1"}}},
    {"character.EquipSlotRemoveJewel", {{"part", "1"}, {"jewel_slot", "1"}}},
    {"character.EquipSlotRemoveJewelPrototype", {{"item_proto_id", "1"}}},
    {"character.EquipSlotUseEnchant", {{"part", "1"}, {"enchant_id", "1"}, {"item_id", "1"}}},
    {"character.MeltingEquipment"},
    {"character.RefreshMeltingShop", {{"type", "1"}}},
    {"character.BuyMeltingShop"},
    {"character.UpdateSkillSlot"},
    {"character.LearnSkill", {{"skill_proto", "1"}, {"level", "1"}}},
    {"character.SkillAddRune", {{"skill_id", "1"}, {"rune_id", "1"}, {"is_pvp", "1"}}},
    {"character.RuneUnlock", {{"rune_id", "1"}}},
    {"character.RuneLevelUp", {{"rune_id", "1"}}},
    {"character.RuneGradeUp", {{"rune_id", "1"}}},
    {"character.RuneRecycle", {{"rune_id", "1"}}},
    {"character.GetFriendsList"},
    {"character.GetCharacterDetail"},
    {"character.BuyDailyLimit", {{"module", "1001"}, {"num", "1"}}},
    {"character.PetGetInfo"},
    {"character.PetToSlot"},
    {"character.PetFeed", {{"num", "1"}}},
    {"character.PetCombine"},
    {"character.PetReroll"},
    {"character.PetReborn"},
    {"character.PetAddStar"},
    {"character.PetAwake"},
    {"character.PetAdventureRefresh"},
    {"character.PetAdventureStart"},
    {"character.PetAdventureCommit"},
    {"character.PetSpecialLevelUp", {{"pet_id", "1"}}},
    {"character.PetBattleSkillLevelUp", {{"pet_id", "1"}, {"slot", "1"}}},
    {"character.PetBattleBuffRoll", {{"pet_id", "1"}, {"slot", "1"}}},
    {"character.PetBattleBuffRollConfirm", {{"pet_id", "1"}, {"slot", "1"}}},
    {"character.PetBattleBuffBuy", {{"pet_id", "1"}, {"slot", "1"}, {"buff_id", "1"}}},
    {"character.PetBattleBuffSlotLevelUp", {{"pet_id", "1"}, {"slot", "1"}}},
    {"character.GuideComplete"},
    {"character.StoryComplete"},
    {"character.StoryChapterComplete"},
    {"character.CutsceneComplete"},
    {"character.TipsGetList"},
    {"character.TipsRead", {{"parameter", "0"}}},
    {"character.FormationUnlock"},
    {"character.FormationDouble"},
    {"character.UseItem", {{"num", "1"}}},
    {"character.AttribCalculate"},
    {"character.MazeGetInfo"},
    {"character.MazeRefresh"},
    {"character.MazeSetPvp"},
    {"character.MazeRoomOpen"},
    {"character.MazeRoomEndBattle"},
    {"character.MazeRoomLoot"},
    {"character.MazeRoomChooseBuff"},
    {"character.MazeRoomRefreshBuff"},
    {"character.MazeRoomGamble", {{"bet", "1"}}},
    {"character.MazeRoomAnswer", {{"count", "1"}}},
    {"character.MazeRoomGoblin"},
    {"character.MazeRoomShow", {{"room_type", "2"}}},
    {"character.MazeShopBuy", {{"num", "1"}}},
    {"character.MazeFarm"},
    {"character.RobGetLog"},
    {"character.RobGetLogDetail"},
    {"character.RobSearch"},
    {"character.RobRevenge"},
    {"character.RobStartBattle"},
    {"character.RobEndBattle"},
    {"character.RobUnitRecover"},
    {"character.StageBuffActive"},
    {"character.StageBuffReset"},
    {"character.PetWish", {{"type", "1"}}},
    {"character.PetWishExchange", {{"id", "1"}}},
    {"character.ConstellationActive"},
    {"character.WingUpgrade", {{"type", "1"}}},
    {"character.WingEquip", {{"type", "1"}}},
    {"character.EliteStageStart", {{"stage_id", "1"}}},
    {"character.EliteStageLoot", {{"stage_id", "1"}}},
    {"character.EliteStageBoost", {{"stage_id", "1"}}},
    {"character.TechLevelUp", {{"tech_id", "1"}}},
    {"character.TechResearchStart", {{"tech_research_id", "1"}, {"slot", "1"}}},
    {"character.TechResearchLoot", {{"slot", "1"}}},
    {"character.TechResearchSlotBuy", {{"slot", "1"}}},
    {"character.SuitCreateEnchant", {{"recipe_id", "1"}}},
    {"character.SuitLevelUp", {{"suit_id", "1"}}},
    {"character.SyncDailyInfo"},
    {"character.ShopBuy", {{"num", "1"}}},
    {"character.EmblemUp"},
    {"character.EmblemAwardGet"},
    {"character.AdventureQuestRefresh"},
    {"character.AdventureQuestCommit"},
    {"character.StampLevelUp"},
    {"character.StampTierLevelUp"},
    {"character.StampSell", {{"stamp_ins_id_arr", "0"}}},
    {"character.StampToSlot"},
    {"character.StampTempleGet", {{"type", "1"}}},
    {"character.StampTempleToMax"},
    {"gm.GMJumpStage", {{"stage", "1"}}},
    {"gm.GMSetStageProgress", {{"stage", "1"}}},
    {"gm.GMSetLevel", {{"level", "1"}}},
    {"gm.GMSetReborn", {{"reborn", "1"}}},
    {"gm.GMAddItem", {{"id", "1"}, {"num", "1"}}},
    {"gm.GMResetCount"},
    {"gm.GMGetOfflineAward", {{"time", "5"}}},
    {"gm.GMSaveProfile", {{"memo", "0"}}},
    {"gm.GMTimeForward", {{"time", "1"}, {"reset", "1"}}},
    {"gm.GMFinishAdventure"},
    {"gm.GMSaveAutomationLog"},
    {"gm.GMSetEquipSlotLevel"},
    {"gm.GMAskFriendRequest"},
    {"gm.GMAskFriendSendGift"},
    {"gm.GMAskGuildApplication"},
    {"gm.GMAskGuildPetRequest"},
    {"gm.GMAskGuildPetDonate"},
    {"gm.GMAskGuildTrainingAward"},
    {"gm.GMGuildStageProgressAdd"},
    {"gm.GMAskGuildLeaderSleep"},
    {"gm.GMLadderGoNext"},
    {"gm.GMSetBuff"},
    {"gm.GMParseSaveLog"},
    {"gm.GMPetUpgrade"},
    {"gm.GMChooseArenaOpponent"},
    {"gm.GMHackLogin"},
    {"gm.GMCloneCharacter"},
    {"gm.GMTaskClear"},
    {"gm.GMRecordCharacter"},
    {"gm.GMSetRobTarget"},
    {"gm.GMSetRoomType"},
    {"gm.GMOpenAllRoom"},
    {"gm.GMSendMsgToChatServer"},
    {"gm.GMSetFriendPoint"},
    {"gm.GMSetFrozen"},
    {"gm.GMMazeFarm"},
    {"gm.GMBatchStart"},
    {"gm.GMBatchReport"},
    {"gm.GMSimulateSet"},
    {"gm.GMSimulateExcute"},
    {"gm.GMGuildBattleSet"},
    {"gm.GMGuildBattlePointSet"},
};
// clang-format on

constexpr Rect kView{{10, 400}, {400, 800}};
constexpr float kRowHeight = 20, kRowWidth = 370;

ProtocolTest::Row MakeRow(const RowSource& source) {
  const std::string_view name = source.label.substr(source.label.find('.') + 1);
  const Operation* operation = ProtocolHelper::Find(name);
  if (!operation) throw std::logic_error(fmt::format("no operation {}", name));
  ProtocolTest::Row row{.label = std::string(source.label), .values = {}};
  for (const Operation::Argument& argument : operation->arguments) {
    row.values.push_back(argument.type == Operation::ArgumentType::Text ? "" : "0");
  }
  for (const auto& [key, value] : source.values) {
    const auto named = std::ranges::find(operation->arguments, key, &Operation::Argument::name);
    if (named == operation->arguments.end()) throw std::logic_error(fmt::format("{} has no {}", name, key));
    const auto index = named - operation->arguments.begin();
    if (value == kPassword) {
      row.password = static_cast<int>(index);
    } else {
      row.values[index] = value;
    }
  }
  return row;
}

}  // namespace

const std::vector<ProtocolTest::Row>& ProtocolTest::Rows() {
  static const std::vector<Row> rows = [] {
    std::vector<Row> made;
    for (const RowSource& source : kRows) made.push_back(MakeRow(source));
    return made;
  }();
  return rows;
}

void ProtocolTest::Press(const Row& row) {
  const Operation& operation = *ProtocolHelper::Find(row.label.substr(row.label.find('.') + 1));
  std::vector<std::string> values = row.values;
  if (row.password >= 0) values[row.password] = Deployment::Current().testPassword;
  SendOperation(operation, std::move(values));
}

void ProtocolTest::Draw() {
  if (immediate::BeginWindow("Protocol test", kView)) {
    immediate::BeginScroll("Rows", {0, 0});
    button_line = 0;
    for (const Row& row : Rows()) {
      const int line = button_line++;
      if (immediate::Button(row.label, {{0, line * kRowHeight}, {kRowWidth, (line + 1) * kRowHeight}})) Press(row);
    }
    immediate::EndScroll();
  }
  immediate::EndWindow();
}

void ProtocolTest::OnEnabled() { DrawnComponents<ProtocolTest>::Add(this); }

void ProtocolTest::OnDisabled() { DrawnComponents<ProtocolTest>::Remove(this); }

void RegisterProtocolConsoles() {
  RegisterTypes<ProtocolTest>();
  DrawnComponents<ProtocolTest>::AddPass();
}

}  // namespace tavu
