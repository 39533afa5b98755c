#pragma once

namespace tavu {

class UIHandler;

/// The campaign's stage map and its panels.
void RegisterCampaign(UIHandler& handlers);

void RegisterStageEntry(UIHandler& handlers);
void RegisterBossInfo(UIHandler& handlers);
void RegisterStageCell(UIHandler& handlers);
void RegisterChapterMap(UIHandler& handlers);
void RegisterChapterOverview(UIHandler& handlers);
void RegisterQuickBattle(UIHandler& handlers);
void RegisterOffLineAward(UIHandler& handlers);

/// After the chapter map or the overview ends other than towards its partner: the battle camera comes back on, unless
/// the lobby has left its battle tab meanwhile.
void RestoreBattleCamera();

}  // namespace tavu
