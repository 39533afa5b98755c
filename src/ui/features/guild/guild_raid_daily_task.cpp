// GuildDailyStageTask, the daily raid award: the tier that the guild's raid progress of yesterday reached, claimed
// once, and today's progress against the top tier, with the tier cell ItemGuildDailyStageTaskAward.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "data/wire/task_type.h"
#include "engine/core/text.h"
#include "engine/gui/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "game/actors/audio/audio_manager.h"
#include "game/rules/guild/guild_raid_rules.h"
#include "game/rules/guild/guild_rules.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/guild/guild_raid.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

enum Slot {
  // These four must stay consecutive and in this order, since PlaceMarks reaches them as
  // Txt_point_25 plus 0 to 3. The figures written to them come from the config, not from the
  // names.
  Txt_point_25 = 1,
  Txt_point_50 = 2,
  Txt_point_75 = 3,
  Txt_point_100 = 4,
  Proc_Complete = 5,
  Txt_today_desc = 6,
  Lst_task_award = 7,
  Txt_yesterday_title = 8,
  Lst_award = 9,
  Btn_CompleteTask = 10,
  Txt_yesterday_desc = 11,
  con_had_award = 12,
  con_no_award = 13,
  Txt_NoAward = 14,
  Txt_Title = 15,
  // The first of four ticks. PlaceMarks adds 0 to 3 to it, so 17 to 19 are taken as well and must
  // not be given to another slot.
  Img_Mark_1 = 16,
};
// Refresh_GuildDailyStageTask is the claim: it is bound to CompleteTask and redraws nothing.
enum Event { Close_GuildDailyStageTask = 1, Refresh_GuildDailyStageTask = 2 };

constexpr MessageId kTitle{13058};
constexpr MessageId kNoAward{3076};
constexpr MessageId kToday{3059};
constexpr MessageId kYesterdayText{3061};
constexpr MessageId kYesterdayTitle{3060};
constexpr float kFullBar = 100;
constexpr int kMarks = 4;

