// GuildFn_TrainingMain, the guild's training ground: the kinds of training and the trainings left today, and the kind
// cell ItemGuildTrainingCamp_Type, which checks the price and leads to the choice of a partner.
#include <string>
#include <vector>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/rules/common/costs.h"
#include "game/rules/guild/guild_rules.h"
#include "game/rules/guild/guild_train_rules.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/guild/guild_keys.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// Shows what each kind of guild training takes and gives, and starts the choice of a partner. The
// panel fills itself only when the server's list of results has come, which it asks for as it
// opens. Panel and cells share TD::val: Refresh leaves there whether a training remains today,
// before the list is filled, and each cell reads it to enable or disable its button. A press
// checks the diamonds, leaves the kind's id in TD::val and loads the friend selection; the
// training itself is not requested here.
enum Slot {
  Txt_Introduce = 1,
  Txt_Surplus_Num = 2,
  Lst_TrainingCampTypeList = 3,
  Img_New = 4,
  Btn_Close = 5,
  Txt_Title = 6
};
enum Event { Close_GuildFn_TrainingMain = 1, Award_GuildFn_TrainingMain = 2 };

constexpr MessageId kIntroduce{9006};
constexpr MessageId kTrainingsLeft{3044};
constexpr int kDailyTrainings = 1011;  // ENUM_DAILY_LIMIT_DAILY_TRAINING, and the condition of those started today.

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

class UIBinderGuildFn_TrainingMain final : public ClosableBinder {
 public:
  void OnStart() override {
    UIHub::DimOnceOverWindowUnder(insID);
    onUpdateTxt(Txt_Title, Messages::kTrainingGround);
    onUpdateName(Btn_Close, Messages::kBack);
    UIFeatureNew::Instance().Add(std::string(kTrainingAwardTip), insID, Img_New, false);
    Protocol_guild::GuildTrainGetResultList();
  }

  void OnEnd() override { UIFeatureNew::Instance().Remove(std::string(kTrainingAwardTip), insID, Img_New, false); }

  void Refresh() {
    onUpdateTxt(Txt_Introduce, kIntroduce);
    // The first row's num is the day's limit; with no rows it is 0, and front() is not called on
    // an empty list.
    const auto rows = UIFeatureCommon::GetMyRefreshListByVipLv(kDailyTrainings);
    const int perDay = rows.empty() ? 0 : rows.front()->num;
    const int used = DataGetHelper::GetConditionValue(kDailyTrainings);
    // The cells read it as they fill, so it goes first.
    TD::val.Set(kTrainingsLeftKey, used == perDay ? kNoTrainingLeft : 0);
    // With 5 a day and 2 used, %num1% becomes 3 here and %num2% becomes 5 on the next line.
    std::string left = Replace(Message(kTrainingsLeft), "%num1%", ToText(perDay - used));
    onUpdateTxt(Txt_Surplus_Num, Replace(left, "%num2%", ToText(perDay)));
    trainlist = PrototypeStorage::Instance().dict_guild_train_config.ToVector();
    onUpdateLst(Lst_TrainingCampTypeList, trainlist);
  }

  std::vector<Ref<guild_train_config>> trainlist;
};

enum CellSlot {
  Img_Type = 1,
  Txt_Practice_time = 2,
  Txt_Active_add = 3,
  Txt_Contribution_add = 4,
  Txt_Experience_add = 5,
  Txt_Money = 6,
  Img_Title_diff1 = 8,
  Txt_Training_Type = 9,
  Img_Title_diff2 = 10,
  Img_Title_diff3 = 11,
  Btn_Practice = 12,
  Txt_GuildMoney = 13,
  Txt_Science = 14,
  Img_Science_Bg = 15,
};
enum CellEvent { Practice_ItemGuildTrainingCamp_Type = 1 };

constexpr MessageId kPractice{4938};
constexpr MessageId kPracticeTime{3021};
constexpr int kMinutesPerHour = 60;

// For texts with the single mark %num%; the count of trainings left has two marks and so calls
// Replace itself.
std::string WithNumber(MessageId id, const std::string& num) { return Replace(Message(id), "%num%", num); }

/// The experience of a training on the player's current stage; 0 off the stages' table.
int TrainingExperience(const guild_train_config& row) {
  // A stage with exp 200 and a row with stage_loot 3 give 600. The guild's research bonus is not
  // part of it.
  const Ref<stage_config> stage =
      PrototypeStorage::Instance().dict_stage_config.Get(DataStorage::Instance().my_character_info->stage);
  return stage ? stage->exp * row.stage_loot : 0;
}

