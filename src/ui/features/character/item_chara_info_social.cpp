// ItemCharaInfo_Social: the summary in a profile card: who the character is, its power and guild, the skills of
// its PvE or PvP set and its pets, for the player's own character or another's.
#include <string>
#include <vector>

#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/records/records.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/character/entity_level.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/player/player_manager.h"
#include "game/rules/character/chara_rules.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "game/rules/pet/roster.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"
#include "net/platform_manager.h"
#include "net/platform_plugin_base.h"
#include "ui/features/character/chara_attributes.h"
#include "ui/features/character/character_keys.h"
#include "ui/features/character/character_panels.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// Builds a character summary from stored records and from the player held in card_. OnStart takes
// the player, picks the skill mode and calls InitAllData, which fills identity, power and guild,
// skills and pets in turn. The mode is kept in TD::val under this key, 0 for PvE and 1 for PvP;
// SwitchSkillSet flips it and rebuilds just the skills. IsOwn splits the sources: the player's own
// skills and pets come from its live bag and store, another's from records looked up by charaId_.
// Skills created for such records are owned by the card and go back through ReleaseSkills.
constexpr std::string_view kSkillModeKey = "CharaInfo_CurrentSkillMode";
// The channel_type for which the user centre button is offered; another channel, or no sdk
// setting, hides it.
constexpr int kPublisherChannel = 3;

constexpr MessageId kUserCenter{10095};
constexpr MessageId kPveSkills{4653};
constexpr MessageId kPvpSkills{4654};
// 4716 is the pets' "Slot".
constexpr MessageId kDetails{205004};
constexpr MessageId kNoPets{205005};
constexpr MessageId kNoPetOut{205006};
constexpr MessageId kNoSkills{205007};

// Slot 3 is not a carry slot: of pets in slots 1, 3 and 5, the first and the last pass.
bool IsCarrySlot(int slot) { return slot == 1 || slot == 2 || slot == 4 || slot == 5; }

/// The fighting pet first, then those carried. Friends' pets are borrowed, and never shown.
std::vector<Ref<pet_info>> Shown(const RecordList<pet_info>& pets) {
  std::vector<Ref<pet_info>> shown;
  // Looked up apart from the loop so that it leads the list wherever it stands in the records;
  // with no pet fighting, the carried ones start the list.
  if (const Ref<pet_info> fighting =
          pets.Find([](const pet_info& pet) { return pet.slot == kFightSlot && pet.friend_id == 0; })) {
    shown.push_back(fighting);
  }
  for (const Ref<pet_info>& pet : pets) {
    if (IsCarrySlot(pet->slot) && pet->friend_id == 0) shown.push_back(pet);
  }
  return shown;
}

class UIBinderItemCharaInfo_Social final : public UIBinder {
  // PvE and PvP skills have a list and scroll area each, and so have own and other pets. The code
  // fills one of a pair and hides the other's scroll area.
  enum Slot {
    Img_CharaAvatar = 1,
    Img_Career = 2,
    Txt_Lv = 3,
    Txt_Lv_Title = 4,
    Img_RebirthLv = 5,
    Img_Vip = 6,
    Txt_CharaID = 7,
    Txt_CharaName = 8,
    Txt_Career = 9,
    Txt_Force = 10,
    Txt_Force_Title = 11,
    Txt_GuildName = 12,
    Txt_GuildName_Title = 13,
    Lst_SkillsPVE = 14,
    Txt_Skills_Title = 15,
    Lst_Pets = 16,
    Btn_Deatil = 17,
    Btn_UserCenter = 18,
    Scroll_ItemPVE = 19,
    Scroll_ItemPVP = 20,
    Lst_SkillsPVP = 21,
    Scroll_MyPets = 22,
    Scroll_OtherPets = 23,
    Lst_OtherPets = 24,
    Txt_ServerName = 25,
    Txt_NoPets = 26,
    Txt_NoSkills = 27,
  };

 public:
  enum Event {
    ClickLeft_ItemCharaInfo_Social = 1,
    ClickRight_ItemCharaInfo_Social = 2,
    ShowDetail_ItemCharaInfo_Social = 3,
    ToUserCenter_ItemCharaInfo_Social = 4
  };

  void OnStart(const AnyValue& info) override {
    charaId_ = info.As<int>();
    card_.Take(charaId_);
    if (!card_.player) return;
    onUpdateName(Btn_Deatil, kDetails);
    // Sets the starting mode from the presence of the arena key, not from its value. It has to
    // precede InitAllData, because SetSkillList returns at once while the mode key is missing.
    TD::val.Set(kSkillModeKey, TD::val.Contains(kInArenaKey) ? 1 : 0);
    onUpdateTxt(Txt_Lv_Title, Messages::kLevelWord);
    onUpdateTxt(Txt_Force_Title, Messages::kPowerCaption);
    onUpdateTxt(Txt_GuildName_Title, Messages::kGuildCaption);
    onUpdateName(Btn_UserCenter, kUserCenter);
    const Ref<sdk_setting>& sdk = PrototypeStorage::Instance().s_sdk_setting;
    onUpdateState_ShowOrHide(Btn_UserCenter, sdk && sdk->channel_type == kPublisherChannel);
    InitAllData();
    hasInit_ = true;
  }

