// The chat's message cells ItemChat (the chat panel's lists) and ItemChat_InBattle (the battle's strip), which play
// voices and open the sender's card, and the emote cell ItemExpression.
#include <algorithm>
#include <cmath>
#include <string>

#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/events.h"
#include "game/rules/character/chara_rules.h"
#include "game/rules/common/costs.h"
#include "game/rules/social/chat_rules.h"
#include "net/protocol_manager.h"
#include "net/socket_manager.h"
#include "protocol/requests.h"
#include "shell/time_watcher.h"
#include "shell/while_alive.h"
#include "ui/events.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/root/feature_settings.h"
#include "ui/features/social/chat/record_manager.h"
#include "ui/features/social/social_panels.h"
#include "ui/framework/panel.h"
#include "ui/widgets/lists/dynamic_rows.h"

namespace tavu {
namespace {

enum Objs_ItemChat {
  Txt_System = 1,
  Con_Mine = 2,
  Txt_MyName = 3,
  Img_MyVip = 4,
  Btn_MyVoice = 5,
  Txt_MyVoiceTime = 6,
  Con_MyText = 7,
  Txt_MyText = 8,
  Con_Other = 9,
  Txt_OtherName = 10,
  Img_OtherVip = 11,
  Btn_OtherVoice = 12,
  Txt_OtherVoiceTime = 13,
  Con_OtherText = 14,
  Txt_OtherText = 15,
  Img_MyPlaying = 16,
  Img_OtherPlaying = 17,
  Img_OtherAvatar = 18,
  Img_MyAvatar = 19,
};
enum Evts_ItemChat {
  ShowCharaInfo_ItemChat = 1,
  ShowCharaInfo1_ItemChat = 2,
  PlayMyVoice_ItemChat = 3,
  PlayOtherVoice_ItemChat = 4,
};

enum Objs_ItemChat_InBattle {
  Con_OtherLine = 1,
  Txt_OtherLineName = 2,
  Img_OtherLineVip = 4,
  Img_OtherLineVoice = 5,
  Txt_OtherLine = 6,
  Con_MyLine = 7,
  Txt_MyLineName = 8,
  Img_MyLineVip = 9,
  Img_MyLineVoice = 10,
  Txt_MyLine = 11,
  Txt_SystemLine = 12,
  Img_MyLinePlaying = 13,
  Img_OtherLinePlaying = 14,
};
enum Evts_ItemChat_InBattle {
  ShowCharaInfo_ItemChat_InBattle = 1,
  PlayMyVoice_ItemChat_InBattle = 2,
  PlayOtherVoice_ItemChat_InBattle = 3,
};

enum Objs_ItemExpression { Txt_Expression = 1 };
enum Evts_ItemExpression { SelectExpression_ItemExpression = 1 };

constexpr float kLongestVoice = RecordManager::maxRecordTime;

/// The slots of one cell's three layouts; the strip's have no avatars.
struct Layout {
  // Both layouts below fill these fields by position. As all of them are ints, a field moved or
  // added here without the same change in both lists would still compile and send values to the
  // wrong slots.
  int system, mine, other;
  int myName, myVip, myVoice, myVoiceTime, myText, myTextBox;
  int otherName, otherVip, otherVoice, otherVoiceTime, otherText, otherTextBox;
  int myAvatar, otherAvatar;
  int myPlaying, otherPlaying;
};

// The strip writes a voice's duration into the line's text, and has no avatars or text boxes: 0 is no slot.
constexpr Layout kPanelCell{Txt_System,   Con_Mine,        Con_Other,          Txt_MyName,      Img_MyVip,
                            Btn_MyVoice,  Txt_MyVoiceTime, Txt_MyText,         Con_MyText,      Txt_OtherName,
                            Img_OtherVip, Btn_OtherVoice,  Txt_OtherVoiceTime, Txt_OtherText,   Con_OtherText,
                            Img_MyAvatar, Img_OtherAvatar, Img_MyPlaying,      Img_OtherPlaying};
constexpr Layout kStripCell{Txt_SystemLine,
                            Con_MyLine,
                            Con_OtherLine,
                            Txt_MyLineName,
                            Img_MyLineVip,
                            Img_MyLineVoice,
                            Txt_MyLine,
                            Txt_MyLine,
                            0,
                            Txt_OtherLineName,
                            Img_OtherLineVip,
                            Img_OtherLineVoice,
                            Txt_OtherLine,
                            Txt_OtherLine,
                            0,
                            0,
                            0,
                            Img_MyLinePlaying,
                            Img_OtherLinePlaying};

// The player's own level is asked of UIFeatureChara. Another sender's is taken from the
// comma-separated sender_extra, from the first item that contains "vip=": "a=1,vip=3" gives 3.
// Without such an item the result is 0, for which Lay hides the badge.
int VipOf(const chat_message_info& message) {
  if (message.sender_id == DataManager::my_character_id()) return UIFeatureChara::IsVip(message.sender_id);
  for (const std::string& item : Split(message.sender_extra, ',')) {
    if (item.find("vip=") != std::string::npos) return ParseInt(Replace(item, "vip=", ""));
  }
  return 0;
}

/// A message cell of either kind. Only one voice plays in the whole game.
class UIBinderChatCell : public UIBinder {
 public:
  explicit UIBinderChatCell(const Layout& layout) : layout_(layout) {}

