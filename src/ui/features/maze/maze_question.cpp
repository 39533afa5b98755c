// The riddle stone's quiz, MazeQuestion: three questions of rising difficulty, each within 30 seconds, reported once;
// with AnswerFail, a quiz with no right answer, and AnswerVictory, what the right ones earned.
#include "ui/features/maze/maze_question.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/date_time.h"
#include "engine/core/routine.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/modes/game_root.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/mode_types.h"
#include "game/player/items/inventory.h"
#include "game/player/items/item.h"
#include "game/rules/maze/room_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/job.h"
#include "shell/time_manager.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

constexpr MessageId kQuestionOf{10257}, kEnd{10260}, kPrize{10258}, kEarned{10259}, kCountdown{10261};
constexpr MessageId kFastEnd{3147}, kLeaveAsk{10263};
constexpr MessageId kNoneRight{10266}, kTryAgain{10267};
constexpr MessageId kAllRight{10262}, kAllRightWords{10268}, kSomeRight{10269};
constexpr int kFastEndSystem = 80;
constexpr int kQuestions = 3;
constexpr double kSecondsEach = 30.0;
// Report stores the number of right answers under this key and AnswerVictory takes it from there,
// so both must go on using the same constant.
constexpr std::string_view kCountKey = "AnswerNumber_InMazeQuestion";

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

// Instance() is reached only once the slot is known to hold the maze mode; in another mode the
// call does nothing. OnStart passes false and OnEnd passes true, so the two must stay paired or
// the player leaves the quiz without control.
void AllowControl(bool allowed) {
  if (GameRoot::ModeInSlot(GameModeType::MazeAdventure)) GameModeMazeAdventure::Instance().ActiveControl(allowed);
}

// initQuestion draws a question and restarts its clock, Selected goes on to the next or ends, and
// OnUpdate ends the quiz when time runs out. Those endings meet in Finished, while FastEnd sets
// the same flag itself; both lead to Report, whose reply closes the panel. answerCount serves as
// the score and also picks the question, since the one on screen is number answerCount + 1.
class UIBinderMazeQuestion final : public UIBinder {
 public:
  // Several slots are reached by arithmetic, so their runs must stay consecutive: answer buttons 4
  // to 7, icon and count pairs 9 to 12 and 14 to 17, and the marks with the block 19 to 27.
  enum Slot {
    Txt_Per = 1,
    Txt_Question = 2,
    Btn_End = 3,
    Btn_A = 4,
    Btn_B = 5,
    Btn_C = 6,
    Btn_D = 7,
    Txt_CurrentAward = 8,
    Img_Award1Icon = 9,
    Txt_Award1Count = 10,
    Img_Award2Icon = 11,
    Txt_Award2Count = 12,
    Txt_CurrentCanGetAward = 13,
    Img_CanGetAward1Icon = 14,
    Txt_CanGetAward1Count = 15,
    Img_CanGetAward2Icon = 16,
    Txt_CanGetAward2Count = 17,
    Txt_CoolDown = 18,
    Img_Correct_A = 19,
    Img_Correct_B = 20,
    Img_Correct_C = 21,
    Img_Correct_D = 22,
    Img_Error_A = 23,
    Img_Error_B = 24,
    Img_Error_C = 25,
    Img_Error_D = 26,
    Img_Block = 27,
    Txt_Title = 28,
    Btn_FastEnd = 29,
  };
  enum Event {
    Close_MazeQuestion = 1,
    EndAnswer_MazeQuestion = 2,
    SelectedA_MazeQuestion = 3,
    SelectedB_MazeQuestion = 4,
    SelectedC_MazeQuestion = 5,
    SelectedD_MazeQuestion = 6,
    FastEnd_MazeQuestion = 7,
  };

