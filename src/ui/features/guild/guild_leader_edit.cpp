// GuildLeader_EditNotice and GuildLeader_EditIcon, where the leader writes the guild's notice and its recruiting text
// and picks its emblem, with the emblem cell ItemCommonItem_GuildAvatar.
#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/common/amount_text.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/guild/guild_keys.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

// Edits the guild's notice in one panel and its emblem and recruiting text in another. The notice
// editor checks its text, sends it and closes when a change of notice succeeds. The emblem panel
// compares its state with the stored guild and keeps the differences as weights in dirty_stat; the
// reply to a sent change takes its weight off, and the panel closes when none is left. The emblem
// cells hand their choice to the panel through TD::obj under kChosenIconKey. Both texts go out
// through GuildChangeNotice, told apart by NoticeType.
enum NoticeSlot { Txt_PanelTitle = 1, Ipt_Notice = 2, Btn_ConfirmEdit = 3 };
enum NoticeEvent { Close_EditNotice = 1, Evt_ConfirmEdit = 2, Evt_Notice = 3 };

enum IconSlot {
  Txt_IconTitle = 1,
  Lst_Icon = 2,
  Btn_Confirm = 3,
  Ipt_Recruit_Info = 4,
  Txt_SubTitle1 = 5,
  Txt_SubTitle2 = 6,
  Txt_PlaceHolder = 7,
};
enum IconEvent { Close_EditIcon = 1, Evt_Confirm = 2, Evt_Recruit_Info = 3 };

enum CellSlot { Img_Icon = 1, Img_Selectes = 2 };
enum CellEvent { Tog_GuildIcon = 1 };

constexpr MessageId kNoticeTitle{13076};
constexpr MessageId kBadWord{4994};
constexpr MessageId kNoticeTooLong{3040};
constexpr MessageId kIconTitle{13075};
constexpr MessageId kSave{3056};
constexpr MessageId kEmblemTitle{9355};
constexpr MessageId kRecruitTitle{9356};
constexpr MessageId kRecruitHint{9357};
constexpr MessageId kRecruitTooLong{3055};
constexpr MessageId kDropChanges{3057};
// Both limits are compared with GetCharCount and are inclusive: a notice that counts 80 passes and
// one that counts 81 brings the tip.
constexpr int kLongestNotice = 80;
constexpr int kLongestRecruiting = 40;
constexpr int kEmblemPart = 201;
constexpr std::string_view kChosenIconKey = "UI_Guild_ChangeNewIcon";
enum NoticeType { kNotice = 0, kRecruiting = 1 };
/// What a confirmation sends, added up: the emblem, the recruiting text, or a recruiting text that can't be sent.
enum Dirty { kIcon = 1, kRecruit = 2, kRefusedRecruit = 4 };

void Tip(MessageId id) { UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(id)); }

class UIBinderGuildLeader_EditNotice final : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_PanelTitle, kNoticeTitle);
    onUpdateName(Btn_ConfirmEdit, Messages::kConfirm);
    // GuildMain stores its guild under this key; without one the editor opens empty.
    const Ref<guild_info> guild = TD::obj.Get<guild_info>(kLeaderNoticeKey);
    notice_ = guild ? guild->notice : "";
    onUpdateIptInitStr(Ipt_Notice, notice_);
  }

  // Follows the input, so that KeepNotice has the current text without reading the field.
  void Notice(const std::string& text) { notice_ = text; }

  // A refused text leaves the editor open with what was written. So does sending: the closing
  // waits for the reply, in ComRefreshNotice.
  void KeepNotice() const {
    if (UIFeatureCommon::IsSensitiveWord(notice_)) return Tip(kBadWord);
    if (UIFeatureCommon::GetCharCount(notice_) > kLongestNotice) return Tip(kNoticeTooLong);
    Protocol_guild::GuildChangeNotice(notice_, kNotice);
  }

 private:
  std::string notice_;
};

// The member list is asked for because its reply makes GuildMain draw the guild's card again.
void ComRefreshNotice() {
  UIHub::CloseUI(UIPanelType::GuildLeader_EditNotice);
  Protocol_guild::GuildMemberGetList();
}

