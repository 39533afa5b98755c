/*
 * Sends facts about the client as pairs of type and value. They all pass through `Report`, which
 * holds them back until the campaign stage is high enough.
 */
#include "game/account/system_statistic.h"

#include "data/data_manager.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "game/account/account.h"
#include "protocol/requests.h"
#include "shell/game_manager.h"

namespace tavu::SystemStatistic {
namespace {

constexpr int kFirstReportedStage = 101020;

float loading_time = 0;
bool sync_once = false;

bool Report(const std::string& type, const std::string& value) {
  if (DataManager::my_stage_id() < kFirstReportedStage) return false;
  Protocol_character::SyncSystemInfo(type, value);
  return true;
}

}  // namespace

void SetLoadingTime() {
  // Zero stands for "not recorded yet", which is how later calls are ignored.
  if (loading_time == 0) loading_time = Time::Now();
}

void SyncVersion() { Report("version", ToText(GameManager::ClientVersionInt())); }
void SyncLoadingTime() { Report("loading_time", ToText(loading_time)); }

void SyncDeviceInfo() {
  Report("model", platform::DeviceModel());
  Report("system", platform::OperatingSystem());
}

void SyncFps() {
  const auto& measure = AccountHooks::Instance().frameRate;
  if (sync_once || !measure) return;
  // The flag takes the result of `Report`, so a rate held back at stage 101019 is measured and
  // tried again on the next call, and one sent at 101020 ends the attempts.
  if (const float fps = measure(); fps > 0) sync_once = Report("fps", ToText(fps));
}

}  // namespace tavu::SystemStatistic
