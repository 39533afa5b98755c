// The ranking arena: the player's place, the challenges left and the prestige held, five challengers to fight or
// look at, the forced refresh with its cooldown, the auto challenge, and the ways to the feature's other panels.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/local_data.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "data/wire/daily_buy.h"
#include "engine/core/text.h"
#include "engine/gui/graphic.h"
#include "game/actors/audio/music_manager.h"
#include "game/modes/mode_types.h"
#include "game/rules/arena/challenge_info.h"
#include "game/rules/campaign/stage_rules.h"
#include "game/rules/campaign/world_boss_rules.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/arena/arena_panels.h"
#include "ui/features/arena/ranking_arena.h"
#include "ui/features/common/dialogs/select_buy_count.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/lobby/lobby_scene.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_notify_mgr.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

// Runs the arena's main panel from the player's prestige record, which holds five opponents as an
// id and a text each. Opening asks for the record, and the reply draws the cards, the cooldown,
// the rank and the counts; the same callback serves the refresh button, the auto challenge and the
// record's storage event, so it must stand being run repeatedly. A challenge leaves its opponent
// and both ranks in the temporary values, then calls StartLadderFight, which closes the panels
// once the fight is accepted. The refresh cooldown is kept on the device for each character and
// ticks in OnUpdate.
constexpr int kCards = 5;
constexpr int kDailyPrestige = 1072;
constexpr int kPrestigeIcon = 9;
constexpr int kPrestigeStageKind = 10;
// The same number appears as text in kLogKey: the mark is looked up under the text and reported as
// read under this number, so the two have to change together.
constexpr int kLogTip = 121;
constexpr std::string_view kHeroesKey = "120", kLogKey = "121";
constexpr std::string_view kRuleKey = "RankArenaMainRule_RankArenaMain";
constexpr std::string_view kRefreshTimeKey = "prestige_LastRefreshTime";
/// Ranks below this show a medal, from it on a number.
constexpr int kFirstNumberedRank = 4;

constexpr MessageId kTitle{10542};
constexpr MessageId kAutoName{10539}, kAutoDes{10540}, kNotYourself{10602};
constexpr MessageId kNoChallenges{213000}, kRefreshIn{213003};

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

void Tip(MessageId id) { UIHudText_ValsChangeTip::Instance().Show(Message(id)); }

// Gives 0 while the character is not loaded. Cards that can be fought have ids above 0, so that 0
// never matches an opponent.
int MyId() {
  const Ref<character_info>& me = DataStorage::Instance().my_character_info;
  return me ? me->id : 0;
}

// The id is part of the key, so characters sharing a device keep separate cooldowns. Character 42
// uses "prestige_LastRefreshTime42".
std::string RefreshTimeKey() { return std::string(kRefreshTimeKey) + ToText(MyId()); }

/// The card's challenger and what the record says of it; id 0 for an empty card.
struct Card {
  int id = 0;
  std::string info;
};

// Index counts from 1 to 5. An empty optional means that there is no record or the index is out of
// range, while an unfilled card comes back as a Card with id 0; callers have to tell the two
// apart. The result is a copy, so it stays usable after the record is replaced.
std::optional<Card> CardOf(int index) {
  const Ref<character_prestige_info>& prestige = DataStorage::Instance().my_character_prestige_info;
  if (!prestige || index < 1 || index > kCards) return std::nullopt;
  const std::array cards{
      Card{prestige->match_id_1, prestige->match_1_info}, Card{prestige->match_id_2, prestige->match_2_info},
      Card{prestige->match_id_3, prestige->match_3_info}, Card{prestige->match_id_4, prestige->match_4_info},
      Card{prestige->match_id_5, prestige->match_5_info}};
  return cards[index - 1];
}

/// Panels of this feature still to come say so.
void Open(UIPanelType type) {
  if (UIFeatureCommon::CheckAvailable(type)) UIHub::LoadUI(type);
}

bool GuidePlaying() {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  return guide && guide->isPlaying();
}

