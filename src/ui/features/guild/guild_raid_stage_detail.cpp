// GuildInfo_CopyMainStageDetail, one raid stage: the guild's progress, the player's best damage, the rewards of a
// fight and of the clear, and the challenge that leaves for the battle or the sweep that the server settles.
#include <string>
#include <vector>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/modes/battle_manager.h"
#include "game/modes/game_root.h"
#include "game/modes/mode_types.h"
#include "game/rules/common/costs.h"
#include "game/rules/guild/guild_raid_rules.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/guild/guild_raid.h"
#include "ui/features/lobby/lobby_scene.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

enum Slot {
  Img_Title = 1,
  Txt_StageName = 2,
  Txt_Difficulty = 3,
  Txt_MaxFighting = 4,
  Txt_FAward1 = 5,
  Txt_FAward2 = 6,
  Txt_AllAward1 = 7,
  Txt_AllAward2 = 8,
  Img_FAward1 = 9,
  Img_FAward2 = 10,
  Img_AllAward1 = 11,
  Img_AllAward2 = 12,
  ProgressBar = 13,
  Txt_Percentage = 14,
  Btn_Challenge = 15,
  Btn_FarmBoss = 16,
  Btn_Challenge_bg = 17,
  Btn_FarmBoss_bg = 18,
  Btn_Challenge_bg_disable = 19,
  Btn_FarmBoss_bg_disable = 20,
  Txt_FightAwardTiTle = 21,
  Txt_AllAwardTitle = 22,
  Img_stge_bg = 23,
  Txt_FAward3 = 24,
  Txt_FAward4 = 25,
  Img_FAward3 = 26,
  Img_FAward4 = 27,
  Txt_AllAward3 = 28,
  Txt_AllAward4 = 29,
  Img_AllAward3 = 30,
  Img_AllAward4 = 31,
  Txt_Title = 32,
};
enum Event {
  Close_GuildInfo_CopyMainStageDetail = 1,
  Challenge_GuildInfo_CopyMainStageDetail = 2,
  FarmBoss_GuildInfo_CopyMainStageDetail = 3,
};

// Parallel to kClearIcons: one index picks a reward's text and its icon. ShowClearRewards checks
// its index against this array alone, so both must keep the same length.
constexpr int kClearTexts[] = {Txt_AllAward1, Txt_AllAward2, Txt_AllAward3, Txt_AllAward4};
constexpr int kClearIcons[] = {Img_AllAward1, Img_AllAward2, Img_AllAward3, Img_AllAward4};

constexpr MessageId kTitle{13161};
constexpr MessageId kFightAwards{4915};
constexpr MessageId kClearAwards{4916};
using Messages::kSweep;
constexpr MessageId kBestDamage{4894};
constexpr MessageId kNoDamage{3046};
using Messages::kTimes;
constexpr MessageId kAlreadyFighting{3015};
constexpr MessageId kNoFightLeft{3013};
constexpr MessageId kNotOpen{3005};
constexpr MessageId kCleared{3004};
constexpr MessageId kBelowTarget{3006};
// Stands in for the daily limit when the refresh list is empty. A use count of zero or more is not
// below -2, so without a limit row a ticket alone lets the player through.
constexpr int kNoLimit = -2;

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }
void Tip(MessageId id) { UIHudText_ValsChangeTip::Instance().Show(Message(id), 640, 3000); }

/// The player's own share of the stage: none yet, below the member target, or reached.
enum class Stage_DPS_stat { NoDPS = 0, HadDPS = 1, Complete = 2 };

