// MyRankMain: where the player stands today by power, campaign progress, arena ladder, sky tower and guild battle
// power, as a place or a top share; and ItemMyCharaInfo_InRankMy, the player's own card beside it.
#include <array>
#include <string>
#include <string_view>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/wire/system_unlock.h"
#include "engine/core/text.h"
#include "game/account/nq_plugin.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/arena/arena_rules.h"
#include "game/rules/campaign/story_rules.h"
#include "game/rules/character/chara_rules.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "net/platform_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/arena/arena_keys.h"
#include "ui/features/arena/arena_panels.h"
#include "ui/features/common/root/markers.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr MessageId kTitle{13142};
constexpr MessageId kPower{4478}, kStage{4479}, kArena{4480}, kTower{4481}, kGuildPower{3404};
constexpr MessageId kPlace{4477}, kShareOfBoard{4476};
// Sent with TipsRead when the panel closes. The same number stands before the underscore in the
// keys below.
constexpr int kRankTip = 21;
// The order matters twice: entry i belongs to the marker slot Img_FightNew + i, and i + 1 is the
// number reported as read when the panel closes.
constexpr std::array<std::string_view, 5> kNewKeys{"21_1", "21_2", "21_3", "21_4", "21_5"};

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

/// A place of 1 or more, or below 1 the share of the board above, as a percentage.
std::string PlaceText(float rank) {
  // A rank of 3 passes this test and goes in as the place; a rank of 0.25 falls through and goes
  // in as 25, the percentage.
  if (rank >= 1) return Replace(Message(kPlace), "%num%", ToText(rank));
  return Replace(Message(kShareOfBoard), "%num%", ToText(rank * 100.0F));
}

/// Locked while the system has a status that is not enabled.
bool Locked(int system) { return SystemUnlockManager::GetUnlock(system) && SystemUnlockManager::IsLocked(system); }

// Decides both whether OnStart offers the share button and whether DoFb acts on its event, so the
// two agree.
bool MainPublisher() { return PlatformManager::Instance().DisType() == EDistributionType::Nq; }

class UIBinderMyRankMain final : public ClosableBinder {
 public:
  enum Slot {
    Txt_Power = 1,
    Txt_PowerRank = 2,
    Txt_Stage = 3,
    Txt_StageRank = 4,
    Txt_Ladder = 5,
    Txt_LadderRank = 6,
    Txt_Tower = 7,
    Txt_TowerRank = 8,
    Txt_GuildPower = 9,
    Txt_GuildPowerRank = 10,
    // First of five markers in a row, slots 11 to 15, one for each entry of kNewKeys; a sixth
    // would run into Son_MyCard at 16.
    Img_FightNew = 11,
    Son_MyCard = 16,
    Txt_Title = 17,
    Btn_Share = 18,
    Unlock_Share_Con = 19,
    Unlock_Share_Desc = 20,
    // The share button's name over its lock, which reads as the button's own.
    Txt_ShareLockName = 21,
  };
  enum Event { CloseMyRankMain = 1, fb_MyRankMain = 2 };

  void OnStart() override {
    // Index 0 ties "21_1" to slot 11 and index 4 ties "21_5" to slot 15. OnEnd has to remove the
    // same pairs.
    for (int index = 0; index < static_cast<int>(kNewKeys.size()); ++index) {
      UIFeatureNew::Instance().Add(std::string(kNewKeys[index]), insID, Img_FightNew + index, false);
    }
    if (MainPublisher()) {
      UIFeatureUnlock::AddBesideName(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_FACEBOOK, insID, Unlock_Share_Con,
                                     Unlock_Share_Desc);
    } else {
      onUpdateState_ShowOrHide(Btn_Share, false);
    }
    Draw();
  }

  void OnEnd() override {
    for (int index = 0; index < static_cast<int>(kNewKeys.size()); ++index) {
      UIFeatureNew::Instance().Remove(std::string(kNewKeys[index]), insID, Img_FightNew + index, false);
    }
    // Reports only the lines whose tip value is above zero. Index 2 is sent as "3", the part of
    // "21_3" after the underscore.
    for (int index = 0; index < static_cast<int>(kNewKeys.size()); ++index) {
      if (UIFeatureTips::getTipsValue(std::string(kNewKeys[index])) > 0) {
        Protocol_character::TipsRead(kRankTip, ToText(index + 1));
      }
    }
  }