  void OnStart() override {
    error_answer = 0;
    AudioManager::Instance().PlayUISE(UISound::kMazeRoom);
    // Runs from slot 19 to 27, which hides the four correct marks, the four error marks and the
    // block that Finished may show later.
    for (int slot = Img_Correct_A; slot <= Img_Block; ++slot) onUpdateState_ShowOrHide(slot, false);
    onUpdateName(Btn_End, kEnd);
    onUpdateTxt(Txt_CurrentAward, kPrize);
    onUpdateTxt(Txt_CurrentCanGetAward, kEarned);
    onUpdateTxt(Txt_Title, Messages::kRiddleStone);
    onUpdateName(Btn_FastEnd, kFastEnd);
    AllowControl(false);
    // The countdown's pattern is fetched once and kept, because OnUpdate fills in its number again
    // and again.
    coolDownStr = Message(kCountdown);
    answerCount = 0;
    OverTime = false;
    initQuestion();
  }

  // Runs however the quiz came to close, after a report or a refused one, so control returns here
  // and not in the answer paths.
  void OnEnd() override {
    AllowControl(true);
    if (GameRoot::ModeInSlot(GameModeType::MazeAdventure)) GameModeMazeAdventure::Instance().RemoveCenterObject(false);
  }

  void OnUpdate() override {
    // The countdown stops with the quiz.
    if (OverTime || ended_) return;
    // Elapsed time is taken from the clock rather than summed by update, so slow or skipped
    // updates don't lengthen a question.
    const double elapsed = (TimeManager::Now() - StartTime).TotalSeconds();
    if (elapsed <= kSecondsEach) {
      // The cast drops the fraction: 0.5 seconds in, 29.5 shows as 29, and the last second shows
      // as 0 while an answer still counts.
      onUpdateTxt(Txt_CoolDown, Replace(coolDownStr, "%num%", ToText(static_cast<int>(kSecondsEach - elapsed))));
      return;
    }
    // Set before Finished so that the time-out is handled once. No wrong answer was given, so
    // error_answer is still 0 and the report goes out without the marks or the delay.
    OverTime = true;
    Finished();
  }

  // Called by OnStart and after a right answer that leaves questions to ask. It resets the clock
  // but not ended_, so it can't reopen a finished quiz.
  void initQuestion() {
    StartTime = TimeManager::Now();
    OverTime = false;
    // Questions count from 1: with no right answer yet the number is 1, and after two right ones
    // it is 3, the last.
    const int number = answerCount + 1;
    const int id = UIFeaturePlunder::GetMazeQuestionRandamIndex(number);
    onUpdateTxt(Txt_Per, Replace(Message(kQuestionOf), "%num%", ToText(number)));
    const Ref<maze_question_config> row = PrototypeStorage::Instance().dict_maze_question_config.Get(id);
    // With no row for the id the clock already runs, so the quiz can still end by time. On the
    // first question Quest is then null and Selected ignores the answers.
    if (!row) return;
    Quest = row;
    onUpdateTxt(Txt_Question, row->question);
    const std::string* answers[] = {&row->answer1, &row->answer2, &row->answer3, &row->answer4};
    for (int answer = 0; answer < 4; ++answer) {
      // An empty answer text hides its button, so a question may have fewer than four choices.
      onUpdateState_ShowOrHide(Btn_A + answer, !answers[answer]->empty());
      onUpdateName(Btn_A + answer, *answers[answer]);
    }
    // The first pair shows what this question is worth, the second what the right answers so far
    // have earned; on the first question that second call is made with 0.
    ShowItems(UIFeaturePlunder::GetCurrentQuestionAward(number), Img_Award1Icon);
    ShowItems(UIFeaturePlunder::GetAllCanGetQuestionAward(answerCount), Img_CanGetAward1Icon);
  }

  void SelectedA() { Selected(1); }
  void SelectedB() { Selected(2); }
  void SelectedC() { Selected(3); }
  void SelectedD() { Selected(4); }

  // Answers count from 1 to 4, the same base as the row's correct field. A right answer raises the
  // score from 2 to 3 on the last question and finishes; a wrong one ends the quiz with the score
  // unchanged, so earlier right answers still go into the report.
  void Selected(int answer) {
    if (ended_ || !Quest) return;
    if (answer == Quest->correct) {
      ++answerCount;
      if (answerCount >= kQuestions) return Finished();
      return initQuestion();
    }
    // Must be set before Finished, which reads it to choose between reporting at once and first
    // showing the marks.
    error_answer = answer;
    Finished();
  }