class UIBinderRankingArenaMain final : public ClosableBinder {
 public:
  enum Slot {
    Txt_Title = 1,
    Btn_Close = 2,
    Txt_CoolDownRefreshTime = 3,
    Txt_LeftChallengeTime = 4,
    Txt_MyRank = 5,
    Txt_PrestigeTitle = 6,
    Img_PrestigeIcon = 7,
    Txt_PrestigeNum = 8,
    Btn_Refresh = 9,
    Btn_AutoChallenge = 10,
    Txt_AutoChallengeDes = 11,
    Img_Bg1 = 12,
    Img_CoolDownBg = 47,
    Img_New = 48,
    Btn_LookInfo1 = 49,
    Img_LogNew = 50,
  };
  // A card's slots follow its background's: name, power, career icon, rank background, rank number and medal.
  enum CardSlot { Bg = 0, Name = 1, Fight = 2, Icon = 3, Rankbg = 4, RankNum = 5, RankIcon = 6, CardSlots = 7 };
  enum Event {
    Close_RankingArenaMain = 1,
    Rule_RankingArenaMain = 2,
    Refresh_RankingArenaMain = 3,
    AddChallengeTime_RankingArenaMain = 4,
    Shop_RankingArenaMain = 5,
    Log_RankingArenaMain = 6,
    Rank_RankingArenaMain = 7,
    ShowAwardLst_RankingArenaMain = 8,
    Hero_RankingArenaMain = 9,
    AutoChallenge_RankingArenaMain = 10,
    LookInfo1_RankingArenaMain = 11,
    Challenge1_RankingArenaMain = 12,
    LookInfo2_RankingArenaMain = 13,
    Challenge2_RankingArenaMain = 14,
    LookInfo3_RankingArenaMain = 15,
    Challenge3_RankingArenaMain = 16,
    // This is card 4's look event, although its name has no number. The pairing is made in
    // kCardEvents, not from the names.
    LookInfo_RankingArenaMain = 17,
    Challenge4_RankingArenaMain = 18,
    LookInfo5_RankingArenaMain = 19,
    Challenge5_RankingArenaMain = 20,
  };

  void OnStart() override {
    // Each Add here has its Remove in OnEnd with the same key, panel and slot; a mark added to one
    // has to be added to the other.
    UIFeatureNew::Instance().Add(std::string(kHeroesKey), insID, Img_New, false);
    UIFeatureNew::Instance().Add(std::string(kLogKey), insID, Img_LogNew, false);
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateName(Btn_Close, Messages::kBack);
    onUpdateTxt(Txt_PrestigeTitle, Messages::kPrestige);
    onUpdateImg(Img_PrestigeIcon, UIFeatureCommon::GetItemIcon(kPrestigeIcon));
    onUpdateName(Btn_AutoChallenge, kAutoName);
    onUpdateTxt(Txt_AutoChallengeDes, kAutoDes);
    RefreshChallenges();
    InitAll();
  }

  void OnEnd() override {
    UIFeatureNew::Instance().Remove(std::string(kHeroesKey), insID, Img_New, false);
    UIFeatureNew::Instance().Remove(std::string(kLogKey), insID, Img_LogNew, false);
  }

  void OnUpdate() override {
    if (needCoolDown) CoolDown();
  }

  void RefreshChallenges() {
    // Opening passes 0 and the refresh button passes 1. Only the button's path stores a time, so
    // opening the panel does not start a cooldown.
    Protocol_utility::PrestigeRefresh(0);
    ProtocolManager::SetHttpCallback(this, &UIBinderRankingArenaMain::PrestigeRefreshCallBack);
  }

  void InitAll() {
    SetLeftChallengeTime(UIFeatureSysCost::GetLeftCanUseTime(kDailyPrestige));
    UpdatePrestige();
  }

  // The shop above spends from the same record, so the count follows it rather than keeping the opening figure.
  void UpdatePrestige() {
    onUpdateTxt(Txt_PrestigeNum, DataGetHelper::GetConditionValue(ENUM_CONDITION_PRESTIGE_MONEY));
  }

  void UpdateLeftChallengeTimes() { SetLeftChallengeTime(UIFeatureSysCost::GetLeftCanUseTime(kDailyPrestige)); }

  // Rank 0 stands for a player without a place and is written as the unranked word instead of a
  // number.
  void UpdateMyRankinfo() {
    const Ref<character_prestige_info>& prestige = DataStorage::Instance().my_character_prestige_info;
    if (!prestige) return;
    MyRank = prestige->rank;
    onUpdateTxt(Txt_MyRank, Replace(Message(Messages::kYourRank), "%num%",
                                    MyRank == 0 ? Message(Messages::kUnranked) : ToText(MyRank)));
  }

