// The maze's gambling rooms: MazeGameble1, the hand game, and MazeGameble2, the dice, each for a stake; MazeGameble3,
// the way into the quiz; MazeGoblin, the goblin's hoard; and MazeResult, what a gamble came to.
#include "ui/features/maze/maze_gambles.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "game/actors/audio/audio_manager.h"
#include "game/modes/game_root.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/mode_types.h"
#include "game/player/items/item.h"
#include "game/rules/guide_state.h"
#include "game/rules/maze/plunder_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/time_watcher.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/maze/maze_keys.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_holder.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"
#include "ui/widgets/ui_state_animator.h"

namespace tavu {
namespace {

constexpr MessageId kHandWords{10318}, kDiceWords{10319}, kHandTitle{13092}, kDiceTitle{13093};
constexpr MessageId kGoblinStart{10256}, kPickStake{10265};
constexpr MessageId kStakeWord{9505}, kHandPick{9506}, kDicePick{9521}, kWinWord{9507}, kLoseWord{9508};
constexpr MessageId kDrawWord{9509};
constexpr MessageId kHandLost{10345}, kHandWon{10346}, kHandDrawn{10347}, kDiceLost{10348}, kDiceWon{10349};
constexpr MessageId kDiceDrawn{10350}, kYouLost{10277}, kConsolation{10278};
constexpr std::string_view kWinSound = "event:/ui/ui_sound_2017_09_25/UI_12_mg_cq_sl";
constexpr int kHandLesson = 29;
// Both games' slot lists lay out exactly this many stakes; a stake past the fourth in the settings
// gets no button.
constexpr int kStakes = 4;
// The server's result numbers, seen from the player's side. They also index outcomes_ and
// Hands::theirs, so those tables must keep this order.
constexpr int kLoss = 0, kWin = 1, kDraw = 2;
constexpr int kHandGame = 1, kDiceGame = 2;
constexpr std::uint32_t kHandShowMs = 3730, kDiceShowMs = 4900;
// Under this key SettleGamble leaves the staked item in TD::obj for UIBinderMazeResult, which
// names it after a loss.
constexpr std::string_view kStakeKey = "BetIndex_InMazeRoom";

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

void AllowControl(bool allowed) {
  if (GameRoot::ModeInSlot(GameModeType::MazeAdventure)) GameModeMazeAdventure::Instance().ActiveControl(allowed);
}

// The stakes a game offers, in the order of their buttons: stake 1 is element 0. Without the
// settings the list is empty and no stake can be played.
std::vector<Ref<Item>> Stakes(int game) {
  const Ref<maze_gamble_setting>& setting = PrototypeStorage::Instance().s_maze_gamble_setting;
  if (!setting) return {};
  return UIFeaturePlunder::GetItemsByIdAndNumString(game == kHandGame ? setting->bet_type_1 : setting->bet_type_2);
}

// The stored results can hold rows of several games, so only those of the given one are kept.
std::vector<Ref<maze_gamble_result_info>> Results(int game) {
  std::vector<Ref<maze_gamble_result_info>> results;
  for (const Ref<maze_gamble_result_info>& row : DataStorage::Instance().my_maze_gamble_result_info_arr) {
    if (row->gameble_type == game) results.push_back(row);
  }
  return results;
}

/// The gamble is settled on the server: its result is told and the room's table goes, whether or not its panel is
/// still open.
void SettleGamble(int game, int selected) {
  // The stake is looked up again from the settings, not from the panel, which may be gone by now.
  // A number outside 1 to the count of stakes stores nothing.
  const std::vector<Ref<Item>> stakes = Stakes(game);
  if (selected >= 1 && selected <= std::ssize(stakes)) TD::obj.Set(kStakeKey, stakes[selected - 1]);
}

// Needs no game panel, so the timer can call it after the player has closed the game.
void ShowResultAndClear() {
  UIHub::LoadUI(UIPanelType::MazeResult);
  if (GameRoot::ModeInSlot(GameModeType::MazeAdventure)) GameModeMazeAdventure::Instance().RemoveCenterObject(false);
}

/// What the two stake games share: the stakes, the one picked and the gamble under way.
class StakeGame : public UIBinder {
 public:
  // The slot numbers in which the two panels differ. firstStake is the first stake's button and
  // stakeStride the distance from one stake's button to the next.
  struct Slots {
    int des, firstStake, stakeStride, notBet, bet, say, idle, words;
  };
  /// Where an outcome is played and the two throws shown, and what the room says to it.
  struct Outcome {
    // The slot that plays the outcome, then the image slots for the player's throw and for the
    // gambler's.
    int shown, mine, theirs;
    MessageId says;
  };
  /// By result: the loss, the win and the draw.
  using Outcomes = std::array<Outcome, 3>;