class UIBinderGuildLeader_EditIcon final : public UIBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_IconTitle, kIconTitle);
    onUpdateName(Btn_Confirm, kSave);
    onUpdateTxt(Txt_SubTitle1, kEmblemTitle);
    onUpdateTxt(Txt_SubTitle2, kRecruitTitle);
    onUpdateTxt(Txt_PlaceHolder, kRecruitHint);
    const PrototypeStorage& tables = PrototypeStorage::Instance();
    const Ref<guild_info>& guild = DataStorage::Instance().my_guild_info;
    std::vector<Ref<dress_config>> emblems;
    // Stays at the first emblem when no row matches the guild's icon or no guild is stored.
    int focus = 0;
    for (const Ref<dress_config>& row : tables.dict_dress_config) {
      // A row needs an item under the same id, since the cell takes its picture from that item.
      if (row->dress_part != kEmblemPart || !tables.dict_item_config.Get(row->id)) continue;
      // The size before the push is the index that this row is about to get: with two emblems
      // already in the list, the third gets 2.
      if (guild && row->effect == guild->icon) focus = static_cast<int>(emblems.size());
      emblems.push_back(row);
    }
    onUpdateLst(Lst_Icon, emblems);
    onUpdateLstFocus(Lst_Icon, focus);
    recruit_ = guild ? guild->notice_extenal : "";
    onUpdateIptInitStr(Ipt_Recruit_Info, recruit_);
  }

  // A text that counts up to 40 is taken over. For a longer one the field goes back to the last
  // accepted text, so that field and recruit_ stay the same.
  void EditInfo(const std::string& text) {
    if (UIFeatureCommon::GetCharCount(text) <= kLongestRecruiting) {
      recruit_ = text;
    } else {
      onUpdateIptInitStr(Ipt_Recruit_Info, recruit_);
      Tip(kRecruitTooLong);
    }
  }

  // The dialog passes false for check, as OnBtnClose has just worked out dirty_stat. A new emblem
  // with a refused text weighs 1 + 4 = 5: the emblem goes out and the tip shows, and the reply
  // leaves 4, which keeps the panel open for another text.
  void ConfirmSelect(bool check) {
    if (check) CheckIsDirty();
    if (dirty_stat == 0) return CloseNow();
    if (dirty_stat & kIcon) Protocol_guild::GuildChangeIcon(new_iconName);
    if (dirty_stat & kRecruit) Protocol_guild::GuildChangeNotice(recruit_, kRecruiting);
    if (dirty_stat & kRefusedRecruit) Tip(kBadWord);
  }

  // Closing with changes asks first. Confirm sends them, and another answer closes without
  // sending. The answer comes later, so the panel is tested before it is used.
  void OnBtnClose() override {
    CheckIsDirty();
    if (dirty_stat == 0) return CloseNow();
    UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(kDropChanges), UIHub::ConfirmAndCancelButtons(),
                                  [self = RefTo(this)](UIEnum_CheckDlgBtnType answer) {
                                    if (!self) return;
                                    if (answer == UIEnum_CheckDlgBtnType::Confirm) {
                                      self->ConfirmSelect(false);
                                    } else {
                                      self->CloseNow();
                                    }
                                  });
  }

  /// Each reply takes its own weight off; the panel closes once nothing is left.
  void Answered(int weight) {
    // With both changes sent dirty_stat is 3: the emblem's reply leaves 2, and the text's reply
    // then finds exactly its own weight and closes.
    const int before = dirty_stat;
    dirty_stat -= weight;
    if (before == weight) CloseNow();
  }

  void CloseNow() const { Close(); }

 private:
  // Works the weights out from zero, so that a repeated confirmation does not add to old ones. The
  // recruiting text gives either kRecruit or kRefusedRecruit and not both, so it is either sent or
  // refused.
  void CheckIsDirty() {
    dirty_stat = 0;
    const Ref<guild_info>& guild = DataStorage::Instance().my_guild_info;
    const std::string current = guild ? guild->notice_extenal : "";
    // Without the key no emblem was picked, and the emblem counts as unchanged.
    const bool chosen = TD::obj.Contains(kChosenIconKey);
    new_iconName = chosen ? TD::obj.Value<std::string>(kChosenIconKey) : "";
    if (chosen && guild && new_iconName != guild->icon) dirty_stat += kIcon;
    if (recruit_ != current) dirty_stat += UIFeatureCommon::IsSensitiveWord(recruit_) ? kRefusedRecruit : kRecruit;
  }

  std::string recruit_;
  std::string new_iconName;
  int dirty_stat = 0;
};

