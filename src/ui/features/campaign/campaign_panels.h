#pragma once

namespace tavu {

class UIHandler;

/// The campaign's stage map, the sky tower, the world boss, the time-rush vaults, the elite stages, the story chapters
/// and their panels.
void RegisterCampaign(UIHandler& handlers);
void RegisterCampaignJumps();

void RegisterLevelInfo(UIHandler& handlers);
void RegisterSelectSweepNum(UIHandler& handlers);
void RegisterBossInfo(UIHandler& handlers);
void RegisterItemStageInfo(UIHandler& handlers);
void RegisterPVEMain(UIHandler& handlers);
void RegisterPVEBigMain(UIHandler& handlers);
void RegisterQuickBattle(UIHandler& handlers);
void RegisterOffLineAward(UIHandler& handlers);
void RegisterTowerMain(UIHandler& handlers);
void RegisterTowerFloor(UIHandler& handlers);
void RegisterItemTowerStageDetail(UIHandler& handlers);
void RegisterTowerAward(UIHandler& handlers);
void RegisterMapEvilMain(UIHandler& handlers);
void RegisterWorldBoss(UIHandler& handlers);
void RegisterWorldBossRank(UIHandler& handlers);
void RegisterWorldBossResult(UIHandler& handlers);
void RegisterMelthingCopy(UIHandler& handlers);
void RegisterEliteStageMapMain(UIHandler& handlers);
void RegisterEliteChallengeBoss(UIHandler& handlers);
void RegisterEliteCollection(UIHandler& handlers);
void RegisterStoryMain(UIHandler& handlers);
void RegisterItemStoryChapter(UIHandler& handlers);
/// The chapter pictures' components.
void RegisterStoryPictures();

/// After the chapter map or the overview ends other than towards its partner: the battle camera comes back on, unless
/// the lobby has left its battle tab meanwhile.
void RestoreBattleCamera();

}  // namespace tavu
