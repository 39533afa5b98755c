// Making a character, page by page: CharaCreate, CharaCreateProf and CharaCreateNameIcon, with the portraits
// ItemCharaIcon.
#include <array>

#include "data/conditions/message_ids.h"
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/account/account_manager.h"
#include "game/character/evolve.h"
#include "game/events.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/player/player_manager.h"
#include "game/rules/character/chara_rules.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/guild/guild_rules.h"
#include "game/rules/login/account_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/while_alive.h"
#include "ui/events.h"
#include "ui/features/login/character_page.h"
#include "ui/features/login/login_scene.h"
#include "ui/features/login/login_support.h"
#include "ui/modules/preview/character_stage.h"

namespace tavu {
namespace {

/// In `TD::obj`: the `Profession` that the profession page hands to the name page.
constexpr std::string_view kChosenCareerKey = "Login_Create-Chara_SelectCareer";
// Register appends this to its event prefixes, so a tap on the figure arrives as
// "model_click_RoleCreateJobSelect".
constexpr const char* kModelArea = "RoleCreateJobSelect";

/// How a class is presented, and where the one-page panel lists its portraits.
struct ClassLook {
  const char* icon;
  const char* title;
  MessageId description;
  int portraitBox;
  int portraitList;
};
// The order must follow CharacterClassType from Warrior on, because LookOf turns the class into an
// index here. The last two numbers of a row are slots of the one-page panel.
constexpr std::array kClassLooks{
    ClassLook{"Icon_Job_Warrior_1b", "Font_charactar_profession_ZS", MessageId{10801}, 14, 3},
    ClassLook{"Icon_Job_Mage_1b", "Font_charactar_profession_FS", MessageId{10802}, 15, 16},
    ClassLook{"Icon_Job_Assassin_1b", "Font_charactar_profession_CK", MessageId{10803}, 18, 19}};

// Warrior gives index 0 and the class two values above it gives 2. A class outside the table makes
// `at` throw. The result refers to the table's own element, which SetJobInfo relies on when it
// compares addresses.
const ClassLook& LookOf(const Profession& profession) {
  return kClassLooks.at(static_cast<int>(profession.CharaClass) - static_cast<int>(CharacterClassType::Warrior));
}

// Gives the first reason to turn the name down, or nothing if it may be sent. The empty test
// stands before the digit test, so an empty name is reported as missing whatever IsNumber makes of
// it.
std::optional<MessageId> RefusalOf(const std::string& name) {
  if (UIFeatureCommon::IsLegalWord(name) || UIFeatureCommon::IsSensitiveWord(name)) return Messages::kNameNotAllowed;
  if (name.empty()) return Messages::kNameMissing;
  if (UIFeatureGuild::IsNumber(name)) return Messages::kNameOnlyDigits;
  return std::nullopt;
}

/// Any page of the creation.
class CreationBinder : public CharacterPageBinder {
 public:
  // Does nothing once an entry is under way, so the page stays to receive the server's answer. The
  // player's reply to the question comes later, hence WhileAlive around the use of this page.
  void AskToLeave() {
    if (IsEntering()) return;
    AskThen(kLeaveQuestion, WhileAlive(this, [this] {
              Close();
              UIScene_Login::Instance().CheckToReloadLoginMainOrCharaSelectUI();
            }));
  }

 protected:
  /// The title and the figure.
  void ShowProfession(const Profession& profession, int figureSlot) {
    onUpdateImg(Img_Title, LookOf(profession).title);
    const int classId = static_cast<int>(profession.CharaClass);
    // The first call has the slot make the stage; later calls keep that stage and swap the model,
    // releasing the old one first. If no stage came back, stage_ stays empty and the next call
    // asks again.
    if (!stage_) return AdoptStage(onUpdateRImgByID(figureSlot, classId, kStageAsset));
    stage_->Release();
    stage_->UpdateModel(classId);
  }

 private:
  enum Slot { Img_Title = 11 };
  static constexpr MessageId kLeaveQuestion{4598};
};

/// A page on which the character is named, given a portrait and created.
class NamingBinder : public CreationBinder {
 public:
  void OnStart() override {
    for (const auto& [slot, caption] : kCaptions) onUpdateTxt(slot, caption);
    onUpdateIptLimit(Ipt_Name, UIFeatureCommon::LIMIT_VALID_INPUT);
    onUpdateIptInitStr(Ipt_Name, "");
  }