/// One emblem to choose.
class UIBinderItemCommonItem_GuildAvatar final : public ItemBinder<Ref<dress_config>> {
 public:
  void Refresh() override {
    // Without data or an item the cell shows no mark, and Icon gives an empty name.
    item_ = data ? ItemManager::CreateItem(data->id) : nullptr;
    if (item_) onUpdateImg(Img_Icon, item_->IconName);
    const Ref<guild_info>& guild = DataStorage::Instance().my_guild_info;
    ShowChosen(item_ && guild && item_->IconName == guild->icon);
  }

  void ConfirmSelect() const;
  /// The mark on the emblem that the guild wears, or that the leader last picked.
  void ShowChosen(bool chosen) const { onUpdateState_ShowOrHide(Img_Selectes, chosen); }
  std::string Icon() const { return item_ ? item_->IconName : ""; }

 private:
  Ref<Item> item_;
};

// Picking stores the icon name and sends nothing; the panel reads it in CheckIsDirty. The marks
// are set by comparing names in each open cell, so the former choice loses its mark in the same
// pass.
void UIBinderItemCommonItem_GuildAvatar::ConfirmSelect() const {
  if (!item_) return;
  TD::obj.Set(kChosenIconKey, item_->IconName);
  for (const auto& cell :
       UIHub::GetBinders<UIBinderItemCommonItem_GuildAvatar>(UIPanelType::ItemCommonItem_GuildAvatar)) {
    if (cell) cell->ShowChosen(cell->Icon() == item_->IconName);
  }
}

// Open guild cells get the emblem from the store first. Answered comes last because it may close
// the panel, and it runs without a stored guild too, or the weight would stay.
void ComRefresh_GuildLeader_EditIcon(UIBinderGuildLeader_EditIcon& panel) {
  if (const Ref<guild_info>& guild = DataStorage::Instance().my_guild_info) SetGuildCellIcons(guild->id, guild->icon);
  panel.Answered(kIcon);
}

void OnGuildChangeRecruitInfo(UIBinderGuildLeader_EditIcon& panel) { panel.Answered(kRecruit); }

}  // namespace

void RegisterGuildLeaderEdit(UIHandler& handlers) {
  using Notice = UIBinderGuildLeader_EditNotice;
  using Icon = UIBinderGuildLeader_EditIcon;
  handlers.Panel<Notice>(UIPanelType::GuildLeader_EditNotice)
      .OnClose(Close_EditNotice)
      .On(Evt_ConfirmEdit, &Notice::KeepNotice)
      .On(Evt_Notice, &Notice::Notice);
  // The recruiting text travels in the same request, so its change refreshes the guild's card as well, with the
  // notice editor closed.
  handlers.Listen(Events::ServerGuildChangeNotice, [](int code) {
    // A failed change leaves the editor open, so the written text is not lost.
    if (code == 0) ComRefreshNotice();
  });
  // The true given with Evt_Confirm is the check argument of ConfirmSelect, which makes the button
  // compare afresh.
  handlers.Panel<Icon>(UIPanelType::GuildLeader_EditIcon)
      .OnClose(Close_EditIcon)
      .On(Evt_Confirm, &Icon::ConfirmSelect, true)
      .On(Evt_Recruit_Info, &Icon::EditInfo)
      .OnSuccess(Events::ServerGuildChangeIcon, ComRefresh_GuildLeader_EditIcon)
      .OnSuccess(Events::ServerGuildChangeNotice, OnGuildChangeRecruitInfo);
  handlers.Panel<UIBinderItemCommonItem_GuildAvatar>(UIPanelType::ItemCommonItem_GuildAvatar)
      .On(Tog_GuildIcon, &UIBinderItemCommonItem_GuildAvatar::ConfirmSelect);
}

}  // namespace tavu
