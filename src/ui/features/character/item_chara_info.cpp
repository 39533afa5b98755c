// The character cells: ItemCharaInfo (a character's summary inside a profile: figure, id and server, level,
// profession, power, progress, guild and friendliness) and ItemCharaInfoByChara (a row of a friend or search list,
// which fetches the character's details and opens its profile).
#include <string>

#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/records/records.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "engine/gui/events.h"
#include "game/actors/actor.h"
#include "game/character/entity_level.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/modes/stages/stage.h"
#include "game/modes/stages/stage_manager.h"
#include "game/player/player_manager.h"
#include "game/rules/character/chara_rules.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "game/rules/social/friend_rules.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/character/chara_attributes.h"
#include "ui/features/character/character_keys.h"
#include "ui/features/character/character_panels.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/framework/panel.h"
#include "ui/modules/preview/character_stage.h"

namespace tavu {
namespace {

// Only the sideways part of a drag counts, with its sign turned: a delta.x of 5 gives -5.
float DragAmount(const gui::PointerEvent& event) { return -event.delta.x; }

// Looks the record up afresh on each call, so that a refresh sees the current one. It can be null,
// and the callers check for that.
Ref<character_info> RecordOf(int id) { return DataStorage::Instance().dict_character_info.Get(id); }

// Started with a character's id. The figure, name, level and profession come from the card's
// player, the avatar, rebirth, power, stage and guild from the stored record, so either source can
// be missing on its own.
class UIBinderItemCharaInfo final : public UIBinder {
  enum Slot {
    RImg_Chara3DModule = 1,
    Img_CharaAvatar = 2,
    Img_Vip = 3,
    Txt_CharaName = 4,
    Txt_Force = 5,
    Txt_Force_Title = 6,
    Txt_Career = 7,
    Txt_Career_Title = 8,
    Txt_GuildName = 9,
    Txt_GuildName_Title = 10,
    Txt_Lv = 11,
    Txt_Lv_Title = 12,
    Img_RebirthLv = 13,
    Txt_PVEProg = 14,
    Txt_PVEProg_Title = 15,
    Txt_Friend = 16,
    Txt_Friend_Title = 17,
    Txt_CharaID = 18,
    Txt_ServerName = 19,
  };
  static constexpr MessageId kPowerTitle{10036};
  static constexpr MessageId kProfessionTitle{10037};
  static constexpr MessageId kGuildTitle{10038};
  static constexpr MessageId kLevelTitle{10039};
  static constexpr MessageId kFriendTitle{10040};

 public:
  void OnStart(const AnyValue& info) override {
    charaId_ = info.As<int>();
    // Everything below reads card_.player, so the card is taken first. Without a player the cell
    // stays unfilled, and the later handlers find the null and do nothing.
    card_.Take(charaId_);
    if (!card_.player) return;
    onUpdateTxt(Txt_CharaID, "ID: " + ToText(card_.player->PlayerUID()));
    onUpdateTxt(Txt_ServerName, UIFeatureCommon::GetServerNameByCharacterId(card_.player->PlayerUID()));
    onUpdateTxt(Txt_Force_Title, kPowerTitle);
    onUpdateTxt(Txt_Career_Title, kProfessionTitle);
    onUpdateTxt(Txt_GuildName_Title, kGuildTitle);
    onUpdateTxt(Txt_Lv_Title, kLevelTitle);
    onUpdateTxt(Txt_PVEProg_Title, Messages::kCharacterPower);
    onUpdateTxt(Txt_Friend_Title, kFriendTitle);
    InitAllData();
    hasInit_ = true;
  }

  void OnEnd() override {
    if (stage_) stage_->Release();
    card_.Release();
  }

  // Each half looks up the record for itself and gives up alone when there is none; the
  // friendliness is still written then.
  void InitAllData() {
    SetStaticShowProps();
    SetProfileProps();
  }

  /// Another player's card stays as it was built; the player's own follows the record.
  void RefreshAllData() {
    const Ref<character_info>& me = DataStorage::Instance().my_character_info;
    if (card_.player && ((me && card_.player->PlayerUID() == me->id) || !hasInit_)) InitAllData();
  }

  // Unlike RefreshAllData this also serves other players' cards, since a change in the friends
  // list can concern any of them.
  void UpdateFriendliness() {
    if (card_.player) onUpdateTxt(Txt_Friend, UIFeatureFriend::GetFriendness(card_.player->PlayerUID()));
  }

  void PlayAnim3DModel() {
    if (stage_) stage_->TriggerAnimation();
  }
  void Rotate3DModel(float delta) {
    if (stage_) stage_->RotateActor(delta, true);
  }