  void OnNameEdited(const std::string& name, bool editingEnded) {
    if (editingEnded) return SetName(name);
    CheckNameSize(name);
  }

  /// While typing: a name past the limit puts back the last one that fitted.
  void CheckNameSize(const std::string& name) {
    // The length is what CalWordsLength measures, not the number of bytes, and a name exactly at
    // the limit still fits.
    if (UIFeatureCommon::CalWordsLength(name) <= static_cast<float>(UIFeatureCommon::LIMIT_VALID_INPUT)) {
      charaName_ = name;
    } else {
      onUpdateIptInitStr(Ipt_Name, std::string(charaName_));
    }
  }
  void SetName(const std::string& name) { charaName_ = name; }

  void RandName() {
    Protocol_login::GetRandomName(DataManager::my_account_token());
    // The suggestion is read from the account info when the callback runs, since it isn't known
    // yet when the request goes out.
    ProtocolManager::SetHttpCallback(
        this, [this] { onUpdateIptInitStr(Ipt_Name, DataStorage::Instance().my_account_info->random_name); });
  }

  // Positions come from the portrait items' broadcast and index the list last set by
  // ChooseProfession. One out of range, such as 0 in an empty list, leaves the earlier choice in
  // place.
  void SelectIconIdx(int position) {
    if (position >= 0 && position < std::ssize(avatarIcons_)) selectAvatar_ = avatarIcons_[position]->IconName;
  }

  // Sends the creation request, or goes straight to entering if an earlier request has already
  // made the character. A second request then would try to make another one.
  void ConfirmCharaInfo() {
    // The character exists, but the server has refused to let it in.
    if (createdSlot_) return TryEnterGame();
    if (isConfirmRegister_ || !profession_) return;
    if (const std::optional<MessageId> refusal = RefusalOf(charaName_)) return ShowLoginTip(*refusal);
    // Raised before sending, so a second press sends nothing until OnCreateReply lowers it.
    isConfirmRegister_ = true;
    // Taken at the first confirm only. If the account held 7 and 9 then and the list later shows
    // 12, AdoptLostCreation can tell that 12 is new; a snapshot renewed at a retry might already
    // contain 12.
    if (!knownCharacters_) knownCharacters_ = DataStorage::Instance().dict_character_info.Keys();
    Protocol_login::CreateCharacter(DataManager::my_account_token(), charaName_, selectAvatar_,
                                    static_cast<int>(profession_->CharaClass));
  }

  void OnCreateReply(int code) {
    // The event reaches a page through the bus, so a reply counts only if this page has a request
    // open. Lowering the flag here also permits another try after a failure.
    if (!std::exchange(isConfirmRegister_, false)) return;
    if (code == 0) {
      // Takes the new character to be in the last slot: with three slots, index 2. The slot list
      // must therefore include it before this event arrives.
      createdSlot_ = static_cast<int>(AccountManager::Instance().PlayerSlots().size()) - 1;
      return TryEnterGame();
    }
    // When a reply is lost after the server has acted, the request sent again meets the character it made, as a taken
    // name or a full account. The list tells.
    Protocol_login::GetCharacters(DataManager::my_account_token());
    ProtocolManager::SetHttpCallback(this, &NamingBinder::AdoptLostCreation);
  }

 protected:
  /// Lists its free portraits and chooses the first.
  void ChooseProfession(const Ref<Profession>& profession, int listSlot) {
    // The portraits must be stored before SelectIconIdx(0), which reads the icon name from them.
    // The item at position 0 marks itself as selected in its Refresh, so the list and the choice
    // agree.
    profession_ = profession;
    avatarIcons_ = ItemManager::GetFreeAvatarsByCharacter(profession->CharaClass);
    onUpdateLst(listSlot, avatarIcons_);
    SelectIconIdx(0);
  }

  // Empty until ChooseProfession has run; until then ConfirmCharaInfo sends nothing.
  Ref<Profession> profession_;
  /// The one-page panel remembers the new character's slot for the next launch; the name page doesn't.
  bool remembersSlot_ = true;

