// Module_Cutscene, the dialogue that plays a cutscene, and ItemModuleCutsceneText, one of its typed lines.
#include "ui/modules/cutscene/cutscene_panel.h"

#include <array>

#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "ui/events.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_asset.h"
#include "ui/framework/ui_linker.h"
#include "ui/modules/cutscene/module_cutscene.h"
#include "ui/widgets/lists/dynamic_rows.h"

namespace tavu {
namespace {

using Line = Ref<scenario_config>;

constexpr MessageId kSkip{4970};
constexpr MessageId kRewardTitle{4971};

namespace UIFeatureModule_Cutscene {

// A marker in the cutscene's data, not a name to show. A speaker must equal it exactly to be
// replaced, while in a line's content it may stand anywhere.
constexpr std::string_view kPlayerName = "[name]";
constexpr std::string_view kPlayerAvatar = "[avatar]";
// In order of career, counted from 1. The array's size is also the upper bound that PlayerCareer
// accepts.
constexpr std::array kProfessionAvatars{"UI_Green_Hands_ZS", "UI_Green_Hands_FS", "UI_Green_Hands_CK"};
/// The professions' own emoji anchors come after this many others.
constexpr int kCommonAnchors = 10;

std::string PlayerName() {
  const Ref<character_info>& me = DataStorage::Instance().my_character_info;
  return me ? me->name : "";
}

/// 0 unless it is one of those with a portrait.
int PlayerCareer() {
  const Ref<character_info>& me = DataStorage::Instance().my_character_info;
  // The range check lets callers index the portraits with the result less one: career 3 gives
  // index 2, while career 4 gives 0 here and no portrait.
  return me && me->career >= 1 && me->career <= std::ssize(kProfessionAvatars) ? me->career : 0;
}

std::string GetSpeakContent(const std::string& text) {
  // The content may carry the marker in either of two spellings, with plain or with full-width
  // brackets.
  return Replace(Replace(text, kPlayerName, PlayerName()), "【name】", PlayerName());
}

std::string GetSpeakerName(const std::string& speaker) { return speaker == kPlayerName ? PlayerName() : speaker; }

std::string GetSpeakerAvatar(const std::string& avatar) {
  return avatar == kPlayerAvatar && PlayerCareer() > 0 ? kProfessionAvatars[PlayerCareer() - 1] : avatar;
}

// An ordinary portrait uses the line's own position, with 0 and below raised to 1. The player's
// portrait ignores it: career 2 gives 10 + 2 = 12, and an unknown career gives 1.
int GetEmojiPosID(const std::string& avatar, int posID) {
  if (avatar != kPlayerAvatar) return std::max(posID, 1);
  return PlayerCareer() > 0 ? kCommonAnchors + PlayerCareer() : 1;
}

// Acts on entering alone; LoadModuleCutsceneUI brings the interface back at the end. The active
// views are noted before HideAll, because afterwards a view it hid couldn't be told from one that
// wasn't showing. Clearing first drops what an earlier cutscene noted.
void PreModuleCutscene(bool isEnterOrExit) {
  if (!isEnterOrExit) return;
  UILinker::HolderDict& shown = UILinker::uiShowHolderDict();
  shown.clear();
  for (const Handle<UIHolder>& view : UILinker::AllHolders()) {
    if (view->Object().ActiveSelf()) shown[view->insID] = view;
  }
  UIHub::HideAll();
}

void LoadModuleCutsceneUI(bool isLoadOrUnload) {
  if (!isLoadOrUnload) {
    UIHub::CloseUI(UIPanelType::Module_Cutscene);
    UIHub::ShowAll();
  } else if (const Handle<SceneObject> panel = UIHub::LoadUI(UIPanelType::Module_Cutscene)) {
    panel->SetParent(UIAsset::Instance()->root_Cutscene, Keep::Local);
  }
}

}  // namespace UIFeatureModule_Cutscene

enum class CutsceneEmojiTyp { L = 1, R = 2 };

/// The places beside the portraits where an emoji can stand.
class CutsceneAvatarSpeakInfoPoint final : public Component {
  TAVU_REFLECTED(CutsceneAvatarSpeakInfoPoint);

  /// `posID` counts from 1; the emoji stays on its anchor if there is no such one.
  void SetEmojiPos(CutsceneEmojiTyp side, SceneObject& emoji, int posID) const {
    const auto& anchors = side == CutsceneEmojiTyp::L ? leftEmojiPos : rightEmojiPos;
    // Only the upper end is checked, so posID must be at least 1, which GetEmojiPosID ensures.
    if (posID <= std::ssize(anchors)) emoji.SetParent(anchors[posID - 1], Keep::Local);
    // Scale and position are reset after the change of parent, as both are relative to the parent.
    emoji.GetTransform().SetLocalScale(Vec3(1));
    emoji.GetComponent<gui::RectTransform>()->SetAnchoredPosition({0, 0});
  }