 private:
  void SetStaticShowProps() {
    const Ref<character_info> record = RecordOf(charaId_);
    if (!record) return;
    onUpdateImg(Img_CharaAvatar, record->avatar);
    // A player that isn't borrowed is shown through its actor's character, and without an actor no
    // figure is set. A borrowed one is shown directly.
    if (!card_.borrowed) {
      if (card_.player->OwnerActor) SetChar3DModule(card_.player->OwnerActor->Chara());
    } else {
      if (stage_) stage_->Release();
      // Forgetting the last character makes SetChar3DModule build the figure again. Otherwise it
      // would see the same character, return at once and leave the cell with the stage just
      // released.
      previewed_ = nullptr;
      SetChar3DModule(card_.player);
    }
    onUpdateTxt(Txt_CharaName, card_.player->Name);
    // lv_ starts at 0, so the first level above that is written; a refresh at the same level then
    // leaves the text alone.
    if (const int level = card_.player->Level().Level(); level != lv_) {
      lv_ = level;
      onUpdateTxt(Txt_Lv, level);
    }
    if (const auto row = UIFeatureChara::GetProfessionConfigByProfressionId(card_.player->ProfessionId())) {
      onUpdateTxt(Txt_Career, row->name);
    }
    onUpdateState_ShowOrHide(Img_RebirthLv, record->reborn >= 1);
    // The rebirth count completes the sprite's name: 2 gives "UI_Icon_Rebirth2". There is no
    // sprite for 0, so the icon is hidden instead.
    if (record->reborn >= 1) onUpdateImg(Img_RebirthLv, std::string(kRebirthIcon) + ToText(record->reborn));
    const int vip = UIFeatureChara::IsVip(charaId_);
    onUpdateState_ShowOrHide(Img_Vip, vip >= 1);
    if (vip >= 1) onUpdateImg(Img_Vip, UIFeatureCommon::getVipImgByVipLv(vip));
  }

  void SetProfileProps() {
    // Comes before the record check because it needs only the card's player.
    UpdateFriendliness();
    const Ref<character_info> record = RecordOf(charaId_);
    if (!record) return;
    onUpdateTxt(Txt_Force, record->battle_power);
    // The record holds the stage's id, while the text shows the stage's DisplayLevel, so the stage
    // has to be created to learn the number. If that gives null, the text is left as it is.
    if (const Ref<Stage> stage = StageManager::CreateStage(record->stage)) {
      onUpdateTxt(Txt_PVEProg,
                  Replace(DataParserHelper::getMessage(Messages::kStageNumber), "%num%", ToText(stage->DisplayLevel)));
    }
    // A guild id of 0 means no guild. The word for that goes through the same "%name%" pattern as
    // a real name.
    const std::string guild =
        record->guild_id != 0 ? record->guild_name : DataParserHelper::getMessage(Messages::kNoGuildName);
    onUpdateTxt(Txt_GuildName, Replace(DataParserHelper::getMessage(Messages::kGuildName), "%name%", guild));
  }

  // Puts the character on a stage in the raw image and keeps the stage component, which the click
  // and drag handlers use. A character already shown returns early, so a refresh of the player's
  // own card doesn't rebuild the figure.
  void SetChar3DModule(const Ref<Character>& character) {
    if (character == previewed_) return;
    previewed_ = character;
    if ((stageObject_ = onUpdateRImgByT(RImg_Chara3DModule, character, std::string(kStageAsset)))) {
      stage_ = stageObject_->GetComponent<CharacterStage>();
    }
  }

  int charaId_ = 0;
  CardPlayer card_;
  bool hasInit_ = false;
  int lv_ = 0;
  // The character last handed to the stage, compared by SetChar3DModule.
  Ref<Character> previewed_;
  Handle<SceneObject> stageObject_;
  // Null until a figure has been set, so each use checks it first.
  Handle<CharacterStage> stage_;
};

// Started with a whole record rather than an id. Opening the profile takes two steps:
// ShowCharaInfo asks the server for the details, and ShowAvterByServerBack opens the panel when
// the reply comes.
class UIBinderItemCharaInfoByChara final : public UIBinder {
  enum Slot {
    Img_Avter = 1,
    Img_RebirthIcon = 2,
    Img_Vip = 3,
    Txt_NickName = 4,
    Txt_FightTitle = 5,
    Txt_Fight = 6,
    Txt_LevelTitle = 7,
    Txt_Level = 8,
    Txt_Career = 9,
    Txt_FriendnessTitle = 10,
    Txt_Friendness = 11,
    Txt_OnlineStatus = 12,
  };
  static constexpr MessageId kFriendnessTitle{4454};

 public:
  enum Event { ShowCharaInfo_ItemCharaInfoByChara = 1 };

  void OnStart(const AnyValue& info) override {
    charaInfo_ = info.Object<character_info>();
    if (!charaInfo_) return;
    UpdateCharaInfo();
    needShowCharaInfo_ = false;
  }