  /// Every text anew from the day's standing; the reply to the opener's request draws it again.
  void Draw() {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateName(Btn_Share, Messages::kShare);
    onUpdateTxt(Txt_ShareLockName, Messages::kShare);
    const DataStorage& store = DataStorage::Instance();
    // The card gets only the character id and looks the rest up itself, so it can be filled even
    // while today's standing is missing.
    if (store.my_character_info) onUpdateSonItem(Son_MyCard, store.my_character_info->id);
    const Ref<today_leader_board_info>& today = store.my_today_leader_board_info;
    // Without a standing the title, captions and card are already set, and the lines below wait
    // for the Draw that Complete runs.
    if (!today) return;
    onUpdateTxt(Txt_Power, Replace(Message(kPower), "%num%", ToText(today->battle_power)));
    onUpdateTxt(Txt_PowerRank, PlaceText(today->battle_power_rank));
    onUpdateTxt(Txt_Stage,
                Replace(Message(kStage), "%name%", UIFeatureMap_Comn::GetStageNameByProgress(today->stage_progress)));
    onUpdateTxt(Txt_StageRank, PlaceText(today->stage_progress_rank));
    // A locked system keeps its caption with the name blanked out, and the word for locked takes
    // the slot of the place.
    if (Locked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ARENA)) {
      onUpdateTxt(Txt_Ladder, Replace(Message(kArena), "%name%", ""));
      onUpdateTxt(Txt_LadderRank, Messages::kLocked);
    } else {
      // Before the first visit to the arena there is no record: the first group.
      const Ref<character_challenge_info>& ladder = store.my_character_challenge_info;
      onUpdateTxt(Txt_Ladder, Replace(Message(kArena), "%name%",
                                      UIFeatureArena::GetArenaLevelGroup(ladder ? ladder->ladder_level : 1)));
      // The place comes from today's standing while the group above comes from the challenge
      // record, so either can change without the other.
      onUpdateTxt(Txt_LadderRank, PlaceText(today->ladder_rank));
    }
    if (Locked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_TOWER)) {
      onUpdateTxt(Txt_Tower, Replace(Message(kTower), "%name%", ""));
      onUpdateTxt(Txt_TowerRank, Messages::kLocked);
    } else {
      onUpdateTxt(Txt_Tower, Replace(Message(kTower), "%name%", TowerFloorName(today->tower)));
      onUpdateTxt(Txt_TowerRank, PlaceText(today->tower_rank));
    }
    onUpdateState(Txt_GuildPowerRank, UIStateType::Show);
    // The value is a number but replaces %name%, unlike the %num% of the power line above.
    onUpdateTxt(Txt_GuildPower, Replace(Message(kGuildPower), "%name%", ToText(today->guild_battle_power)));
    onUpdateTxt(Txt_GuildPowerRank, PlaceText(today->guild_battle_power_rank));
  }

  // Joins two messages, the tower level's and the sub level's, each found by adding the floor's
  // number to the first id of its block. A stage without a table row is shown as its bare number.
  static std::string TowerFloorName(int stage) {
    const Ref<sky_tower_config> floor = PrototypeStorage::Instance().dict_sky_tower_config.Get(stage);
    if (!floor) return ToText(stage);
    return Message(MessageId{floor->tower_level + kFirstTowerLevel}) +
           Message(MessageId{floor->sub_level + kFirstSubLevel});
  }

  void DoFb() {
    if (!MainPublisher()) return;
    // Does nothing when the current plugin does not come out as an NqPlugin.
    if (const Ref<NqPlugin> plugin = PlatformManager::Instance().CurrentPlugin().As<NqPlugin>()) plugin->FB();
  }

  // After a failed reply the texts stay as the last Draw left them.
  void Complete(int error) {
    if (error == 0) Draw();
  }
};

