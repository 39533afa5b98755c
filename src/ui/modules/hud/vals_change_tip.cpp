/*
 * Turns each request for a tip into an opened panel filled with its content, or drops it while
 * tips are off. Lists, items and pairs go through `OpenBox`, which leaves one box of values at a
 * time; single lines and traps go through `OpenSingle`, under a key for each kind. Both return
 * null when nothing may open, so the `Show` overloads fill only what they get. The shared `delay`
 * is used up by the next box of lines or pairs that opens.
 */
#include "ui/modules/hud/vals_change_tip.h"

#include "ui/framework/panel.h"
#include "ui/modules/hud/change_tips.h"
#include "ui/widgets/ui_state_animator.h"

namespace tavu {
namespace {

constexpr float kPairsHeight = -50;
constexpr float kTitledPairsHeight = -129;

/// Empty if there is nothing to show, or tips are off.
Ref<UIBinderTipValsChange> OpenBox(std::size_t rows) {
  // Checked before anything closes, so an empty list or a dropped tip leaves the box on the screen
  // as it is.
  if (rows == 0 || !UIHudText_ValsChangeTip::Instance().isEnable) return nullptr;
  for (const auto& shown : UIHub::GetBinders<UIBinderTipValsChange>(UIPanelType::Tip_ValsChange)) shown->CloseAtOnce();
  return UIHub::LoadUI<UIBinderTipValsChange>(UIPanelType::Tip_ValsChange);
}

// The delay is taken only once a box has opened: a request that shows nothing leaves it for the
// next one.
Ref<UIBinderTipValsChange> OpenDelayedBox(std::size_t rows) {
  const Ref<UIBinderTipValsChange> box = OpenBox(rows);
  if (!box || UIHudText_ValsChangeTip::delay <= 0) return box;
  const float delay = std::exchange(UIHudText_ValsChangeTip::delay, 0.0f);
  if (const auto animator = box->Holder()->GetComponent<UIStateAnimator>()) {
    animator->SetStateParams(UIStateType::Open, delay);
  }
  // `showTime` is in milliseconds and the delay in seconds: a delay of 0.5 adds 500, so that the
  // wait doesn't use up the time for reading.
  box->showTime += TruncateToInt(delay * 1000);
  return box;
}

template <class Tip>
Ref<Tip> OpenSingle(UIPanelType type, std::string_view key) {
  return UIHudText_ValsChangeTip::Instance().isEnable ? SingleTip::Open<Tip>(type, key) : nullptr;
}

}  // namespace

UIHudText_ValsChangeTip& UIHudText_ValsChangeTip::Instance() {
  static UIHudText_ValsChangeTip instance;
  return instance;
}

void UIHudText_ValsChangeTip::Show(const std::vector<std::string>& lines, gui::TextAnchor alignment) {
  if (const auto box = OpenDelayedBox(lines.size())) box->SetInfo(lines, alignment);
}

void UIHudText_ValsChangeTip::Show(const std::vector<std::string>& lines, int width, gui::TextAnchor alignment) {
  if (const auto box = OpenDelayedBox(lines.size())) box->SetInfo(lines, width, alignment);
}

void UIHudText_ValsChangeTip::Show(const std::vector<Ref<Item>>& items) {
  // Opened without the delay, which stays set for a later box of lines or pairs.
  if (const auto box = OpenBox(items.size())) box->SetInfo(items);
}

void UIHudText_ValsChangeTip::Show(const TipPairs& pairs) {
  if (const auto box = OpenDelayedBox(pairs.size())) {
    box->SetInfo(pairs);
    box->SetPos(kPairsHeight);
  }
}

void UIHudText_ValsChangeTip::Show(const TipPairs& pairs, const std::string& Title, int ImgTitle) {
  if (const auto box = OpenDelayedBox(pairs.size())) {
    box->SetInfo(pairs, Title, ImgTitle == 1);
    box->SetHaveTitlePos(kTitledPairsHeight);
  }
}

void UIHudText_ValsChangeTip::Show(const std::string& str, int width, std::uint32_t showtime) {
  const auto tip = OpenSingle<UIBinderTipStrsChange>(UIPanelType::Tip_StrsChange, "TipStrsChangeType1_InstanceId");
  if (tip) tip->SetInfo1(str, width, showtime);
}

void UIHudText_ValsChangeTip::Show(const std::string& str1, const std::string& /*str2*/, int width) {
  // A key other than the plain line's, so the two layouts are tracked apart though they share a
  // panel type.
  const auto tip = OpenSingle<UIBinderTipStrsChange>(UIPanelType::Tip_StrsChange, "TipStrsChangeType2_InstanceId");
  if (tip) tip->SetInfo2(str1, width);
}

void UIHudText_ValsChangeTip::Show(const std::string& title, const std::string& name, const std::string& des,
                                   const std::string& icon, std::uint32_t showtime) {
  const auto tip = OpenSingle<UIBinderTrap>(UIPanelType::Trap, "TipTrap_InstanceId");
  if (tip) tip->SetInfo(title, name, des, icon, showtime);
}

void ShowTip(const std::string& text) { UIHudText_ValsChangeTip::Instance().Show(text); }

void ShowTip(MessageId message) { ShowTip(DataParserHelper::getMessage(message)); }

void ShowTipEvenIfOff(const std::string& text) {
  bool& enabled = UIHudText_ValsChangeTip::Instance().isEnable;
  // Tips are on just for this call, which is enough because `OpenSingle` reads the flag before
  // `ShowTip` returns; the old value is then put back.
  const bool wasEnabled = std::exchange(enabled, true);
  ShowTip(text);
  enabled = wasEnabled;
}

}  // namespace tavu
