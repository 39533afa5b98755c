#pragma once

/// Reports a few facts about the client to the server, once the player is some way into the campaign.
namespace tavu::SystemStatistic {

/// Only the first call counts.
void SetLoadingTime();
void SyncVersion();
void SyncLoadingTime();
void SyncDeviceInfo();
/// Once in a run, and only if a rate has been measured.
void SyncFps();

}  // namespace tavu::SystemStatistic