// Yesterday's side offers the one tier that can be claimed; today's side shows the bar with its
// ticks. Both are drawn once, in OnStart. After that only the claim button changes, when a
// completed task is reported by the server.
class UIBinderGuildDailyStageTask final : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    // Its tiers would leave the raid's window under it showing round it, its ribbon and buttons dimmed.
    if (const Handle<UIHolder> holder = UIHub::GetHolder(insID))
      UIHub::CoverWindowUnder(*holder, UIHub::DimUnder::Once);
    // An id below 1 means that yesterday's progress reached no tier; the panel then shows its
    // no-award side and the button stays disabled.
    can_complete_task_id = UIFeatureGuild::DailyCompletedStageTaskID();
    const bool claimable = can_complete_task_id >= 1;
    onUpdateState_ShowOrHide(con_had_award, claimable);
    onUpdateState_ShowOrHide(con_no_award, !claimable);
    if (!claimable) onUpdateTxt(Txt_NoAward, kNoAward);
    is_completed = UIFeatureGuild::IsCompletedDailyStageTaskID();
    std::vector<Ref<task_config>> tiers = UIFeatureGuild::GetTaskList(ENUM_TASK_TYPE_GUILD_STAGE_TASK);
    // The code below takes the last row as the top tier and a row's position as its mark, so the
    // ids must rise together with condition_num.
    std::ranges::stable_sort(tiers, {}, [](const Ref<task_config>& row) { return row->id; });
    onUpdateLst(Lst_task_award, tiers);
    constexpr std::array kThresholds{Txt_point_25, Txt_point_50, Txt_point_75, Txt_point_100};
    for (std::size_t i = 0; i < tiers.size(); ++i) {
      // A fifth tier has i = 4, which is held to 3, so it overwrites the fourth figure; the
      // highest tier is the one left standing there.
      onUpdateTxt(kThresholds[std::min(i, kThresholds.size() - 1)], tiers[i]->condition_num);
    }
    PlaceMarks(tiers);
    onUpdateName(Btn_CompleteTask, Messages::kClaimReward);
    onUpdateTxt(Txt_today_desc, kToday);
    onUpdateTxt(Txt_yesterday_desc, kYesterdayText);
    onUpdateTxt(Txt_yesterday_title, kYesterdayTitle);
    if (is_completed) onUpdateState(Btn_CompleteTask, UIStateType::Disable);
    if (!claimable) {
      onUpdateState(Btn_CompleteTask, UIStateType::Disable);
    } else if (const Ref<task_config> task = PrototypeStorage::Instance().dict_task_config.Get(can_complete_task_id)) {
      // A list of one, in the same row type as the tiers above.
      onUpdateLst(Lst_award, std::vector<Ref<task_config>>{task});
    }
    // Both the empty list and a top tier of 0 are kept out, as the top is the divisor. With a top
    // of 400 and progress of 100 the bar stands at 25 of 100.
    if (!tiers.empty() && tiers.back()->condition_num != 0) {
      const float top = static_cast<float>(tiers.back()->condition_num);
      onUpdateProgress(Proc_Complete, UIFeatureGuild::GetTodayGuildStageProgress() / top * kFullBar, kFullBar);
    }
  }

  /// The bar fills by today's progress against the top tier, so each tier's tick stands at its own share of the bar
  /// and its figure under it, kept within the bar's ends; a tier past the fourth takes the fourth's mark, as its
  /// figure does.
  void PlaceMarks(const std::vector<Ref<task_config>>& tiers) const {
    // No tiers give a top of 0, which hides each mark below and keeps the division from being
    // reached.
    const float top = tiers.empty() ? 0.0f : static_cast<float>(tiers.back()->condition_num);
    for (int mark = 0; mark < kMarks; ++mark) {
      const bool shown = top > 0 && static_cast<std::size_t>(mark) < tiers.size();
      const int tick = Img_Mark_1 + mark;
      onUpdateState_ShowOrHide(Txt_point_25 + mark, shown);
      if (!shown) {
        onUpdateState_ShowOrHide(tick, false);
        continue;
      }
      // The fourth mark goes to the last tier: index 3 with four tiers, index 4 with five.
      const std::size_t tier = mark == kMarks - 1 ? tiers.size() - 1 : static_cast<std::size_t>(mark);
      // Tiers of 50, 100, 150 and 200 give shares of 0.25, 0.5, 0.75 and 1. The clamp keeps a tier
      // that asks for more than the last one on the bar.
      const float share = std::clamp(static_cast<float>(tiers[tier]->condition_num) / top, 0.0f, 1.0f);
      // The bar's own end marks the top tier.
      onUpdateState_ShowOrHide(tick, share < 1);
      for (const int slot : {tick, Txt_point_25 + mark}) {
        // Both anchors meet in one point, so the element follows its share of the bar at whatever
        // width the bar is laid out.
        if (const Handle<gui::RectTransform> rect = GetRect(slot)) rect->SetAnchors({share, 0.5f}, {share, 0.5f});
      }
      const Handle<gui::RectTransform> figure = GetRect(Txt_point_25 + mark);
      const Handle<SceneObject> parent = figure ? figure->Object().Parent() : nullptr;
      const Handle<gui::RectTransform> row = parent ? parent->GetComponent<gui::RectTransform>() : nullptr;
      // Without a parent row there is no width to keep the figure within, so it stays where its
      // anchor puts it.
      if (!row) continue;
      const float width = row->Width(), half = figure->Width() / 2, at = share * width;
      // The offset is counted from the anchor. In a row 400 wide, a figure 60 wide at share 1 is
      // held to 370, an offset of -30; at share 0.5 the offset is 0. The test also keeps
      // std::clamp's lower bound below its upper one.
      if (width > 2 * half) onUpdatePos(Txt_point_25 + mark, {std::clamp(at, half, width - half) - at, 0});
    }
  }

  // Any completed task brings the panel here, so the daily task's own state is asked again before
  // the button is disabled.
  void UpdateTaskStatus() {
    is_completed = UIFeatureGuild::IsCompletedDailyStageTaskID();
    if (is_completed) onUpdateState(Btn_CompleteTask, UIStateType::Disable);
  }

  // Does nothing when no tier was reached. The sound follows the sending of the claim and doesn't
  // wait for the reply.
  void CompleteTask() const {
    if (can_complete_task_id <= 0) return;
    Protocol_activity::CompleteTask(can_complete_task_id, ENUM_TASK_TYPE_GUILD_STAGE_TASK);
    AudioManager::Instance().PlayUISESkipDef(UISound::kReward);
  }

  int can_complete_task_id = 0;
  bool is_completed = false;
};