 private:
  // Derived pages number their slots in the same panel. Slot 4 and the captions' 1, 2 and 5 to 8
  // are taken here, and 11 by the title, so a page's own slots must avoid these.
  enum Slot { Ipt_Name = 4 };
  static constexpr std::array<std::pair<int, MessageId>, 6> kCaptions{{{1, MessageId{4590}},
                                                                       {2, MessageId{4591}},
                                                                       {5, MessageId{4587}},
                                                                       {6, Messages::kEnterTheWorld},
                                                                       {7, Messages::kChooseCharacterFirst},
                                                                       {8, Messages::kChooseName}}};
  static constexpr MessageId kCharacterMissing{4593};

  void TryEnterGame() {
    const int characterId = UIScene_Login::Instance().SelectChar4EnterGame(*createdSlot_);
    // An id below 1 means there is no character to enter. createdSlot_ is kept, so the next
    // confirm tries this slot again instead of creating another character.
    if (characterId < 1) return ShowNotice(kCharacterMissing);
    if (remembersSlot_) UIFeatureAccount::SetCharaSelectIdx2EnterGame(*createdSlot_);
    BeginEnter(characterId, "PlayEnterAnimation_ForCreate");
  }

  /// Enters a character of this name that the server made after the first confirm, if there is one.
  void AdoptLostCreation() {
    // Nothing to look for if the character is already found, if a newer request is open whose own
    // reply will decide, or if no confirm was ever made.
    if (createdSlot_ || isConfirmRegister_ || !knownCharacters_) return;
    const std::vector<Ref<PlayerSlot>>& slots = AccountManager::Instance().PlayerSlots();
    for (int slot = 0; slot < std::ssize(slots); ++slot) {
      const Ref<PlayerManager>& manager = slots[slot]->PlayerInfo();
      // Passes over slots without a loaded player and characters that the account had before the
      // first confirm.
      if (!manager || !manager->player() ||
          std::ranges::find(*knownCharacters_, manager->PlayerUID()) != knownCharacters_->end())
        continue;
      const Ref<character_info> record = DataStorage::Instance().dict_character_info.Get(manager->PlayerUID());
      // The comparison uses the name as it stands now, so a character is not adopted if the player
      // has typed another name since.
      if (!record || record->name != charaName_) continue;
      createdSlot_ = slot;
      return TryEnterGame();
    }
  }

  std::vector<Ref<AvatarItem>> avatarIcons_;
  std::string selectAvatar_;
  std::string charaName_;
  /// The request is on its way.
  bool isConfirmRegister_ = false;
  /// The account's characters before the first confirm.
  std::optional<std::vector<int>> knownCharacters_;
  // Index into PlayerSlots of the character made here. Once set, it turns every further confirm
  // into an attempt to enter.
  std::optional<int> createdSlot_;
};

// Offers profession, portrait and name on a single panel. A profession tab leads to SetJobInfo,
// which updates the look and passes the profession to the shared naming code. The broadcasts at
// start and end form a pair for listeners that follow whether this page is open.
class UIBinderCharaCreate : public NamingBinder {
 public:
  enum Event {
    Check_CharaCreate = 1,
    EnterGame_CharaCreate = 2,
    GetName_CharaCreate = 3,
    ProfSelect_CharaCreate = 6,
    RandName_CharaCreate = 7
  };

  void OnStart() override {
    NotifyMgr::Broadcast(Events::UICharaCreateEnterOrExit, true);
    NamingBinder::OnStart();
    onUpdateName(Btn_Back, Messages::kBack);
    onUpdateState_ShowOrHide(Tab_Mage, PrototypeStorage::Instance().s_server_setting->mage_enable > 0);
    std::vector<std::string> names;
    // The tabs keep the order of GetProfs, because SetJobInfo uses the tab's position as an index
    // into that same list.
    for (const Ref<Profession>& profession : UIFeatureChara::GetProfs()) names.push_back(profession->Name);
    onUpdateGroupNames(Tabs_Profession, names);
    onUpdateGroupIdx(Tabs_Profession, 0);
  }

  void OnBtnClose() override { AskToLeave(); }
  void OnEnd() override { NotifyMgr::Broadcast(Events::UICharaCreateEnterOrExit, false); }