  void OnEnd() override {
    ReleaseSkills();
    card_.Release();
  }

  /// Another player's card stays as it was built; the player's own follows its record.
  void RefreshAllData() {
    const Ref<character_info>& me = DataStorage::Instance().my_character_info;
    if (card_.player && ((me && charaId_ == me->id) || !hasInit_)) InitAllData();
  }

  // Serves both arrows: with two modes, left and right lead to the same one. Mode 0 gives (0 + 1)
  // % 2 = 1, and mode 1 gives 2 % 2 = 0.
  void SwitchSkillSet() {
    TD::val.Set(kSkillModeKey, (TD::val.Get(kSkillModeKey) + 1) % 2);
    SetSkillList(true);
  }

  void ShowDetail() {
    // Stored before the panel is loaded, so the id is in place by the time CharaProps starts.
    TD::val.Set(kAttributesKey, charaId_);
    UIHub::LoadUI(UIPanelType::CharaProps);
  }

  void ToUserCenter() {
    PlatformManager& platform = PlatformManager::Instance();
    if (platform.CanUseSDK()) platform.CurrentPlugin()->UserCenter();
  }

 private:
  bool IsOwn() const { return card_.player && !card_.borrowed; }

  // Needs a player, since SetStaticShowProps uses card_.player without a check; both callers test
  // it first.
  void InitAllData() {
    SetStaticShowProps();
    SetProfileProps();
    SetSkillList(false);
    SetPets();
  }

  void SetStaticShowProps() {
    const int uid = card_.player->PlayerUID();
    // The record may be missing. Then the avatar and the ID are left as they are and the character
    // counts as not reborn, while name, level and profession still come from the player.
    const Ref<character_info> record = DataStorage::Instance().dict_character_info.Get(uid);
    if (record) onUpdateImg(Img_CharaAvatar, record->avatar);
    onUpdateTxt(Txt_CharaName, card_.player->Name);
    // Writes the level when it differs from the last one written: with lv_ at 0, level 35 is
    // written, and a second refresh at 35 skips it.
    if (const int level = card_.player->Level().Level(); level != lv_) {
      lv_ = level;
      onUpdateTxt(Txt_Lv, level);
    }
    onUpdateTxt(Txt_ServerName, UIFeatureCommon::GetServerNameByCharacterId(uid));
    if (record) onUpdateTxt(Txt_CharaID, "ID: " + ToText(uid));
    if (const auto row = UIFeatureChara::GetProfessionConfigByProfressionId(card_.player->ProfessionId())) {
      onUpdateImg(Img_Career, row->icon);
      onUpdateTxt(Txt_Career, row->name);
    }
    const bool reborn = record && record->reborn >= 1;
    // The picture's name is the prefix followed by the count, so a character reborn twice uses
    // kRebirthIcon + "2".
    onUpdateImg(Img_RebirthLv, reborn ? std::string(kRebirthIcon) + ToText(record->reborn) : "");
    onUpdateState_ShowOrHide(Img_RebirthLv, reborn);
    const int vip = UIFeatureChara::IsVip(uid);
    onUpdateState_ShowOrHide(Img_Vip, vip >= 1);
    if (vip >= 1) onUpdateImg(Img_Vip, UIFeatureCommon::getVipImgByVipLv(vip));
  }

  void SetProfileProps() {
    std::string guild = DataParserHelper::getMessage(Messages::kNoGuildName);
    // Without a record the power stays as it was, and the guild line falls back to the text for no
    // guild, as it does for guild_id 0.
    if (const Ref<character_info> record = DataStorage::Instance().dict_character_info.Get(charaId_)) {
      onUpdateTxt(Txt_Force, record->battle_power);
      if (record->guild_id != 0) guild = record->guild_name;
    }
    onUpdateTxt(Txt_GuildName, Replace(DataParserHelper::getMessage(Messages::kGuildName), "%name%", guild));
  }

