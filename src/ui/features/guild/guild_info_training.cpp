// GuildInfo_Training, a training under way: both trainees, the kind, the time left with the price of finishing at once,
// and once it has run its time the gains and the button that collects them.
#include <cmath>
#include <string>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/rules/common/time_text.h"
#include "game/rules/guild/guild_rules.h"
#include "game/rules/guild/guild_train_rules.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/guild/guild_keys.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

// Follows one training from its countdown to its award. Fill takes the first stored training and
// draws the panel; OnUpdate rewrites clock and price until the time is up, then sets iscomplete
// and calls Fill once more, and TrainingState switches from the running view to the gains. Nothing
// here sets iscomplete back, so the switch happens once in a panel's life. Award and VIPComplete
// both send GuildTrainCommit, and its success leads back to the training ground through
// CommitTraining.
enum Slot {
  Txt_Introduce = 1,
  Img_TrainType = 2,
  Txt_Training = 3,
  Img_MyAvator = 4,
  Txt_MyName = 5,
  Img_OtherAvator = 6,
  Txt_OtherName = 7,
  Txt_SurplusTime = 8,
  Txt_Active = 9,
  Txt_Contribution = 10,
  Txt_Experience = 11,
  Btn_Award = 12,
  Txt_Training_Type = 13,
  Btn_Close = 14,
  Img_AwardNew = 16,
  Con_Running = 17,
  Con_Complete = 18,
  Img_CompleteNew = 19,
  Txt_Title = 20,
  Btn_VIPComplete = 21,
  Txt_Price = 23,
};
enum Event {
  Award_GuildInfo_Training = 1,
  Close_GuildInfo_Training = 2,
  ShowAward_GuildInfo_Training = 3,
  VIPComplete_GuildInfo_Training = 4
};

using Messages::kBack;
constexpr MessageId kFinishNow{3148};
constexpr MessageId kIntroduce{9007};
constexpr MessageId kComplete{3018};
constexpr MessageId kRunning{3022};
constexpr MessageId kBonus{3019};
constexpr MessageId kTimeLeft{212750};  // 3016 closes a sale elsewhere.
constexpr int kQuickFinishUnlock = 83;

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }
std::string WithNumber(MessageId id, const std::string& num) { return Replace(Message(id), "%num%", num); }

class UIBinderGuildInfo_Training final : public UIBinder {
 public:
  void OnStart() override {
    UIHub::DimOnceOverWindowUnder(insID);
    Fill();
  }

  // Runs at the start and again when the time is up, so everything in it, the request for the
  // results included, has to bear being done twice.
  void Fill() {
    onUpdateTxt(Txt_Title, Messages::kTrainingGround);
    UIFeatureNew::Instance().Add(std::string(kTrainingAwardTip), insID, Img_AwardNew, false);
    UIFeatureNew::Instance().Add(std::string(kTrainingDoneTip), insID, Img_CompleteNew, false);
    onUpdateName(Btn_Close, kBack);
    onUpdateName(Btn_Award, Messages::kClaimAward);
    onUpdateName(Btn_VIPComplete, kFinishNow);
    // Only the first stored training is shown. Checking for an empty array first turns "no
    // training" into null, which the other methods test for.
    traininfo = DataStorage::Instance().my_guild_train_info_arr.empty()
                    ? nullptr
                    : DataStorage::Instance().my_guild_train_info_arr.First();
    onUpdateTxt(Txt_Introduce, kIntroduce);
    // Without a training only the fixed texts are set. OnUpdate, Award and VIPComplete have their
    // own checks and do nothing either.
    if (!traininfo) return;
    onUpdateImg(Img_TrainType, UIFeatureGuild::GetTrainTypeIcon(traininfo->train_id));
    if (const Ref<guild_member_info> me = UIFeatureGuild::GetGuildMember(traininfo->character_id)) {
      onUpdateImg(Img_MyAvator, me->avatar);
      onUpdatePlayerTxt(Txt_MyName, me->name);
    }
    if (const Ref<guild_member_info> partner = UIFeatureGuild::GetGuildMember(traininfo->friend_id)) {
      onUpdateImg(Img_OtherAvator, partner->avatar);
      onUpdatePlayerTxt(Txt_OtherName, partner->name);
    } else {
      // A partner who isn't found among the guild's members gets a placeholder picture and text,
      // so the second place is never left undrawn.
      const Ref<item_config> icon = PrototypeStorage::Instance().dict_item_config.Get(kPlaceholderIcon);
      onUpdateImg(Img_OtherAvator, icon ? icon->icon : std::string());
      onUpdateTxt(Txt_OtherName, Messages::kNoPartner);
    }
    Protocol_guild::GuildTrainGetResultList();
    TrainingState();
  }

