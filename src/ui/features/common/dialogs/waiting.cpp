/*
 * Covers the time a request takes with a waiting panel, and gives the network layer its dialogs.
 * RegisterWaiting registers the panel and hands ProtocolManager a RequestDialogs, which passes its
 * calls on to UIHub. The panel starts with its contents hidden; a timer reveals them after three
 * seconds, while OnUpdate moves the dots.
 */
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "net/protocol_manager.h"
#include "shell/time_watcher.h"
#include "shell/while_alive.h"
#include "ui/features/common/dialogs/dialogs.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_asset.h"
#include "ui/framework/ui_hooks.h"

namespace tavu {
namespace {

enum Slot { Con_Indicator = 1, Txt_Waiting = 2 };

constexpr MessageId kWaiting{4616};
constexpr std::uint32_t kMillisecondsUnseen = 3000;
constexpr float kSecondsPerDot = 0.4f;
constexpr int kMaxDots = 3;

/// Blocks the screen during a request, and shows itself only if that takes long.
class UIBinderWaiting : public UIBinder {
 public:
  void OnStart() override {
    SetVisible(false);
    // WhileAlive ties the callback to this binder, which may be gone when the timer fires.
    TimeWatcher::Instance().AddWatcher(NotifyKey(), kMillisecondsUnseen, false,
                                       WhileAlive(this, [this] { SetVisible(true); }), true);
  }

  void OnUpdate() override {
    lastTime_ += Time::Delta();
    if (lastTime_ <= kSecondsPerDot) return;
    lastTime_ = 0;
    // Runs through 0, 1, 2, 3 and back to 0. Spaces stand in for the missing dots, so one dot is
    // followed by two spaces and the text keeps its length.
    pointCount_ = (pointCount_ + 1) % (kMaxDots + 1);
    onUpdateTxt(Txt_Waiting, DataParserHelper::getMessage(kWaiting) + std::string(pointCount_, '.') +
                                 std::string(kMaxDots - pointCount_, ' '));
  }

  // Without this the timer of a quickly answered request would stay registered after its panel.
  void OnEnd() override { TimeWatcher::Instance().RemoveWatcher(NotifyKey()); }

 private:
  // The instance id keeps the timers of different waiting panels apart.
  std::string NotifyKey() const { return "UI_Waiting_ServerCallback" + ToText(insID); }
  void SetVisible(bool visible) const {
    for (const Slot slot : {Con_Indicator, Txt_Waiting}) onUpdateState_ShowOrHide(slot, visible);
  }

  int pointCount_ = 0;
  float lastTime_ = 0;
};

class RequestDialogs final : public IRequestDialogs {
 public:
  bool CanShowDialogs() const override { return static_cast<bool>(UIAsset::Instance()); }
  // The hook is optional; while it is unset, no guide counts as playing.
  bool IsGuidePlaying() const override { return UIHooks::Get().isGuidePlaying && UIHooks::Get().isGuidePlaying(); }
  void LoadWaiting() override { UIHub::LoadWaiting(); }
  void CloseWaiting() override { UIHub::CloseWaiting(); }

  void ShowNotice(const std::string& text, const std::string& button, std::function<void()> on_closed) override {
    UIHub::LoadCheckDialogUI("", text, {{UIEnum_CheckDlgBtnType::Confirm, button}},
                             [on_closed = std::move(on_closed)](UIEnum_CheckDlgBtnType) {
                               if (on_closed) on_closed();
                             });
  }
};

}  // namespace

void RegisterWaiting(UIHandler& handlers) {
  handlers.Panel<UIBinderWaiting>(UIPanelType::Waiting);
  ProtocolManager::SetDialogs(MakeRef<RequestDialogs>());
}

}  // namespace tavu
