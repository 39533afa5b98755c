/*
 * Runs the settings panel: it shows the stored values on opening and passes each change straight
 * to `Feature_Settings`, so there is no separate save step. The frame rate is the exception,
 * stored and applied by the panel itself. The two notification switches are live only while
 * `KeepsNotificationSwitches` holds, and signing out goes through a confirmation dialog.
 */
#include "data/conditions/message_ids.h"
#include "data/local_data.h"
#include "data/wire/system_unlock.h"
#include "engine/core/time.h"
#include "net/platform_manager.h"
#include "ui/features/common/dialogs/dialogs.h"
#include "ui/features/common/root/feature_settings.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/lobby/game_entry.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

enum Slot {
  Sld_Music = 2,
  Sld_Effects = 3,
  Tog_BagFull = 4,
  Tog_Plundered = 5,
  Btn_SignOut = 6,
  Btn_FeedBack = 14,
  Tog_Low = 17,
  Tog_High = 18,
  Con_Lock = 24,
  Txt_Lock = 25,
};
enum Event {
  Tog_fullbagNotify = 1,
  Tog_beenPlounderNotify = 2,
  ClickSignOut = 5,
  clickCloseSetting = 6,
  Slide_music = 7,
  Slide_musicEffect = 8,
  FeedBack_Setting = 9,
  ToGiftPack_Setting = 10,
  Tog_LowFps = 11,
  Tog_HighFps = 12,
};

/// Slots and their messages.
constexpr std::pair<int, MessageId> kTexts[] = {{1, MessageId{4605}},   {7, MessageId{4601}},   {8, MessageId{4602}},
                                                {9, MessageId{4603}},   {10, MessageId{4604}},  {11, MessageId{4606}},
                                                {15, MessageId{13143}}, {19, MessageId{10591}}, {20, MessageId{10592}},
                                                {21, MessageId{10593}}, {22, MessageId{10594}}, {23, MessageId{10595}}};
// Kept apart from `kTexts` because these are set by `onUpdateName`, not `onUpdateTxt`. The numbers
// in both tables are slots of the panel.
constexpr std::pair<int, MessageId> kCaptions[] = {{Btn_SignOut, Messages::kSignOut},
                                                   {12, MessageId{4608}},
                                                   {13, MessageId{4607}},
                                                   {Btn_FeedBack, MessageId{10091}},
                                                   {16, MessageId{10517}}};
constexpr PlatformType kChannelWithoutSignOut = 23;
constexpr int kLowFps = 30;
constexpr int kHighFps = 60;

// Asked both when the panel fills its toggles and on each toggle event, so the two sides follow
// the same rule.
bool KeepsNotificationSwitches() { return PrototypeStorage::Instance().s_shop_setting->approve_version > 0; }

class UIBinderSetting : public ClosableBinder {
 public:
  void OnStart() override {
    for (const auto& [slot, message] : kTexts) onUpdateTxt(slot, message);
    for (const auto& [slot, message] : kCaptions) onUpdateName(slot, message);
    // Bound under this panel's `insID`, so the lock follows the feature while the panel is open
    // and is dropped when it unloads.
    UIFeatureUnlock::Add(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GIFT_CODE, insID, Con_Lock, Txt_Lock);
    if (PlatformManager::Instance().CurrentPlatformType() == kChannelWithoutSignOut) {
      onUpdateState(Btn_SignOut, UIStateType::Hide);
      // With the sign-out button hidden, the feedback button moves to x = 0 and keeps its height.
      onUpdatePos(Btn_FeedBack, {0, GetRect(Btn_FeedBack)->AnchoredPosition().y});
    }
    onUpdateSlider(Sld_Music, Feature_Settings::GetSettingMusicVolume());
    onUpdateSlider(Sld_Effects, Feature_Settings::GetSettingSFXVolume());
    // Otherwise the two toggles aren't given the stored values, and `NotificationSwitch` doesn't
    // store their changes either.
    if (KeepsNotificationSwitches()) {
      onUpdateToggle(Tog_BagFull, Feature_Settings::GetSettingBagfull());
      onUpdateToggle(Tog_Plundered, Feature_Settings::GetSettingRob());
    }
    ShowFrameRate();
  }

  // Stores the rate, applies it, then redraws the toggles. The redraw has to come last, since it
  // reads the rate back from `Time`.
  void SetFrameRate(int fps) {
    LD::Set("SetupFps", fps);
    Time::SetTargetFrameRate(fps);
    ShowFrameRate();
  }

 private:
  // The two conditions are opposites, so exactly one toggle is on, whatever the rate: 60 lights
  // the high one, 30 or 59 the low one.
  void ShowFrameRate() const {
    onUpdateToggle(Tog_Low, Time::TargetFrameRate() < kHighFps);
    onUpdateToggle(Tog_High, Time::TargetFrameRate() >= kHighFps);
  }
};

// Wraps a setter so that the condition is tested at each change, not once when the panel is
// registered.
auto NotificationSwitch(void (*store)(bool)) {
  return [store](bool on) {
    if (KeepsNotificationSwitches()) store(on);
  };
}

// The lobby state is left only from the confirm callback; until then nothing has changed.
void ConfirmSignOut() {
  UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(Messages::kConfirmSignOut),
                                UIHub::ConfirmAndCancelButtons(),
                                UIHub::OnConfirm([] { GameEntry::ExitGameState(GameState::Lobby); }));
}

}  // namespace

void RegisterSetting(UIHandler& handlers) {
  handlers.Panel<UIBinderSetting>(UIPanelType::Setting)
      .On(Tog_fullbagNotify, NotificationSwitch(Feature_Settings::SetSettingBagfull))
      .On(Tog_beenPlounderNotify, NotificationSwitch(Feature_Settings::SetSettingRob))
      .On(ClickSignOut, ConfirmSignOut)
      .OnClose(clickCloseSetting)
      .On(Slide_music, Feature_Settings::SetSettinggMusicVolume)
      .On(Slide_musicEffect, Feature_Settings::SetSettingSFXVolume)
      .On(FeedBack_Setting, [] { UIHub::LoadUI(UIPanelType::FeedBack); })
      .On(ToGiftPack_Setting, [] { UIHub::LoadUI(UIPanelType::GiftPack); })
      .On(Tog_LowFps, &UIBinderSetting::SetFrameRate, kLowFps)
      .On(Tog_HighFps, &UIBinderSetting::SetFrameRate, kHighFps);
}

}  // namespace tavu