  StakeGame(int game, Slots slots, Outcomes outcomes) : game_(game), slots_(slots), outcomes_(outcomes) {}

  void OnBtnClose() override {
    Close();
    AllowControl(true);
  }
  void OnEnd() override { AllowControl(true); }

  // Index runs from 1 to kStakes; 0 clears the choice and lights no mark.
  void SelectStake(int index) {
    // A stake already sent to the server cannot be changed while its gamble runs.
    if (Start) return;
    // Only the step from no stake to a first one switches the room from waiting to betting. Going
    // from stake 1 to stake 3 just moves the mark, so the animation does not start over.
    if (index != 0 && SelectedIndex == 0) {
      onUpdateState_ShowOrHide(slots_.notBet, false);
      onUpdateState_ShowOrHide(slots_.say, false);
      onUpdateState_ShowOrHide(slots_.bet, true);
      OnFirstStake();
    }
    for (int stake = 1; stake <= kStakes; ++stake) onUpdateState_ShowOrHide(Mark(stake), stake == index);
    SelectedIndex = index;
  }

  // Checks the choice and the purse, then sends the stake's number. Start stays true from the
  // request to the end of the show, which keeps a second press from staking twice.
  void DoStart() {
    if (Start) return;
    if (SelectedIndex < 1) {
      UIHudText_ValsChangeTip::Instance().Show(Message(kPickStake));
      return;
    }
    // Bets is unset when the room's object had no config, and may be shorter than the row of
    // buttons: with three stakes, number 4 gives 3 >= 3 and stops here.
    if (!Bets || SelectedIndex - 1 >= std::ssize(*Bets)) return;
    const Item& stake = *(*Bets)[SelectedIndex - 1];
    // Stack is the amount of the item that is staked. If the player holds less, the shared check
    // takes over and nothing is sent.
    if (DataGetHelper::GetConditionValue(stake.Id) < stake.Stack) {
      UIFeatureCommon::CheckCostMoneyEnough(stake.Id, stake.Stack, false);
      return;
    }
    Start = true;
    Protocol_character::MazeRoomGamble(SelectedIndex);
    // The reply and the show after it outlast the panel if it closes: the server has settled the gamble.
    const int game = game_, selected = SelectedIndex, panel = insID;
    // The callbacks capture plain numbers and not the binder. They look the panel up by its id
    // when they run, and do without it if it has closed.
    ProtocolManager::SetHttpCallback([game, selected, panel] { OnGambled(game, selected, panel); },
                                     [panel] {
                                       // The second callback only frees Start, so that the player
                                       // can stake again.
                                       if (const Ref<StakeGame> open = UIHub::GetBinder<StakeGame>(panel))
                                         open->Start = false;
                                     });
  }

  // Unset until ShowStakes has run, which OnStart does only for a known object type.
  std::optional<std::vector<Ref<Item>>> Bets;
  // The picked stake, counted from 1; 0 means none.
  int SelectedIndex = 0;
  bool Start = false;

 protected:
  // Fills one button for each stake and hides the buttons left over. With two stakes, buttons 3
  // and 4 are hidden and not filled.
  void ShowStakes() {
    Bets = Stakes(game_);
    for (int stake = 1; stake <= kStakes; ++stake) {
      // In the hand game the first button is slot 4 and the stride 4, so stake 3 has its button at
      // 4 + 2 * 4 = 12, its icon at 13 and its count at 14.
      const int button = slots_.firstStake + (stake - 1) * slots_.stakeStride;
      const bool shown = stake <= std::ssize(*Bets);
      onUpdateState_ShowOrHide(button, shown);
      if (!shown) continue;
      const Item& item = *(*Bets)[stake - 1];
      onUpdateImg(button + 1, item.IconName);
      onUpdateTxt(button + 2, item.Stack);
    }
  }

