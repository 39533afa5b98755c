// The chat strip over the battle: the latest lines of the world's or the guild's room, and the way to the full chat.
#include <algorithm>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "data/wire/system_unlock.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/actors/camera/camera_manager.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/guild/guild_rules.h"
#include "ui/features/battle/battle_panels.h"
#include "ui/features/battle/battle_support.h"
#include "ui/features/battle/main/battle_main.h"
#include "ui/features/common/helpers/battle_chat.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/root/markers.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/guide_views.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"
#include "ui/widgets/small_widgets.h"

namespace tavu {
namespace {

constexpr int kChat = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_CHAT;
constexpr int kGuildChat = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_CHAT;
constexpr char kChatModeKey[] = "ChatMode_inGame";
constexpr char ChatButtonNewKey[] = "1028", ChatExpandButtonNewKey[] = "1027";
constexpr MessageId kGuildTab{10063};
constexpr int kWorldChat = 0, kGuildChatTab = 1;

/// In the list's units: a line that only its letters' margin crosses reads whole.
constexpr float kLineTolerance = 1;
/// Enough lines for their height, rounded up, to tell a line's pitch closely.
constexpr int kManyLines = 100;

/// The lines of letters that the rows of the list show, each from its head to its foot, down from the list's top.
std::vector<std::pair<float, float>> LinesOf(Handle<SceneObject> list) {
  std::vector<std::pair<float, float>> lines;
  const gui::RectTransform* listRect = list ? gui::RectTransform::Of(*list) : nullptr;
  if (!listRect) return lines;
  const float listTop = listRect->WorldCorners()[1].y;
  const float units = listRect->GetTransform().WorldScale().y;
  if (units <= 0) return lines;
  for (const Handle<gui::Text>& text : list->GetComponentsInChildren<gui::Text>()) {
    if (text->GetText().empty()) continue;
    const gui::RectTransform* rect = gui::RectTransform::Of(text->Object());
    if (!rect) continue;
    // In the text's own units, y up: where its first line's head stands, how tall a line is and how far each is from
    // the next, which a single line's height rounds up.
    const float scale = text->GetTransform().WorldScale().y / units;
    const float height = text->HeightOfLines(1);
    const float pitch = (text->HeightOfLines(kManyLines + 1) - height) / kManyLines;
    const int count =
        pitch > 0 ? std::max(1, 1 + static_cast<int>(std::lround((text->PreferredHeight() - height) / pitch))) : 1;
    const float head = (listTop - rect->GetTransform().Position().y) / units - text->CaretRect(0).max.y * scale;
    for (int line = 0; line < count; ++line) {
      const float from = head + static_cast<float>(line) * pitch * scale;
      lines.emplace_back(from, from + height * scale);
    }
  }
  return lines;
}

void ShowGuildUnLockInfo() {
  if (const Ref<SystemUnlockStatus> lock = SystemUnlockManager::GetUnlock(kGuildChat)) {
    UIHudText_ValsChangeTip::Instance().Show(lock->locked_text);
  }
}

}  // namespace

void UIBinderBattleMain::StartChat() {
  chatIsLocked_ = false;
  const Ref<SystemUnlockStatus> unlock = SystemUnlockManager::GetUnlock(kChat);
  // Without the chat feature there is nothing to talk through, so the strip folds away as when chat is locked.
  if ((unlock && !unlock->enable) || !IBattleChat::current) {
    chatIsLocked_ = true;
    PlaceMenus(false);
    onUpdateState_ShowOrHide(Obj_ChatStrip, false);
    onUpdateState_ShowOrHide(Btn_ChatReopen, false);
    return;
  }
  UIFeatureNew::Instance().Add(ChatButtonNewKey, insID, Img_ChatDot);
  UIFeatureNew::Instance().Add(ChatExpandButtonNewKey, insID, Img_ChatExpandDot);
  UIFeatureUnlock::Add(kGuildChat, insID, Obj_GuildChatLock, Txt_GuildChatLock);
  IBattleChat::current->GetExpressionKeys();
  if (const Handle<SceneObject> viewport = GetObj(Scroll_Chats)) scrollChatsHeight_ = HeightOf(viewport);
  PlaceMenus(true);
  onUpdateGroupNames(Tabs_Chat,
                     {DataParserHelper::getMessage(Messages::kWorld), DataParserHelper::getMessage(kGuildTab)});
  tabIndex_ = -1;
  // The group reports a choice made here as it does a tap, which selects the world's room.
  onUpdateGroupIdx(Tabs_Chat, kWorldChat);
  Show_ShortChat();
}

void UIBinderBattleMain::EndChat() {
  TD::val.Remove(kPrivateUserKey);
  if (chatIsLocked_) return;
  UIFeatureNew::Instance().Remove(ChatButtonNewKey, insID, Img_ChatDot);
  UIFeatureNew::Instance().Remove(ChatExpandButtonNewKey, insID, Img_ChatExpandDot);
}

void UIBinderBattleMain::PlaceMenus(bool besideChat) {
  onUpdatePos(Obj_SkillMenu, {-60, besideChat ? 265.0f : 145.0f});
  onUpdatePos(Obj_LeftMenu, {0, besideChat ? 250.0f : 130.0f});
}

void UIBinderBattleMain::Show_ShortChat() {
  onUpdateState_ShowOrHide(Obj_ChatStrip, true);
  onUpdateState_ShowOrHide(Btn_ChatReopen, false);
}

void UIBinderBattleMain::Hide_ShortChat() {
  onUpdateState_ShowOrHide(Obj_ChatStrip, false);
  onUpdateState_ShowOrHide(Btn_ChatReopen, true);
}

void UIBinderBattleMain::ShowLeftAndChat(bool flag) {
  onUpdateState_ShowOrHide(Obj_LeftMenu, flag);
  // A locked strip stays folded away, or it would come back empty over the field after a lesson.
  onUpdateState_ShowOrHide(Obj_ChatStrip, flag && !chatIsLocked_);
  onUpdateState_ShowOrHide(Btn_ChatReopen, false);
}

void UIBinderBattleMain::ShowOrHideAllChat(bool flag) {
  chatWanted_ = flag;
  onUpdateState_ShowOrHide(Obj_Chat, chatWanted_ && !chatUnderLesson_);
}

// The lesson's text box is as wide as a dialog and lies over the strip as one does; under a dimming window the
// template's corner tag keeps it down until the window has faded out.
void UIBinderBattleMain::KeepChatClearOfLesson() {
  if (const bool under = LessonTextShown(); under != chatUnderLesson_) {
    chatUnderLesson_ = under;
    onUpdateState_ShowOrHide(Obj_Chat, chatWanted_ && !chatUnderLesson_);
  }
}

void UIBinderBattleMain::SelectTab(int index) {
  if (index == tabIndex_) return;
  tabIndex_ = index;
  TD::val.Set(kChatModeKey, index);
  const bool inGuild = UIFeatureGuild::HasJoinedGuild();
  if (IBattleChat* const chat = IBattleChat::current) {
    if (inGuild && index == kGuildChatTab) {
      chat->EnterRoom(DataStorage::Instance().my_character_info->guild_id);
    } else if (index == kWorldChat) {
      chat->EnterRoom(chat->GetRecommondRoom());
    }
  }
  UpdateChats();
  if (!inGuild && index == kGuildChatTab) ShowGuildUnLockInfo();
}

void UIBinderBattleMain::UpdateChats() {
  // Before any tab was chosen, the world's room.
  const int tab = TD::val.Get<int>(kChatModeKey, kWorldChat);
  IBattleChat* const chat = IBattleChat::current;
  if (tab == kWorldChat) {
    onUpdateLst(Lst_Chats,
                chat ? chat->GetRoomChatMessageInfo(chat->lastRoom()) : std::vector<Ref<chat_message_info>>());
  } else if (tab == kGuildChatTab) {
    const bool inGuild = chat && UIFeatureGuild::HasJoinedGuild();
    onUpdateLst(Lst_Chats, inGuild ? chat->GetRoomChatMessageInfo(DataStorage::Instance().my_character_info->guild_id)
                                   : std::vector<Ref<chat_message_info>>());
  } else {
    return;
  }
  PlaceChatList();
}

void UIBinderBattleMain::PlaceChatList() {
  // The rows measure their own heights, so the list moves its content rather than paging.
  const Handle<SceneObject> list = GetObj(Lst_Chats);
  chatListPlacedFor_ = HeightOf(list);
  const Vec2 position = ChatListPosition(chatListPlacedFor_, scrollChatsHeight_);
  onUpdatePos(Lst_Chats, position);
  const float lowered = ChatLinesTop(position.y, LinesOf(list)) - position.y;
  onUpdatePos(Obj_ChatMask, {0, -lowered});
  onUpdatePos(Obj_ChatLines, {0, lowered});
}

void UIBinderBattleMain::KeepChatListPlaced() {
  if (chatIsLocked_ || chatListPlacedFor_ < 0 || HeightOf(GetObj(Lst_Chats)) == chatListPlacedFor_) return;
  PlaceChatList();
}

Vec2 UIBinderBattleMain::ChatListPosition(float listHeight, float viewHeight) {
  return {0, listHeight > viewHeight ? listHeight - viewHeight : 0};
}

float UIBinderBattleMain::ChatLinesTop(float top, std::span<const std::pair<float, float>> lines) {
  // Texts side by side on one line may reach a little lower one than the other.
  for (bool moved = true; moved;) {
    moved = false;
    for (const auto& [head, foot] : lines) {
      if (head < top - kLineTolerance && foot > top + kLineTolerance) {
        top = foot;
        moved = true;
      }
    }
  }
  return top;
}

void UIBinderBattleMain::UpdateChatMode(int mode) { onUpdateGroupIdx(Tabs_Chat, mode); }

void UIBinderBattleMain::Expand_ShortChat() {
  // The battle goes dark and quiet only behind a chat panel that is there.
  if (!UIFeatureCommon::CheckAvailable(UIPanelType::ChatMain)) return;
  UIHub::LoadUI(UIPanelType::ChatMain);
  if (IBattleChat::current) IBattleChat::current->SetExpandFromBattle(true);
  AudioManager::Instance().SetBattleSoundEffectOnOff(false);
  CameraManager::Instance().SetActive(false, false);
}

void UIBinderBattleMain::ShowLockInfo() const {
  if (SystemUnlockManager::IsLocked(kGuildChat)) ShowGuildUnLockInfo();
}

}  // namespace tavu