// OnStart works out `stat` and `DPS_stat` once and the two buttons decide by them later. They are
// not worked out again while the panel is open, so a button judges by the state the panel opened
// with.
class UIBinderGuildInfo_CopyMainStageDetail final : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    // A little shorter and narrower, it left the raid's window's ribbon and frame showing round it.
    if (const Handle<UIHolder> holder = UIHub::GetHolder(insID))
      UIHub::CoverWindowUnder(*holder, UIHub::DimUnder::Once);
    onUpdateTxt(Txt_FightAwardTiTle, kFightAwards);
    onUpdateTxt(Txt_AllAwardTitle, kClearAwards);
    onUpdateName(Btn_Challenge, Messages::kChallenge);
    onUpdateName(Btn_FarmBoss, kSweep);
    // The stage comes in through the temporary store, so whoever opens the panel must have put it
    // there first. Without it the panel keeps its fixed labels and MayFight turns both buttons
    // down.
    stage = TD::Object<guild_stage_config>(kRaidStageKey);
    if (!stage) return;
    const Ref<guild_setting>& settings = PrototypeStorage::Instance().s_guild_setting;
    // Missing settings give 0 here, which the percentage below has to guard its division against.
    const int total = settings ? settings->guild_stage_total_point : 0;
    const int memberPoint = settings ? settings->guild_stage_member_point : 0;
    if (const Ref<stage_config> row = UIFeatureGuild::GetStage(stage->id)) onUpdateTxt(Txt_StageName, row->name);
    const Ref<guild_stage_config> config = UIFeatureGuild::GetGuildCopyStageSingle(stage->id);
    onUpdateTxt(Txt_Difficulty, Message(Messages::kDifficulty) + UIFeatureGuild::GetStagedictfficult(stage->id, 1));

    float percent = 0;
    stage_fo = UIFeatureGuild::GetGuildCopyStageInfo(stage->id);
    if (stage_fo) {
      // The label takes the float and the bar its whole part: 3333 points of 10000 give 33.33, of
      // which the bar gets 33.
      percent = total > 0 ? static_cast<float>(stage_fo->stage_prgress) * 100 / static_cast<float>(total) : 0;
      progress = TruncateToInt(percent);
      onUpdateProgress(ProgressBar, progress, memberPoint);
      // `stat` starts as Progress, so just the cleared and the unopened stage need assigning.
      if (stage_fo->stage_prgress == total) stat = Stage_stat::Complete;
    } else {
      // No progress record for the stage means that it isn't open yet, which both buttons report
      // with its own tip.
      stat = Stage_stat::NotOpen;
      progress = 0;
      onUpdateProgress(ProgressBar, 0, memberPoint);
    }
    if (config) onUpdateImg(Img_stge_bg, config->img_bg);
    onUpdateTxt(Txt_Percentage, ToText(percent) + "%");

    // Has to run before SetBtnStat, which reads the `DPS_stat` that this call sets.
    ShowOwnResult(memberPoint);
    ShowFightRewards(config);
    ShowClearRewards();
    SetBtnStat();
  }

  // Each button has a live and a disabled background, and this hides the one that doesn't apply.
  // It shows none, so it relies on both being visible beforehand; a second call after a change of
  // state would leave a button with neither.
  void SetBtnStat() {
    if (stat == Stage_stat::Progress) {
      // A sweep also needs the player's own share to be reached, whereas a challenge needs just a
      // stage in progress.
      onUpdateState_ShowOrHide(DPS_stat == Stage_DPS_stat::Complete ? Btn_FarmBoss_bg_disable : Btn_FarmBoss_bg, false);
      onUpdateState_ShowOrHide(Btn_Challenge_bg_disable, false);
    } else {
      onUpdateState_ShowOrHide(Btn_FarmBoss_bg, false);
      onUpdateState_ShowOrHide(Btn_Challenge_bg, false);
    }
  }

  /// Shared by both buttons: no raid fight is under way, and a fight or a sweep ticket is left.
  bool CheckCanChallengeOrFarmBoss() const {
    // The mode type tells of a raid fight that is already running; the key tells of one that
    // Challenge has announced but that may not have become the current mode yet.
    if (GameRoot::CurrentModeType() == GameModeType::GuildRaid || TD::val.Contains(kRaidChallengingKey)) {
      Tip(kAlreadyFighting);
      return false;
    }
    const auto limits = UIFeatureCommon::GetMyRefreshListByVipLv(ENUM_DAILY_LIMIT_DAILY_GUILD_STAGE);
    const int limit = limits.empty() ? kNoLimit : limits.front()->num;
    const int used = DataGetHelper::GetConditionValue(ENUM_CONDITION_DAILY_GUILD_STAGE);
    const int tickets = DataGetHelper::GetConditionValue(ENUM_CONDITION_GUILD_FARM_TICKET_COUNT);
    // A ticket counts for either button once the daily fights are used up. With a limit of 2 and 2
    // used, one ticket still passes; with no ticket the tip appears.
    if (used < limit || tickets > 0) return true;
    Tip(kNoFightLeft);
    return false;
  }

  // All the checks come before the first change of state, so a refusal leaves the panel and the
  // temporary store as they were. From the key on, the steps commit to leaving for the battle.
  void Challenge() {
    if (!MayFight()) return;
    AudioManager& audio = AudioManager::Instance();
    if (stat != Stage_stat::Progress) {
      audio.PlayUISE(UISound::kRefuse);
      return Tip(stat == Stage_stat::NotOpen ? kNotOpen : kCleared);
    }
    // Must stay ahead of the key. Returning from here with the key set would make
    // CheckCanChallengeOrFarmBoss answer that a fight is under way.
    if (!UIFeatureCommon::CheckNoFightOnItsWay()) return;
    TD::val.Set(kRaidChallengingKey, 1);
    audio.PlayUISE(UISound::kConfirm);
    UINotifyMgr::Broadcast(Events::U2uJumpToMainmenu, UIEnum_MainMenu::Battle);
    // Closing the panel may end this binder, so the stage is held by a local reference. Past
    // OnBtnClose the method reads that local and no member.
    const Ref<guild_stage_config> shown = stage;
    OnBtnClose();
    UIHub::CloseUI(UIPanelType::GuildFn_CopyMain);
    UIHub::CloseUI(UIPanelType::GuildMain);
    // A failed start takes the mark back so that the raid can be tried again. The panels are
    // closed by then and stay closed, and the chapter key isn't written.
    if (!UIFeatureCommon::StartMode(GameModeType::GuildRaid, shown->id)) return TD::val.Remove(kRaidChallengingKey);
    TD::val.Set(kRaidChapterKey, shown->chapter);
  }

  // Sends the request and leaves the panel open; SweepDone closes it once the server has
  // confirmed.
  void FarmBoss() {
    if (!MayFight()) return;
    AudioManager& audio = AudioManager::Instance();
    if (stat != Stage_stat::Progress || DPS_stat != Stage_DPS_stat::Complete) {
      // The last case is a stage in progress where the player's own points are still below the
      // member target.
      Tip(stat == Stage_stat::NotOpen ? kNotOpen : stat == Stage_stat::Complete ? kCleared : kBelowTarget);
      audio.PlayUISE(UISound::kRefuse);
      return;
    }
    Protocol_character::FarmBoss(stage->id, 1);
    // ShowOwnResult stored this row. The numbers have no names, so their order matters: stage,
    // best damage, 1, the player's points. Without a row the request still goes out but the result
    // key keeps its old value.
    if (const Ref<guild_member_stage_info> mine = TD::Object<guild_member_stage_info>(kRaidOwnResultKey)) {
      TD::obj.Set(kRaidResultKey, std::vector<int>{stage->id, mine->max_damage, 1, mine->stage_point});
    }
    audio.PlayUISE(UISound::kConfirm);
  }

  Ref<guild_stage_config> stage;
  // Null when the guild has no record for the stage, which OnStart turns into NotOpen.
  Ref<guild_stage_info> stage_fo;
  int progress = 0;
  Stage_stat stat = Stage_stat::Progress;
  Stage_DPS_stat DPS_stat = Stage_DPS_stat::NoDPS;
  std::vector<Ref<dailyrefresh_config>> freeConfigs;

 private:
  /// Each press plays its own sound, the refusal's included.
  bool MayFight() const {
    AudioManager& audio = AudioManager::Instance();
    audio.Skip_Default_Button_Sound = true;
    // With no stage the press is dropped without tip or sound. This also guards the uses of
    // `stage` in Challenge and FarmBoss, which don't check it themselves.
    if (!stage) return false;
    if (CheckCanChallengeOrFarmBoss()) return true;
    audio.PlayUISE(UISound::kRefuse);
    return false;
  }

  // Writes the "no damage" line first, so it stands when no row fits. The store holds rows of
  // several members and stages, hence the match on both ids; the first match ends the search.
  void ShowOwnResult(int memberPoint) {
    onUpdateTxt(Txt_MaxFighting, Message(kBestDamage) + Message(kNoDamage));
    const int me = DataManager::my_character_id();
    for (const Ref<guild_member_stage_info>& row : DataStorage::Instance().my_guild_member_stage_info_arr) {
      if (row->stage_id != stage->id || row->character_id != me) continue;
      onUpdateTxt(Txt_MaxFighting, Message(kBestDamage) + ToText(row->max_damage));
      // Kept for FarmBoss, which reads it just when `DPS_stat` is Complete. That value is set on
      // the next line, so by then this stage's row has been stored.
      TD::obj.Set(kRaidOwnResultKey, row);
      // Reaching the target exactly is enough: with a target of 100, 99 points give HadDPS and 100
      // give Complete.
      DPS_stat = row->stage_point < memberPoint ? Stage_DPS_stat::HadDPS : Stage_DPS_stat::Complete;
      break;
    }
  }

  // The first reward is the first entry of the stage's loot string; the other three are plain
  // numbers in the guild's stage row. If either source is missing, its texts are left as they are.
  void ShowFightRewards(const Ref<guild_stage_config>& config) {
    const std::string times = Message(kTimes);
    const auto loot = DataParserHelper::getIdAndNumsFromString(stage->loot);
    if (!loot.empty()) onUpdateTxt(Txt_FAward1, times + ToText(loot.front().num));
    if (!config) return;
    onUpdateTxt(Txt_FAward2, times + ToText(config->guild_money));
    onUpdateTxt(Txt_FAward3, times + ToText(config->activity));
    onUpdateTxt(Txt_FAward4, times + ToText(config->contribution));
  }

  /// The clear mail's items, four at most; what isn't an item takes no place.
  void ShowClearRewards() {
    // Hidden up front, so the places that get no item stay hidden, as do all four when the stage
    // has no mail row.
    for (const int slot : kClearTexts) onUpdateState_ShowOrHide(slot, false);
    const Ref<mail_config> mail = PrototypeStorage::Instance().dict_mail_config.Get(stage->mail);
    if (!mail) return;
    // Counts the items shown and not the entries read. For an item, a non-item and another item,
    // the two items take places 0 and 1 with no gap between them.
    std::size_t place = 0;
    for (const id_and_num& entry : DataParserHelper::getIdAndNumsFromString(mail->attachment)) {
      const Ref<item_config> item = PrototypeStorage::Instance().dict_item_config.Get(entry.id);
      if (!item) continue;
      // Tested after the item lookup and before the arrays are indexed, so a fifth item ends the
      // loop and place 4 is not touched.
      if (place == std::size(kClearTexts)) break;
      onUpdateTxt(kClearTexts[place], Message(kTimes) + ToText(entry.num));
      onUpdateImg(kClearIcons[place], item->icon);
      onUpdateState_ShowOrHide(kClearTexts[place], true);
      ++place;
    }
  }
};