  // The look before a stake is picked. The outcomes are hidden as well, in case one was left
  // showing by an earlier gamble.
  void ShowIdle() {
    onUpdateState_ShowOrHide(slots_.idle, true);
    onUpdateState_ShowOrHide(slots_.notBet, true);
    onUpdateState_ShowOrHide(slots_.say, true);
    for (const Outcome& outcome : outcomes_) onUpdateState_ShowOrHide(outcome.shown, false);
    onUpdateState_ShowOrHide(slots_.bet, false);
  }

  /// The result's two throws, each left as it was where it is not known, its play and the room's words.
  void ShowOutcome(int result, const std::optional<std::string>& mine, const std::optional<std::string>& theirs) {
    // The result comes from the server and indexes an array of three, so any other number is
    // dropped and nothing is shown for it.
    if (result < kLoss || result > kDraw) return;
    const Outcome& outcome = outcomes_[result];
    // The throws are set before the outcome is shown, so that it does not appear with old
    // pictures.
    if (mine) onUpdateImg(outcome.mine, *mine);
    if (theirs) onUpdateImg(outcome.theirs, *theirs);
    onUpdateState_ShowOrHide(outcome.shown, true);
    onUpdateTxt(slots_.words, outcome.says);
  }

  // The mark comes three slots after its stake's button. For the dice, stake 3 gives 2 + 2 * 4 + 3
  // = 13, which is Img_SelectedStake3.
  int Mark(int stake) const { return slots_.firstStake + (stake - 1) * slots_.stakeStride + 3; }

  // Called by SelectStake when a stake is first picked; a game with nothing more to change leaves
  // it empty.
  virtual void OnFirstStake() {}
  /// Stages the server's result.
  virtual void Show(const maze_gamble_result_info& result) = 0;

  const int game_;
  const Slots slots_;
  const Outcomes outcomes_;

 private:
  // Static, since the panel may have closed before the reply. The stake is stored and the timer
  // set either way; only the staging needs the panel.
  static void OnGambled(int game, int selected, int panel) {
    SettleGamble(game, selected);
    if (const Ref<StakeGame> open = UIHub::GetBinder<StakeGame>(panel)) {
      // The idle and betting plays are hidden first, so that neither runs beside the outcome.
      open->onUpdateState_ShowOrHide(open->slots_.idle, false);
      open->onUpdateState_ShowOrHide(open->slots_.bet, false);
      for (const Ref<maze_gamble_result_info>& result : Results(game)) open->Show(*result);
      // Shown after the results are staged, because ShowOutcome has by then changed the words in
      // it.
      open->onUpdateState_ShowOrHide(open->slots_.say, true);
    }
    // Each game has its own timer name, so the two do not cancel each other. The old timer of that
    // name is removed before the new one is added, which keeps one result from being shown twice.
    const std::string timer = game == kHandGame ? "MazeGameble1_Delay" : "MazeGameble2_Delay";
    TimeWatcher::Instance().RemoveWatcher(timer);
    TimeWatcher::Instance().AddWatcher(
        timer, game == kHandGame ? kHandShowMs : kDiceShowMs, false,
        [game, panel, timer] {
          // The name is captured by value, as the local string is gone when the timer fires.
          TimeWatcher::Instance().RemoveWatcher(timer);
          ShowResultAndClear();
          if (const Ref<StakeGame> open = UIHub::GetBinder<StakeGame>(panel)) open->Start = false;
          // The hand game is closed by its panel type, with no need of the binder. The dice go
          // through their own OnBtnClose, and only if that same panel is still open.
          if (game == kHandGame) {
            UIHub::CloseUI(UIPanelType::MazeGameble1);
          } else if (const Ref<StakeGame> open = UIHub::GetBinder<StakeGame>(panel)) {
            open->OnBtnClose();
          }
        },
        true);
  }
};

/// Stone, scissors or cloth against the room's gambler.
class UIBinderMazeGameble1 final : public StakeGame {
 public:
  // Each stake takes four slots in a row: button, icon, count and mark. ShowStakes and Mark work
  // out the numbers from the first button, so the blocks must stay in this order and without gaps.
  enum Slot {
    Txt_Des = 1,
    Img_LoseSystem = 2,
    Img_LoseUser = 3,
    Btn_Stake1 = 4,
    Img_Stake1Icon = 5,
    Txt_Stake1Count = 6,
    Img_SelectedStake1 = 7,
    Btn_Stake2 = 8,
    Img_Stake2Icon = 9,
    Txt_Stake2Count = 10,
    Img_SelectedStake2 = 11,
    Btn_Stake3 = 12,
    Img_Stake3Icon = 13,
    Txt_Stake3Count = 14,
    Img_SelectedStake3 = 15,
    Btn_Stake4 = 16,
    Img_Stake4Icon = 17,
    Txt_Stake4Count = 18,
    Img_SelectedStake4 = 19,
    Txt_npcdes = 20,
    Hand_Idle = 21,
    Hand_SystemWinShow = 22,
    Hand_IWinShow = 23,
    Hand_NoWinShow = 24,
    Ani_NotBet = 25,
    Ani_Bet = 26,
    Img_WinSystem = 27,
    Img_WinUser = 28,
    Img_System = 29,
    Img_User = 30,
    Efx_Say = 31,
    Txt_Title = 32,
    Txt_xiazhu = 33,
    Txt_Select = 34,
    Txt_Win = 35,
    Txt_Lose = 36,
    Txt_Ping = 37,
  };
  enum Event {
    Close_MazeGameble1 = 1,
    SelectStake1_MazeGameble1 = 2,
    SelectStake2_MazeGameble1 = 3,
    SelectStake3_MazeGameble1 = 4,
    SelectStake4_MazeGameble1 = 5,
    Stone_MazeGameble1 = 6,
    Scissiors_MazeGameble1 = 7,
    Cloth_MazeGameble1 = 8,
  };

