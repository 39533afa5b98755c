// Guild training: a member of level 30 pays for a kind of training, with another such member as partner or none, and
// collects experience, contribution and guild activity and funds once it has run its time, or at once for diamonds.
// The partner earns an award, gold and experience by their own stage, which they collect; a voucher takes a second.
#include <algorithm>
#include <cmath>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/daily_rules.h"
#include "data/wire/item_ids.h"
#include "data/wire/operation_table.h"
#include "data/wire/system_unlock.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/features/common/systems.h"
#include "server/features/guild/guild_store.h"

namespace tavu::server {

/// The newest training award that its partner's client has been sent, and in how many replies.
struct guild_train_awards_told : Record {
  TAVU_REFLECTED(guild_train_awards_told);
  int award = 0;
  int replies = 0;
};

TAVU_REFLECT(guild_train_awards_told, void, award, replies);

namespace {

constexpr int kTrainingLevel = 30;
constexpr int kMoreExperience = 3;
constexpr int kAwardGold = 3103, kAwardExperience = 3106;
constexpr int kMinutesPerPrice = 10, kPricePerStep = 6;

/// The kind's diamonds: the text from its third character on, as the training cells read it.
int DiamondPrice(const guild_train_config& kind) {
  const std::string_view cost = kind.cost;
  return *Require(cost.size() > 2 ? TryParseInt(cost.substr(2)) : std::nullopt, "That training has no price.",
                  ErrorCode::BadRequest);
}

const stage_config* StageOf(Request& request, Player player) {
  const Ref<stage_config> stage = request.tables.dict_stage_config.Get(player.Info().stage);
  return stage ? stage.Get() : nullptr;
}

/// Who may be a partner: another member of the guild, of the training's level.
void RequirePartner(Request& request, const guild_info& guild, int friend_id) {
  if (friend_id == 0) return;
  Require(friend_id != request.Me().Id(), "You can't be your own partner.", ErrorCode::BadRequest);
  Require(Members(request, guild.id).Find(&guild_member_info::character_id, friend_id),
          "Your partner must be of your guild.");
  Require(request.Character(friend_id).Info().level >= kTrainingLevel, "Your partner must be of level 30 or more.");
}

void SendTraining(Request& request) {
  request.SendMine<guild_train_info>();
  request.SendMine<guild_train_award_info>();
  SendMyGuild(request);
}

void GuildTrainGetResultList(Request& request) {
  RequireSystemOpen(request, request.Me(), ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_TRAIN);
  RequireMyGuild(request);
  SendTraining(request);
}

void GuildTrainStart(Request& request, int train_id, int friend_id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_TRAIN);
  guild_info& guild = RequireMyGuild(request);
  MyMember(request, guild);
  Require(me.Info().level >= kTrainingLevel, "Training opens at level 30.");
  Require(me.Rows<guild_train_info>().empty(), "Finish the training that is running first.");
  const Ref<guild_train_config> kind = Require(request.tables.dict_guild_train_config.Get(train_id),
                                               "There is no such training.", ErrorCode::BadRequest);
  RequirePartner(request, guild, friend_id);
  int& today = me.One<character_daily_info>().guild_training_count;
  const auto allowance = DailyRules::Allowances(request.tables, ENUM_CONDITION_DAILY_TRAINING, me.Info().is_vip);
  Require(today < (allowance.empty() ? 0 : allowance.front()->num), "No training is left today.", ErrorCode::NotEnough);
  me.Pay(ENUM_CONDITION_DIAMOND, DiamondPrice(*kind));
  ++today;
  guild_train_info& training = me.Add<guild_train_info>();
  training.guild_id = guild.id;
  training.friend_id = friend_id;
  training.train_id = kind->difficult;
  training.stage = me.Info().stage;
  training.loot = kind->loot;
  training.start_time = request.now.ToString();
  training.duration = kind->duration;
  SendTraining(request);
}

/// The diamonds that finish a training at once: six for every ten minutes begun.
int QuickFinishPrice(const guild_train_info& training, DateTime now) {
  const std::optional<DateTime> start = DateTime::TryParse(training.start_time);
  if (!start) return 0;
  const double left = (start->AddMinutes(training.duration) - now).TotalMinutes();
  return left <= 0 ? 0 : kPricePerStep * static_cast<int>(std::ceil(left / kMinutesPerPrice));
}

/// A training pays its guild's shares, and takes its guild's science, only in the guild it began in: a member who has
/// moved on since collects the experience and the loot, and its partner's award stays with the guild they trained in.
void GuildTrainCommit(Request& request, int train_id, int vip) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_TRAIN);
  guild_info& guild = RequireMyGuild(request);
  guild_member_info& mine = MyMember(request, guild);
  const Ref<guild_train_info> training =
      Require(me.Rows<guild_train_info>().Find(&guild_train_info::train_id, train_id), "No such training is running.");
  const Ref<guild_train_config> kind =
      Require(request.tables.dict_guild_train_config.Find(&guild_train_config::difficult, train_id),
              "There is no such training.", ErrorCode::BadRequest);
  const int price = QuickFinishPrice(*training, request.now);
  if (price > 0) {
    Require(vip == 1, "The training hasn't run its time yet.");
    RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_VIP_ARENA_3);
    me.Pay(ENUM_CONDITION_DIAMOND, price);
  }
  const bool inItsGuild = training->guild_id == guild.id;
  if (const stage_config* stage = StageOf(request, me)) {
    const int bonus = inItsGuild ? GuildTechBonus(request, guild.id, kMoreExperience) : 0;
    const int experience = kind->stage_loot * stage->exp;
    me.Give(ENUM_CONDITION_EXP, experience + experience * bonus / 100, "guild_train_income");
  }
  if (!kind->loot.empty()) me.GiveRolled(kind->loot, "guild_train_income");
  if (inItsGuild) {
    guild_daily_info& today = GuildToday(request, guild.id);
    today.activity += kind->guild_activity;
    GainActivity(request, guild, kind->guild_activity);
    guild.money += kind->guild_money;
    mine.activity += kind->guild_activity;
    mine.money += kind->contribution;
    mine.contribution_money += kind->contribution;
    mine.contribution_total += kind->contribution;
  }
  if (training->friend_id > 0 &&
      Members(request, training->guild_id).Find(&guild_member_info::character_id, training->friend_id)) {
    guild_train_award_info& award = request.Character(training->friend_id).Add<guild_train_award_info>();
    award.guild_id = training->guild_id;
    award.character_id = me.Id();
    award.train_id = training->train_id;
    award.start_time = training->start_time;
    award.end_time = request.now.ToString();
    award.friend_loot = kind->friend_loot;
  }
  me.Rows<guild_train_info>().RemoveIf([&](const guild_train_info& row) { return row.id == training->id; });
  SendTraining(request);
}