  // All three containers are hidden first and Lay shows the one that fits, so a cell without a
  // message stays blank. The playing marks are hidden too, since no voice has been started from
  // the cell yet.
  void OnStart(const AnyValue& item) override {
    chatmessInfo = item.Object<chat_message_info>();
    for (const int container : {layout_.system, layout_.mine, layout_.other})
      onUpdateState_ShowOrHide(container, false);
    if (chatmessInfo) Lay(*chatmessInfo);
    SetPlaying(false);
    if (const Handle<UIHolder> holder = Holder()) {
      dt = holder->Object().GetComponent<UIDynamicChatPanel>();
      if (dt) dt->ResetCon();
    }
  }

  // A cell that ends in the middle of its voice must go through StopVoice, because that is where
  // the timer is removed and the music and effects get their volume back.
  void OnEnd() override {
    if (isPlaying()) StopVoice();
    UIBinder::OnEnd();
  }

  bool isPlaying() const { return _isPlaying; }

  /// The seconds, a seconds mark and a blank a second, so that the bubble grows with the voice.
  std::string GetVoiceTimeTxt() const {
    // The length is held between 0 and kLongestVoice and rounded up, so 2.3 seconds show as 3, the
    // mark and three blanks. The clamp also keeps the count of blanks from being negative or huge
    // when a message carries an odd length.
    const int seconds =
        static_cast<int>(std::ceil(std::clamp(chatmessInfo ? chatmessInfo->length : 0.0f, 0.0f, kLongestVoice)));
    return ToText(seconds) + "\"" + std::string(static_cast<std::size_t>(seconds), ' ');
  }

  // A press on a playing cell stops it. A "voice" message has its sound in content and plays at
  // once; for "voice_redis" the content is only the key of the sound, so the cell asks for it and
  // playing waits for UpdateAndPlayVoice.
  void PlayOrStopVoice() {
    if (!chatmessInfo) return;
    if (isPlaying()) return StopVoice();
    if (chatmessInfo->message_type == "voice") {
      PlayVoice();
    } else if (chatmessInfo->message_type == "voice_redis") {
      askedForVoice_ = true;
      SocketManager::Instance().GetVoice(chatmessInfo->content);
    }
  }

  /// Only the cell that asked plays what comes: the strip under the chat panel holds the same line, and would
  /// otherwise stop the one the player pressed.
  void UpdateAndPlayVoice(const Ref<chat_message_info>& info) {
    if (!chatmessInfo || !info || chatmessInfo->message_type != "voice_redis" || !askedForVoice_) return;
    // The key is rebuilt from the arrived message: sender 42 with timestamp 1700 gives
    // "voice_data_42_1700". A voice with another key leaves the request open, so this cell goes on
    // waiting for its own.
    if (chatmessInfo->content != "voice_data_" + ToText(info->sender_id) + "_" + info->timestamp) return;
    askedForVoice_ = false;
    // The arrived message replaces the one that held only a key. If its type is "voice", PlayVoice
    // accepts it now, and later presses play it without asking again.
    chatmessInfo = info;
    PlayVoice();
  }

