// Adventurer quests: the slots the server offers, their refreshes, and a quest done in battle or at once.
#include <algorithm>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/wire/system_unlock.h"
#include "engine/core/date_time.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/features/common/daily_limits.h"
#include "server/features/common/systems.h"

namespace tavu::server {
namespace {

constexpr int kSlots = 3;
constexpr int kFiveStars = 5;
constexpr double kFreeRefreshHours = 4;

/// A quest drawn by the quests' weights into that slot, a five-star one when those are bought, with the quest's own
/// stars, which set its award. It is none that a slot holds, its own old one included, while the table has others;
/// failing that none that another slot holds; so one quest fills two slots only when the table is shorter than the
/// offer.
void Offer(Request& request, Player me, int slot, bool fiveStars) {
  std::vector<int> held, heldElsewhere;
  for (const Ref<adventure_quest_info>& other : me.Rows<adventure_quest_info>()) {
    held.push_back(other->adventure_quest_id);
    if (other->slot != slot) heldElsewhere.push_back(other->adventure_quest_id);
  }
  const auto& quests = request.tables.dict_adventure_quest_config;
  const auto drawable = [fiveStars](const std::vector<int>& taken) {
    return [&taken, fiveStars](const Ref<adventure_quest_config>& quest) {
      return quest->weight > 0 && (!fiveStars || quest->star >= kFiveStars) &&
             std::ranges::find(taken, quest->id) == taken.end();
    };
  };
  const std::vector<int> none;
  const std::vector<int>& taken = std::ranges::any_of(quests, drawable(held))            ? held
                                  : std::ranges::any_of(quests, drawable(heldElsewhere)) ? heldElsewhere
                                                                                         : none;
  const auto mayDraw = drawable(taken);
  int total = 0;
  for (const Ref<adventure_quest_config>& quest : quests) {
    if (mayDraw(quest)) total += quest->weight;
  }
  Require(total > 0, "No adventurer quests are offered.");
  int draw = Random::Range(0, total);
  Ref<adventure_quest_config> chosen;
  for (const Ref<adventure_quest_config>& quest : quests) {
    if (!mayDraw(quest)) continue;
    draw -= quest->weight;
    if (draw < 0) {
      chosen = quest;
      break;
    }
  }
  adventure_quest_info& info = me.FindOrAdd(&adventure_quest_info::slot, slot);
  info.adventure_quest_id = chosen->id;
  info.star = chosen->star;
  info.refresh_time = request.now.ToString();
  if (info.system_refresh_time.empty()) info.system_refresh_time = request.now.ToString();
}

/// Every slot drawn anew: each forgets its old quest first, so that the old offer binds none of the new draws.
void OfferAll(Request& request, Player me, bool fiveStars) {
  for (const Ref<adventure_quest_info>& slot : me.Rows<adventure_quest_info>()) slot->adventure_quest_id = 0;
  for (int slot = 1; slot <= kSlots; ++slot) Offer(request, me, slot, fiveStars);
}

/// The first pair of a cost text; a text without one costs nothing.
void PayFirst(Player me, const std::string& cost) {
  const auto& pairs = DataParserHelper::getIdAndNumsFromString(cost);
  if (!pairs.empty()) me.Pay(pairs.front().id, pairs.front().num);
}

/// Without diamonds: the slots, made on the first visit and drawn again once the free refresh is due. With them: drawn
/// again at once, all five-star for the dearer price.
void AdventureQuestRefresh(Request& request, int is_diamond, int is_fivestar) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ADVENTURE_TASK);
  const profession_setting& costs = *request.tables.s_profession_setting;
  if (is_diamond > 0) {
    PayFirst(me, is_fivestar > 0 ? costs.adventure_quest_5star_cost : costs.adventure_quest_refresh_cost);
    return OfferAll(request, me, is_fivestar > 0);
  }
  const Ref<adventure_quest_info> first = me.Rows<adventure_quest_info>().First();
  if (!first) return OfferAll(request, me, false);
  const DateTime due = DateTime::Parse(first->system_refresh_time).AddHours(kFreeRefreshHours);
  if (request.now < due) return request.SendMine<adventure_quest_info>();
  OfferAll(request, me, false);
  for (const Ref<adventure_quest_info>& slot : me.Rows<adventure_quest_info>()) {
    slot->system_refresh_time = request.now.ToString();
  }
}

const adventure_quest_config& QuestIn(Request& request, Player me, int slot) {
  const Ref<adventure_quest_info> quest = me.Rows<adventure_quest_info>().Find(&adventure_quest_info::slot, slot);
  Require(quest != nullptr, "There is no quest in that slot.");
  return *Require(request.tables.dict_adventure_quest_config.Get(quest->adventure_quest_id), "There is no such quest.");
}

void RequireQuestsLeft(Request& request, Player me) {
  Require(FreeUsesLeft(request, me, ENUM_CONDITION_ADVENTURE_QUEST_COUNT) > 0, "No adventurer quests are left today.");
}

/// A quest done: today's count, its award and a new quest in its slot.
void Finish(Request& request, Player me, int slot, const adventure_quest_config& quest) {
  RequireQuestsLeft(request, me);
  ++me.One<character_daily_info>().adventure_quest_count;
  me.Give(quest.award, "adventure_quest_income");
  Offer(request, me, slot, false);
}

void AdventureQuestCommit(Request& request, int slot, int /*is_diamond*/) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ADVENTURE_TASK);
  const adventure_quest_config& quest = QuestIn(request, me, slot);
  PayFirst(me, request.tables.s_profession_setting->adventure_quest_farm_cost);
  Finish(request, me, slot, quest);
}

/// A hunt starts on the stage of one of the player's quests.
void StartQuestBattle(Request& request, const stage_config& stage, const std::string& /*battle_arg*/) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ADVENTURE_TASK);
  RequireQuestsLeft(request, me);
  const auto is_here = [&](const Ref<adventure_quest_info>& slot) {
    const Ref<adventure_quest_config> quest = request.tables.dict_adventure_quest_config.Get(slot->adventure_quest_id);
    return quest && TryParseInt(quest->stage) == stage.id;
  };
  Require(std::ranges::any_of(me.Rows<adventure_quest_info>(), is_here), "None of your quests is on that stage.");
}

/// A won hunt names the quest's slot, whose quest must be one on this stage. Its start carries no slot.
void EndQuestBattle(Request& request, const stage_config& stage, const BattleReport& report) {
  if (!report.won) return;
  const Player me = request.Me();
  const std::optional<int> slot = TryParseInt(report.extra_result);
  Require(slot.has_value(), "There is no quest in that slot.");
  const adventure_quest_config& quest = QuestIn(request, me, *slot);
  Require(TryParseInt(quest.stage) == stage.id, "That quest is not on this stage.");
  Finish(request, me, *slot, quest);
}

}  // namespace

void RegisterAdventureQuests(Features& features) {
  features.On("AdventureQuestRefresh", AdventureQuestRefresh);
  features.On("AdventureQuestCommit", AdventureQuestCommit);
  features.battles[StageKind::AdventurerQuest] = {
      .start = StartQuestBattle, .end = EndQuestBattle, .ends_follow_start = true};
}

}  // namespace tavu::server
