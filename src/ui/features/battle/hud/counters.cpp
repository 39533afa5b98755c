/*
 * Drives the battle screen's coins, gold total, combo count, boss button and count-down. Coins run
 * on frame time alone and go back to their pool when it is up. The combo label follows the hit and
 * break events of the local player's combo, to which it is bound again once the player has
 * entered. The boss button is shown by a timer that the start of a battle sets, and hidden by a
 * click, a boss challenge or the end of the game.
 */
#include "ui/features/battle/hud/counters.h"

#include <cmath>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "engine/animation/animator.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/gui/button.h"
#include "engine/gui/text.h"
#include "engine/render/camera.h"
#include "engine/scene/singleton.h"
#include "game/actors/actor_manager.h"
#include "game/character/character.h"
#include "game/events.h"
#include "game/modes/battle_manager.h"
#include "game/modes/game_mode_singleplay.h"
#include "game/modes/game_root.h"
#include "game/skills/combo.h"
#include "shell/notify_mgr.h"
#include "shell/scene_pool.h"
#include "shell/time_watcher.h"
#include "shell/while_alive.h"
#include "ui/features/battle/battle_keys.h"
#include "ui/features/battle/battle_support.h"

namespace tavu {
namespace {

constexpr float kCoinSeconds = 1;
// The last part of a coin's life: of its 1 s it rests for the first half and flies for the second.
constexpr float kCoinFlightSeconds = 0.5f;
constexpr int kSmallestCombo = 2;
// Adding and removing the timer must use the same name, or a pending offer couldn't be cancelled.
constexpr char kFightBossTimer[] = "ui_battle_fightBossButton";

}  // namespace

TAVU_REFLECT(UIGold, Component);
TAVU_REFLECT(UICurrency, Component, valueText);
TAVU_REFLECT(UICombo, Component, comboText);
TAVU_REFLECT(UIBattle, Component, fightBossButton, FightBossTxt);
TAVU_REFLECT(UICountDown, Component, countDownText, animator);

// Needs a main camera, which `Update` checks for first. Half the view's height is the tangent of
// half the field of view times the distance: 60 degrees at 10 units gives about 5.77, and an
// aspect of 16:9 makes half the width about 10.26.
std::array<Vec3, 4> UIGold::GetCorners(float distance) {
  const Camera& camera = *Camera::Main();
  const Transform& eye = camera.GetTransform();
  const float height = std::tan(camera.field_of_view / 2 * kDegToRad) * distance;
  const Vec3 centre = eye.Position() + eye.Forward() * distance;
  const Vec3 right = eye.Right() * height * camera.Aspect();
  const Vec3 up = eye.Up() * height;
  return {centre - right + up, centre + right + up, centre - right - up, centre + right - up};
}

void UIGold::OnStarted() {
  time_ = kCoinSeconds;
  // The depth at which the coin starts is kept, so that it flies to the corner at that same depth.
  if (const auto camera = Camera::Main()) distance_to_camera_ = camera->WorldToScreenPoint(GetTransform().Position()).z;
}

void UIGold::Update() {
  time_ -= Time::Delta();
  // Returning here also keeps the division by `time_` below from meeting zero.
  if (time_ <= 0) return DestroySelf();
  if (time_ >= kCoinFlightSeconds || !Camera::Main()) return;
  // Each frame covers its share of the time left: in steps of 0.1 s, with 0.4, 0.3, 0.2 and 0.1 s
  // left, it goes 1/4, 1/3, 1/2 and then all of the way. The corner is worked out afresh each
  // frame, so a moving camera is followed.
  GetTransform().SetPosition(
      Lerp(GetTransform().Position(), GetCorners(distance_to_camera_)[1], Time::Delta() / time_));
}

// The object is reused, not destroyed, so its time is reset for the next coin.
void UIGold::DestroySelf() {
  time_ = kCoinSeconds;
  ScenePool::ReturnObjectToPool(&Object());
}

void UICurrency::AddGold(int gold) {
  currentGold += gold;
  valueText->SetText(ToText(currentGold));
}

void UICombo::OnEnabled() {
  Singleton<UICombo>::Register(*this);
  BindCallback();
  // The battle panel opens before the player has entered the field.
  NotifyMgr::AddListener(Events::GameInitPlayerEnd, this, &UICombo::BindCallback);
}

void UICombo::OnDisabled() {
  UnBindCallback();
  NotifyMgr::RemoveListeners(this);
}

// Lets go of the earlier combo first, so that binding on enabling and again on the player's entry
// doesn't count each hit twice. With no player yet, it stays unbound until the event.
void UICombo::BindCallback() {
  UnBindCallback();
  const Ref<Character> player = PlayerInBattle();
  if (!player) return;
  combo_ = &player->combo();
  combo_->OnComboHit.Add(this, &UICombo::OnComboHitCallback);
  combo_->OnComboBreak.Add(this, &UICombo::OnComboBreakCallback);
}

void UICombo::UnBindCallback() {
  if (!combo_) return;
  combo_->OnComboHit.RemoveAll(this);
  combo_->OnComboBreak.RemoveAll(this);
}

void UICombo::OnComboHitCallback(const ComboEventArgs& args) {
  // A lone hit is no combo: label and animator stay as they were.
  if (args.ComboHit < kSmallestCombo) return;
  comboText->SetText(ToText(args.ComboHit));
  const Handle<Animator> animator = GetComponent<Animator>();
  animator->SetInteger("ComboCount", args.ComboHit);
  animator->SetTrigger("Combo");
}

// Only the animator learns of the break; the label keeps its last number.
void UICombo::OnComboBreakCallback() { GetComponent<Animator>()->SetInteger("ComboCount", 0); }

void UIBattle::OnStarted() {
  SetShown(fightBossButton, false);
  if (fightBossButton) fightBossButton->on_click.Add(this, &UIBattle::OnClickFightBoss);
  if (FightBossTxt) FightBossTxt->SetText(DataParserHelper::getMessage(Messages::kFightBoss));
  NotifyMgr::AddListener(Events::GameChallengeBoss, this, [this] { SetFightBossBtnActive(false); });
  NotifyMgr::AddListener(Events::GameGameOver, this, [this] { SetFightBossBtnActive(false); });
  NotifyMgr::AddListener(Events::GameBattleBegin, this, &UIBattle::OnBattleBeginCallback);
}

void UIBattle::SetFightBossBtnActive(bool active) {
  // Removed before the button changes, or an offer still pending would bring the button back after
  // a boss challenge or the end of the game had hidden it.
  TimeWatcher::Instance().RemoveWatcher(kFightBossTimer);
  SetShown(fightBossButton, active);
}

void UIBattle::OnBattleBeginCallback(const GameBattleEventArgs& args) {
  // No offer in a boss fight, outside the single-player mode, or when the boss challenge is
  // already the next mode.
  if (args.IsBoss || GameRoot::CurrentModeType() != GameModeType::Singleplay) return;
  if (BattleManager::Instance().NextGameMode == GameModeType::ChallengeBoss) return;
  TimeWatcher& timers = TimeWatcher::Instance();
  // A battle that begins while an offer is pending restarts the delay from its own beginning.
  timers.RemoveWatcher(kFightBossTimer);
  timers.AddWatcher(kFightBossTimer, kFightBossDelayMs, false,
                    WhileAlive(this, [this] { SetFightBossBtnActive(true); }), true);
}

void UIBattle::OnClickFightBoss() {
  AdvanceGuide("BattleMain", "ButtonFightBoss");
  GameModeSingleplay::Instance().FightBoss();
  // Hidden here too, whether or not starting the fight raises the event that hides it.
  SetFightBossBtnActive(false);
}

// Looks at the button's own active flag, and is false when there is no button.
bool UIBattle::TriggerGuideCondition() const { return fightBossButton && fightBossButton->Object().ActiveSelf(); }

void UICountDown::OnStarted() { SetShown(animator, false); }

}  // namespace tavu