  void UpdateCharaInfo() {
    // The stored record wins over the one that the list passed in; when nothing is stored under
    // this id, the list's own is shown. Callers make sure that charaInfo_ isn't null.
    if (const Ref<character_info> stored = RecordOf(charaInfo_->id)) charaInfo_ = stored;
    onUpdateImg(Img_Avter, charaInfo_->avatar);
    onUpdateState_ShowOrHide(Img_RebirthIcon, charaInfo_->reborn > 0);
    if (charaInfo_->reborn > 0) onUpdateImg(Img_RebirthIcon, std::string(kRebirthIcon) + ToText(charaInfo_->reborn));
    const int vip = UIFeatureChara::IsVip(charaInfo_->id);
    onUpdateState_ShowOrHide(Img_Vip, vip >= 1);
    if (vip >= 1) onUpdateImg(Img_Vip, UIFeatureCommon::getVipImgByVipLv(vip));
    onUpdatePlayerTxt(Txt_NickName, charaInfo_->name);
    onUpdateTxt(Txt_FightTitle, Messages::kPower);
    onUpdateTxt(Txt_Fight, charaInfo_->battle_power);
    onUpdateTxt(Txt_LevelTitle, Messages::kLevelWord);
    onUpdateTxt(Txt_Level, charaInfo_->level);
    // An unknown profession gives no row, and the text is then left untouched.
    if (const auto row = UIFeatureChara::GetProfessionConfigByProfressionId(charaInfo_->profession)) {
      onUpdateTxt(Txt_Career, row->name);
    }
    onUpdateTxt(Txt_FriendnessTitle, kFriendnessTitle);
    onUpdateTxt(Txt_OnlineStatus, UIFeatureFriend::ShowOffLineTime(charaInfo_->last_online));
    UpdateFriendliness();
  }

  void UpdateFriendliness() {
    // The friends event can reach a row that was started without a record, hence the check.
    if (charaInfo_) onUpdateTxt(Txt_Friendness, UIFeatureFriend::GetFriendness(charaInfo_->id));
  }

  void ShowCharaInfo() {
    if (!charaInfo_) return;
    // Set before the request goes out, so that the reply finds this row marked as the one that
    // asked.
    needShowCharaInfo_ = true;
    Protocol_character::GetCharacterDetail(charaInfo_->id);
  }

  /// Only the cell that asked opens the profile; any reply, taken or refused, ends its asking, so that a refused one
  /// can't have the next reply, of whoever's details, open this cell's profile.
  void ShowAvterByServerBack(int errorCode) {
    // The reply's event reaches every listening row, and the ones that didn't ask drop out here.
    if (!needShowCharaInfo_) return;
    needShowCharaInfo_ = false;
    if (errorCode != 0 || !charaInfo_) return;
    // The id is left under the shared key before the panel loads, so that it is already there when
    // the profile starts.
    TD::val.Set(kCharacterDetailKey, charaInfo_->id);
    UIHub::LoadUI(UIPanelType::CharaInfoSocialS);
  }

 private:
  Ref<character_info> charaInfo_;
  bool needShowCharaInfo_ = false;
};

}  // namespace

// The drag's end turns the figure by its own delta, just as each drag event does. A change in the
// friends list redraws only the friendliness in both cells, not the rest of them.
void RegisterItemCharaInfo(UIHandler& handlers) {
  using Cell = UIBinderItemCharaInfo;
  handlers.Panel<Cell>(UIPanelType::ItemCharaInfo)
      .Listen(Events::StorageMyCharacterInfo, &Cell::RefreshAllData)
      .Listen(Events::StorageMyFriendsInfoArr, &Cell::UpdateFriendliness)
      .Listen(Events::U2uHeroModelClick, [](Cell& cell, const gui::PointerEvent&) { cell.PlayAnim3DModel(); })
      .Listen(Events::U2uHeroModelDrag,
              [](Cell& cell, const gui::PointerEvent& event) { cell.Rotate3DModel(DragAmount(event)); })
      .Listen(Events::U2uHeroModelDragend,
              [](Cell& cell, const gui::PointerEvent& event) { cell.Rotate3DModel(DragAmount(event)); });
  using Row = UIBinderItemCharaInfoByChara;
  handlers.Panel<Row>(UIPanelType::ItemCharaInfoByChara)
      .On(Row::ShowCharaInfo_ItemCharaInfoByChara, &Row::ShowCharaInfo)
      .Listen(Events::StorageMyFriendsInfoArr, &Row::UpdateFriendliness)
      .Listen(Events::ServerGetCharacterDetail, &Row::ShowAvterByServerBack);
}

}  // namespace tavu