  void PlayVoice() {
    if (!chatmessInfo || chatmessInfo->message_type != "voice") return;
    // The broadcast must come before the new voice starts. A cell that is still playing answers it
    // with StopVoice, which stops the shared player and restores the volumes; sent later, it would
    // cut off the new voice and undo StopSound. This cell listens as well, and would stop itself
    // if _isPlaying were already set.
    UINotifyMgr::Broadcast(Events::StopAllPlayingVoiceChatMain);
    RecordManager::Instance().Play(RecordManager::SetData(chatmessInfo->content));
    LogInfo("PlayVoice");
    const float seconds = std::clamp(chatmessInfo->length, 0.0f, kLongestVoice);
    // The timer counts whole milliseconds: a length of 2.5 gives 2500, and anything over ten
    // seconds is cut to 10000.
    const auto milliseconds = static_cast<std::uint32_t>(seconds * 1000);
    // Set before the check for zero milliseconds below, because StopVoice returns at once for a
    // cell that isn't playing and would then leave the sound muted.
    _isPlaying = true;
    SetPlaying(true);
    StopSound();
    // Under a millisecond there is nothing to wait for, and music must not stay muted.
    if (milliseconds == 0) return StopVoice();
    // This timer ends the voice; the player is not asked whether the clip has run out. The
    // callback is bound through WhileAlive because the cell may be gone before the time is up.
    TimeWatcher::Instance().AddWatcher(TimerName(), milliseconds, false, WhileAlive(this, &UIBinderChatCell::StopVoice),
                                       true);
  }

  void StopVoice() {
    // The stop broadcast reaches silent cells too. Without this check each of them would stop the
    // shared player and turn the music up, whoever had started the voice. It also makes a second
    // call harmless, such as a press followed by OnEnd.
    if (!isPlaying()) return;
    TimeWatcher::Instance().RemoveWatcher(TimerName());
    RecordManager::Instance().Stop();
    _isPlaying = false;
    SetPlaying(false);
    LogInfo("StopVoice");
    ResumeSound();
  }

  /// Only this cell's own request opens the card, and its failure ends the asking.
  void ShowCharaInfo() {
    // Sender 0 marks a system line, which has no player behind it and so no card to open.
    if (!chatmessInfo || chatmessInfo->sender_id == 0) return;
    NeedShowCharaInfo = true;
    Protocol_character::GetCharacterDetail(chatmessInfo->sender_id);
    ProtocolManager::SetHttpCallback(this, &UIBinderChatCell::ShowAvterByServerBack,
                                     [this] { NeedShowCharaInfo = false; });
  }

  void ShowAvterByServerBack() {
    // The exchange clears the flag while reading it, so one request opens at most one card, and a
    // reply that comes when the flag is down opens none.
    if (!std::exchange(NeedShowCharaInfo, false) || !chatmessInfo) return;
    TD::val.Set(kCharacterDetailKey, chatmessInfo->sender_id);
    UIHub::LoadUI(UIPanelType::CharaInfoSocialS);
  }

  // Both volumes go to zero for the length of a voice. Every path that calls this must end in
  // StopVoice, the caller of ResumeSound.
  static void StopSound() {
    AudioManager::Instance().SetBGMVolume(0);
    AudioManager::Instance().SetSoundEffectVolume(0);
  }

  // The volumes come from the settings and not from values saved by StopSound, so a setting
  // changed while a voice plays takes effect when it ends.
  static void ResumeSound() {
    AudioManager::Instance().SetBGMVolume(Feature_Settings::GetSettingMusicVolume());
    AudioManager::Instance().SetSoundEffectVolume(Feature_Settings::GetSettingSFXVolume());
  }

  Ref<chat_message_info> chatmessInfo;
  Handle<UIDynamicChatPanel> dt;
  bool NeedShowCharaInfo = false;

 private:
  void Lay(const chat_message_info& message) {
    // Any type other than "text" is laid out as a voice, which covers both "voice" and
    // "voice_redis".
    const bool voice = message.message_type != "text";
    // A system line uses one slot as both container and text, and returns before the name, avatar
    // and badge, which it doesn't have.
    if (message.sender_id == 0) {
      onUpdateState_ShowOrHide(layout_.system, true);
      onUpdateTxt(layout_.system, message.content);
      return;
    }
    const bool mine = message.sender_id == DataManager::my_character_id();
    const int vip = VipOf(message);
    onUpdateState_ShowOrHide(mine ? layout_.mine : layout_.other, true);
    if (const int avatar = mine ? layout_.myAvatar : layout_.otherAvatar) onUpdateImg(avatar, message.sender_avatar);
    onUpdatePlayerTxt(mine ? layout_.myName : layout_.otherName, message.sender_name);
    const int voiceButton = mine ? layout_.myVoice : layout_.otherVoice;
    const int textBox = mine ? layout_.myTextBox : layout_.otherTextBox;
    onUpdateState_ShowOrHide(voiceButton, voice);
    // In the strip the text and the voice's duration share one slot. Hiding the text for a voice
    // would hide the duration as well, so visibility is switched only in a layout that has a text
    // box.
    if (textBox) {
      onUpdateState_ShowOrHide(textBox, !voice);
      onUpdateState_ShowOrHide(mine ? layout_.myText : layout_.otherText, !voice);
    }
    if (voice) {
      onUpdateTxt(mine ? layout_.myVoiceTime : layout_.otherVoiceTime, GetVoiceTimeTxt());
    } else {
      onUpdatePlayerTxt(mine ? layout_.myText : layout_.otherText, message.content);
    }
    const int badge = mine ? layout_.myVip : layout_.otherVip;
    // The badge's picture is chosen only for a level above 0, while its visibility is set either
    // way, so that a sender without a level shows none.
    if (vip > 0) onUpdateImg(badge, UIFeatureCommon::getVipImgByVipLv(vip));
    onUpdateState_ShowOrHide(badge, vip > 0);
  }

