// RankingArenaResult: the end of a ladder fight, the loss with the player's card or the win with both fighters' places,
// each with its fixed award, closing itself a few seconds later.
#include <algorithm>
#include <string>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/player/items/item.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "game/rules/maze/plunder_rules.h"
#include "shell/time_manager.h"
#include "ui/features/arena/arena_panels.h"
#include "ui/features/arena/ranking_arena.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr int kCloseSeconds = 5;
constexpr int kWin = 1;
constexpr MessageId kFailedDes{10559}, kRankStatusTitle{10560}, kFailedRankStatus{10561};
constexpr MessageId kSuccessDes{10562};

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

/// One fighter's card, in either layout.
struct CardSlots {
  // Each field holds a slot number of the panel, not a value to show, which lets ShowCard fill any
  // of the three cards with the same code.
  int avatar, vip, levelTitle, level, name, careerTitle, career, powerTitle, power;
};

class UIBinderRankingArenaResult final : public ClosableBinder {
 public:
  enum Slot {
    Con_Failed = 1,
    Txt_FailedDes = 2,
    Txt_FailedRankStatusTitle = 3,
    Txt_FailedRankStatus = 4,
    Img_FailedAvar = 5,
    Img_FailedIsVIp = 6,
    Txt_FailedLevelTitle = 7,
    Txt_FailedLevel = 8,
    Txt_FailedName = 9,
    Txt_FailedCareerTitle = 10,
    Txt_FailedCareer = 11,
    Txt_FailedPowerTitle = 12,
    Txt_FailedPower = 13,
    Txt_FailedCanGet = 14,
    Lst_FailedAward = 15,
    Btn_FailedMakeSure = 16,
    Con_Success = 17,
    Txt_SuccessDes = 18,
    Txt_SuccessRank1 = 20,
    Img_SuccessAvar1 = 21,
    Img_SuccessIsVIp1 = 22,
    Txt_SuccessLevelTitle1 = 23,
    Txt_Successlevel1 = 24,
    Txt_SuccessName1 = 25,
    Txt_SuccessCareerTitle1 = 26,
    Txt_SuccessCareer1 = 27,
    Txt_SuccessPowerTitle1 = 28,
    Txt_SuccessPower1 = 29,
    Txt_SuccessRank2 = 30,
    Img_SuccessAvar2 = 31,
    Img_SuccessIsVIp2 = 32,
    Txt_SuccessLevelTitle2 = 33,
    Txt_Successlevel2 = 34,
    Txt_SuccessName2 = 35,
    Txt_SuccessCareerTitle2 = 36,
    Txt_SuccessCareer2 = 37,
    Txt_SuccessPowerTitle2 = 38,
    Txt_SuccessPower2 = 39,
    Lst_SuccessAward = 41,
    Btn_SuccessMakeSure = 42,
    Txt_FailedRank = 43,
    Txt_CoolDownTime1 = 44,
    Txt_CoolDownTime2 = 45,
    // The opponent's card and the crossed swords before it, shown only for a known opponent.
    Con_Opponent = 46,
    Img_Versus = 47,
  };
  enum Event {
    Close_RankingArenaResult = 1,
    FailedMakeSure_RankingArenaResult = 2,
    SuccessMakeSure_RankingArenaResult = 3
  };

  // IsSuccess is settled first because the button, the player's card, the place and the award list
  // all choose their slots by it. A missing result key gives 0, which is not a win, so the loss
  // layout is shown.
  void OnStart() override {
    CoolDownTime = kCloseSeconds;
    // A draw counts as a loss on the server, so only a win shows the win and its award.
    IsSuccess = TD::val.Take(kRankingChallengeResultKey, 0) == kWin;
    onUpdateState_ShowOrHide(Con_Failed, !IsSuccess);
    onUpdateState_ShowOrHide(Con_Success, IsSuccess);

    const DataStorage& store = DataStorage::Instance();
    onUpdateName(IsSuccess ? Btn_SuccessMakeSure : Btn_FailedMakeSure, Messages::kConfirm);
    onUpdateTxt(Txt_FailedRankStatusTitle, kRankStatusTitle);
    onUpdateTxt(Txt_FailedRankStatus, kFailedRankStatus);
    // The player's card exists in both layouts, and only the one in the visible layout is filled.
    if (const Ref<character_info>& me = store.my_character_info) ShowCard(IsSuccess ? kMine : kMyLoss, *me);
    onUpdateTxt(Txt_FailedCanGet, Messages::kAwards);
    if (const Ref<character_prestige_info>& prestige = store.my_character_prestige_info) {
      // This is the place now held in the store, while the places from before the fight come from
      // the keys read below.
      onUpdateTxt(IsSuccess ? Txt_SuccessRank1 : Txt_FailedRank, prestige->rank);
    }

    // All three keys are read whatever the outcome, though only a win uses them. Zero stands for a
    // key that was not set, as in a fight started without them.
    const int opponent = TD::val.Take(kRankingChallengeIdKey, 0);
    const int myRankBefore = TD::val.Take(kRankingChallengeMyRankKey, 0);
    const int otherRankBefore = TD::val.Take(kRankingChallengeOtherRankKey, 0);
    const Ref<battle_setting>& setting = PrototypeStorage::Instance().s_battle_setting;
    // The better place goes to the winner, so the larger number is left for the opponent. Winning
    // from 12 against 7 leaves the opponent at 12; winning from 5 against 9 changes nothing, and
    // the larger number is still the opponent's 9.
    if (IsSuccess) {
      // After a win the opponent holds the worse of the two places.
      const int otherRank = myRankBefore > 0 ? std::max(myRankBefore, otherRankBefore) : otherRankBefore;
      // The opponent is found only if the store holds that character. Otherwise the card and the
      // crossed swords are hidden and the sentence naming the opponent is not set.
      const Ref<character_info> other = store.dict_character_info.Get(opponent);
      if (other) {
        ShowCard(kTheirs, *other);
        onUpdateTxt(Txt_SuccessDes, Replace(Message(kSuccessDes), "%name%", other->name));
      }
      onUpdateState_ShowOrHide(Con_Opponent, other != nullptr);
      onUpdateState_ShowOrHide(Img_Versus, other != nullptr);
      // Without the player's earlier place the opponent's present one cannot be worked out, so the
      // text is left empty.
      onUpdateTxt(Txt_SuccessRank2, myRankBefore != 0 ? ToText(otherRank) : std::string());
      if (setting)
        onUpdateLst(Lst_SuccessAward, UIFeaturePlunder::GetItemsByIdAndNumString(setting->prestige_win_award));
    } else {
      onUpdateTxt(Txt_FailedDes, kFailedDes);
      if (setting)
        onUpdateLst(Lst_FailedAward, UIFeaturePlunder::GetItemsByIdAndNumString(setting->prestige_lose_award));
    }
    // Comes after CoolDownTime has been set at the top, since the closing moment is reckoned from
    // it.
    AutoClose();
  }

