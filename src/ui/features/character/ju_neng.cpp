// The potion panel: JuNeng (every permanent potion beside the turnable figure), Itemjuneng (one potion: drink it,
// find it, or drunk to its limit) and shuxingjiacheng (what the potions drunk have added).
#include <algorithm>
#include <string>
#include <vector>

#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "data/records/records.h"
#include "data/temp_data.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/text.h"
#include "engine/gui/events.h"
#include "game/actors/actor.h"
#include "game/character/player.h"
#include "game/character/stats/stat_type_database.h"
#include "game/events.h"
#include "game/player/player_manager.h"
#include "game/rules/character/potions.h"
#include "game/rules/common/colors.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/character/character_keys.h"
#include "ui/features/character/character_panels.h"
#include "ui/features/character/shiyongyaoji.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/preview/character_stage.h"

namespace tavu {
namespace {

constexpr int kPotionTip = 117;

// Moves a running lesson on from the named button. With no guide module, or no lesson playing, the
// call does nothing, so callers need no check of their own.
void AdvanceGuide(std::string_view panel, std::string_view button) {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  if (guide && guide->isPlaying()) guide->GoNext(panel, button);
}

// The sign is turned: a pointer move of +10 along x becomes a rotation of -10. Drag and drag end
// both go through here, so the figure turns the same way for each.
float DragAmount(const gui::PointerEvent& event) { return -event.delta.x; }

// The potion list is filled on start and again after each successful item use. The figure is set
// on start alone, from the local player's actor, and stays absent when there is no such actor.
class UIBinderJuNeng final : public ClosableBinder {
  enum Slot { RImg_Chara3DModule = 1, Lst_Items = 2, Txt_Title = 3, Btn_Attr = 4 };
  static constexpr MessageId kBonuses{10588};

 public:
  enum Event { LookAttr_JuNeng = 1, Close_JuNeng = 2 };

  void OnStart() override {
    onUpdateName(Btn_Attr, kBonuses);
    onUpdateTxt(Txt_Title, Messages::kPotions);
    const Ref<Player> player = PlayerManager::LocalPlayer();
    if (player && player->OwnerActor) SetChar3DModule(player->OwnerActor->Chara());
    UpdateList();
  }

  // The lesson's step for opening this panel waits for the potion list to be ready instead of
  // being taken in OnStart.
  void OnListInited(int objId) override {
    if (objId == Lst_Items) AdvanceGuide("CharaMain", "Btn_JuNeng");
  }

  // Lists the permanent potions and treats that as having seen them: each one still new has its id
  // added to the read list kept in temp data. It also runs after a potion is drunk, so a potion
  // that turns new meanwhile is marked then.
  void UpdateList() {
    const std::vector<int> ids = UIFeatureCommon::GetPotionIdsByType(UIFeatureCommon::kPermanentPotion);
    onUpdateLst(Lst_Items, ids);
    for (const int id : ids) {
      if (!UIFeatureCommon::CheckPotionIdHaveNew(id)) continue;
      // This vector is a copy, so the added id counts only once Set has written it back. Reading
      // it afresh on each turn keeps the ids added by earlier turns.
      std::vector<int> seen = TD::obj.Value<std::vector<int>>(kReadListKey);
      seen.push_back(id);
      TD::obj.Set(kReadListKey, seen);
    }
    // Sent once per refresh, whether or not the loop found a new potion.
    Protocol_character::TipsRead(kPotionTip, "");
  }

  void LookAttr() { UIHub::LoadUI(UIPanelType::shuxingjiacheng); }

  // The stage is missing until a character has been loaded, and clicks or drags before then do
  // nothing.
  void PlayAnim3DModel() {
    if (stage_) stage_->TriggerAnimation();
  }

  void Rotate3DModel(float delta) {
    if (stage_) stage_->RotateActor(delta, true);
  }

 private:
  // The same character is not loaded twice. A null character also ends here on the first call,
  // because previewed_ starts out null.
  void SetChar3DModule(const Ref<Character>& character) {
    if (character == previewed_) return;
    previewed_ = character;
    if ((stageObject_ = onUpdateRImgByT(RImg_Chara3DModule, character, std::string(kStageAsset)))) {
      stage_ = stageObject_->GetComponent<CharacterStage>();
    }
  }

