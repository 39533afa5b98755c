#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/framework/ui_binder.h"

namespace tavu {

template <class Binder>
class PanelRegistration;
class Buff;
class BuffIconRow;
class SceneObject;
class UIHandler;
class Character;
class EquipableSkillBag;
class Skill;
enum class BattleResultType;
enum class GameModeType;
struct GameBattleEventArgs;
struct maze_map_config;
struct melting_stage_config;

/// The overlay of whatever battle is running. It stays open for the whole visit to the lobby.
class UIBinderBattleMain final : public UIBinder {
 public:
  void OnStart() override;
  void OnUpdate() override;
  void OnEnd() override;

  // The flow of a battle (battle_main.cpp)
  void UpdateStageInfo();
  void OnBattleBeginCallback(const GameBattleEventArgs& args);
  void OnChallengeBoss() { SetFightBossBtnActive(false, true); }
  void OnGameOverCallback();
  void OnClickFightBoss();
  void OnClickCutscene();
  void DoChallengeGuide() const;
  bool TriggerGuideCondition() const { return isFightBossBtnActive_; }
  void ShowSinglePlayMenu();
  void showArenaAward(BattleResultType result);
  void QuickHide();
  void ShowSkillButtons(bool flag) { onUpdateState_ShowOrHide(Obj_SkillMenu, flag); }
  void ShowLeftAndChat(bool flag);
  void ShowLeftActivity(bool flag) { onUpdateState_ShowOrHide(Obj_LeftActivity, flag); }
  /// The side shortcuts and the combo count, which a lesson's text over the fight would half cover.
  void ShowSidesAndCombo(bool flag) {
    ShowLeftActivity(flag);
    onUpdateState_ShowOrHide(Obj_Combo, flag);
  }

  // The stage and its buffs (battle_main_stage.cpp)
  void UpdateStageBuff();
  void UpdateBuffIcon();
  /// The server has put the stage's buff on.
  void UpdateStageBuffCalllBackFlag();
  /// Opens the stage buff panel.
  static void ShowStageBuffDetail();
  void ShowBuffOrDeBuffDetail(const Ref<Buff>& buff);
  void ShowNextStageNotify(GameModeType mode, int stageId);
  void HideNextStageNotify() { onUpdateState_ShowOrHide(Obj_NextStage, false); }

  // Skills, speed and the timer (battle_main_skills.cpp)
  void ServerUpdateSkillSlots();
  void UpdateMapSkills(Handle<EquipableSkillBag> bag);
  void AddSkillPrepare(const Ref<Character>& character, const Ref<Skill>& skill);
  /// With no character, removes them all.
  void RemoveSkillPrepare(const Ref<Character>& character);
  void UpdateGameSpeedUI();
  void SwitchGameSpeed();
  void ShowOrHideNotifyTime(bool show);
  /// The time left and the kills of the melting dungeon being fought.
  void UpdateMelthingCopyStageInfo();

  // The chat strip (battle_main_chat.cpp)
  void Show_ShortChat();
  void Hide_ShortChat();
  /// Opens the full chat panel.
  void Expand_ShortChat();
  void ShowLockInfo() const;
  /// 0 the world's room, 1 the guild's.
  void SelectTab(int index);
  void UpdateChats();
  /// The full chat panel chose that tab.
  void UpdateChatMode(int mode);
  void ShowOrHideAllChat(bool flag);
  /// Where the message list goes so that its newest line is at the foot of the viewport.
  static Vec2 ChatListPosition(float listHeight, float viewHeight);
  /// Where the lines shown begin, down from the list's top, with the viewport's top at `top`: there, or at the foot of
  /// each of `lines` (from its head to its foot, down from the list's top) that it would cut, so that every line shown
  /// is whole.
  static float ChatLinesTop(float top, std::span<const std::pair<float, float>> lines);

  // The maze (battle_main_maze.cpp)
  void EnterMaze();
  void LeaveMaze();
  void ToPVE() { LeaveMaze(); }
  void ShowOrHideMazeMenu(bool flag);
  /// Starts the lesson of the room that the player is in, if one is due.
  void StartMazeGuide();
  void ShowStrengthNotEnough();
  /// The maze's own panels, and the sweep; each tells the player when this version lacks it.
  void ShowMazeResources();
  void ShowMazeMap();
  void ToDefensiveSetting();
  void ShowFightRecord();
  void SweepAll();
  /// The player has touched the room's object of that type.
  void MazeFarmCallBack();
  void ShowTrapBuff(const Ref<Character>& character, const Ref<Buff>& buff);