  // Fixes a moment on the clock instead of counting frames, so the wait does not depend on the
  // frame rate. OnUpdate does nothing until CoolDown is set here.
  void AutoClose() {
    CloseTime = TimeManager::Now().AddSeconds(CoolDownTime);
    CoolDown = true;
  }

  void OnUpdate() override {
    if (!CoolDown) return;
    const int left = (CloseTime - TimeManager::Now()).Seconds();
    // The panel closes only below 0, so a count of 0 is still shown before it goes.
    if (left < 0) {
      // Cleared before closing, so that a further update does not ask to close the panel a second
      // time.
      CoolDown = false;
      return OnBtnClose();
    }
    // The same text goes to both countdown slots, so the outcome need not be checked here.
    const std::string text = Replace(Message(Messages::kClosingIn), "%num%", ToText(left));
    onUpdateTxt(Txt_CoolDownTime1, text);
    onUpdateTxt(Txt_CoolDownTime2, text);
  }

  bool IsSuccess = false;
  int CoolDownTime = 0;
  // Meaningful only while CoolDown is true.
  DateTime CloseTime;
  bool CoolDown = false;

 private:
  // The slots are listed in the order of CardSlots' fields. They are all plain ints, so two
  // swapped entries would still compile and merely put a value in the wrong place; a field added
  // to CardSlots needs an entry in each of the three tables.
  static constexpr CardSlots kMyLoss{Img_FailedAvar,   Img_FailedIsVIp,      Txt_FailedLevelTitle,
                                     Txt_FailedLevel,  Txt_FailedName,       Txt_FailedCareerTitle,
                                     Txt_FailedCareer, Txt_FailedPowerTitle, Txt_FailedPower};
  static constexpr CardSlots kMine{Img_SuccessAvar1,   Img_SuccessIsVIp1,      Txt_SuccessLevelTitle1,
                                   Txt_Successlevel1,  Txt_SuccessName1,       Txt_SuccessCareerTitle1,
                                   Txt_SuccessCareer1, Txt_SuccessPowerTitle1, Txt_SuccessPower1};
  static constexpr CardSlots kTheirs{Img_SuccessAvar2,   Img_SuccessIsVIp2,      Txt_SuccessLevelTitle2,
                                     Txt_Successlevel2,  Txt_SuccessName2,       Txt_SuccessCareerTitle2,
                                     Txt_SuccessCareer2, Txt_SuccessPowerTitle2, Txt_SuccessPower2};

  // Fills one card from a character through the slots it is given, titles included, so the caller
  // decides only which card belongs to whom.
  void ShowCard(const CardSlots& card, const character_info& who) {
    onUpdateImg(card.avatar, who.avatar);
    onUpdateState_ShowOrHide(card.vip, who.is_vip >= 1);
    // The VIP picture is looked up only from level 1 up; below that its slot has just been hidden
    // and needs no picture.
    if (who.is_vip >= 1) onUpdateImg(card.vip, UIFeatureCommon::getVipImgByVipLv(who.is_vip));
    onUpdateTxt(card.levelTitle, Messages::kLevelWord);
    onUpdateTxt(card.level, who.level);
    onUpdatePlayerTxt(card.name, who.name);
    onUpdateTxt(card.careerTitle, Messages::kClass);
    onUpdateTxt(card.career, UIFeatureCommon::GetCareer(who.career));
    onUpdateTxt(card.powerTitle, Messages::kFightPower);
    onUpdateTxt(card.power, who.battle_power);
  }
};

}  // namespace

void RegisterRankingArenaResult(UIHandler& handlers) {
  using Result = UIBinderRankingArenaResult;
  // The close button and the two confirm buttons do the same thing: the awards are only displayed
  // here, and confirming sends no request.
  handlers.Panel<Result>(UIPanelType::RankingArenaResult)
      .OnClose(Result::Close_RankingArenaResult)
      .OnClose(Result::FailedMakeSure_RankingArenaResult)
      .OnClose(Result::SuccessMakeSure_RankingArenaResult);
}

}  // namespace tavu