  // Both sides' marks are switched together, so the caller needn't know whose message the cell
  // holds.
  void SetPlaying(bool playing) {
    onUpdateState_ShowOrHide(layout_.myPlaying, playing);
    onUpdateState_ShowOrHide(layout_.otherPlaying, playing);
  }

  // Each cell needs a name of its own, such as "ChatPlayingVoice_7", or removing one cell's timer
  // could end another's.
  std::string TimerName() const { return "ChatPlayingVoice_" + ToText(number_); }

  // The counter belongs to the base class, so panel cells and strip cells draw from one sequence
  // and never get the same number while it runs.
  static int NextNumber() {
    static int last = 0;
    return ++last;
  }

  // Held by reference, so a layout passed in must outlive the cell. The two in use are constants
  // of this namespace.
  const Layout& layout_;
  const int number_ = NextNumber();
  bool _isPlaying = false;
  bool askedForVoice_ = false;
};

class UIBinderItemChat final : public UIBinderChatCell {
 public:
  UIBinderItemChat() : UIBinderChatCell(kPanelCell) {}
};

class UIBinderItemChat_InBattle final : public UIBinderChatCell {
 public:
  UIBinderItemChat_InBattle() : UIBinderChatCell(kStripCell) {}
};

class UIBinderItemExpression final : public UIBinder {
 public:
  // The raw text is kept in Expression and only the shown text goes through ReplaceEmoji, so
  // SelectExpression sends the raw form to the chat's input.
  void OnStart(const AnyValue& item) override {
    if (const Ref<std::string> key = item.Object<std::string>()) Expression = *key;
    onUpdateTxt(Txt_Expression, UIFeatureChat::ReplaceEmoji(Expression));
  }

  void SelectExpression() const { UINotifyMgr::Broadcast(Events::InputExpressionInChatMain, Expression); }

 private:
  std::string Expression;
};

// Wires both kinds of message cell alike. The lists of events are needed because the player's own
// side and the other side have separate buttons that lead to the same method. The stop and arrival
// events go to cells in general, which is why StopVoice and UpdateAndPlayVoice each check whether
// they are concerned.
template <class Cell>
void RegisterMessageCell(UIHandler& handlers, UIPanelType type, std::initializer_list<int> showCard,
                         std::initializer_list<int> playVoice) {
  auto registration = handlers.Panel<Cell>(type)
                          .Listen(Events::StopAllPlayingVoiceChatMain, &Cell::StopVoice)
                          .Listen(Events::ChatVoiceArrived, &Cell::UpdateAndPlayVoice);
  for (const int event : showCard) registration.On(event, &Cell::ShowCharaInfo);
  for (const int event : playVoice) registration.On(event, &Cell::PlayOrStopVoice);
}

}  // namespace

void RegisterChatCells(UIHandler& handlers) {
  RegisterMessageCell<UIBinderItemChat>(handlers, UIPanelType::ItemChat,
                                        {ShowCharaInfo_ItemChat, ShowCharaInfo1_ItemChat},
                                        {PlayMyVoice_ItemChat, PlayOtherVoice_ItemChat});
  RegisterMessageCell<UIBinderItemChat_InBattle>(handlers, UIPanelType::ItemChat_InBattle,
                                                 {ShowCharaInfo_ItemChat_InBattle},
                                                 {PlayMyVoice_ItemChat_InBattle, PlayOtherVoice_ItemChat_InBattle});
  handlers.Panel<UIBinderItemExpression>(UIPanelType::ItemExpression)
      .On(SelectExpression_ItemExpression, &UIBinderItemExpression::SelectExpression);
}

}  // namespace tavu
