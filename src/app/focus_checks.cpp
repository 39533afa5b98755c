/*
 * Decides what a return to the application leads to, from the time since the HTTP layer's shared
 * last-alive stamp: a restart, entering the character again, or nothing. Coming back from a
 * payment rules out the restart but not the check for a new game day.
 */
#include "app/focus_checks.h"

#include "data/data_manager.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "game/rules/common/time_text.h"
#include "net/http_manager.h"
#include "net/platform_manager.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/features/lobby/game_entry.h"
#include "ui/features/lobby/lobby_scene.h"

namespace tavu {
namespace {

constexpr double kLongAbsenceMinutes = 60;

// With a refresh at 5 o'clock, 04:59 on the 2nd still belongs to the 1st.
DateTime GameDayOf(DateTime serverTime) { return serverTime.AddHours(-UIFeatureCommon::DailyRefreshOclock).Date(); }

bool IsBackFromPaying() {
  const PlatformManager& platform = PlatformManager::Instance();
  return platform.UsePlatform() && platform.DisType() == EDistributionType::Nq && platform.CurrentPlugin()->IsPayFocus;
}

}  // namespace

TAVU_REFLECT(FocusChecks, Component);

void FocusChecks::OnFocusChanged(bool focused) {
  if (!focused) return;
  DateTime& lastAlive = HttpManager::Instance().last_alive_time;
  // The stamp is the device's, whose time zone need not be the server's.
  const TimeSpan absence = Time::LocalNow() - lastAlive;
  const bool paying = IsBackFromPaying();
  // The absence is already computed, so this affects only later readers of the stamp.
  if (paying) lastAlive = Time::LocalNow();
  // The character's record outlasts a sign-out.
  if (DataManager::my_character_id() == 0 || !UIScene_Lobby::Instance().hasEnter()) return;

  if (!paying && absence.TotalMinutes() > kLongAbsenceMinutes) return GameManager::Restart();
  // Taking the absence from the server's time gives the moment of leaving on the server's clock.
  const DateTime now = TimeManager::Now();
  if (GameDayOf(now) != GameDayOf(now - absence)) {
    Protocol_login::EnterCharacter(DataManager::my_account_token(), DataManager::my_character_id());
  }
}

}  // namespace tavu