  // Ending early keeps the score reached so far and marks no answer as wrong.
  void EndAnswer() { Finished(); }

  void AskToClose() {
    if (ended_) return;
    // The dialog doesn't stop the clock, since OnUpdate looks only at OverTime and ended_. The
    // quiz may therefore end while the question is open.
    UIHub::LoadCheckDialog_Notify(Message(kLeaveAsk), {{UIEnum_CheckDlgBtnType::Confirm, Message(Messages::kConfirm)}},
                                  [panel = insID](UIEnum_CheckDlgBtnType button) {
                                    // The panel is looked up again by its id rather than captured
                                    // as this, because it may be gone when the player confirms. If
                                    // it is there but has ended, Finished returns at once.
                                    const Ref<UIBinderMazeQuestion> quiz =
                                        UIHub::GetBinder<UIBinderMazeQuestion>(panel);
                                    if (quiz && button == UIEnum_CheckDlgBtnType::Confirm) quiz->Finished();
                                  });
  }

  // When the unlock condition holds, the quiz counts as three right answers whatever the score
  // was, and reports at once. Otherwise the row's locked text is shown and the quiz goes on with
  // its clock running.
  void FastEnd() {
    if (ended_) return;
    const Ref<system_unlock_config> row = PrototypeStorage::Instance().dict_system_unlock_config.Get(kFastEndSystem);
    bool allowed = true;
    if (row && DataGetHelper::CheckConditionString(row->condition)) {
      answerCount = kQuestions;
      // Finished is passed over here, so the flag must be set by hand; without it a later answer
      // or the clock could report a second time.
      ended_ = true;
      Report();
    } else if (row) {
      allowed = false;
      UIHudText_ValsChangeTip::Instance().Show(row->locked_text);
    }
    AudioManager::Instance().PlayUISESkipDefCheckSuccess(allowed ? UISound::kConfirm : UISound::kRefuse, allowed);
  }

  /// The quiz ends once: what comes after it (answers, the time running out, the buttons) does nothing.
  void Finished() {
    if (ended_) return;
    ended_ = true;
    // Without a wrong answer there is nothing to mark and the report goes out now. The Quest test
    // also guards the use of its correct field below.
    if (error_answer == 0 || !Quest) return Report();
    // Answers count from 1, so answer 3 lights slot 23 + 3 - 1 = 25, Img_Error_C; the correct mark
    // is found the same way from 19.
    onUpdateState_ShowOrHide(Img_Error_A + error_answer - 1, true);
    onUpdateState_ShowOrHide(Img_Correct_A + Quest->correct - 1, true);
    onUpdateState(Btn_End, UIStateType::Disable);
    onUpdateState_ShowOrHide(Img_Block, true);
    Job::Make(ReportLater(insID, TimeLeft));
  }

  int answerCount = 0;
  // The wrong answer chosen, 1 to 4, or 0 while none was given.
  int error_answer = 0;
  Ref<maze_question_config> Quest;
  DateTime StartTime;
  std::string coolDownStr;
  bool OverTime = false;
  // Real seconds the marks stay in view before the report goes out; a fixed delay that is not
  // counted down.
  float TimeLeft = 3;

 private:
  // Takes the panel's id and the delay by value, so the waiting routine keeps no pointer to the
  // binder. If the panel has closed by then, nothing is sent.
  static Routine ReportLater(int panel, float seconds) {
    co_await WaitRealSeconds(seconds);
    if (const Ref<UIBinderMazeQuestion> quiz = UIHub::GetBinder<UIBinderMazeQuestion>(panel)) quiz->Report();
  }

  void Report() {
    // Stored before the request goes out, so the count is already there for AnswerVictory whenever
    // that panel opens.
    TD::val.Set(kCountKey, answerCount);
    Protocol_character::MazeRoomAnswer(answerCount);
    // A refused report closes the quiz too, which would otherwise hold the player in it for good.
    ProtocolManager::SetHttpCallback(this, [this] { MazeRoomAnswerCallBack(); }, [this] { Close(); });
  }

  void MazeRoomAnswerCallBack() {
    // Copied before Close, so the choice below reads no member of a binder that has been closed.
    const int count = answerCount;
    Close();
    if (count == 0) UIHub::LoadUI(UIPanelType::AnswerFail);
  }