enum TierSlot {
  Img_task_icon = 1,
  Img_award_1_icon = 2,
  Txt_award_1_num = 3,
  Img_award_2_icon = 4,
  Txt_award_2_num = 5
};
using Messages::kTimes;
constexpr int kTierIdDigits = 10;

/// One tier: its star, and the first two of its rewards.
class UIBinderItemGuildDailyStageTaskAward final : public ItemBinder<Ref<task_config>> {
 public:
  void Refresh() override {
    task = data;
    if (!task) return;
    // Tiers end in 1 to 4; any other ending, a negative id's included, has no star and shows nothing.
    const int star = task->id % kTierIdDigits;
    if (star < 1 || star > static_cast<int>(icon_name_list.size())) return;
    // The last digit of the id picks the star and the list counts from 0: an id of 5003 gives 3,
    // and so "UI_Icon_Star_N3".
    onUpdateImg(Img_task_icon, icon_name_list[star - 1]);
    const std::vector<id_and_num> awards = DataParserHelper::getIdAndNumsFromString(task->award);
    constexpr std::array<std::pair<int, int>, 2> kPlaces{
        {{Img_award_1_icon, Txt_award_1_num}, {Img_award_2_icon, Txt_award_2_num}}};
    // The cell has two places. A third reward isn't drawn, and with a single reward the second
    // place isn't touched.
    for (std::size_t i = 0; i < std::min(awards.size(), kPlaces.size()); ++i) {
      const Ref<item_config> item = PrototypeStorage::Instance().dict_item_config.Get(awards[i].id);
      // An item without a config row gets an empty picture name, while its number is still
      // written.
      onUpdateImg(kPlaces[i].first, item ? item->icon : std::string());
      onUpdateTxt(kPlaces[i].second, DataParserHelper::getMessage(kTimes) + ToText(awards[i].num));
    }
  }

  Ref<task_config> task;
  // The order is the star's order, and the size of the list is also the highest ending that
  // Refresh accepts.
  std::array<std::string, 4> icon_name_list{"UI_Icon_Star_N1", "UI_Icon_Star_N2", "UI_Icon_Star_N3", "UI_Icon_Star_N4"};
};

}  // namespace

// The claim button and the server's answer are bound apart: CompleteTask only sends, and
// UpdateTaskStatus disables the button when a task's completion succeeds.
void RegisterGuildRaidDailyTask(UIHandler& handlers) {
  using Panel = UIBinderGuildDailyStageTask;
  handlers.Panel<Panel>(UIPanelType::GuildDailyStageTask)
      .OnClose(Close_GuildDailyStageTask)
      .On(Refresh_GuildDailyStageTask, &Panel::CompleteTask)
      .OnSuccess(Events::ServerCompleteTask, &Panel::UpdateTaskStatus);
  handlers.Panel<UIBinderItemGuildDailyStageTaskAward>(UIPanelType::ItemGuildDailyStageTaskAward);
}

}  // namespace tavu