  // The maze menu and its fights (battle_main_maze_menu.cpp)
  void UpdateMazeMove();
  void UpdatemazeMoveCoolDown();
  void AddStrength();
  void ShowMazeDes(MessageId message);
  void HideMazeDes();
  void ShowBattleResult(int result);
  void ShowPlunderResult();
  void ShowSkillMenu();
  void HideCommonTopAndBottom();
  void ShowTopAndButtom();
  void InitMazeSpeed();
  void AddMazeFightSpeed();
  void AddMazeUsedBuff();
  void RemoveMazeBuffOrDeBuff();
  /// The floor's rooms, top row first, with a marker on the current one.
  void InitSmallMazeMap();
  void OnListInited(int slot) override;
  void UpdateCurrentPos();
  void UpdateCurrentMapPos();
  Vec2 GetItemRoomPosbyRoomIndex(int index) const;

  // The lobby's shortcuts (battle_main_shortcuts.cpp)
  void OnClickMail();
  void OnClickShop();
  void OnClickRMBShop();
  void OnClickActivity();
  /// These three work only on the alternate skin.
  void OpenBag();
  void OpenJueSe();
  void Logout();

 private:
  enum Slot {
    Lst_Skills = 1,
    Btn_AutoCast = 2,
    Son_StageInfo = 3,
    Btn_FightBoss = 4,
    Btn_Cutscene = 5,
    Obj_NextStage = 6,
    Txt_NextStage = 7,
    Obj_StagesLeft = 8,
    Txt_CampaignOver = 9,
    Txt_ToBattle = 11,
    Txt_SpeedCaption = 12,
    Btn_ChatReopen = 13,
    Obj_ChatStrip = 14,
    Tabs_Chat = 15,
    Lst_Chats = 16,
    Obj_SkillMenu = 17,
    Obj_LeftMenu = 18,
    Scroll_Chats = 19,
    Obj_GuildChatLock = 20,
    Txt_GuildChatLock = 21,
    Img_ChatExpandDot = 22,
    Img_ChatDot = 23,
    Obj_BuffDetail = 24,
    Obj_BuffMark = 25,
    Obj_DebuffMark = 26,
    Img_BuffIcon = 27,
    Txt_BuffName = 28,
    Txt_BuffDescription = 29,
    Obj_KillProgress = 30,
    Img_KillsLeft = 31,
    Obj_BuffPending = 32,
    Img_StageBuff = 33,
    Txt_Kills = 34,
    Obj_MazeMenu = 35,
    Txt_MazeMoves = 36,
    Lst_SmallMap = 37,
    Obj_SmallMapView = 38,
    Obj_Chat = 39,
    Btn_Defensive = 40,
    Btn_FightRecord = 41,
    Img_FightRecordDot = 42,
    Img_DefensiveDot = 43,
    Obj_MazeMenuSecond = 44,
    Obj_MazeBuffs = 45,
    Txt_PeaceOrPrey = 46,
    Obj_MazeFightMenu = 47,
    Obj_MazeSpeedOne = 48,
    Obj_MazeSpeedTwo = 49,
    Obj_SinglePlayMenu = 50,
    Obj_MazeInterface = 51,
    Obj_MazeTraps = 52,
    Obj_Buffs = 53,
    Obj_Debuffs = 54,
    Obj_SpecialBuffs = 55,
    Txt_BossAttributes = 56,
    Txt_BossSkills = 57,
    Obj_MazeDes = 58,
    Txt_MazeDes = 59,
    Lst_Preparing = 60,
    Img_PeaceOrPrey = 61,
    Img_MazeResourcesDot = 62,
    Btn_MazeResources = 63,
    Btn_MazeMap = 64,
    Txt_SmallMapCaption = 65,
    Obj_DefensiveLock = 66,
    Txt_DefensiveLock = 67,
    Obj_SweepLock = 68,
    Txt_SweepLock = 69,
    Btn_SweepAll = 70,
    Obj_MeltingCopy = 71,
    Txt_MeltingTitle = 72,
    Txt_MeltingTimeLeft = 73,
    Txt_MeltingKills = 74,
    Obj_BossWords = 75,
    Btn_Speed = 79,
    Txt_Speed = 80,
    Obj_SpeedLock = 81,
    Txt_SpeedLock = 82,
    Obj_Timer = 83,
    Txt_Timer = 84,
    Txt_Events = 85,
    Txt_Offers = 86,
    Obj_LeftActivity = 87,
    Obj_MailLock = 88,
    Txt_MailLock = 89,
    Obj_ShopLock = 90,
    Txt_ShopLock = 91,
    Obj_SkinMenu = 92,
    Obj_ChatMask = 93,
    Obj_ChatLines = 94,
    Obj_Combo = 95,
    Obj_LeftButtons = 96,
    Obj_OverFight = 97,
    Obj_ComboPlace = 98,
    Obj_FightFigures = 99,
  };