/// A kind of training: its time, difficulty, gains and price, and the button, disabled once none is left today.
class UIBinderItemGuildTrainingCamp_Type final : public ItemBinder<Ref<guild_train_config>> {
 public:
  void Refresh() override {
    onUpdateName(Btn_Practice, kPractice);
    if (!data) return;
    const guild_train_config& row = *data;
    // Works from the inside out: 480 minutes make 8 hours, the 8 goes into the number text, and
    // that text into the practice time.
    onUpdateTxt(Txt_Practice_time,
                WithNumber(kPracticeTime, WithNumber(Messages::kNumber, ToText(row.duration / kMinutesPerHour))));
    onUpdateTxt(Txt_Active_add, WithNumber(Messages::kGuildActivityGained, ToText(row.guild_activity)));
    onUpdateTxt(Txt_Training_Type, UIFeatureGuild::GetTrainKindName(row.difficult));
    // A difficulty outside 1 to 3 leaves the three title images as they were; inside it, exactly
    // one is shown.
    if (row.difficult >= 1 && row.difficult <= 3) {
      onUpdateState_ShowOrHide(Img_Title_diff1, row.difficult == 1);
      onUpdateState_ShowOrHide(Img_Title_diff2, row.difficult == 2);
      onUpdateState_ShowOrHide(Img_Title_diff3, row.difficult == 3);
    }
    // The bonus is shown as a percentage beside the gains and not worked into the experience
    // below.
    const int bonus = UIFeatureGuild::GetMyGuildTech(GUILD_TECH_TRAIN_EXP);
    if (bonus > 0) onUpdateTxt(Txt_Science, ToText(bonus) + "%");
    onUpdateState_ShowOrHide(Img_Science_Bg, bonus > 0);
    onUpdateTxt(Txt_Contribution_add, WithNumber(Messages::kContributionGained, ToText(row.contribution)));
    onUpdateTxt(Txt_Experience_add, WithNumber(Messages::kExperienceGained, ToText(TrainingExperience(row))));
    // The first two characters of the cost are not part of the amount: a text of five leaves its
    // last three. A text of two or fewer gives 0.
    cost = row.cost.size() > 2 ? row.cost.substr(2) : "0";
    onUpdateTxt(Txt_Money, cost);
    onUpdateTxt(Txt_GuildMoney, WithNumber(Messages::kGuildFundsGained, ToText(row.guild_money)));
    // Contains is asked first, so a key that was never set counts as trainings left.
    const bool none = TD::val.Contains(kTrainingsLeftKey) && TD::val.Get<int>(kTrainingsLeftKey) == kNoTrainingLeft;
    onUpdateState(Btn_Practice, none ? UIStateType::Disable : UIStateType::Enable);
  }

  void Practice() {
    AudioManager& audio = AudioManager::Instance();
    audio.Skip_Default_Button_Sound = true;
    if (!data) return;
    if (!UIFeatureCommon::CheckCostMoneyEnough(ENUM_CONDITION_DIAMOND, ParseInt(cost), true)) {
      audio.PlayUISESkipDef(UISound::kRefuse);
      return;
    }
    // The kind is stored before the panel loads, as LoadUI carries only the panel's type.
    TD::val.Set(kTrainingKindKey, data->id);
    UIHub::LoadUI(UIPanelType::GuildInfo_TrainingFriendSelect);
    audio.PlayUISESkipDef(UISound::kConfirm);
  }

  // Kept as the text shown; 0 until a row is drawn.
  std::string cost = "0";
};

}  // namespace

void RegisterGuildTrainingMain(UIHandler& handlers) {
  using Main = UIBinderGuildFn_TrainingMain;
  handlers.Panel<Main>(UIPanelType::GuildFn_TrainingMain)
      .OnClose(Close_GuildFn_TrainingMain)
      .On(Award_GuildFn_TrainingMain, [] { UIHub::LoadUI(UIPanelType::GuildInfo_TrainingAward); })
      .OnSuccess(Events::ServerGuildTrainGetResultList, &Main::Refresh);
  handlers.Panel<UIBinderItemGuildTrainingCamp_Type>(UIPanelType::ItemGuildTrainingCamp_Type)
      .On(Practice_ItemGuildTrainingCamp_Type, &UIBinderItemGuildTrainingCamp_Type::Practice);
}

}  // namespace tavu