  // The 4 is the stride between stake buttons, Btn_Stake2 less Btn_Stake1. The outcomes follow in
  // the order loss, win, draw, each with the player's image slot before the gambler's.
  UIBinderMazeGameble1()
      : StakeGame(kHandGame, {Txt_Des, Btn_Stake1, 4, Ani_NotBet, Ani_Bet, Efx_Say, Hand_Idle, Txt_npcdes},
                  {{{Hand_SystemWinShow, Img_LoseUser, Img_LoseSystem, kHandLost},
                    {Hand_IWinShow, Img_WinUser, Img_WinSystem, kHandWon},
                    {Hand_NoWinShow, Img_User, Img_System, kHandDrawn}}}) {}

  // Sets the fixed words, clears what an earlier gamble left, then fills in the stakes if the
  // room's object is known.
  void OnStart() override {
    AudioManager::Instance().PlayUISE(UISound::kMazeRoom);
    onUpdateTxt(Txt_npcdes, kHandWords);
    onUpdateTxt(Txt_Title, kHandTitle);
    onUpdateTxt(Txt_xiazhu, kStakeWord);
    onUpdateTxt(Txt_Select, kHandPick);
    onUpdateTxt(Txt_Win, kWinWord);
    onUpdateTxt(Txt_Lose, kLoseWord);
    onUpdateTxt(Txt_Ping, kDrawWord);
    AllowControl(false);
    SelectedIndex = 0;
    // Must come before SelectStake(0), which returns at once while Start is true and would leave
    // an old mark lit.
    Start = false;
    startIndex = -1;
    ShowIdle();
    const int type = TD::val.Take(kObjectKey);
    SelectStake(0);
    if (const Ref<maze_object_config> object = UIFeaturePlunder::GetMazeObjectConfigByMazeObjectType(type)) {
      onUpdateTxt(Txt_Des, object->title);
      ShowStakes();
    }
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    // The guide is moved on only for a player who has not finished this lesson.
    if (guide && !GuideState::HasCompleted(kHandLesson)) guide->GoNext("ItemMazeCurrent", "");
  }

  // Hands are numbered from 1 in the order of kHands: stone, scissors, cloth.
  void Stone() { Play(1); }
  void Scissiors() { Play(2); }
  void Cloth() { Play(3); }

  // The hand last pressed, 1 to 3, or -1 before the first press.
  int startIndex = -1;