  std::vector<Handle<SceneObject>> leftEmojiPos, rightEmojiPos;
};

TAVU_REFLECT(CutsceneAvatarSpeakInfoPoint, Component, leftEmojiPos, rightEmojiPos);

/// One line. The newest is typed out, and then shows its arrow.
class UIBinderModuleCutscene_ItemText final : public ItemBinder<Line> {
 public:
  // Sets all three style containers, so a row that showed a line of another style keeps nothing of
  // it. An aside has no name slot, so the speaker is written for left and right lines alone.
  void Refresh() override {
    if (!data) {
      LogWarning("====== TavuUN / Module / Cutscene ===> item info should be not null!");
      // An empty line stands in, because Style and the steps below read the data without a check.
      data = MakeRef<scenario_config>();
    }
    onUpdateState_ShowOrHide(Con_Style_Aside, Style() == Aside);
    onUpdateState_ShowOrHide(Con_Style_Left, Style() == Left);
    onUpdateState_ShowOrHide(Con_Style_Right, Style() == Right);
    onUpdateState_ShowOrHide(ArrowSlot(), false);
    if (Style() == Left || Style() == Right) {
      onUpdateTxt(Style() == Left ? Txt_Name_L : Txt_Name_R, UIFeatureModule_Cutscene::GetSpeakerName(data->speaker));
    }
    const Handle<UIDynamicTxt> typing = Typing();
    if (!typing) return;
    // The panel keeps its newest line at index 0, so this row is the one to be typed out; the
    // others are set as finished text.
    const bool isNewest = curIdxInList() == 0;
    typing->SetConState(Style(), isNewest);
    // Removing the old handler first keeps a second Refresh from adding another. The new one is in
    // place before SetTxt starts the text.
    typing->onUpateTxtConDone.RemoveAll(this);
    typing->onUpateTxtConDone.Add(this, [this](int index) { onUpdateState_ShowOrHide(ArrowSlot(), index == 0); });
    typing->SetTxt(UIFeatureModule_Cutscene::GetSpeakContent(data->content), isNewest, Style());
    typing->ResetCon();
  }

  Handle<UIDynamicTxt> Typing() const { return Holder()->GetComponent<UIDynamicTxt>(); }

 private:
  using enum Enum_Cutscene_Dialogue;
  enum Slot {
    Con_Style_Aside = 2,
    Con_Style_Left = 3,
    Con_Style_Right = 4,
    Txt_Name_L = 5,
    Txt_Name_R = 6,
    Arrow_L = 7,
    Arrow_R = 8,
    Arrow_M = 9
  };

  // The number is taken from the data unchecked. A value that is none of the three styles hides
  // all three containers, and ArrowSlot then falls back to the middle arrow.
  Enum_Cutscene_Dialogue Style() const { return Enum_Cutscene_Dialogue{data->frame_style}; }
  int ArrowSlot() const { return Style() == Left ? Arrow_L : Style() == Right ? Arrow_R : Arrow_M; }
};

// The dialogue panel, which is also what the cutscene module calls to show lines. The module hands
// it lines through the Module_Cutscene methods, and taps go back through GoNext, Skip and
// GetAward, so the module decides what comes next. The panel itself remembers the lines shown so
// far and the portrait on each side.
class UIBinderModuleCutscene final : public UIBinder, public ICutsceneExcutor {
 public:
  enum Event {
    Skip_Module_Cutscene = 1,
    Next_Module_Cutscene = 2,
    Btn_Next_Bottom1_Module_Cutscene = 3,
    Btn_Next_Bottom2_1_Module_Cutscene = 4,
    Btn_Next_Bottom2_2_Module_Cutscene = 5,
    GetReward_Module_Cutscene = 6,
  };

  void OnStart() override {
    onUpdateName(Btn_Skip, kSkip);
    onUpdateState_ShowOrHide(Btn_Skip, true);
    onUpdateState_ShowOrHide(Con_Bottom, true);
    onUpdateTxt(Txt_Title, kRewardTitle);
    onUpdateName(Btn_GetReward, Messages::kClaimAward);
    const Line line = Module().GetCurScenario();
    // Without a current line the panel neither registers with the module nor shows anything more.
    if (!line) return;
    Module().RegistExcutor({this, Handle<UIBinder>(this).GetLifetime()});
    Module_Cutscene_Show(line);
  }

  // Module_Cutscene_Complete calls this too, so listeners may hear the event on completion and
  // again when the panel ends.
  void OnEnd() override { UINotifyMgr::Broadcast(Events::ShowConChatInBattleMain); }

  void Module_Cutscene_Show(const Line& line) override { Module_Cutscene_ShowMulti({&line, 1}); }

