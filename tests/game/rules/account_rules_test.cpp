/*
 * Binds small server, account and character replies and checks what the login rules make of them:
 * which servers are listed, which count as closed and which character slots may be filled. Tables
 * and replies go in before the rules are asked, because the rules are passed no more than an id or
 * a slot.
 */
#include "game/rules/login/account_rules.h"

#include <gmock/gmock.h>

#include "data/prototype_storage.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

using namespace UIFeatureAccount;
using testing::ElementsAre;

std::vector<int> IdsOf(const std::vector<Ref<server_config>>& servers) {
  std::vector<int> ids;
  for (const Ref<server_config>& server : servers) ids.push_back(server->id);
  return ids;
}

TEST(AccountRules, OpenServersAreListedInDisplayOrder) {
  AddTableRows("server_config",
               R"([{"id": 1, "open_time": ""}, {"id": 2, "open_time": "soon"}, {"id": 3, "open_time": ""},
                                    {"id": 4, "open_time": ""}, {"id": 5, "open_time": "2999-01-01 00:00:00"}])");
  BindReply({{"account_info", R"({"id": 1, "last_server_id": 0, "last_server_id_2": 3})"},
             {"server_stat_info", R"([{"id": 1, "display_order": 3}, {"id": 3, "display_order": 1, "stat": 4},
                                      {"id": 4, "display_order": 2, "stat": 1}])"}});
  // Server 2 has no stat row and an unreadable open time, yet it is listed; 5 opens in the future
  // and isn't.
  EXPECT_THAT(IdsOf(GetAllServers()), ElementsAre(3, 2, 4, 1));
  EXPECT_THAT(IdsOf(GetRecentServers()), ElementsAre(3));
  // The stat row of server 1 has no stat and counts as closed, while server 2, without a row,
  // doesn't.
  EXPECT_TRUE(IsServerClosed(1));
  EXPECT_FALSE(IsServerClosed(2));
  EXPECT_EQ(GetServerStatBgByServerId(3), "");
  EXPECT_EQ(GetServerStatBgByServerId(4), "UI_IconFrame_Green");
}

TEST(AccountRules, FurtherSlotsNeedProgressOfTheAccountsOwnCharacters) {
  LoadContentTables();
  EXPECT_FALSE(CheckCharaCreateCondition(0));
  BindReply({{"account_info", R"({"id": 1})"},
             {"dict_character_info", R"([{"id": 7, "account_id": 1, "raw_level": 49, "reborn": 1},
                                         {"id": 8, "account_id": 2, "raw_level": 50, "reborn": 2}])"}});
  std::vector<bool> allowed;
  // Slot 1 stays shut at level 49. Character 8 has level 50 but belongs to account 2, so it
  // doesn't help.
  for (int slot = 0; slot < 5; ++slot) allowed.push_back(CheckCharaCreateCondition(slot)->allowed);
  EXPECT_THAT(allowed, ElementsAre(true, false, true, false, true));
  EXPECT_THAT(CheckCharaCreateCondition(1)->reason, testing::HasSubstr("50"));
}

}  // namespace
}  // namespace tavu