 private:
  void Play(int hand) {
    // The hand is stored before the gamble starts because Show reads it on the reply. The request
    // carries only the stake, so the hand decides which pictures appear and not the result.
    startIndex = hand;
    DoStart();
  }

  /// The player's hand, and the gambler's that loses to it, beats it and ties with it.
  struct Hands {
    std::string_view mine;
    // Indexed by result: the hand that beats the player's at kLoss, the one it beats at kWin and
    // the same hand at kDraw.
    std::array<std::string_view, 3> theirs;
  };
  static constexpr Hands kHands[] = {
      {"Casino_hand_Stone", {"Casino_hand_Bu_Gray", "Casino_hand_Scissors_Gray", "Casino_hand_Stone_Gray"}},
      {"Casino_hand_Scissors", {"Casino_hand_Stone_Gray", "Casino_hand_Bu_Gray", "Casino_hand_Scissors_Gray"}},
      {"Casino_hand_Bu", {"Casino_hand_Scissors_Gray", "Casino_hand_Stone_Gray", "Casino_hand_Bu_Gray"}}};

  void Show(const maze_gamble_result_info& result) override {
    // Guards both array lookups below. Without a known hand the outcome still plays, but its two
    // pictures stay as they were.
    if (startIndex < 1 || startIndex > 3 || result.result < kLoss || result.result > kDraw)
      return ShowOutcome(result.result, std::nullopt, std::nullopt);
    // Stone is hand 1, so row 0. On a loss the gambler shows entry 0, Casino_hand_Bu_Gray, since
    // cloth beats stone.
    const Hands& hands = kHands[startIndex - 1];
    ShowOutcome(result.result, std::string(hands.mine), std::string(hands.theirs[result.result]));
  }
};

/// The higher throw of two dice takes the stake.
class UIBinderMazeGameble2 final : public StakeGame {
 public:
  // The same blocks of four slots for each stake as in the hand game, here starting at 2.
  enum Slot {
    Txt_Des = 1,
    Btn_Stake1 = 2,
    Img_Stake1Icon = 3,
    Txt_Stake1Count = 4,
    Img_SelectedStake1 = 5,
    Btn_Stake2 = 6,
    Img_Stake2Icon = 7,
    Txt_Stake2Count = 8,
    Img_SelectedStake2 = 9,
    Btn_Stake3 = 10,
    Img_Stake3Icon = 11,
    Txt_Stake3Count = 12,
    Img_SelectedStake3 = 13,
    Btn_Stake4 = 14,
    Img_Stake4Icon = 15,
    Txt_Stake4Count = 16,
    Img_SelectedStake4 = 17,
    Txt_npcdes = 18,
    Img_LoseSystem = 19,
    Img_LoseUser = 20,
    Hand_Idle = 21,
    Hand_SystemWinShow = 22,
    Hand_IWinShow = 23,
    Hand_NoWinShow = 24,
    Ani_NotBet = 25,
    Ani_Bet = 26,
    Img_WinSystem = 27,
    Img_WinUser = 28,
    Img_System = 29,
    Img_User = 30,
    Efx_Say = 31,
    Btn_Start = 32,
    Btn_Start1 = 33,
    Txt_Title = 34,
    Txt_xiazhu = 35,
    Txt_Select = 36,
    Txt_Win = 37,
    Txt_Lose = 38,
    Txt_Ping = 39,
  };
  enum Event {
    Close_MazeGameble2 = 1,
    SelectStake1_MazeGameble2 = 2,
    SelectStake2_MazeGameble2 = 3,
    SelectStake3_MazeGameble2 = 4,
    SelectStake4_MazeGameble2 = 5,
    Start_MazeGameble2 = 6,
    Start1_MazeGameble2 = 7,
  };

  // The slots differ from the hand game's but mean the same to StakeGame, so stakes, marks and
  // outcomes need no code of their own here.
  UIBinderMazeGameble2()
      : StakeGame(kDiceGame, {Txt_Des, Btn_Stake1, 4, Ani_NotBet, Ani_Bet, Efx_Say, Hand_Idle, Txt_npcdes},
                  {{{Hand_SystemWinShow, Img_LoseUser, Img_LoseSystem, kDiceLost},
                    {Hand_IWinShow, Img_WinUser, Img_WinSystem, kDiceWon},
                    {Hand_NoWinShow, Img_User, Img_System, kDiceDrawn}}}) {}

