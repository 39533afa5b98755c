// paimingjiangli, what each place of a temple earns, with its place cell Itempaimingjiangli; and jiangli, the guild
// battle's daily tasks.
#include <string>
#include <utility>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "data/wire/task_type.h"
#include "engine/core/text.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/player/quests/quest.h"
#include "game/rules/activity/task_rules.h"
#include "ui/features/guild/guild_battle_panels.h"
#include "ui/features/guild/guild_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr int kPlaces = 4;
constexpr int kLuckyPlace = kPlaces;
constexpr MessageId kRewardsText{9326}, kTasksTitle{9327}, kLuckyRule{212905};

/// Each entry as one item of its number; entries of no item or of no number are left out.
std::vector<Ref<Item>> RewardItems(const std::string& list) {
  std::vector<Ref<Item>> items;
  for (const id_and_num& entry : DataParserHelper::getIdAndNumsFromString(list)) {
    if (entry.num <= 0) continue;
    if (const Ref<Item> item = ItemManager::CreateItem(entry.id, static_cast<int>(entry.num))) items.push_back(item);
  }
  return items;
}

class UIBinderpaimingjiangli final : public ClosableBinder {
 public:
  enum Slot { Txt_Title = 1, List_RankAward = 2, Txt_Awards = 3, Con_Note = 5 };
  enum Event { Close_paimingjiangli = 1 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, Messages::kRankingRewards);
    onUpdateTxt(Txt_Awards, kRewardsText);
    // A few rows would leave the taller window under it showing below them, half hidden.
    if (const Handle<UIHolder> holder = UIHub::GetHolder(insID))
      UIHub::CoverWindowUnder(*holder, UIHub::DimUnder::Once);
    if (TD::val.Contains(kRewardTempleKey)) guild_battle_reward_config_id = TD::val.Take<int>(kRewardTempleKey);
    if (!PrototypeStorage::Instance().dict_guild_battle_reward_config.Get(guild_battle_reward_config_id)) return;
    RankAwards.clear();
    for (int place = 1; place <= kPlaces; ++place) RankAwards.emplace_back(place, guild_battle_reward_config_id);
    onUpdateLst(List_RankAward, RankAwards);
  }

  /// The four places leave a room under them in the window as tall as the temple's, which says how they are paid.
  void OnUpdate() override { FollowRoomUnderRows(*this, Con_Note, note_shown_); }

  int guild_battle_reward_config_id = 0;
  std::vector<std::pair<int, int>> RankAwards;

 private:
  RoomNoteShown note_shown_ = RoomNoteShown::Whole;
};

/// A place (1 to 4, the fourth the lucky one) and its temple.
class UIBinderItempaimingjiangli final : public ItemBinder<std::pair<int, int>> {
 public:
  enum Slot { Img_Rank = 1, List_Award = 2, Txt_Lucky = 3 };

  void Refresh() override {
    AwardIds = data;
    const auto [place, templeId] = AwardIds;
    const Ref<guild_battle_reward_config> temple =
        PrototypeStorage::Instance().dict_guild_battle_reward_config.Get(templeId);
    if (!temple || place < 1 || place > kPlaces) return;
    onUpdateImg(Img_Rank, "UI_Icon_Ranking_No" + ToText(place));
    const std::string* lists[kPlaces] = {&temple->rank_award_1, &temple->rank_award_2, &temple->rank_award_3,
                                         &temple->rank_award_lucky};
    onUpdateLst(List_Award, RewardItems(*lists[place - 1]));
    // The lucky badge reads like a fourth medal: the row names its draw and the score that enters it.
    const Ref<guild_setting> setting = PrototypeStorage::Instance().s_guild_setting;
    const bool lucky = place == kLuckyPlace && setting;
    onUpdateState_ShowOrHide(Txt_Lucky, lucky);
    if (lucky) {
      onUpdateTxt(Txt_Lucky, Replace(DataParserHelper::getMessage(kLuckyRule), "%num%",
                                     ToText(setting->guild_battle_lucky_reward_point)));
    }
  }

  std::pair<int, int> AwardIds;
};

class UIBinderjiangli final : public ClosableBinder {
 public:
  enum Slot { Txt_Title = 1, Lst_Tasks = 2, Con_Note = 4 };
  enum Event { Close_jiangli = 1 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kTasksTitle);
    // A few rows would leave the taller window under it showing below them, half hidden.
    if (const Handle<UIHolder> holder = UIHub::GetHolder(insID))
      UIHub::CoverWindowUnder(*holder, UIHub::DimUnder::Once);
    onUpdateLst(Lst_Tasks, UIFeatureActivity::GetTaskByTaskType(ENUM_TASK_TYPE_GUILD_BATTLE_DAILY_TASK));
  }

  /// The few tasks leave a room under them in the window as tall as the battle's, which says how they come.
  void OnUpdate() override { FollowRoomUnderRows(*this, Con_Note, note_shown_); }

 private:
  RoomNoteShown note_shown_ = RoomNoteShown::Whole;
};

}  // namespace

void RegisterGuildBattleAwards(UIHandler& handlers) {
  handlers.Panel<UIBinderpaimingjiangli>(UIPanelType::paimingjiangli)
      .OnClose(UIBinderpaimingjiangli::Close_paimingjiangli);
  handlers.Panel<UIBinderItempaimingjiangli>(UIPanelType::Itempaimingjiangli);
  handlers.Panel<UIBinderjiangli>(UIPanelType::jiangli).OnClose(UIBinderjiangli::Close_jiangli);
}

}  // namespace tavu