  /// Shows the five cards as the prestige record has them, and the refresh's cooldown as the device remembers it.
  void PrestigeRefreshCallBack() {
    if (!DataStorage::Instance().my_character_prestige_info) return;
    for (int index = 1; index <= kCards; ++index) {
      // The dereference is sound because the record was checked above and the index stays within 1
      // to 5, the two cases in which CardOf gives nothing.
      const Card card = *CardOf(index);
      SetHaveChallenge(index, card.id > 0);
      if (card.id > 0) ShowCard(index, UIFeatureRankingArena::ReadChallengeInfo(card.info));
      if (index != 1) continue;
      // Only the first card's look button is affected: it takes no touches while a guide is
      // playing, as the guide's step is that card's challenge button. The setting is renewed at
      // each redraw, so it is lifted by the first one after the guide has ended.
      if (const Handle<gui::Graphic> touch = GetComponent<gui::Graphic>(Btn_LookInfo1)) {
        touch->SetRaycastTarget(!GuidePlaying());
      }
    }
    const Ref<battle_setting>& setting = PrototypeStorage::Instance().s_battle_setting;
    if (LD::Has(RefreshTimeKey()) && setting) {
      const int wait = setting->prestige_refresh_cd;
      // The stored time is when the refresh was pressed; the wait is added on reading. A stamp of
      // 12:00:00 with a wait of 60 gives 12:01:00. Text that does not parse counts from the
      // default DateTime, so a damaged stamp does not hold the button back.
      NextCanRefreshTime = DateTime::TryParse(LD::GetString(RefreshTimeKey())).value_or(DateTime()).AddSeconds(wait);
    }
    CoolDown();
    UpdateMyRankinfo();
    InitAll();
  }

  // Sets the button from the clock and decides whether OnUpdate goes on calling it. While waiting,
  // needCoolDown stays true; the first call past the end enables the button and clears the flag,
  // so the ticking stops by itself. If the wait ends at 12:01:00, at 12:00:20.5 the text says 39,
  // as the fraction is cut off.
  void CoolDown() {
    const DateTime now = TimeManager::Now();
    if (now <= NextCanRefreshTime) {
      SetRefreshEnable(false);
      const int left = static_cast<int>((NextCanRefreshTime - now).TotalSeconds());
      onUpdateTxt(Txt_CoolDownRefreshTime, Message(kRefreshIn) + ToText(left) + Message(Messages::kSeconds));
      needCoolDown = true;
    } else {
      SetRefreshEnable(true);
      needCoolDown = false;
    }
  }

  void DoRefresh() {
    // The time is stored before the request, because the reply's callback reads it back to start
    // the countdown. Stored afterwards, the callback could find the previous time and leave the
    // button enabled.
    LD::Set(RefreshTimeKey(), TimeManager::Now().ToString());
    Protocol_utility::PrestigeRefresh(1);
    ProtocolManager::SetHttpCallback(this, &UIBinderRankingArenaMain::PrestigeRefreshCallBack);
  }

  static void AddChallengeTime() {
    const int left = UIFeatureSysCost::GetLeftCanBuyTime(ENUM_DAILY_BUY_DAILY_BUY_PRESTIGE_COUNT);
    // kUnlimited is tested by itself, so an unlimited allowance is accepted whatever number stands
    // for it. The kind to buy is then left for the dialog before it is loaded. The new count
    // arrives through the events registered below, not from here.
    if (left > 0 || left == UIFeatureSysCost::kUnlimited) {
      TD::val.Set(kBuyKindKey, static_cast<int>(ENUM_DAILY_BUY_DAILY_BUY_PRESTIGE_COUNT));
      UIHub::LoadUI(UIPanelType::SelectBuyCount);
      return;
    }
    UIHub::LoadCheckDialog_Notify(Message(Messages::kNoMoreChallengesToday), UIHub::ConfirmButton());
  }

  static void ShowRule() {
    TD::val.Set(kRuleKey, 1);
    UIHub::LoadUI(UIPanelType::Rule);
  }

  static void ToShop() { Open(UIPanelType::RankingArenaShop); }
  static void ToRank() { Open(UIPanelType::RankingArenaRank); }
  static void ShowAwardLst() { Open(UIPanelType::RankingArenaAward); }
  static void ShowHero() { Open(UIPanelType::RankingArenaHero); }
  static void ShowLog() {
    // The log is reported as read only when something is marked on it, which saves a request on
    // every other opening.
    if (UIFeatureTips::getTipsValue(std::string(kLogKey)) > 0) Protocol_character::TipsRead(kLogTip, "");
    Open(UIPanelType::RankingArenaRecord);
  }

  /// The server picks the challenger and settles the fight.
  void AutoChallenge() {
    if (LeftChallengeTime <= 0) return Tip(kNoChallenges);
    Protocol_character::FarmBoss(UIFeatureBattle::GetStageConfigIdByTypeEnum(kPrestigeStageKind), 1);
    // The fight is settled without leaving the panel, so the reply only has to redraw the cards,
    // the rank and the challenges left.
    ProtocolManager::SetHttpCallback(this, &UIBinderRankingArenaMain::PrestigeRefreshCallBack);
  }