  // Start is cleared at the top, since SelectStake(0) further down does nothing while a gamble is
  // marked as running.
  void OnStart() override {
    Start = false;
    onUpdateTxt(Txt_npcdes, kDiceWords);
    onUpdateTxt(Txt_Title, kDiceTitle);
    onUpdateTxt(Txt_xiazhu, kStakeWord);
    onUpdateTxt(Txt_Select, kDicePick);
    onUpdateTxt(Txt_Win, kWinWord);
    onUpdateTxt(Txt_Lose, kLoseWord);
    onUpdateTxt(Txt_Ping, kDrawWord);
    ShowIdle();
    // Btn_Start stands in until a stake is picked, and OnFirstStake then swaps it for Btn_Start1.
    // Both call DoStart, so pressing the first one only brings up the tip to pick a stake.
    onUpdateState_ShowOrHide(Btn_Start, true);
    onUpdateState_ShowOrHide(Btn_Start1, false);
    AudioManager::Instance().PlayUISE(UISound::kMazeRoom);
    AllowControl(false);
    const int type = TD::val.Take(kObjectKey);
    SelectedIndex = 0;
    SelectStake(0);
    const Ref<maze_object_config> object = UIFeaturePlunder::GetMazeObjectConfigByMazeObjectType(type);
    // For an unknown object Bets stays unset, and DoStart then refuses any stake.
    if (!object) return;
    onUpdateTxt(Txt_Des, object->title);
    ShowStakes();
  }

  // The icon for the player's throw; a number that is not on a die gives no name.
  static std::string GetUserNumImgStr(int k) { return k >= 1 && k <= 6 ? "Icon_Dice_Own_" + ToText(k) : ""; }
  static std::string GetSysNumImgStr(int k) { return k >= 1 && k <= 6 ? "Icon_Dice_Npc_" + ToText(k) : ""; }

 private:
  void OnFirstStake() override {
    onUpdateState_ShowOrHide(Btn_Start, false);
    onUpdateState_ShowOrHide(Btn_Start1, true);
  }

  /// In [a, b), or a when b is not above it.
  static int Throw(int a, int b) { return b > a ? Random::Cosmetic::Range(a, b) : a; }

  /// The loser's throw is below the winner's; a draw is one throw twice.
  void Show(const maze_gamble_result_info& result) override {
    // The server sends only who won. The throws are made up here to fit its result, so they change
    // nothing but the pictures.
    int mine = 0, theirs = 0;
    if (result.result == kLoss) {
      // The upper bound is left out, so the winner throws 2 to 5. Starting at 2 leaves room for a
      // lower throw.
      theirs = Throw(2, 6);
      // A gambler's 5 gives the player [1, 4), so 1 to 3. A gambler's 2 gives Throw(1, 1), where
      // the range is empty and the answer is 1, still the lower throw.
      mine = Throw(1, theirs - 1);
    } else if (result.result == kWin) {
      mine = Throw(2, 6);
      theirs = Throw(1, mine - 1);
    } else if (result.result == kDraw) {
      // One throw for both sides, 1 to 5, so that the faces match.
      mine = theirs = Throw(1, 6);
    }
    ShowOutcome(result.result, GetUserNumImgStr(mine), GetSysNumImgStr(theirs));
  }
};

/// The riddle stone, which leads to the quiz.
class UIBinderMazeGameble3 final : public UIBinder {
 public:
  enum Slot { Txt_Des = 1, Btn_Start = 2, Txt_Title = 3 };
  enum Event { Close_MazeGameble3 = 1, Start_MazeGameble3 = 2 };

  // Takes its title and button from the room's object. Nothing is staked here, so this panel does
  // not build on StakeGame.
  void OnStart() override {
    onUpdateTxt(Txt_Title, Messages::kRiddleStone);
    AudioManager::Instance().PlayUISE(UISound::kMazeRoom);
    AllowControl(false);
    if (const auto object = UIFeaturePlunder::GetMazeObjectConfigByMazeObjectType(TD::val.Take(kObjectKey))) {
      onUpdateTxt(Txt_Des, object->title);
      onUpdateName(Btn_Start, object->msg_button);
    }
  }