  // Each slot is set once: the award hidden under a player's press would lose the tap.
  void TrainingState() {
    onUpdateState_ShowOrHide(Con_Running, !iscomplete);
    for (const int slot : {Txt_Active, Txt_Contribution, Txt_Experience, Btn_Award}) {
      onUpdateState_ShowOrHide(slot, iscomplete);
    }
    const Ref<guild_train_config> kind = Kind();
    if (iscomplete) {
      onUpdateTxt(Txt_Training, kComplete);
      onUpdateState_ShowOrHide(Con_Complete, true);
      const int bonus = UIFeatureGuild::GetMyGuildTech(GUILD_TECH_TRAIN_EXP);
      // A tech value below 1 adds no text at all, rather than a bonus of zero.
      const std::string bonusText = bonus < 1 ? std::string() : WithNumber(kBonus, ToText(bonus));
      if (kind) {
        onUpdateTxt(Txt_Active, WithNumber(Messages::kGuildActivityGained, ToText(kind->guild_activity)));
        onUpdateTxt(Txt_Contribution, WithNumber(Messages::kContributionGained, ToText(kind->contribution)));
        const Ref<stage_config> stage =
            PrototypeStorage::Instance().dict_stage_config.Get(DataStorage::Instance().my_character_info->stage);
        // The experience is stage_loot times the exp of the player's stage: 20 times 150 shows
        // 3000, and an unknown stage shows 0. The bonus is only appended as text and isn't worked
        // into the number.
        onUpdateTxt(
            Txt_Experience,
            WithNumber(Messages::kExperienceGained, ToText(kind->stage_loot * (stage ? stage->exp : 0))) + bonusText);
      }
    } else {
      onUpdateTxt(Txt_Training, kRunning);
    }
    if (kind) onUpdateTxt(Txt_Training_Type, UIFeatureGuild::GetTrainKindName(kind->difficult));
    // Finishing at once makes sense only while the training runs, so this button goes when the
    // award's button comes.
    onUpdateState_ShowOrHide(Btn_VIPComplete, !iscomplete);
  }

  void OnUpdate() override {
    // The check of iscomplete also keeps Fill from being called again on every update after the
    // end.
    if (!traininfo || iscomplete) return;
    const std::optional<DateTime> start = DateTime::TryParse(traininfo->start_time);
    // With an unreadable start time there is no end to count towards, so the panel stays in its
    // running state without a clock.
    if (!start) return;
    const DateTime end = start->AddMinutes(traininfo->duration);
    const DateTime now = TimeManager::Now();
    // Despite its name, a true answer here means that the end still lies ahead, since this branch
    // counts down end - now.
    if (UIFeatureCommon::isOutDate(now, end)) {
      const TimeSpan left = end - now;
      // Each part is padded to two digits: 1 hour, 5 minutes and 9 seconds left read 01:05:09.
      const std::string clock = FormatText("{0:d2}:{1:d2}:{2:d2}", left.Hours(), left.Minutes(), left.Seconds());
      onUpdateTxt(Txt_SurplusTime, Message(kTimeLeft) + WithNumber(Messages::kNumber, clock));
      // The price needs the whole span in minutes: with 01:30:00 left TotalMinutes gives 90, while
      // Minutes would give just 30.
      onUpdateTxt(Txt_Price, UIFeatureGuild::QuickFinishPrice(left.TotalMinutes()));
      return;
    }
    // Must be set before Fill, because TrainingState reads it to choose the view.
    iscomplete = true;
    Fill();
  }

