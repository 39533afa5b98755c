// The attribute panel: CharaProps and its card ItemCharaInfoInProp.
#include <string>
#include <vector>

#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/records/records.h"
#include "engine/core/text.h"
#include "game/character/player.h"
#include "game/character/stats/actor_stat.h"
#include "game/character/stats/character_stats.h"
#include "game/events.h"
#include "game/rules/character/chara_rules.h"
#include "game/rules/common/costs.h"
#include "shell/extensions.h"
#include "ui/features/character/chara_attributes.h"
#include "ui/features/character/character_keys.h"
#include "ui/features/character/character_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

namespace Attributes = UIFeatureCharaAttributes;

constexpr MessageId kPanelTitle{13019};
constexpr MessageId kPvpTitle{10604};

/// The stats of one character: the local player's unless an opener named another just before.
class UIBinderCharaProps final : public ClosableBinder {
  enum Slot { Txt_PanelTitle = 1, SonItem_CharaInfo = 2 };

 public:
  enum Event { Close_CharaProps = 1 };

  void OnStart() override {
    onUpdateTxt(Txt_PanelTitle, kPanelTitle);
    // The id left by an opener is taken out of the store rather than just read, so it serves this
    // opening alone and the next one falls back to the local player.
    const int id = TD::val.Contains(kAttributesKey) ? static_cast<int>(TD::val.Take(kAttributesKey))
                                                    : UIFeatureCharaAttributes::LocalPlayerUid();
    // The id travels to the card as its info and comes out there as charaId_.
    onUpdateSonItem(SonItem_CharaInfo, id);
  }
};

// Draws on two sources for one character: the player in card_ gives the stats and the profession,
// while the stored record under charaId_ gives name, picture, level and rebirths. Either may be
// absent, so each is tested on its own.
class UIBinderItemCharaInfoInProp final : public UIBinder {
  enum Slot {
    Txt_CharaName = 1,
    Img_CharaAvatar = 2,
    Txt_Career = 3,
    Img_Career = 4,
    Txt_Lv = 5,
    Txt_Lv_Title = 6,
    Lst_BasicProps = 7,
    Txt_BasicProps_Title = 8,
    Lst_BattleProps = 9,
    Txt_BattleProps_Title = 10,
    Img_Vip = 11,
    Img_RebirthLv = 12,
    Txt_PvpBattleProp = 13,
    Lst_PvpBattleProp = 14,
  };

 public:
  // The order matters: Take finds the player, SetLayout builds the two stat lists from it, and
  // InitAllData then refreshes and shows those lists.
  void OnStart(const AnyValue& info) override {
    charaId_ = info.As<int>();
    card_.Take(charaId_);
    SetLayout();
    InitAllData();
  }

  void OnEnd() override { card_.Release(); }

  // Runs at the start and again on each event the card listens to. It refreshes the lists
  // SetLayout built instead of building new ones, and does nothing without a player.
  void InitAllData() {
    if (!card_.player) return;
    Attributes::Refresh(basic_, *card_.player);
    onUpdateLst(Lst_BasicProps, basic_);
    Attributes::Refresh(battle_, *card_.player);
    onUpdateLst(Lst_BattleProps, battle_);
    SetPvpProps();
    SetStaticShowProps();
  }

 private:
  void SetLayout() {
    if (!card_.player) return;
    onUpdateTxt(Txt_Lv_Title, Messages::kLevelWord);
    onUpdateTxt(Txt_BasicProps_Title, Messages::kAttributes);
    onUpdateTxt(Txt_BattleProps_Title, Messages::kBattleStats);
    onUpdateTxt(Txt_PvpBattleProp, kPvpTitle);
    // The lists are made once for this player; later calls of Refresh rely on them being here
    // already.
    basic_ = Attributes::BasicProps(*card_.player);
    battle_ = Attributes::BattleProps(*card_.player);
  }

  // Both lines are pushed whatever the stats hold, since an attribute that isn't there yet is
  // created on being asked for.
  void SetPvpProps() {
    std::vector<std::string> lines;
    for (const ActorStatType type : {ActorStatType::PVPDamageAdd, ActorStatType::PVPDamageReduce}) {
      const Ref<ActorAttribute>& stat = card_.player->Stats().CreateOrGetAttribute(type);
      // The stat is kept as a fraction and shown as whole percent: 0.25 times 100 is listed as
      // 25%. The colour tag wraps the number alone, so the name keeps the text's own colour.
      const int percent = Extensions::ShowInt(Extensions::ShowFloat(stat->StatValue()) * 100);
      lines.push_back(stat->DisplayName() + " <color=#4BABDDFF>" + ToText(percent) + "%</color>");
    }
    onUpdateLst(Lst_PvpBattleProp, lines);
  }

  void SetStaticShowProps() {
    const Ref<character_info> record = DataStorage::Instance().dict_character_info.Get(charaId_);
    // Without a record the header is left alone, but the stat lists are already on show by then,
    // because InitAllData calls this last.
    if (!record) return;
    onUpdateImg(Img_CharaAvatar, record->avatar);
    onUpdatePlayerTxt(Txt_CharaName, record->name);
    // The level text is rewritten only when the level differs. shownLevel_ starts at 0, so the
    // first record of level 1 or above is written.
    if (record->level != shownLevel_) {
      shownLevel_ = record->level;
      onUpdateTxt(Txt_Lv, shownLevel_);
    }
    if (const Ref<profession_config> career =
            UIFeatureChara::GetProfessionConfigByProfressionId(card_.player->ProfessionId())) {
      onUpdateImg(Img_Career, career->icon);
      onUpdateTxt(Txt_Career, career->name);
    }
    const bool reborn = record->reborn >= 1;
    // A character reborn twice gets "UI_Icon_Rebirth2". At 0 there is no picture to name, so the
    // name is empty and the slot is hidden as well.
    onUpdateImg(Img_RebirthLv, reborn ? "UI_Icon_Rebirth" + ToText(record->reborn) : std::string());
    onUpdateState_ShowOrHide(Img_RebirthLv, reborn);
    const int vip = UIFeatureChara::IsVip(charaId_);
    // Levels below 1 count as no VIP. Otherwise the picture is set before the slot is shown, so
    // the slot doesn't appear with an earlier one.
    if (vip < 1) {
      onUpdateState(Img_Vip, UIStateType::Hide);
    } else {
      onUpdateImg(Img_Vip, UIFeatureCommon::getVipImgByVipLv(vip));
      onUpdateState(Img_Vip, UIStateType::Show);
    }
  }

  int charaId_ = 0;
  CardPlayer card_;
  int shownLevel_ = 0;
  Attributes::PropList basic_;
  Attributes::PropList battle_;
};

}  // namespace

// Both events call InitAllData and not OnStart, so the player isn't taken a second time and
// OnEnd's single Release still matches.
void RegisterCharaProps(UIHandler& handlers) {
  handlers.Panel<UIBinderCharaProps>(UIPanelType::CharaProps).OnClose(UIBinderCharaProps::Close_CharaProps);
  handlers.Panel<UIBinderItemCharaInfoInProp>(UIPanelType::ItemCharaInfoInProp)
      .Listen(Events::StorageMyCharacterInfo, &UIBinderItemCharaInfoInProp::InitAllData)
      // As the hero's page: the stats of a new level are ready only once it is announced.
      .Listen(Events::GamePlayerLevelup, &UIBinderItemCharaInfoInProp::InitAllData);
}

}  // namespace tavu