  void OnBtnClose() override {
    Close();
    AllowControl(true);
  }
  void OnEnd() override { AllowControl(true); }

  // The quiz is loaded before this panel closes. OnBtnClose then gives control back, as it does
  // for a player who walks away.
  void Start() {
    UIHub::LoadUI(UIPanelType::MazeQuestion);
    OnBtnClose();
  }
};

/// The goblin on its hoard.
class UIBinderMazeGoblin final : public ClosableBinder {
 public:
  enum Slot { Txt_MazeGoblinDes = 1, Btn_Start = 2, Txt_Title = 3 };
  enum Event { Close_MazeGoblin = 1, Start_MazeGoblin = 2 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, Messages::kInTheMaze);
    const int type = TD::val.Take(kObjectKey);
    onUpdateName(Btn_Start, kGoblinStart);
    if (const auto object = UIFeaturePlunder::GetMazeObjectConfigByMazeObjectType(type))
      onUpdateTxt(Txt_MazeGoblinDes, object->title);
  }

  void Start() {}
};

/// A gamble's end: the prize, the stake back, or the stake lost with what consoles for it.
class UIBinderMazeResult final : public UIBinder {
 public:
  enum Slot {
    Con_Victory = 1,
    Btn_VictoryMakeSure = 2,
    Img_VictoryAwardIcon = 3,
    Txt_VictoryAwardNum = 4,
    Con_Fail = 5,
    Btn_FailMakeSure = 6,
    Txt_FailLoseTxt = 7,
    Txt_FailAwardTxt = 8,
    Con_Flat = 9,
    Btn_FlatMakeSure = 10,
    Img_FlatAwardIcon = 11,
    Txt_FlatAwardNum = 12,
  };
  enum Event {
    VictorySkip_MazeResult = 1,
    VictoryMakeSure_MazeResult = 2,
    FailMakeSure_MazeResult = 3,
    FlatMakeSure_MazeResult = 4
  };

  // Reads the stored results, shows the part of the panel that fits and fills in its prize. The
  // stake comes from TD::obj, so a panel opened without one still works but does not name what was
  // lost.
  void OnStart() override {
    AllowControl(false);
    // All three parts start hidden, so that just those the results call for are seen.
    for (const int slot : {Con_Victory, Con_Flat, Con_Fail}) onUpdateState_ShowOrHide(slot, false);
    for (const int slot : {Btn_VictoryMakeSure, Btn_FailMakeSure, Btn_FlatMakeSure})
      onUpdateName(slot, Messages::kConfirm);
    Ref<Item> stake;
    if (TD::obj.Contains(kStakeKey)) {
      stake = TD::obj.Get<Item>(kStakeKey);
      // Removed once read, so that a later result cannot name the stake of an earlier gamble.
      TD::obj.Remove(kStakeKey);
    }
    for (const Ref<maze_gamble_result_info>& row : DataStorage::Instance().my_maze_gamble_result_info_arr) {
      // Results of other games may be in the same list and are passed over.
      if (row->gameble_type != kHandGame && row->gameble_type != kDiceGame) continue;
      const std::vector<Ref<Item>> items = UIFeaturePlunder::GetItemsByIdAndNumString(row->award);
      // Points into items, so it is good only within this turn of the loop. Only the first award
      // is shown, and an empty award leaves the picture and number unset.
      const Item* first = items.empty() ? nullptr : items.front().Get();
      switch (row->result) {
        case kWin:
          onUpdateState_ShowOrHide(Con_Victory, true);
          AudioManager::Instance().PlayUISESkipDef(kWinSound);
          if (first) ShowPrize(Img_VictoryAwardIcon, Txt_VictoryAwardNum, *first);
          break;
        case kDraw:
          onUpdateState_ShowOrHide(Con_Flat, true);
          if (first) ShowPrize(Img_FlatAwardIcon, Txt_FlatAwardNum, *first);
          break;
        case kLoss:
          onUpdateState_ShowOrHide(Con_Fail, true);
          // A lost stake of 50 reads as the message, then 50, a space and the item's name.
          if (stake) onUpdateTxt(Txt_FailLoseTxt, Message(kYouLost) + ToText(stake->Stack) + " " + stake->Name);
          // A loss can still carry an award, which is shown as the consolation.
          if (first) onUpdateTxt(Txt_FailAwardTxt, Message(kConsolation) + ToText(first->Stack) + " " + first->Name);
          break;
        default:
          break;
      }
    }
  }