  // Rebuilds the row for the current mode. A switch by the player passes true and lets the title
  // animate; a refresh passes false and skips that animation.
  void SetSkillList(bool withAnim) {
    if (!TD::val.Contains(kSkillModeKey) || !card_.player) return;
    const bool pvp = TD::val.Get(kSkillModeKey) != 0;
    onUpdateTxt(Txt_Skills_Title, pvp ? kPvpSkills : kPveSkills);
    if (!withAnim) onUpdateSkipAnim(Txt_Skills_Title, UIStateType::ValueChange);
    // Returns the previous list's created skills before new ones are made, so made_ holds those of
    // the current list alone.
    ReleaseSkills();
    std::vector<Ref<Skill>> skills;
    if (IsOwn()) {
      const Ref<SkillCollection> set = SkillManager::Instance().GetSkillBag(pvp ? SkillCollectionType::PVPSkillBag
                                                                                : SkillCollectionType::PVESkillBag);
      // Without a set the row still turns to the mode asked for, and says it holds nothing, rather than keep the
      // other mode's skills under this mode's title.
      if (set) {
        for (const Ref<Skill>& skill : set->Skills()) {
          // Drops empty places and the normal attack. These skills belong to the bag and are not
          // added to made_, so the card does not recycle them.
          if (skill && skill->Type() != SkillType::NormalAttck) skills.push_back(skill);
        }
      }
    } else {
      for (const Ref<skill_info>& row : DataStorage::Instance().dict_skill_info_arr.Get(charaId_)) {
        // A row belongs to a set when its slot number for that mode is above zero: slot_id 2 with
        // pvp_slot_id 0 appears under PvE and not under PvP.
        if ((pvp ? row->pvp_slot_id : row->slot_id) <= 0) continue;
        if (Ref<Skill> skill = SkillManager::CreateSkill(row->skill_id)) {
          skills.push_back(skill);
          // Comes after the push into skills, because moving the reference leaves the local one
          // empty.
          made_.push_back(std::move(skill));
        }
      }
    }
    onUpdateState_ShowOrHide(Scroll_ItemPVE, !pvp);
    onUpdateState_ShowOrHide(Scroll_ItemPVP, pvp);
    onUpdateLst(pvp ? Lst_SkillsPVP : Lst_SkillsPVE, skills);
    onUpdateState_ShowOrHide(Txt_NoSkills, skills.empty());
    if (skills.empty()) onUpdateTxt(Txt_NoSkills, kNoSkills);
  }

  void SetPets() {
    if (!PlayerManager::Instance()) return;
    const DataStorage& store = DataStorage::Instance();
    const bool own = IsOwn();
    onUpdateState_ShowOrHide(Scroll_MyPets, own);
    onUpdateState_ShowOrHide(Scroll_OtherPets, !own);
    const RecordList<pet_info> pets = own ? store.my_pet_info_arr : store.dict_pet_info_arr.Get(charaId_);
    const std::vector<Ref<pet_info>> shown = Shown(pets);
    // Called before the branch below, so the text for an empty row serves both kinds of card.
    ShowNoPets(pets, shown.empty());
    // The two lists take different data: the own list gets pet ids, the other one the pet records
    // themselves.
    if (own) {
      std::vector<int> ids;
      for (const Ref<pet_info>& pet : shown) ids.push_back(pet->pet_id);
      onUpdateLst(Lst_Pets, ids);
      return;
    }
    onUpdateLst(Lst_OtherPets, shown);
  }

  /// An empty row says whether the character has no pet at all or only pets that rest.
  void ShowNoPets(const RecordList<pet_info>& pets, bool none) {
    onUpdateState_ShowOrHide(Txt_NoPets, none);
    if (!none) return;
    // Borrowed pets do not count as owned. With nothing but a friend's pet the text is kNoPets;
    // with an own pet outside the shown slots it is kNoPetOut.
    const bool owns = static_cast<bool>(pets.Find([](const pet_info& pet) { return pet.friend_id == 0; }));
    onUpdateTxt(Txt_NoPets, owns ? kNoPetOut : kNoPets);
  }

  /// The skills made for another player's list come from the pool for this card alone.
  void ReleaseSkills() {
    for (const Ref<Skill>& skill : made_) skill->Recycle();
    // Emptied after recycling, so that a second call, such as OnEnd after a rebuild, does not
    // return a skill twice.
    made_.clear();
  }

  int charaId_ = 0;
  CardPlayer card_;
  // Set at the end of a complete OnStart. From then on RefreshAllData redraws only when the card's
  // id is the player's own.
  bool hasInit_ = false;
  int lv_ = 0;
  // The skills this card created and must recycle; skills from the player's own bag stay out of
  // it.
  std::vector<Ref<Skill>> made_;
};

}  // namespace

// A change of the player's own record reaches RefreshAllData on every card of this kind, which
// then decides whether it concerns the character shown.
void RegisterItemCharaInfoSocialCard(UIHandler& handlers) {
  using Card = UIBinderItemCharaInfo_Social;
  handlers.Panel<Card>(UIPanelType::ItemCharaInfo_Social)
      .On(Card::ClickLeft_ItemCharaInfo_Social, &Card::SwitchSkillSet)
      .On(Card::ClickRight_ItemCharaInfo_Social, &Card::SwitchSkillSet)
      .On(Card::ShowDetail_ItemCharaInfo_Social, &Card::ShowDetail)
      .On(Card::ToUserCenter_ItemCharaInfo_Social, &Card::ToUserCenter)
      .Listen(Events::StorageMyCharacterInfo, &Card::RefreshAllData);
}

}  // namespace tavu