  Ref<Character> previewed_;
  Handle<SceneObject> stageObject_;
  Handle<CharacterStage> stage_;
};

// The cell's data is a potion's item id. Refresh fills in what stays fixed for that potion;
// UpdateOwnStatus fills in what changes with the bag and the number drunk.
class UIBinderItemjuneng final : public ItemBinder<int> {
  enum Slot {
    Img_Frame = 1,
    Img_Icon = 2,
    Img_Numbg = 3,
    Txt_num = 4,
    Txt_Name = 5,
    Txt_Effect = 6,
    Btn_Use = 7,
    Btn_See = 8,
    Txt_Max = 9,
    Txt_EffectTitle = 10,
  };
  static constexpr MessageId kFind{10575};
  static constexpr MessageId kDrunkOut{10576};
  static constexpr MessageId kEffect{10577};

 public:
  enum Event { Use_Itemjuneng = 1, See_Itemjuneng = 2 };

  void Refresh() override {
    onUpdateName(Btn_See, kFind);
    onUpdateName(Btn_Use, Messages::kUse);
    onUpdateTxt(Txt_Max, kDrunkOut);
    // Without an item row there is nothing to draw: the button labels are already set, the missing
    // id is logged and the rest is left as it was.
    const Ref<item_config> item = PrototypeStorage::Instance().dict_item_config.Get(data);
    if (!item) {
      LogInfo("Not Find Item_config  item_id =" + ToText(data));
      return;
    }
    onUpdateImg(Img_Frame, UIFeatureCommon::GetQualityImg(item->rare));
    onUpdateImg(Img_Icon, item->icon);
    onUpdateTxt(Txt_EffectTitle, kEffect);
    if (const Ref<potion_config> row = PrototypeStorage::Instance().dict_potion_config.Get(data)) cf_ = row;
    if (!cf_) return;
    onUpdateTxt(Txt_Effect, UIFeatureCommon::GetPotionEffectText(*cf_));
    UpdateOwnStatus();
  }

  // Called at the end of Refresh and on each change to the player's items, so count, button and
  // name follow the bag without the cell being made again. An item change that comes before a
  // potion row is known is ignored.
  void UpdateOwnStatus() {
    if (!cf_) return;
    const int held = UIFeatureCommon::GetPotionHeldWithGuide(data);
    onUpdateTxt(Txt_num, held);
    UIFeatureCommon::ReSizeNumberBg(insID, Img_Numbg, held);
    int uses = 0;
    // For a potion with no drunk record this first choice stands, and it uses the count that
    // includes the lesson's loan. A loan of one with none owned therefore still shows Use.
    Slot shown = held > 0 ? Btn_Use : Btn_See;
    const std::vector<id_and_num> drunk = UIFeatureCommon::GetMyPotionType2id_and_num();
    if (const auto found = std::ranges::find(drunk, data, &id_and_num::id); found != drunk.end()) {
      uses = found->num;
      // The lesson's loan is for a potion not yet drunk.
      const int owned = UIFeatureCommon::GetItemCount(data);
      // The limit is tested before the stock. With a limit of 5, five drunk shows Txt_Max even if
      // three are owned; two drunk shows Use with one owned and See with none.
      shown = uses >= cf_->limit_time ? Txt_Max : owned > 0 ? Btn_Use : Btn_See;
    }
    // The button that stays is never hidden on the way, which would drop a press on it as the row is refreshed.
    for (const Slot slot : {Txt_Max, Btn_See, Btn_Use}) {
      onUpdateState(slot, slot == shown ? UIStateType::Show : UIStateType::Hide);
    }
    if (const Ref<item_config> item = PrototypeStorage::Instance().dict_item_config.Get(data)) {
      // Only the name takes the quality colour, as the tag closes before the counter. Two drunk of
      // five reads "(2/5)"; a potion with no record counts from 0.
      onUpdateTxt(Txt_Name, "<color=" + UIFeatureCommon::RGBToHexColor(UIFeatureCommon::GetQualityColor(item->rare)) +
                                ">" + item->name + " </color>(" + ToText(uses) + "/" + ToText(cf_->limit_time) + ")");
    }
  }

  // Use and See open the same panel, but only Use moves the lesson on, after the panel has been
  // asked for.
  void ToUse() {
    OpenUsePanel();
    AdvanceGuide("Itemjuneng", "Btn_Use");
  }