  void OnBtnClose() override {
    Close();
    AllowControl(true);
  }
  // Covers an end that did not come through OnBtnClose; giving control back twice does no more
  // than once.
  void OnEnd() override { AllowControl(true); }

  // Cuts the opening animation short and leaves the panel open. If the view or its animator is
  // missing, the press does nothing.
  void OnBtnSkip() {
    const Handle<UIHolder> view = Holder();
    if (const Handle<UIStateAnimator> animator = view ? view->Object().GetComponent<UIStateAnimator>() : nullptr)
      animator->Skip(UIStateType::Open);
  }

 private:
  // Used for a win and for a draw, which differ only in their slots.
  void ShowPrize(int icon, int number, const Item& item) {
    onUpdateImg(icon, item.IconName);
    onUpdateTxt(number, Message(Messages::kTimes) + ToText(item.Stack));
  }
};

}  // namespace

void RegisterMazeGambles(UIHandler& handlers) {
  using Hand = UIBinderMazeGameble1;
  using Dice = UIBinderMazeGameble2;
  using Quiz = UIBinderMazeGameble3;
  using Goblin = UIBinderMazeGoblin;
  using Result = UIBinderMazeResult;
  // The number after SelectStake is the argument it is called with, so it must match the stake in
  // the event's name.
  handlers.Panel<Hand>(UIPanelType::MazeGameble1)
      .On(Hand::Close_MazeGameble1, &Hand::OnBtnClose)
      .On(Hand::SelectStake1_MazeGameble1, &Hand::SelectStake, 1)
      .On(Hand::SelectStake2_MazeGameble1, &Hand::SelectStake, 2)
      .On(Hand::SelectStake3_MazeGameble1, &Hand::SelectStake, 3)
      .On(Hand::SelectStake4_MazeGameble1, &Hand::SelectStake, 4)
      .On(Hand::Stone_MazeGameble1, &Hand::Stone)
      .On(Hand::Scissiors_MazeGameble1, &Hand::Scissiors)
      .On(Hand::Cloth_MazeGameble1, &Hand::Cloth);
  // Both start events lead to DoStart, which tells by SelectedIndex whether a stake has been
  // picked.
  handlers.Panel<Dice>(UIPanelType::MazeGameble2)
      .On(Dice::Close_MazeGameble2, &Dice::OnBtnClose)
      .On(Dice::SelectStake1_MazeGameble2, &Dice::SelectStake, 1)
      .On(Dice::SelectStake2_MazeGameble2, &Dice::SelectStake, 2)
      .On(Dice::SelectStake3_MazeGameble2, &Dice::SelectStake, 3)
      .On(Dice::SelectStake4_MazeGameble2, &Dice::SelectStake, 4)
      .On(Dice::Start_MazeGameble2, &Dice::DoStart)
      .On(Dice::Start1_MazeGameble2, &Dice::DoStart);
  handlers.Panel<Quiz>(UIPanelType::MazeGameble3)
      .On(Quiz::Close_MazeGameble3, &Quiz::OnBtnClose)
      .On(Quiz::Start_MazeGameble3, &Quiz::Start);
  handlers.Panel<Goblin>(UIPanelType::MazeGoblin)
      .OnClose(Goblin::Close_MazeGoblin)
      .On(Goblin::Start_MazeGoblin, &Goblin::Start);
  // The three confirm buttons sit in different parts of the panel but close it the same way; the
  // skip event only ends the animation.
  handlers.Panel<Result>(UIPanelType::MazeResult)
      .On(Result::VictorySkip_MazeResult, &Result::OnBtnSkip)
      .On(Result::VictoryMakeSure_MazeResult, &Result::OnBtnClose)
      .On(Result::FailMakeSure_MazeResult, &Result::OnBtnClose)
      .On(Result::FlatMakeSure_MazeResult, &Result::OnBtnClose);
}

}  // namespace tavu
