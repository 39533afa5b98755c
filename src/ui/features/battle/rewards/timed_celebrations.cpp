// CelebrateUpgrade and CelebrateAddSlot: the equipment's two celebrations, which close by themselves.
#include <utility>

#include "shell/notify_mgr.h"
#include "shell/time_watcher.h"
#include "ui/events.h"
#include "ui/features/common/helpers/equipment_follow_ups.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

enum Event { Close2_CelebrateUpgrade = 1, Close2_CelebrateAddSlot = 1 };

/// Closes itself after its delay in game time, unless closed before.
class TimedCelebration : public UIBinder {
 public:
  TimedCelebration(std::string timer, float delayTime) : delayTime(delayTime), timer_(std::move(timer)) {}

  /// The timer's name is the kind's: one opened while another's timer runs gets none, and stays until closed.
  void OnStart() override {
    ownsTimer_ = !TimeWatcher::Instance().ContainKey(timer_);
    if (!ownsTimer_) return;
    TimeWatcher::Instance().AddWatcher(timer_, static_cast<std::uint32_t>(delayTime * 1000), false,
                                       WhileAlive(this, &TimedCelebration::OnTimeUp), true);
  }

  void OnBtnClose() override {
    Close();
    // Only its own: the other one of the kind still closes itself in its time.
    if (std::exchange(ownsTimer_, false)) TimeWatcher::Instance().RemoveWatcher(timer_);
    FollowUp();
  }

  /// Seconds.
  float delayTime;

 protected:
  virtual void FollowUp() = 0;

 private:
  /// The timer has gone by the time it fires, and its name may be another's.
  void OnTimeUp() {
    ownsTimer_ = false;
    OnBtnClose();
  }

  std::string timer_;
  bool ownsTimer_ = false;
};

class UIBinderCelebrateUpgrade final : public TimedCelebration {
 public:
  UIBinderCelebrateUpgrade() : TimedCelebration("UIBinder_CelebrateUpgrade", 4.5f) {}

 private:
  void FollowUp() override {
    UIHub::ShowPanel(UIPanelType::EquipLvSectionUp);
    for (const auto& panel : UIHub::GetBinders<IEquipSlotUpgraded>(UIPanelType::EquipLvSectionUp)) {
      panel->RepEquipSlotUpgrade();
    }
    for (const auto& panel : UIHub::GetBinders<IEquipSlotUpgraded>(UIPanelType::EquipLvUp)) {
      panel->RepEquipSlotUpgrade();
    }
  }
};

class UIBinderCelebrateAddSlot final : public TimedCelebration {
 public:
  UIBinderCelebrateAddSlot() : TimedCelebration("UIBinder_CelebrateAddSlot", 2) {}

 private:
  void FollowUp() override { NotifyMgr::Broadcast(Events::UIEquipSlotAddJewelSlot, 0); }
};

}  // namespace

void RegisterTimedCelebrations(UIHandler& handlers) {
  handlers.Panel<UIBinderCelebrateUpgrade>(UIPanelType::CelebrateUpgrade).OnClose(Close2_CelebrateUpgrade);
  handlers.Panel<UIBinderCelebrateAddSlot>(UIPanelType::CelebrateAddSlot).OnClose(Close2_CelebrateAddSlot);
}

}  // namespace tavu
