#include "protocol/config_sync.h"
#include "protocol/events.h"

#include "data/data_manager.h"
#include "data/local_pack.h"
#include "net/http_manager.h"
#include "protocol/events.h"
#include "shell/notify_mgr.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"
#include "tests/support/server/live_server.h"
#include "tests/support/server/scripted_server.h"

namespace tavu {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr float kComplete = 2;
constexpr float kFailed = -1;

class ConfigSync : public ::testing::Test {
 protected:
  ConfigSync() {
    NotifyMgr::AddListener(Events::ServerPrototypeInitProgress,
                           [this](float progress) { notices.push_back(progress); });
    NotifyMgr::AddListener(Events::ServerPrototypeCompleteProgress, [this] { notices.push_back(kComplete); });
    NotifyMgr::AddListener(Events::ServerPrototypeInitFailed, [this] { notices.push_back(kFailed); });
  }

  /// Gives the request log's line of the download, if there was one.
  std::string Synchronise(bool boardcast = true) {
    HttpManager& transport = HttpManager::Instance();
    transport.recode_protocol = 1;
    notices.clear();
    DataManager::initPrototype(boardcast);
    EXPECT_TRUE(StepUntil([] { return !DataManager::IsSynchronising(); }));
    return transport.protocol_list.back().starts_with("GetPrototypeStorage") ? transport.protocol_list.back() : "";
  }

  PrototypeStorage& tables = PrototypeStorage::Instance();
  std::vector<float> notices;
};

TEST_F(ConfigSync, DownloadsEverythingThenNothingThenOnlyWhatChanged) {
  LiveServer server;
  EXPECT_THAT(Synchronise(), HasSubstr("filter=package_setting|skill_setting|"));
  EXPECT_THAT(notices, ElementsAre(0.01f, 0.1f, 0.2f, 0.4f, 0.6f, 0.8f, 1, kComplete));
  for (const StoreSlot& slot : tables.Slots()) EXPECT_TRUE(!slot.IsSingle() || slot.Single()) << slot.Name();
  EXPECT_EQ(tables.dict_server_config.Get(1)->url, server->Url());

  EXPECT_EQ(Synchronise(), "");
  EXPECT_THAT(notices, ElementsAre(0.01f, 0.1f, 0.2f, 0.4f, 0.8f, 1, kComplete));

  server.options.tables["item_config"] = R"([{"id": 7, "name": "Rope"}])";
  server.Restart();
  EXPECT_THAT(Synchronise(false), HasSubstr(" filter=item_config,"));
  EXPECT_EQ(tables.dict_item_config.Get(7)->name, "Rope");
  EXPECT_THAT(notices, ::testing::IsEmpty());
}

TEST_F(ConfigSync, ATruncatedPackFetchesItsLostTablesThoughItsCatalogueIsCurrent) {
  const LiveServer server;
  Synchronise();
  const std::string whole = files::Read(DataManager::filenameBin()).value();
  files::Write(DataManager::filenameBin(), whole.substr(0, whole.size() - 1));

  const ExpectedError error("pack is damaged");
  EXPECT_THAT(Synchronise(), HasSubstr(" filter=channel_config,"));
  EXPECT_EQ(files::Read(DataManager::filenameBin()).value().size(), whole.size());
}

TEST_F(ConfigSync, AnUnusableDownloadKeepsThePackAndIsReported) {
  ScriptedServer server;
  DataManager::LoadAllPrototypeMD5();
  const auto seed = files::Read(DataManager::filenameBin());
  const std::string refusal = MakeReply({{"error_code", R"({"code": 5})"}});

  for (const std::string& body : {std::string("<html>"), std::string(), std::string("[1]"), refusal}) {
    const ExpectedError error("GetPrototypeStorage Failed");
    server.Answer({{"prototype_config", R"([{"id": 1, "name": "item_config", "md5": "new"}])"}});
    server.Answer(server::HttpAnswer{.body = body});
    Synchronise();
    EXPECT_EQ(notices.back(), kFailed) << body;
    EXPECT_EQ(files::Read(DataManager::filenameBin()), seed);
  }
}

TEST_F(ConfigSync, ACatalogueOfTheWrongTypeEndsTheSynchronisationEitherWay) {
  ScriptedServer server;
  DataManager::LoadAllPrototypeMD5();
  // A row that is no object fails it; a member of the wrong type names no table, and so asks for none.
  const struct {
    std::string_view catalogue;
    float end;
  } cases[] = {
      {R"([1])", kFailed},
      {R"(["item_config"])", kFailed},
      {R"([null])", kFailed},
      {R"([{"id": 1, "name": ["item_config"], "md5": 7}])", kComplete},
      {R"({"id": "one"})", kComplete},
  };
  for (const auto& [catalogue, end] : cases) {
    std::optional<ExpectedError> error;
    if (end == kFailed) error.emplace("Get Prototype Config Failed");
    server.Answer({{"prototype_config", catalogue}});
    Synchronise();
    EXPECT_EQ(notices.back(), end) << catalogue;
  }
}

TEST_F(ConfigSync, ARequestDuringASynchronisationRunsAfterIt) {
  const LiveServer server;
  DataManager::initPrototype(false);
  Synchronise();
  EXPECT_THAT(notices, ElementsAre(0.01f, 0.1f, 0.2f, 0.4f, 0.8f, 1, kComplete));
}

TEST_F(ConfigSync, AReplyStageThatThrowsEndsItAndAllowsAnother) {
  const LiveServer server;
  Messenger::AddListener<int>("Server_GetPrototypeConfig", [thrown = std::make_shared<bool>()] {
    if (!std::exchange(*thrown, true)) throw std::runtime_error("a faulty listener");
  });
  {
    const ExpectedError reply("PHP Result:"), cause("a faulty listener"), failure("Get Prototype Config Failed");
    Synchronise();
  }
  EXPECT_EQ(notices.back(), kFailed);
  Synchronise();
  EXPECT_EQ(notices.back(), kComplete);
}

TEST_F(ConfigSync, TheToolRefreshAsksForTheBuildsEntryAndDropsOtherListeners) {
  const LiveServer server;
  bool answered = false;
  DataManager::UpdatePrototype([&] { answered = true; });
  ASSERT_TRUE(StepUntil([&] { return answered && !DataManager::IsSynchronising(); }));
  EXPECT_THAT(DataStorage::Instance().my_version_info->app_name, ::testing::EndsWith(".build"));
  EXPECT_TRUE(tables.s_battle_setting);
  EXPECT_THAT(notices, ::testing::IsEmpty());
}

}  // namespace
}  // namespace tavu
