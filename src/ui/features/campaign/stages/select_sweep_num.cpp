/*
 * Lets the player choose how many times to sweep a stage and sends that number. The count starts
 * at 1, and the tickets held are read once on opening as the upper limit for its steps. The stage
 * id comes through TD::val under kSweepStageKey: whoever opens the panel has to put it there
 * before the player confirms.
 */
#include "ui/features/campaign/stages/select_sweep_num.h"

#include "data/conditions/message_ids.h"
#include "game/rules/campaign/stage_rules.h"
#include "protocol/requests.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

enum Slot {
  Txt_SweepTxt = 1,
  Txt_SweepNum = 2,
  Txt_LeftNum = 3,
  Btn_Sweep = 4,
  Txt_LeftNumTitle = 5,
  Txt_Title = 6,
};
enum Event {
  Add_SelectSweepNum = 1,
  DoSweeps_SelectSweepNum = 2,
  Reduce_SelectSweepNum = 3,
  Close_SelectSweepNum = 4,
};

constexpr MessageId kSweepQuestion{4155};
constexpr MessageId kSweepTitle{13045};

/// How many times to sweep a stage, up to the tickets held when it opened. Its + and - repeat while held.
class UIBinderSelectSweepNum final : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, kSweepTitle);
    onUpdateTxt(Txt_SweepTxt, kSweepQuestion);
    onUpdateTxt(Txt_LeftNumTitle, Messages::kTicketsHeld);
    SetSweepNum(1);
    onUpdateName(Btn_Sweep, Messages::kSweep);
    maxSweepNum_ = UIFeatureBattle::SweepTicketsHeld();
    onUpdateTxt(Txt_LeftNum, maxSweepNum_);
  }

  // A step at the limit stays there: with 5 tickets, 4 becomes 5 and 5 stays 5.
  void AddSweepNum() { SetSweepNum(sweepNum_ < maxSweepNum_ ? sweepNum_ + 1 : maxSweepNum_); }
  // The floor is 1, so 2 becomes 1 and 1 stays 1.
  void ReduceSweepNum() { SetSweepNum(sweepNum_ >= 2 ? sweepNum_ - 1 : 1); }

  void DoSweep() {
    // Without a stage id nothing is sent and the panel stays open.
    if (!TD::val.Contains(kSweepStageKey)) return;
    const int stageId = TD::val.Take(kSweepStageKey);
    Protocol_character::FarmBoss(stageId, sweepNum_);
    UIHub::CloseUI(UIPanelType::SelectSweepNum);
  }

 private:
  void SetSweepNum(int value) {
    sweepNum_ = value;
    onUpdateTxt(Txt_SweepNum, value);
  }

  int sweepNum_ = 0;
  int maxSweepNum_ = 0;
};

}  // namespace

void RegisterSelectSweepNum(UIHandler& handlers) {
  handlers.Panel<UIBinderSelectSweepNum>(UIPanelType::SelectSweepNum)
      .On(Add_SelectSweepNum, &UIBinderSelectSweepNum::AddSweepNum)
      .On(DoSweeps_SelectSweepNum, &UIBinderSelectSweepNum::DoSweep)
      .On(Reduce_SelectSweepNum, &UIBinderSelectSweepNum::ReduceSweepNum)
      .OnClose(Close_SelectSweepNum);
}

}  // namespace tavu