  // Takes the lines oldest first and needs at least one, since the last of them sets the speakers.
  // Whether the cutscene is at its end is asked of the module, not worked out from the lines
  // given.
  void Module_Cutscene_ShowMulti(std::span<const Line> lines) override {
    const bool isLastOne = Module().CheckLastOne();
    if (isLastOne) onUpdateState_ShowOrHide(Btn_Skip, false);
    const std::string& award = Module().GetCurCutscene()->award;
    // At the end of a cutscene with an award, a second container with its own dialogue list
    // replaces the first, and the next buttons go. Without an award the next buttons stay, so a
    // tap can still move on.
    const bool showsAward = isLastOne && !award.empty();
    onUpdateState_ShowOrHide(Con_Lst, !showsAward);
    onUpdateState_ShowOrHide(Con_LstEnd, showsAward);
    // Runs over slots 24 to 27, two of which have no name in the enum, so these numbers must stay
    // consecutive.
    for (int button = Btn_Next; button <= Btn_Next_Bottom2_2; ++button) onUpdateState_ShowOrHide(button, !showsAward);
    if (showsAward) ShowAward(award);

    // Reversed on the way in: with B, A in the list, the new lines C, D give D, C, B, A, so D is
    // at index 0 and is the one typed out.
    contentList_.insert(contentList_.begin(), lines.rbegin(), lines.rend());
    onUpdateLst(showsAward ? Lst_Dialogue2 : Lst_Dialogue, contentList_);
    ShowSpeakers(*lines.back());
  }

  void Module_Cutscene_Complete() override {
    // Con_Bottom is turned into an int because the braced list needs a single element type.
    for (const int slot : {left_.con, right_.con, int{Con_Bottom}, left_.emoji, right_.emoji}) {
      onUpdateState_ShowOrHide(slot, false);
    }
    OnEnd();
  }

  /// Hurries a line that is still being typed, unless it is the last.
  void GoNext() {
    // If FastTyping reports true, the tap is used up and it takes another to move on. On the last
    // line a tap goes straight to the module.
    if (Module().CheckLastOne() || !HurryTyping()) Module().GoNext();
  }
  void Skip() { Module().Skip(); }
  // Sends no claim of its own: the panel just tells the module to move on from the last line.
  void GetAward() { Module().GoNext(); }

 private:
  enum Slot {
    Lst_Dialogue = 1,
    Img_Avatar_Left1 = 2,
    Img_Avatar_Left2 = 3,
    Img_Avatar_Right1 = 4,
    Img_Avatar_Right2 = 5,
    Con_Bottom = 6,
    Con_Left = 7,
    Con_Right = 8,
    Con_LeftAvatar1 = 9,
    Con_LeftAvatar2 = 10,
    Con_RightAvatar1 = 11,
    Con_RightAvatar2 = 12,
    Emoji_Left = 13,
    Emoji_Right = 14,
    Con_Emoji_Left = 15,
    Con_Emoji_Right = 16,
    Btn_Skip = 17,
    Lst_Dialogue2 = 18,
    Con_Lst = 19,
    Con_LstEnd = 20,
    Lst_Award = 21,
    Txt_Title = 22,
    Btn_GetReward = 23,
    Btn_Next = 24,
    Btn_Next_Bottom2_2 = 27,
  };

  /// A side has two frames, so that a new portrait can come in while the old one goes.
  struct Side {
    CutsceneEmojiTyp type;
    int con, emoji, emojiCon;
    std::array<int, 2> frames, images;
    // Index into frames and images, empty while the side has no portrait.
    std::optional<int> shownFrame = {};
    // The name as the data gives it, before the player's marker is replaced, so that it can be
    // compared with the next line's.
    std::string avatar = {};
    // Once set it stays set, so the side's container is shown the first time that side speaks and
    // not again.
    bool hasSpoken = false;
  };

  static Module_Cutscene& Module() { return *Module_Cutscene::Instance(); }

  // Looks through the live rows for the one at index 0 and lets it alone decide. False if there is
  // no such row or it has no typing component.
  static bool HurryTyping() {
    for (const auto& row : UIHub::GetBinders<UIBinderModuleCutscene_ItemText>(UIPanelType::ItemModuleCutsceneText)) {
      if (row->curIdxInList() == 0) return row->Typing() && row->Typing()->FastTyping();
    }
    return false;
  }

  void ShowAward(const std::string& award) {
    std::vector<Ref<Item>> items;
    for (const id_and_num& entry : DataParserHelper::getIdAndNumsFromString(award)) {
      // Entries for which no item can be created are left out, so the list may be shorter than the
      // award.
      if (const Ref<Item> item = ItemManager::CreateItem(entry.id, entry.num)) items.push_back(item);
    }
    onUpdateLst(Lst_Award, items);
  }