  void ToSee() { OpenUsePanel(); }

 private:
  // The id must be in temp data before the panel is loaded, since that panel reads it as it
  // starts.
  void OpenUsePanel() const {
    TD::val.Set(kUsedPotionKey, data);
    UIHub::LoadUI(UIPanelType::Shiyongyaoji);
  }

  Ref<potion_config> cf_;
};

// Built once on start from the totals of the potions drunk. It listens for no changes, so it shows
// the state at the moment it was opened.
class UIBindershuxingjiacheng final : public ClosableBinder {
  enum Slot { Txt_Title = 1, Txt_Des = 2, Btn_MakeSure = 3, Lst_Attr = 4, Txt_No = 5, Lst_SpecialAttr = 6 };
  static constexpr MessageId kTitle{10574};
  static constexpr MessageId kWords{10578};
  static constexpr MessageId kNone{10584};

 public:
  enum Event { Close1_shuxingjiacheng = 1, Close2_shuxingjiacheng = 2 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateTxt(Txt_Des, kWords);
    onUpdateTxt(Txt_No, kNone);
    // The two PvP damage stats go to the special list and every other stat to the ordinary one.
    std::vector<Ref<std::string>> lines, special;
    for (const id_and_float& total : UIFeatureCommon::GetMyPotionAttribInfo()) {
      const auto type = static_cast<ActorStatType>(total.id);
      // Totals above 1 are shown as flat amounts and the rest as percentages: 25 reads "25", 0.05
      // reads "5%" and exactly 1 reads "100%". The closing colour tag is added here, and the line
      // below opens it.
      const std::string value =
          total.value > 1 ? ToText(total.value) + "</color>" : ToText(RoundToInt(total.value * 100)) + "%</color>";
      const std::string line =
          ActorStatTypeDatabase::Instance().GetStatDisplayName(type) + " <color=#4BABDDFF>" + value;
      (type == ActorStatType::PVPDamageAdd || type == ActorStatType::PVPDamageReduce ? special : lines)
          .push_back(MakeRef<std::string>(line));
    }
    // The words for no bonuses appear only when both lists are empty. Lst_Attr is shown as soon as
    // either one has a line.
    onUpdateState_ShowOrHide(Txt_No, lines.empty() && special.empty());
    onUpdateState_ShowOrHide(Lst_Attr, !lines.empty() || !special.empty());
    onUpdateLst(Lst_Attr, lines);
    onUpdateLst(Lst_SpecialAttr, special);
  }
};

}  // namespace

void RegisterJuNeng(UIHandler& handlers) {
  using Panel = UIBinderJuNeng;
  // The end of a drag carries its own movement and is applied like the others. UpdateList is tied
  // to success, so a refused use leaves the list alone.
  handlers.Panel<Panel>(UIPanelType::JuNeng)
      .On(Panel::LookAttr_JuNeng, &Panel::LookAttr)
      .OnClose(Panel::Close_JuNeng)
      .Listen(Events::U2uHeroModelClick, [](Panel& panel, const gui::PointerEvent&) { panel.PlayAnim3DModel(); })
      .Listen(Events::U2uHeroModelDrag,
              [](Panel& panel, const gui::PointerEvent& event) { panel.Rotate3DModel(DragAmount(event)); })
      .Listen(Events::U2uHeroModelDragend,
              [](Panel& panel, const gui::PointerEvent& event) { panel.Rotate3DModel(DragAmount(event)); })
      .OnSuccess(Events::ServerUseItem, &Panel::UpdateList);
  using Cell = UIBinderItemjuneng;
  // Each cell listens for item changes itself, apart from the panel's own refresh of the list.
  handlers.Panel<Cell>(UIPanelType::Itemjuneng)
      .On(Cell::Use_Itemjuneng, &Cell::ToUse)
      .On(Cell::See_Itemjuneng, &Cell::ToSee)
      .Listen(Events::StorageMyItemInfoArr, &Cell::UpdateOwnStatus);
  using Bonus = UIBindershuxingjiacheng;
  handlers.Panel<Bonus>(UIPanelType::shuxingjiacheng)
      .OnClose(Bonus::Close1_shuxingjiacheng)
      .OnClose(Bonus::Close2_shuxingjiacheng);
}

}  // namespace tavu