  void SetJobInfo(int position) {
    const auto& offered = UIFeatureChara::GetProfs();
    // Choosing the current profession again is ignored, which keeps the portrait already picked.
    // During an entry the figure must stay as it is, since its enter animation may be playing.
    if (position < 0 || position >= std::ssize(offered) || offered[position] == profession_ || IsEntering()) return;
    const ClassLook& look = LookOf(*offered[position]);
    onUpdateImg(Img_Icon, look.icon);
    onUpdateTxt(Txt_Description, look.description);
    ShowProfession(*offered[position], RImg_Figure);
    PlayAnim3DModel();
    PlayAnim3DModel();
    // Compares addresses, so exactly the chosen class's box is shown: for the Mage, 15 appears
    // while 14 and 18 are hidden.
    for (const ClassLook& other : kClassLooks) onUpdateState_ShowOrHide(other.portraitBox, &other == &look);
    ChooseProfession(offered[position], look.portraitList);
  }

 private:
  enum Slot {
    Txt_Description = 9,
    RImg_Figure = 10,
    Img_Icon = 12,
    Tabs_Profession = 13,
    Btn_Back = 17,
    Tab_Mage = 20
  };
};

/// The first of two steps.
class UIBinderCharaCreateProf : public CreationBinder {
 public:
  enum Event {
    Close4RoleCreateJobSelect = 1,
    NextStep4RoleCreateJobSelect = 2,
    NextPage4RoleCreateJobSelect = 3,
    PrevPage4RoleCreateJobSelect = 4
  };

  void OnStart() override {
    onUpdateTxt(Txt_Heading, kHeading);
    onUpdateTxt(Txt_Back, kBack);
    onUpdateTxt(Txt_NextStep, kNextStep);
    // Moves by nothing, which shows the first profession and also stores it for the name page,
    // even if the player never turns a page.
    TurnPage(0);
  }

  // Moves the choice by `by` places and redraws everything that depends on it. The chosen
  // profession is stored on each call, so the name page finds the one last seen.
  void TurnPage(int by) {
    const auto& offered = UIFeatureChara::GetProfs();
    // Must come before the clamp, whose upper bound would be -1 for an empty list, below its lower
    // bound.
    if (offered.empty()) return;
    const int last = static_cast<int>(offered.size()) - 1;
    // Stops at the ends instead of going round: with three professions, a step forward from index
    // 2 stays at 2, and the next button is hidden there.
    curJobIdx_ = std::clamp(curJobIdx_ + by, 0, last);
    const Ref<Profession>& profession = offered[curJobIdx_];
    ShowProfession(*profession, RImg_Figure);
    for (const Ref<profession_config>& row : UIFeatureChara::GetCareerTypeList()) {
      // The loop runs on after a match, so if several rows share this career the last one's
      // description remains.
      if (row->career == static_cast<int>(profession->CharaClass)) onUpdateTxt(Txt_Description, row->description);
    }
    onUpdateState_ShowOrHide(Btn_NextPage, curJobIdx_ < last);
    onUpdateState_ShowOrHide(Btn_PrevPage, curJobIdx_ > 0);
    TD::obj.Set(kChosenCareerKey, profession);
  }

  void ShowNextJob() { TurnPage(1); }
  void ShowPrevJob() { TurnPage(-1); }

  // Hands nothing over itself: the name page picks up the profession from TD::obj, where TurnPage
  // has put it.
  void GoToNamePage() {
    Close();
    UIHub::LoadUI(UIPanelType::CharaCreateNameIcon);
  }

 private:
  enum Slot {
    Txt_Heading = 1,
    Txt_Description = 3,
    RImg_Figure = 4,
    Btn_NextPage = 5,
    Btn_PrevPage = 6,
    Txt_Back = 7,
    Txt_NextStep = 9,
  };
  static constexpr MessageId kHeading{4595};
  static constexpr MessageId kBack{4596};
  static constexpr MessageId kNextStep{4597};

  int curJobIdx_ = 0;
};

/// The second of two steps.
class UIBinderCharaCreateNameIcon : public NamingBinder {
 public:
  enum Event {
    CheckRoleCreateNameIcon = 1,
    EnterGame4RoleCreateNameIcon = 2,
    GetName_RoleCreateNameIcon = 3,
    PrevStepRoleCreateNameIcon = 5
  };

  void OnStart() override {
    NamingBinder::OnStart();
    remembersSlot_ = false;
    // Without a stored profession the page falls back to the first one offered; `at` throws if
    // none is offered.
    const Ref<Profession> chosen = TD::Object<Profession>(kChosenCareerKey);
    ChooseProfession(chosen ? chosen : UIFeatureChara::GetProfs().at(0), Lst_Portraits);
  }