  void ShowSpeakers(const scenario_config& line) {
    using enum Enum_Cutscene_Dialogue;
    // Both portraits are settled before Highlight, which reads the frame that each side now shows.
    ShowSide(left_, line.avatar_slot_1, line.emoji_slot_1, line.emoji_pos_1);
    ShowSide(right_, line.avatar_slot_2, line.emoji_slot_2, line.emoji_pos_2);
    const Enum_Cutscene_Dialogue style{line.frame_style};
    // An aside passes this test and deselects both sides; an unknown style leaves the highlights
    // as they were.
    if (style != Aside && style != Left && style != Right) return;
    Highlight(left_, style == Left);
    Highlight(right_, style == Right);
  }

  // The emoji is updated for each line, even when the portrait stays and the method returns early.
  void ShowSide(Side& side, const std::string& avatar, const std::string& emoji, int emojiPos) {
    onUpdateEmoji(side.emoji, emoji);
    if (const auto anchors = Holder()->GetComponent<CutsceneAvatarSpeakInfoPoint>()) {
      anchors->SetEmojiPos(side.type, *GetObj(side.emojiCon),
                           UIFeatureModule_Cutscene::GetEmojiPosID(avatar, emojiPos));
    }
    // Stores the new name and compares the old one in a single step. The same portrait isn't
    // brought in again, and an empty name on a side that never had one ends here.
    if (std::exchange(side.avatar, avatar) == avatar) return;
    const std::optional<int> last = std::exchange(side.shownFrame, std::nullopt);
    if (last) onUpdateState_ShowOrHide(side.frames[*last], false);
    if (avatar.empty()) return;
    // Takes the frame that wasn't in use: after 0 comes 1, after 1 comes 0, and a side that was
    // empty starts with 0.
    side.shownFrame = last == 0 ? 1 : 0;
    onUpdateState_ShowOrHide(side.frames[*side.shownFrame], true);
    onUpdateImg(side.images[*side.shownFrame], UIFeatureModule_Cutscene::GetSpeakerAvatar(avatar));
  }

  void Highlight(Side& side, bool speaks) {
    if (speaks && !std::exchange(side.hasSpoken, true)) onUpdateState_ShowOrHide(side.con, true);
    // A side without a portrait has no shown frame, so the state goes to its first image.
    onUpdateState(side.images[side.shownFrame.value_or(0)], speaks ? UIStateType::Selected : UIStateType::Deselected);
  }

  // The values follow the order of Side's fields; the last three keep their defaults, which mean
  // no portrait and not yet spoken.
  Side left_{CutsceneEmojiTyp::L,
             Con_Left,
             Emoji_Left,
             Con_Emoji_Left,
             {Con_LeftAvatar1, Con_LeftAvatar2},
             {Img_Avatar_Left1, Img_Avatar_Left2}};
  Side right_{CutsceneEmojiTyp::R,
              Con_Right,
              Emoji_Right,
              Con_Emoji_Right,
              {Con_RightAvatar1, Con_RightAvatar2},
              {Img_Avatar_Right1, Img_Avatar_Right2}};
  /// Newest first.
  std::vector<Line> contentList_;
};

}  // namespace

void RegisterCutscenePanel(UIHandler& handlers) {
  using Dialogue = UIBinderModuleCutscene;
  RegisterTypes<CutsceneAvatarSpeakInfoPoint>();
  // The two events frame a cutscene: the first hides the interface on entering, the second loads
  // the panel at the start, then closes it and shows the interface again at the end.
  handlers.Listen(Events::ModuleCutscenePreEnter, UIFeatureModule_Cutscene::PreModuleCutscene)
      .Listen(Events::ModuleCutsceneStartOrEnd, UIFeatureModule_Cutscene::LoadModuleCutsceneUI);
  // The four next buttons share GoNext, so they differ in their event numbers alone.
  handlers.Panel<Dialogue>(UIPanelType::Module_Cutscene)
      .On(Dialogue::Skip_Module_Cutscene, &Dialogue::Skip)
      .On(Dialogue::Next_Module_Cutscene, &Dialogue::GoNext)
      .On(Dialogue::Btn_Next_Bottom1_Module_Cutscene, &Dialogue::GoNext)
      .On(Dialogue::Btn_Next_Bottom2_1_Module_Cutscene, &Dialogue::GoNext)
      .On(Dialogue::Btn_Next_Bottom2_2_Module_Cutscene, &Dialogue::GoNext)
      .On(Dialogue::GetReward_Module_Cutscene, &Dialogue::GetAward);
  // The rows have no events of their own. HurryTyping finds them by this panel type.
  handlers.Panel<UIBinderModuleCutscene_ItemText>(UIPanelType::ItemModuleCutsceneText);
}

}  // namespace tavu