// Its data is just a character id. The record is read from the store on each fill, so a store
// event can redraw the card without new data.
class UIBinderItemMyCharaInfo_InRankMy final : public ItemBinder<int> {
 public:
  enum Slot {
    Img_Avatar = 1,
    Img_Vip = 2,
    Img_Reborn = 3,
    Txt_Level = 4,
    Txt_LevelTitle = 5,
    Txt_Id = 6,
    Txt_Name = 7,
    Txt_Profession = 8,
    Img_Profession = 9,
    Txt_Guild = 10,
    Txt_GuildTitle = 11,
  };

  void Refresh() override {
    // Kept before InitAllData runs, which looks the character up by it here and again on later
    // store events.
    _charaId = data;
    onUpdateTxt(Txt_Id, "ID: " + ToText(_charaId));
    onUpdateTxt(Txt_LevelTitle, Messages::kLevelWord);
    onUpdateTxt(Txt_GuildTitle, Messages::kGuildCaption);
    InitAllData();
  }

  void InitAllData() {
    const Ref<character_info> who = DataStorage::Instance().dict_character_info.Get(_charaId);
    // With no record in the store, only the id line and the two captions set by Refresh are shown.
    if (!who) return;
    SetStaticShowProps(*who);
    SetProfileProps(*who);
  }

  void SetStaticShowProps(const character_info& who) {
    onUpdateImg(Img_Avatar, who.avatar);
    onUpdatePlayerTxt(Txt_Name, who.name);
    SetLv(who.level);
    // An unknown profession leaves the icon and name slots untouched.
    if (const Ref<profession_config> profession = UIFeatureChara::GetProfessionConfigByProfressionId(who.profession)) {
      onUpdateImg(Img_Profession, profession->icon);
      onUpdateTxt(Txt_Profession, profession->name);
    }
    onUpdateState_ShowOrHide(Img_Reborn, who.reborn >= 1);
    // A reborn count of 2 gives "UI_Icon_Rebirth2"; below 1 the image is hidden and its name
    // emptied.
    onUpdateImg(Img_Reborn, who.reborn >= 1 ? "UI_Icon_Rebirth" + ToText(who.reborn) : "");
    if (who.is_vip < 1) {
      onUpdateState(Img_Vip, UIStateType::Hide);
    } else {
      onUpdateImg(Img_Vip, UIFeatureCommon::getVipImgByVipLv(who.is_vip));
      onUpdateState(Img_Vip, UIStateType::Show);
    }
  }

  void SetProfileProps(const character_info& who) {
    // The guild id decides, not the name: with id 0 the no-guild text is shown even if a guild
    // name is filled in.
    onUpdateTxt(Txt_Guild, Replace(Message(Messages::kGuildName), "%name%",
                                   who.guild_id != 0 ? who.guild_name : Message(Messages::kNoGuildName)));
  }

  /// Pushed only when it changes.
  void SetLv(int value) {
    if (value == _lv) return;
    _lv = value;
    onUpdateTxt(Txt_Level, value);
  }

  int _charaId = 0;
  // The last level pushed, kept across refreshes. When the card turns to another character of the
  // same level, the text already shown is right and nothing is sent.
  int _lv = 0;
};

}  // namespace

void RegisterMyRankMain(UIHandler& handlers) {
  using Main = UIBinderMyRankMain;
  handlers.Panel<Main>(UIPanelType::MyRankMain)
      .On(Main::CloseMyRankMain, &Main::OnBtnClose)
      .On(Main::fb_MyRankMain, &Main::DoFb)
      .Listen(Events::ServerGetMyLeaderBoard, &Main::Complete);
  using Card = UIBinderItemMyCharaInfo_InRankMy;
  // The event brings no id, so the card redraws the character of its last Refresh, independently
  // of the panel around it.
  handlers.Panel<Card>(UIPanelType::ItemMyCharaInfo_InRankMy).Listen(Events::StorageMyCharacterInfo, [](Card& card) {
    card.InitAllData();
  });
}

}  // namespace tavu