  // The checks run from cheap to final, and nothing is stored until all have passed. A pending
  // opponent id blocks first, then the day's count, then an empty card, then the player's own
  // card, and last any other fight on its way.
  void DoChallenge(int index) {
    if (TD::val.Contains(kRankingChallengeIdKey)) return Tip(Messages::kFightUnderWay);
    if (LeftChallengeTime < 1) return Tip(kNoChallenges);
    const std::optional<Card> card = CardOf(index);
    // Without a record the cards were never filled; an empty card has nobody to fight.
    if (!card || card->id <= 0) return;
    if (card->id == MyId()) return Tip(kNotYourself);
    if (!UIFeatureCommon::CheckNoFightOnItsWay()) return;
    const ChallengeInfo info = UIFeatureRankingArena::ReadChallengeInfo(card->info);
    // The three values are written before the start, so they are in place once the fight is
    // accepted. The player's rank can be read without a null check here, since CardOf gave a card
    // only because the record exists.
    TD::val.Set(kRankingChallengeIdKey, card->id);
    TD::val.Set(kRankingChallengeMyRankKey, DataStorage::Instance().my_character_prestige_info->rank);
    TD::val.Set(kRankingChallengeOtherRankKey, info.rank);
    if (!StartLadderFight(card->id)) {
      // A refused start has to take the values back. A leftover opponent id would make the first
      // check of DoChallenge turn away every later challenge.
      for (const std::string_view key :
           {kRankingChallengeIdKey, kRankingChallengeMyRankKey, kRankingChallengeOtherRankKey}) {
        TD::val.Remove(key);
      }
      return;
    }
    // The guide moves on only after the fight has been accepted, so a refused start leaves it at
    // the same step. This runs after the panel was told to close and uses no member of it.
    if (const Handle<Module_Guide> guide = Module_Guide::Instance(); guide && guide->isPlaying()) {
      guide->GoNext("RankingArenaMain", "Btn_Challenge1");
    }
  }

  void LookInfo(int index) {
    const std::optional<Card> card = CardOf(index);
    // The id is kept in a member because the reply's callback takes no argument. A second look
    // before the reply replaces it, and the callback then opens the later character. No record and
    // an empty card both give 0 and send nothing.
    LookedCharaId = card ? card->id : 0;
    if (LookedCharaId <= 0) return;
    Protocol_character::GetCharacterDetail(LookedCharaId);
    ProtocolManager::SetHttpCallback(this, &UIBinderRankingArenaMain::GetCharacterDetailCallBack);
  }

  void GetCharacterDetailCallBack() {
    TD::val.Set(kCheckedCharacterKey, LookedCharaId);
    UIFeatureCommon::OpenFeature(UIPanelType::CharaInfoSocial);
  }

  static std::string GetCareerIcon(int career) {
    switch (career) {
      case 1:
        return "Icon_Chara_List_ZS01";
      case 2:
        return "Icon_Chara_List_FS01";
      case 3:
        return "Icon_Chara_List_CK01";
      default:
        return {};
    }
  }

  int MyRank = 0;
  int LeftChallengeTime = 0;
  bool RefreshEnable = false;
  bool needCoolDown = false;
  int LookedCharaId = 0;
  DateTime NextCanRefreshTime;
  std::array<bool, kCards> HaveChallenge{};

 private:
  // Turns a card and a part of it into a slot number. Card 2's name is 12 + 7 * 1 + 1 = 20, and
  // card 5's medal is 12 + 7 * 4 + 6 = 46, the last slot before Img_CoolDownBg at 47.
  static int SlotOf(int index, CardSlot slot) { return Img_Bg1 + CardSlots * (index - 1) + slot; }

  void SetLeftChallengeTime(int left) {
    LeftChallengeTime = left;
    onUpdateTxt(Txt_LeftChallengeTime, Replace(Message(Messages::kChallengesLeftToday), "%num%", ToText(left)));
  }

  void SetRefreshEnable(bool enable) {
    RefreshEnable = enable;
    onUpdateState(Btn_Refresh, enable ? UIStateType::Enable : UIStateType::Disable);
    onUpdateState_ShowOrHide(Img_CoolDownBg, !enable);
  }

  void SetHaveChallenge(int index, bool have) {
    // Stores the new state and leaves early if nothing changed, so a redraw does not touch cards
    // that stay as they were. The flags start false: when card 2 first gets an opponent, its flag
    // turns true and slot 19 is shown.
    if (std::exchange(HaveChallenge[index - 1], have) == have) return;
    onUpdateState_ShowOrHide(SlotOf(index, Bg), have);
  }

