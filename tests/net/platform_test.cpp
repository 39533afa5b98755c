/*
 * Checks how the platform layer picks its plugin, passes calls to the device bridge, and reads
 * result strings and addresses. Calls are recorded by a scripted bridge, and the deployment's
 * distribution is a shared object that the tests write to directly.
 */
#include "engine/device/activity_bridge.h"
#include "net/platform_manager.h"
#include "shell/time_manager.h"

namespace tavu {
namespace {

// Stands in for a real plugin. Inited shows whether the manager ever bound its events.
struct FakePlugin : PlatformPluginBase {
  std::string UserToken() const override { return ""; }
  std::string AccountId() const override { return ""; }
  void BindEvents() override { Inited = true; }
};

TEST(Platform, OnlyTheDistributionsPluginIsDrivenAndHearsTheActivity) {
  auto& bridge = dynamic_cast<ScriptedBridge&>(ActivityBridge::Current());
  PlatformManager& platform = PlatformManager::Instance();
  const auto plugin = MakeRef<FakePlugin>();
  Deployment::Current().distribution.disType = EDistributionType::Nq;
  // Registered for another distribution than the current one, so Login must find nothing to drive.
  platform.AddPlugin(EDistributionType::Wd, MakeRef<FakePlugin>());
  platform.Login();
  EXPECT_FALSE(platform.UsePlatform());

  platform.AddPlugin(EDistributionType::Nq, plugin);
  // Answers from inside the call, so the device id arrives while Login is still running.
  bridge.On("Login", [&](const ActivityBridge::Arguments&) {
    bridge.Deliver("OnGetDeviceID", "phone");
    return true;
  });
  platform.Login();
  plugin->LevelUp({7, "Ann", 3, 1, "One", "2024-01-01 00:00:00"}, "2024-01-01 00:01:00");

  // The times leave as seconds in text form, the second one 60 later for the minute between the
  // two dates.
  const std::int64_t created = TimeManager::GetTimeStampSeconds("2024-01-01 00:00:00");
  const std::vector<ScriptedBridge::RecordedCall> expected = {
      {"Login", {}}, {"LevelUp", {7, "Ann", 3, 1, "One", std::to_string(created), std::to_string(created + 60)}}};
  EXPECT_EQ(bridge.Calls(), expected);
  EXPECT_TRUE(plugin->Inited);
  EXPECT_EQ(platform.DeviceId(), "phone");
}

TEST(Platform, ResultStringsSplitAtCommasOnly) {
  // The first group is the code and the rest are arguments. The empty group is kept, so later
  // arguments don't move up a place.
  EXPECT_THAT(SdkResult::Parse("(10003),(a),(),(c)")->arguments, ::testing::ElementsAre("a", "", "c"));
  EXPECT_EQ(SdkResult::Parse("10001")->code, SdkResultCode::InitSucceeded);
  EXPECT_FALSE(SdkResult::Parse("(10003)(abc)"));
  EXPECT_FALSE(SdkResult::Parse(""));
}

TEST(Platform, UnsetAddressesFallBackToTheDefaultEntry) {
  DistributionData& distribution = Deployment::Current().distribution;
  distribution.entryUrls = {"http://none/", "http://test/"};
  // Beyond the two addresses in the list, so the first one is used.
  distribution.urlType = static_cast<EEntryURLType>(7);
  EXPECT_EQ(distribution.GetEntryURL(), "http://none/");
  EXPECT_EQ(PlatformData{.ServerURL = "http://live/"}.GetServerURL(true), "http://none/");
}

}  // namespace
}  // namespace tavu