/// A sweep's result is shown by the award panel, from the bag that the reply brought.
void SweepDone() {
  // The reply can arrive after the player has closed the panel; then nothing is shown. Otherwise
  // the open detail panels are closed before the award panel comes up.
  const auto details =
      UIHub::GetBinders<UIBinderGuildInfo_CopyMainStageDetail>(UIPanelType::GuildInfo_CopyMainStageDetail);
  if (details.empty()) return;
  for (const auto& detail : details) {
    if (detail) detail->OnBtnClose();
  }
  UIFeatureCommon::ShowGuildBattleAward();
}

}  // namespace

// A sweep's success goes to a free function and not to a method, since its work is to close the
// very binders that would receive it.
void RegisterGuildRaidStageDetail(UIHandler& handlers) {
  using Detail = UIBinderGuildInfo_CopyMainStageDetail;
  handlers.Panel<Detail>(UIPanelType::GuildInfo_CopyMainStageDetail)
      .OnClose(Close_GuildInfo_CopyMainStageDetail)
      .On(Challenge_GuildInfo_CopyMainStageDetail, &Detail::Challenge)
      .On(FarmBoss_GuildInfo_CopyMainStageDetail, &Detail::FarmBoss)
      .OnSuccess(Events::ServerFarmBoss, SweepDone);
}

}  // namespace tavu