  void Award() {
    if (!traininfo) return;
    AudioManager& audio = AudioManager::Instance();
    // Set before the collecting sound is played, so that the button's default sound isn't heard
    // along with it.
    audio.Skip_Default_Button_Sound = true;
    // The last argument tells the two commits apart: 0 collects a finished training, 1 in
    // VIPComplete finishes a running one.
    Protocol_guild::GuildTrainCommit(traininfo->train_id, 0);
    audio.PlayUISESkipDef(UISound::kCollect);
  }

  /// The server charges the diamonds; the gate is the unlock's.
  void VIPComplete() {
    const Ref<system_unlock_config> gate =
        PrototypeStorage::Instance().dict_system_unlock_config.Get(kQuickFinishUnlock);
    // Without the unlock's settings the condition can't be checked, so nothing is sent and no
    // message appears.
    if (!gate || !traininfo) return;
    AudioManager& audio = AudioManager::Instance();
    // Tested before sending: a player who doesn't meet the condition sees the locked text, and no
    // request goes out.
    if (DataGetHelper::CheckConditionString(gate->condition)) {
      Protocol_guild::GuildTrainCommit(traininfo->train_id, 1);
      audio.PlayUISESkipDefCheckSuccess(UISound::kConfirm, true);
    } else {
      UIHudText_ValsChangeTip::Instance().Show(gate->locked_text, 640, 3000);
      audio.PlayUISESkipDefCheckSuccess(UISound::kConfirm, false);
    }
  }

  void ShowAward() {
    // Hidden, not closed, so the panel keeps its state; the award panel shows it again in its
    // OnEnd.
    UIHub::HidePanel(UIPanelType::GuildInfo_Training);
    UIHub::LoadUI(UIPanelType::GuildInfo_TrainingAward);
  }

  void OnBtnClose() override {
    Close();
    UIFeatureNew::Instance().Remove(std::string(kTrainingAwardTip), insID, Img_AwardNew, false);
    UIFeatureNew::Instance().Remove(std::string(kTrainingDoneTip), insID, Img_CompleteNew, false);
  }

  Ref<guild_train_info> traininfo;
  bool iscomplete = false;

 private:
  // Looks for the settings whose difficult field equals the train_id, not for a dictionary key.
  // Null means no training or no match, and TrainingState then leaves out the texts that need it.
  Ref<guild_train_config> Kind() const {
    if (!traininfo) return nullptr;
    return PrototypeStorage::Instance().dict_guild_train_config.Find(&guild_train_config::difficult,
                                                                     traininfo->train_id);
  }
};

/// Collected: back to the training ground.
void CommitTraining() {
  // In simulate mode both panels are left alone, so the training stays on screen.
  if (UIFeatureCommon::SimulateMode) return;
  UIHub::CloseUI(UIPanelType::GuildInfo_Training);
  UIHub::LoadUI(UIPanelType::GuildFn_TrainingMain);
}

}  // namespace

void RegisterGuildTraining(UIHandler& handlers) {
  using Main = UIBinderGuildInfo_Training;
  handlers.Panel<Main>(UIPanelType::GuildInfo_Training)
      .On(Award_GuildInfo_Training, &Main::Award)
      .OnClose(Close_GuildInfo_Training)
      .On(ShowAward_GuildInfo_Training, &Main::ShowAward)
      .On(VIPComplete_GuildInfo_Training, &Main::VIPComplete)
      .OnSuccess(Events::ServerGuildTrainCommit, CommitTraining);
}

}  // namespace tavu