  void ShowCard(int index, const ChallengeInfo& info) {
    onUpdatePlayerTxt(SlotOf(index, Name), info.name);
    onUpdateImg(SlotOf(index, Icon), GetCareerIcon(info.career));
    onUpdateTxt(SlotOf(index, Fight), Message(Messages::kRivalPower) + ToText(info.power));
    // Rank 3 gets a medal and rank 4 a number on a background. Both parts are switched each time,
    // since a refresh can put a numbered opponent on a card that had a medal before.
    const bool numbered = info.rank >= kFirstNumberedRank;
    onUpdateState_ShowOrHide(SlotOf(index, RankIcon), !numbered);
    onUpdateState_ShowOrHide(SlotOf(index, Rankbg), numbered);
    if (!numbered) {
      onUpdateImg(SlotOf(index, RankIcon), UIFeatureWorldBoss::GetRankImg(info.rank));
      return;
    }
    onUpdateTxt(SlotOf(index, RankNum), info.rank);
    // The background is fitted to the rank.
    UIFeatureCommon::ReSizeRankBg(insID, SlotOf(index, Rankbg), info.rank);
  }
};

}  // namespace

bool StartLadderFight(int opponent) {
  // The mode is started first, and a refusal returns before anything else happens, which is what
  // leaves the panels open and the music playing. Only an accepted fight stops the music, closes
  // both panels and moves the main menu to its battle page.
  if (!UIFeatureCommon::StartMode(GameModeType::LadderArena,
                                  UIFeatureBattle::GetStageConfigIdByTypeEnum(kPrestigeStageKind), opponent,
                                  "RankingArena")) {
    return false;
  }
  MusicManager::Instance().StopBGM();
  UIHub::CloseUI(UIPanelType::RankingArenaMain);
  UIHub::CloseUI(UIPanelType::RankingArenaRecord);
  UINotifyMgr::Broadcast(Events::U2uJumpToMainmenu, UIEnum_MainMenu::Battle);
  return true;
}

void RegisterRankingArenaMain(UIHandler& handlers) {
  using Main = UIBinderRankingArenaMain;
  auto panel = handlers.Panel<Main>(UIPanelType::RankingArenaMain);
  panel.On(Main::Close_RankingArenaMain, &Main::OnBtnClose)
      .On(Main::Rule_RankingArenaMain, &Main::ShowRule)
      .On(Main::Refresh_RankingArenaMain, &Main::DoRefresh)
      .On(Main::AddChallengeTime_RankingArenaMain, &Main::AddChallengeTime)
      .On(Main::Shop_RankingArenaMain, &Main::ToShop)
      .On(Main::Log_RankingArenaMain, &Main::ShowLog)
      .On(Main::Rank_RankingArenaMain, &Main::ToRank)
      .On(Main::ShowAwardLst_RankingArenaMain, &Main::ShowAwardLst)
      .On(Main::Hero_RankingArenaMain, &Main::ShowHero)
      .On(Main::AutoChallenge_RankingArenaMain, &Main::AutoChallenge)
      .OnSuccess(Events::ServerBuyDailyLimit, &Main::UpdateLeftChallengeTimes)
      .Listen(Events::StorageMyCharacterDailyInfo, &Main::UpdateLeftChallengeTimes)
      .Listen(Events::StorageMyCharacterInfo, &Main::UpdatePrestige)
      .Listen(Events::StorageMyCharacterPrestigeInfo, &Main::PrestigeRefreshCallBack);
  // Each card has its look and its challenge button.
  constexpr std::array<std::pair<Main::Event, Main::Event>, kCards> kCardEvents{{
      {Main::LookInfo1_RankingArenaMain, Main::Challenge1_RankingArenaMain},
      {Main::LookInfo2_RankingArenaMain, Main::Challenge2_RankingArenaMain},
      {Main::LookInfo3_RankingArenaMain, Main::Challenge3_RankingArenaMain},
      {Main::LookInfo_RankingArenaMain, Main::Challenge4_RankingArenaMain},
      {Main::LookInfo5_RankingArenaMain, Main::Challenge5_RankingArenaMain},
  }};
  for (int index = 1; index <= kCards; ++index) {
    // The handlers take the card from 1, the array from 0. Index 4 takes kCardEvents[3], events 17
    // and 18, and both handlers receive 4.
    const auto [look, challenge] = kCardEvents[index - 1];
    panel.On(look, &Main::LookInfo, index).On(challenge, &Main::DoChallenge, index);
  }
}

}  // namespace tavu