  void GoBack() {
    Close();
    UIScene_Login::Instance().CreateCharaProf();
  }

 private:
  enum Slot { Lst_Portraits = 3 };
};

// One portrait in the list. A click only broadcasts the item's position; the naming page takes the
// portrait from that, and each item compares the position with its own to show or hide its mark,
// so the old mark goes out without anyone tracking it.
class UIBinderItemCharaIcon : public ItemBinder<Ref<AvatarItem>> {
 public:
  enum Event { CheckItemRoleIcon = 1 };

  void Refresh() override {
    if (data) onUpdateImg(Img_Portrait, data->IconName);
    // A fresh list starts with its first portrait marked, matching the choice made in
    // ChooseProfession.
    Updateselected(0);
  }

  void Updateselected(int position) { onUpdateState_ShowOrHide(Obj_Selected, position == curIdxInList()); }
  void SelectIcon() { NotifyMgr::Broadcast(Events::U2uRoleCreateSelectIcon, curIdxInList()); }

 private:
  enum Slot { Img_Portrait = 1, Obj_Selected = 2 };
};

// Adds the leave question to what CharacterPageBinder binds for every character page. The event
// number is a parameter because each panel numbers its events itself.
template <class Binder>
PanelRegistration<Binder> RegisterPage(UIHandler& handlers, UIPanelType type, int leave) {
  return CharacterPageBinder::Register<Binder>(handlers, type, kModelArea).On(leave, &CreationBinder::AskToLeave);
}

// Adds confirming, name editing, portrait choice and the creation reply, which both naming pages
// handle in NamingBinder. What only one page offers is chained on by the caller.
template <class Binder>
PanelRegistration<Binder> RegisterNamingPage(UIHandler& handlers, UIPanelType type, int leave, int enterGame,
                                             int getName) {
  return RegisterPage<Binder>(handlers, type, leave)
      .On(enterGame, &NamingBinder::ConfirmCharaInfo)
      .On(getName, &NamingBinder::OnNameEdited)
      .Listen(Events::U2uRoleCreateSelectIcon, &NamingBinder::SelectIconIdx)
      .Listen(Events::ServerCreateCharacter, &NamingBinder::OnCreateReply);
}

}  // namespace

// Binds the panels to their binders. A page's events reach it only through these bindings, so a
// new value in an Event enum also needs an On here.
void RegisterCharacterCreation(UIHandler& handlers) {
  using OnePage = UIBinderCharaCreate;
  RegisterNamingPage<OnePage>(handlers, UIPanelType::CharaCreate, OnePage::Check_CharaCreate,
                              OnePage::EnterGame_CharaCreate, OnePage::GetName_CharaCreate)
      .On(OnePage::ProfSelect_CharaCreate, &OnePage::SetJobInfo)
      .On(OnePage::RandName_CharaCreate, &NamingBinder::RandName);
  using Prof = UIBinderCharaCreateProf;
  RegisterPage<Prof>(handlers, UIPanelType::CharaCreateProf, Prof::Close4RoleCreateJobSelect)
      .On(Prof::NextStep4RoleCreateJobSelect, &Prof::GoToNamePage)
      .On(Prof::NextPage4RoleCreateJobSelect, &Prof::ShowNextJob)
      .On(Prof::PrevPage4RoleCreateJobSelect, &Prof::ShowPrevJob);
  using Naming = UIBinderCharaCreateNameIcon;
  RegisterNamingPage<Naming>(handlers, UIPanelType::CharaCreateNameIcon, Naming::CheckRoleCreateNameIcon,
                             Naming::EnterGame4RoleCreateNameIcon, Naming::GetName_RoleCreateNameIcon)
      .On(Naming::PrevStepRoleCreateNameIcon, &Naming::GoBack);
  handlers.Panel<UIBinderItemCharaIcon>(UIPanelType::ItemCharaIcon)
      .On(UIBinderItemCharaIcon::CheckItemRoleIcon, &UIBinderItemCharaIcon::SelectIcon)
      .Listen(Events::U2uRoleCreateSelectIcon, &UIBinderItemCharaIcon::Updateselected);
}

}  // namespace tavu
