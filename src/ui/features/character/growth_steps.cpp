#include "ui/features/character/growth_steps.h"

#include "game/actors/audio/audio_manager.h"
#include "game/character/evolve.h"
#include "game/character/evolve_manager.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/player/player_manager.h"
#include "game/rules/character/chara_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/game_manager.h"
#include "ui/events.h"
#include "ui/framework/panel.h"

namespace tavu::UIFeatureChara {
namespace {

constexpr MessageId kCannotAdvance{4761};
constexpr MessageId kCannotBeReborn{4762};
/// The rebirth's refusal is captioned by this word itself, not through the message table.
constexpr const char* kRebirthRefusalCaption = "确认";

void Refuse(MessageId why, const DialogButtons& buttons = UIHub::ConfirmButton()) {
  AudioManager::Instance().PlayUISE(UISound::kRefuse);
  UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(why), buttons);
}

}  // namespace

void ProfessionChange() {
  AudioManager::Instance().Skip_Default_Button_Sound = true;
  const Handle<EvolveManager> evolves = EvolveManager::Instance();
  const Ref<Player> me = PlayerManager::LocalPlayer();
  if (!evolves || !evolves->CanUpgrade()) return Refuse(kCannotAdvance);
  AudioManager::Instance().PlayUISE(UISound::kConfirm);
  Protocol_character::ProfessionChange(me->profession()->NextEvolve.As<Profession>()->ProfessionId);
}

void Reborn() {
  AudioManager::Instance().Skip_Default_Button_Sound = true;
  const Handle<EvolveManager> evolves = EvolveManager::Instance();
  const Ref<Player> me = PlayerManager::LocalPlayer();
  if (!evolves || !evolves->CanRebirth()) {
    return Refuse(kCannotBeReborn, {{UIEnum_CheckDlgBtnType::Confirm, kRebirthRefusalCaption}});
  }
  // The rebirth changes the power while the request is out: report it once, after the reply.
  GameManager::IsSyncPower = false;
  UINotifyMgr::Broadcast(Events::UIReborn);
  Protocol_character::Reborn(me->RebirthLevel() + 1);
  ProtocolManager::SetHttpCallback(RebornFinish, RebornFinish);
  AudioManager::Instance().PlayUISE(UISound::kConfirm);
}

void RebornFinish() {
  GameManager::IsSyncPower = true;
  if (const Ref<Player> me = PlayerManager::LocalPlayer()) me->SyncPower();
}

void Succ_Server_ProfessionChange(int errorCode) {
  if (errorCode != 0) return;
  // More professions follow: the advancement panel comes back after the celebration.
  if (CheckCurProfessionTheLastOfBirth()) {
    UIHub::CloseUI(UIPanelType::CharaProfUp);
  } else {
    UIHub::HidePanel(UIPanelType::CharaProfUp);
  }
  // The Hero page hides all but its backdrop while the celebration shows, and stands again once it has gone.
  UIHub::LoadUI(UIPanelType::CelebrateChara);
}

void Succ_Server_Reborn(int errorCode) {
  if (errorCode != 0) return;
  UIHub::CloseUI(UIPanelType::CharaReborn);
  UIHub::LoadUI(UIPanelType::CelebrateChara);
}

}  // namespace tavu::UIFeatureChara

namespace tavu {

void RegisterCharaGrowth(UIHandler& handlers) {
  handlers.Listen(Events::ServerProfessionChange, UIFeatureChara::Succ_Server_ProfessionChange);
  handlers.Listen(Events::ServerReborn, UIFeatureChara::Succ_Server_Reborn);
}

}  // namespace tavu
