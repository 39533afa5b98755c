/*
 * Registers the campaign's jumps, panels and picture components in one call, and brings the battle
 * camera back when a map panel ends.
 */
#include "ui/features/campaign/campaign_panels.h"

#include "data/temp_data.h"
#include "ui/features/common/bars/bars.h"
#include "ui/features/lobby/lobby_scene.h"

namespace tavu {

void RegisterCampaign(UIHandler& handlers) {
  RegisterCampaignJumps();
  RegisterLevelInfo(handlers);
  RegisterSelectSweepNum(handlers);
  RegisterBossInfo(handlers);
  RegisterItemStageInfo(handlers);
  RegisterPVEMain(handlers);
  RegisterPVEBigMain(handlers);
  RegisterQuickBattle(handlers);
  RegisterOffLineAward(handlers);
  RegisterTowerMain(handlers);
  RegisterTowerFloor(handlers);
  RegisterItemTowerStageDetail(handlers);
  RegisterTowerAward(handlers);
  RegisterMapEvilMain(handlers);
  RegisterWorldBoss(handlers);
  RegisterWorldBossRank(handlers);
  RegisterWorldBossResult(handlers);
  RegisterMelthingCopy(handlers);
  RegisterEliteStageMapMain(handlers);
  RegisterEliteChallengeBoss(handlers);
  RegisterEliteCollection(handlers);
  RegisterStoryMain(handlers);
  RegisterItemStoryChapter(handlers);
  RegisterStoryPictures();
}

// The flag works once: if it is set, this call clears it and leaves the camera alone, and the next
// call turns the camera on unless the flag has been set again. Without the reset, the camera would
// stay off on later calls too.
void RestoreBattleCamera() {
  if (TD::val.Get<bool>(kLeftTownKey)) {
    TD::val.Set(kLeftTownKey, false);
  } else {
    UIScene_Lobby::ToggleBattleCamera(true);
  }
}

}  // namespace tavu