  void SetFightBossBtnActive(bool isActive, bool HideCutscene);
  void OfferBossOrCutscene();
  void ShowAutoShowUI();
  void ShowShortcuts();
  /// The system mails and the activity that ask to be shown when the lobby opens.
  void ShowStartingNotices() const;
  void DescribeBoss();
  void AnnounceStageBuff();
  /// The blessing's box is news of the fight: a page or dialog opened over the fight closes it, as the fight's other
  /// feedback goes under what the player opens.
  void KeepBlessingUnderPages();
  void HideBuffOrDeBuffDetail();
  /// The panel whose icons show buffs of that display type; empty for other types.
  Handle<BuffIconRow> BuffRowOf(const Buff& buff) const;
  void ShowPreparedSkills();
  void StartChat();
  /// The maze menu's red dots, bound for as long as the panel is open.
  void StartMazeMenu();
  void EndMazeMenu();
  void ShowSweep();
  void EndChat();
  /// The strip steps out of sight while a dialog or the lesson's text is up: either, narrower than the screen, would
  /// leave a sliver of it beside its frame. Under a dimming window the template's corner tag keeps it down until the
  /// window has faded out.
  void KeepChatClearOfLesson();
  /// A window's rim cuts the side columns' captions and lock plates, the stage card, the boss button and the combo in
  /// half, and the halves read through its dimmed screen: the template's corner tag keeps them down while a window
  /// dims the battle screen, until it has faded out. The guide's box of words stands for a window here. The fight and
  /// the bars stay.
  void KeepSidesClearOfLesson();
  /// Brings the newest line of the chat strip to the viewport's foot, as its rows are now.
  void PlaceChatList();
  /// The rows measure their lines once they are laid out at their width, and narrow beside the list's bar once it
  /// overflows: the list is placed again whenever its height changes.
  void KeepChatListPlaced();
  /// Where the skill and left menus go, which sit higher over a chat strip.
  void PlaceMenus(bool besideChat);
  void ShowSpeed(int step);
  void UpdateNotifyTime();

  bool inited_ = false;
  bool isFightBossBtnActive_ = false;
  bool haveInitSingleMenu_ = false;
  bool isMaze_ = false;
  /// The player is walking a maze room.
  bool showMazeMenu_ = false;
  bool haveShowAutoShowUI_ = false;
  bool buffDetailShown_ = false;
  /// The box announcing the stage's blessing while it may still show.
  int blessingTip_ = kNoId;
  bool updateFightTime_ = false;
  /// A move is there to sweep with.
  bool canSweepAll_ = false;
  /// Decided once at the start: a chat opened later shows at the next visit to the lobby.
  bool chatIsLocked_ = false;
  /// The whole chat area is wanted on the screen (the cutscene and the maze's fights put it away).
  bool chatWanted_ = true;
  bool chatUnderLesson_ = false;
  bool sidesUnderLesson_ = false;
  bool comboUnderLesson_ = false;
  /// -1 until the first tab is chosen, so that choosing the first tab isn't ignored.
  int tabIndex_ = 0;
  float scrollChatsHeight_ = 0;
  /// The list's height when it was last placed.
  float chatListPlacedFor_ = -1;
  /// The kills and the target on show.
  std::optional<std::pair<int, int>> shownKills_;
  /// The step on show; 0 (never shown) or -1 (hidden) while the speed controls are not shown.
  int gameSpeed_ = 0;
  /// The feature whose lock marker the speed button carries; 0 for none.
  int speedUnlock_ = 0;
  std::vector<std::pair<Ref<Character>, Ref<Skill>>> skillPrepare_;
  /// The melting dungeon's row, once its battle has begun.
  Ref<melting_stage_config> MelthingCopystage;
  /// The floor that the small map shows, and the marker on its current room.
  Ref<maze_map_config> maze_map;
  Handle<SceneObject> newObject;
};

/// The maze menu's buttons and the events of its fights (battle_main_maze_menu.cpp).
void ListenMazeMenu(UIHandler& handlers, PanelRegistration<UIBinderBattleMain>& panel);

}  // namespace tavu