/// What an award gives its partner: the multipliers of its loot on the partner's own stage.
void GiveAward(Request& request, Player me, const guild_train_award_info& award) {
  const stage_config* stage = StageOf(request, me);
  if (!stage) return;
  for (const id_and_num& entry : DataParserHelper::getIdAndNumsFromString(award.friend_loot)) {
    if (entry.id == kAwardGold) me.Give(ENUM_CONDITION_GOLD, entry.num * stage->gold, "guild_train_friend_income");
    if (entry.id == kAwardExperience) me.Give(ENUM_CONDITION_EXP, entry.num * stage->exp, "guild_train_friend_income");
  }
}

/// The chosen award, and with a voucher a second one; the others waiting go.
void GuildTrainGetAward(Request& request, int train_award_id, int extra_train_award_id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_TRAIN);
  RequireMyGuild(request);
  RecordList<guild_train_award_info> awards = me.Rows<guild_train_award_info>();
  const Ref<guild_train_award_info> first =
      Require(awards.Find(&guild_train_award_info::id, train_award_id), "That award isn't yours to collect.");
  GiveAward(request, me, *first);
  if (extra_train_award_id != 0) {
    Require(extra_train_award_id != train_award_id, "Choose two different awards.", ErrorCode::BadRequest);
    const Ref<guild_train_award_info> extra =
        Require(awards.Find(&guild_train_award_info::id, extra_train_award_id), "That award isn't yours to collect.");
    const guild_setting* settings = request.tables.s_guild_setting ? request.tables.s_guild_setting.Get() : nullptr;
    me.Pay(settings ? settings->guild_train_award_ticket : kGuildTrainingTicket, 1);
    GiveAward(request, me, *extra);
  }
  // The player chooses among the awards waiting, so the ones not chosen go: else the voucher's extra award would
  // be worth nothing.
  awards.Clear();
  SendTraining(request);
}

/// Another member of the guild trains with the player as partner, which leaves the player an award of that kind.
void GMAskGuildTrainingAward(Request& request, int id) {
  const Player me = request.Me();
  guild_info& guild = RequireMyGuild(request);
  const Ref<guild_train_config> kind =
      Require(request.tables.dict_guild_train_config.Find(&guild_train_config::difficult, id),
              "There is no such training.", ErrorCode::BadRequest);
  const Ref<guild_member_info> other = Require(
      Members(request, guild.id).Find([&](const guild_member_info& row) { return row.character_id != me.Id(); }),
      "Nobody else is in the guild.");
  guild_train_award_info& award = me.Add<guild_train_award_info>();
  award.guild_id = guild.id;
  award.character_id = other->character_id;
  award.train_id = kind->difficult;
  award.start_time = request.now.AddMinutes(-kind->duration).ToString();
  award.end_time = request.now.ToString();
  award.friend_loot = kind->friend_loot;
  SendTraining(request);
}

/// An award comes with another member's request, which the partner's client never hears of: the partner's next replies
/// bring it, so that its red dot shows without the training panels being opened again. Two of them that the client
/// sends again when their replies are lost, since the one reply of a request that isn't may be lost on the way; the
/// background requests' replies between, whose loss nobody mends, bring it too but aren't counted.
void TellNewAwards(Request& request, Player me) {
  constexpr int kReplies = 2;
  int newest = 0;
  for (const Ref<guild_train_award_info>& award : me.Rows<guild_train_award_info>()) {
    newest = std::max(newest, award->id);
  }
  if (newest == 0) return;
  RecordList<guild_train_awards_told> told = request.store.Shared<guild_train_awards_told>(me.Id());
  if (told.empty()) told.Add(MakeRef<guild_train_awards_told>());
  guild_train_awards_told& mark = *told.First();
  if (mark.award < newest) {
    mark.award = newest;
    mark.replies = 0;
  }
  if (mark.replies >= kReplies) return;
  if (request.operation && request.operation->RetryType() > 0) ++mark.replies;
  request.SendMine<guild_train_award_info>();
}

}  // namespace

void RegisterGuildTraining(Features& features) {
  features.On("GuildTrainGetResultList", GuildTrainGetResultList);
  features.On("GuildTrainStart", GuildTrainStart);
  features.On("GuildTrainCommit", GuildTrainCommit);
  features.On("GuildTrainGetAward", GuildTrainGetAward);
  features.On("GMAskGuildTrainingAward", GMAskGuildTrainingAward);
  features.after_operation.push_back(TellNewAwards);
  features.on_delete_character.push_back(
      [](Request& request, Player gone) { request.store.DropShared<guild_train_awards_told>(gone.Id()); });
}

}  // namespace tavu::server
