/*
 * Fills the top bar with the player's health and currencies and scrolls announcements across it.
 * QueueRuns parses each announcement and appends it to the shared queue runsInfo; the bar's
 * OnUpdate takes the front one whenever no line is running. Announcements thus wait in order of
 * arrival, and a line is removed from the queue as it starts, not when it ends.
 */
#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "game/player/items/item_types.h"
#include "game/player/player_manager.h"
#include "ui/features/common/bars/bars.h"
#include "ui/features/common/bars/runs_info.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/framework/panel.h"
#include "ui/widgets/small_widgets.h"

namespace tavu {
namespace {

enum Slot { SonItem_CharaInfo = 1, Porg_Hp = 2, Lst_Currency = 3, Btn_DiamondCharge = 4, Img_runs = 5, Txt_runs = 6 };
enum Event { OnRecharge = 1 };
enum class RUNS_STAT { STOP, RUNNING, WAITING_FOR_NEXT, WAITING_FOR_STOP };

constexpr float kRunsStartX = 720;
// The line travels from x = 720 to 720 - 1445 = -725.
constexpr float kRunsDistance = 1445;

class UIBinderCommonTop final : public UIBinder {
 public:
  void OnStart() override {
    HideMarquee();
    const Ref<Player> player = PlayerManager::LocalPlayer();
    // Without a player the rest stays unfilled, but the marquee still works, as OnUpdate doesn't
    // need one.
    if (!player) return;
    onUpdateSonItem(SonItem_CharaInfo, PlayerManager::Instance()->PlayerUID());
    hp_ = player->Stats().GetVital(ActorStatType::Health);
    if (hp_) {
      hp_->OnCurrentValueChange.Add(this, &UIBinderCommonTop::UpdateHealthBar);
      UpdateHealthBar();
    }
    onUpdateLst(Lst_Currency, std::array{std::pair(CurrencyType::Gold, 0), std::pair(CurrencyType::Diamond, 0)});
    if (PrototypeStorage::Instance().s_shop_setting->without_iap > 0)
      onUpdateState(Btn_DiamondCharge, UIStateType::Hide);
  }

  void OnUpdate() override {
    if (state_ == RUNS_STAT::RUNNING) {
      Scroll();
    } else if (state_ == RUNS_STAT::WAITING_FOR_STOP) {
      // Lasts a single frame: the state becomes STOP, and a line queued meanwhile starts on the
      // next update.
      HideMarquee();
    } else if (!UIFeatureCommon::runsInfo.empty() && GetObj(Txt_runs)) {
      StartNextLine();
    }
  }

 private:
  void UpdateHealthBar() {
    // A maximum of zero gives no usable ratio, so the bar keeps its last progress.
    if (hp_->StatValue() > 0) onUpdateProgress(Porg_Hp, hp_->CurrentValue(), hp_->StatValue());
  }

  void HideMarquee() {
    onUpdateState_ShowOrHide(Img_runs, false);
    onUpdateTxt(Txt_runs, "");
    state_ = RUNS_STAT::STOP;
  }

  void StartNextLine() {
    onUpdateState_ShowOrHide(Img_runs, true);
    onUpdateTxt(Txt_runs, UIFeatureCommon::runsInfo.front().Line());
    UIFeatureCommon::runsInfo.pop_front();
    state_ = RUNS_STAT::RUNNING;
    elapsed_ = 0;
    // Moves the new text back to the right at once, rather than leaving it for a frame where the
    // last line ended.
    Scroll();
  }

  void Scroll() {
    const float seconds = GetComponent<UICommonSetting>(Txt_runs)->runs_seconds;
    // Also ends the line at once if the duration is 0, before the division below. With 10 seconds,
    // the line is at 720 - 1445 * 5 / 10 = -2.5 halfway through.
    if (elapsed_ >= seconds) {
      state_ = UIFeatureCommon::runsInfo.empty() ? RUNS_STAT::WAITING_FOR_STOP : RUNS_STAT::WAITING_FOR_NEXT;
      return;
    }
    elapsed_ += Time::Delta();
    Transform& line = GetObj(Txt_runs)->GetTransform();
    Vec3 position = line.LocalPosition();
    position.x = kRunsStartX - kRunsDistance * elapsed_ / seconds;
    line.SetLocalPosition(position);
  }

  Ref<ActorVital> hp_;
  RUNS_STAT state_ = RUNS_STAT::STOP;
  float elapsed_ = 0;
};

}  // namespace

TAVU_REFLECT(UIRunsInfo, void, msgid, desc, p1, p2, p3, p4);

std::string UIRunsInfo::Line() const {
  if (msgid < 1) return desc;
  std::string line = DataParserHelper::getMessage(msgid);
  // Each pass works on the result of the one before, so a p1 that itself contains "%p2%" is filled
  // in as well.
  for (const auto& [placeholder, value] : {std::pair("%p1%", p1), {"%p2%", p2}, {"%p3%", p3}, {"%p4%", p4}}) {
    line = Replace(line, placeholder, value);
  }
  return line;
}

void UIFeatureCommon::QueueRuns(const std::string& json) {
  try {
    UIRunsInfo info;
    ReadJsonText(info, json);
    // Comes last, so a text that fails to parse leaves the queue as it was.
    runsInfo.push_back(std::move(info));
  } catch (const std::exception& error) {
    LogWarning("An announcement can't be read: {}", error.what());
  }
}

void RegisterCommonTop(UIHandler& handlers) {
  handlers.Panel<UIBinderCommonTop>(UIPanelType::CommonTop).On(OnRecharge, [] {
    UIFeatureCommon::JumpTo(UIEnum_JumpType::Purch, 0, true);
  });
}

}  // namespace tavu
