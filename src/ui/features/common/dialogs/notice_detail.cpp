/*
 * Shows a queue of notices one at a time, using the blackboard to carry the queue from one opening
 * to the next. OnStart takes the list, shows its first notice and drops it; OnEnd puts the rest
 * back and loads the panel again. Three notices thus make three openings, with two, one and none
 * left over. After the last, the welcome guide starts if it isn't complete yet.
 */
#include "game/player/mail.h"
#include "game/rules/guide_state.h"
#include "ui/features/common/dialogs/dialogs.h"
#include "ui/features/common/dialogs/scrolled_text.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

enum Event { CheckNoticeDetail = 1 };

/// Shows the first of the blackboard's notices, and opens again for the next when it has closed.
class UIBinderNoticeDetail : public ClosableBinder {
  enum Slot { Txt_Heading = 1, Txt_Content = 2, Txt_Title = 3 };
  static constexpr MessageId kTitle{13153};
  using Notices = std::vector<Ref<SystemNotice>>;

 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    notice_ = TD::obj.Value<Notices>(kNoticesKey);
    if (notice_.empty()) return;
    // The list lives in notice_ while the dialog is open; OnEnd sets the key again only if notices
    // remain.
    TD::obj.Remove(kNoticesKey);
    onUpdateTxt(Txt_Heading, notice_.front()->Title);
    SetScrolledText(*this, Txt_Content, notice_.front()->ContentDetail);
    notice_.erase(notice_.begin());
  }

  void OnEnd() override {
    if (!notice_.empty()) {
      TD::obj.Set(kNoticesKey, std::move(notice_));
      // The key must be set before this, since the new dialog reads it in OnStart.
      UIHub::LoadUI(UIPanelType::NoticeDetail);
    } else if (const auto guide = Module_Guide::Instance(); guide && !guide->CheckHasComplete(kWelcomeGuide)) {
      guide->TriggerEvt("Guide_BattleMain_Welcome");
    }
  }

 private:
  Notices notice_;
};

}  // namespace

void RegisterNoticeDetail(UIHandler& handlers) {
  handlers.Panel<UIBinderNoticeDetail>(UIPanelType::NoticeDetail).OnClose(CheckNoticeDetail);
}

}  // namespace tavu