  // Fills two icon slots, each with its count in the slot after it: from Img_Award1Icon, item 0
  // uses 9 and 10, item 1 uses 11 and 12. A missing list or a short one hides the icons left over,
  // and items past the second are not shown.
  void ShowItems(const std::optional<std::vector<Ref<Item>>>& items, int firstIcon) {
    for (int item = 0; item < 2; ++item) {
      const int icon = firstIcon + 2 * item;
      const bool shown = items && item < std::ssize(*items);
      onUpdateState_ShowOrHide(icon, shown);
      if (!shown) continue;
      onUpdateImg(icon, (*items)[item]->IconName);
      onUpdateTxt(icon + 1, (*items)[item]->Stack);
    }
  }

  // Set once and never cleared, unlike OverTime, which starts afresh with each question.
  bool ended_ = false;
};

class UIBinderAnswerFail final : public ClosableBinder {
 public:
  enum Slot { Txt_TitleDes = 1, Txt_Des = 2, Txt_AwardTitle = 3, Txt_No = 4, Btn_Close = 5 };
  enum Event { Close_AnswerFail = 1 };

  void OnStart() override {
    onUpdateTxt(Txt_TitleDes, kNoneRight);
    onUpdateTxt(Txt_Des, kTryAgain);
    onUpdateTxt(Txt_AwardTitle, Messages::kAwards);
    onUpdateTxt(Txt_No, Messages::kNothingThisTime);
    onUpdateName(Btn_Close, Messages::kConfirm);
  }
};

// Shows the score left by Report and the items of the maze question bag. The two are read
// independently, so either may be absent and the rest of the panel still fills.
class UIBinderAnswerVictory final : public ClosableBinder {
 public:
  enum Slot { Txt_TitleDes = 1, Txt_Des = 2, Txt_AwardTitle = 3, Lst_Awards = 4, Btn_MakeSure = 5 };
  enum Event { Close_AnswerVictory = 1 };

  void OnStart() override {
    if (TD::val.Contains(kCountKey)) {
      // With 3 the title and the words are those for all right; with 2 the title takes the number
      // in place of %num% and the words invite another try.
      const int count = TD::val.Take(kCountKey);
      onUpdateTxt(Txt_TitleDes,
                  count == kQuestions ? Message(kAllRight) : Replace(Message(kSomeRight), "%num%", ToText(count)));
      onUpdateTxt(Txt_Des, count == kQuestions ? kAllRightWords : kTryAgain);
    }
    onUpdateTxt(Txt_AwardTitle, Messages::kAwards);
    onUpdateName(Btn_MakeSure, Messages::kConfirm);
    if (const Ref<Inventory> bag = TD::obj.Get<Inventory>("TempBag_Maze_Question"))
      onUpdateLst(Lst_Awards, bag->Items());
  }
};

}  // namespace

void RegisterMazeQuestion(UIHandler& handlers) {
  using Quiz = UIBinderMazeQuestion;
  // The close event asks first through AskToClose, unlike the two result panels below, which close
  // directly.
  handlers.Panel<Quiz>(UIPanelType::MazeQuestion)
      .On(Quiz::Close_MazeQuestion, &Quiz::AskToClose)
      .On(Quiz::EndAnswer_MazeQuestion, &Quiz::EndAnswer)
      .On(Quiz::SelectedA_MazeQuestion, &Quiz::SelectedA)
      .On(Quiz::SelectedB_MazeQuestion, &Quiz::SelectedB)
      .On(Quiz::SelectedC_MazeQuestion, &Quiz::SelectedC)
      .On(Quiz::SelectedD_MazeQuestion, &Quiz::SelectedD)
      .On(Quiz::FastEnd_MazeQuestion, &Quiz::FastEnd);
  handlers.Panel<UIBinderAnswerFail>(UIPanelType::AnswerFail).OnClose(UIBinderAnswerFail::Close_AnswerFail);
  handlers.Panel<UIBinderAnswerVictory>(UIPanelType::AnswerVictory).OnClose(UIBinderAnswerVictory::Close_AnswerVictory);
}

}  // namespace tavu
