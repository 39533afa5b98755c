#include <gtest/gtest.h>

#include <cmath>

#include "data/data_storage.h"
#include "engine/audio/microphone.h"
#include "engine/audio/sound_clip.h"
#include "engine/gui/events.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_object.h"
#include "game/actors/audio/audio_manager.h"
#include "protocol/requests.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/server/live_server.h"
#include "tests/support/ui/running_ui.h"
#include "ui/features/common/root/feature_settings.h"
#include "ui/features/social/chat/chat_view_adapt.h"
#include "ui/features/social/chat/record_manager.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr int kGuildTab = 1;
// Slot numbers for the chat view's GetObj and CallEvent, so they must match the order in which the
// panel lists its objects.
constexpr int Tabs = 1, Btn_LongPressed = 11, Con_Input = 19, Img_RecordVoiceBg = 47;

void Hum() {
  // A sine at half of full scale, so a capture holds a level that Volume() can report as above
  // zero.
  Microphone::SetStandIn([](int sample) { return 0.5f * std::sin(static_cast<float>(sample) * 0.1f); });
}

struct Capture : testing::Test {
  ~Capture() override { Microphone::SetStandIn(nullptr); }
};

TEST_F(Capture, ReportsItsLengthAndOnlyAPressesOwnCaptureOfASecondOrMore) {
  // Must run before Hum(), which supplies a microphone.
  EXPECT_FALSE(RecordManager::TryStartRecording()) << "no microphone";
  EXPECT_FALSE(RecordManager::EndRecording().clip);
  Hum();
  // Each case gives the seconds held, the length reported and whether a clip comes back. 0.8 s is
  // still reported as 0.8 but yields no clip, and 12 s is reported as 10, the longest capture.
  for (const auto& [seconds, length, sent] :
       {std::tuple{0.8f, 0.8f, false}, {3.5f, 3.5f, true}, {12.0f, 10.0f, true}}) {
    ASSERT_TRUE(RecordManager::TryStartRecording());
    StepSeconds(seconds);
    const RecordManager::Ended ended = RecordManager::EndRecording();
    EXPECT_NEAR(ended.length, length, 0.05f) << seconds;
    EXPECT_EQ(ended.clip.has_value(), sent) << seconds;
  }
  ASSERT_TRUE(RecordManager::TryStartRecording());
  StepSeconds(3);
  RecordManager::CancelRecording();
  EXPECT_FALSE(RecordManager::EndRecording().clip) << "a release after a cancel sends nothing";
  EXPECT_FALSE(RecordManager::EndRecording().clip) << "nor does a second release";
}

TEST_F(Capture, AVoiceComesBackWholeAndOnlyWithinAVoicesSize) {
  Hum();
  ASSERT_TRUE(RecordManager::TryStartRecording());
  EXPECT_EQ(RecordManager::Volume(), 0) << "too soon for a level";
  StepSeconds(2);
  EXPECT_GT(RecordManager::Volume(), 0);
  const RecordManager::Clip clip = *RecordManager::EndRecording().clip;
  // The clip has its full ten seconds of samples though only two were recorded: 90000 samples over
  // a length of 10 is 9000 a second.
  ASSERT_EQ(clip.size(), 90000u);
  const Ref<SoundClip> played = RecordManager::SetData(RecordManager::GetData(clip));
  ASSERT_TRUE(played);
  EXPECT_FLOAT_EQ(played->length, 10);
  // One sample over the limit, to pin the exact boundary.
  RecordManager::Clip larger(90001, 0.25f);
  EXPECT_FALSE(RecordManager::SetData(RecordManager::GetData(larger))) << "more than ten seconds";
  EXPECT_FALSE(RecordManager::SetData(""));
  EXPECT_FALSE(RecordManager::SetData("not a voice"));
}

TEST(ChatKeyboard, LiftsByTheKeyboardInInterfaceUnitsAndNeverBelow) {
  // 800 of 1920 pixels on a canvas 1280 units high is 800 * 1280 / 1920 = 533.33 units; the next
  // case gives the same from 800 * 1600 / 2400.
  EXPECT_NEAR(ChatViewAdaptMobileKeyBoard::LiftFor(800, 1920), 533.33f, 0.01f);
  EXPECT_NEAR(ChatViewAdaptMobileKeyBoard::LiftFor(800, 2400, 1600), 533.33f, 0.01f) << "a tall phone's canvas";
  EXPECT_EQ(ChatViewAdaptMobileKeyBoard::LiftFor(-40, 1920), 0) << "a visible frame taller than the screen";
  // A screen height of zero must give no lift, since the height is the divisor.
  EXPECT_EQ(ChatViewAdaptMobileKeyBoard::LiftFor(100, 0), 0);
}

// A tall phone's canvas is 1600 units high: lifted by a keyboard counted in the reference's 1280, the bar stayed under
// the keyboard.
constexpr int kKeyboardPixels = 960;

TEST(ChatKeyboard, OnATallPhoneTheInputBarRisesClearOfTheKeyboard) {
  screen::SetDeviceSize(1080, 2400);
  ChatViewAdaptMobileKeyBoard::keyboardHeight = [] { return std::optional<int>(kKeyboardPixels); };
  StartUi();
  EnteredPlayer game;
  UIHolder& view = OpenPanel(UIPanelType::ChatMain);
  StepFrames(2);
  const Rect bar = OnScreen(*view.GetObj(Con_Input));
  // Cleared before the checks, since the hook is static and would raise the bar in later tests;
  // the bar is already measured.
  ChatViewAdaptMobileKeyBoard::keyboardHeight = nullptr;
  // In pixels: 960 is 640 units on the 1600-unit canvas. Counted on 1280 it would be 512 units,
  // which is only 768 pixels.
  EXPECT_GE(bar.min.y, kKeyboardPixels);
  EXPECT_LT(bar.max.y, 2400);
}

// A recording left behind by a tab change or a closing would keep the microphone on and the music silent.
TEST_F(Capture, ChangingTabOrClosingWhileRecordingCancelsItAndGivesTheSoundBack) {
  StartUi();
  EnteredPlayer game;
  Hum();
  // The volume expected back after each cancel; recording itself holds the music at 0.
  Feature_Settings::SetSettinggMusicVolume(0.7f);
  for (const bool closing : {false, true}) {
    UIHolder& view = OpenPanel(UIPanelType::ChatMain);
    StepFrames(2);
    view.CallEvent(Btn_LongPressed, {.kind = Btn_EvtTyp::Pressed_MouseDown});
    StepSeconds(1);
    EXPECT_TRUE(Microphone::IsRecording());
    EXPECT_EQ(AudioManager::Instance().BGMVolume(), 0);
    if (closing) {
      UIHub::CloseUI(view.insID);
    } else {
      view.CallEvent(Tabs, {.index = kGuildTab});
      EXPECT_FALSE(view.GetObj(Img_RecordVoiceBg)->ActiveSelf());
    }
    StepFrames(2);
    EXPECT_FALSE(Microphone::IsRecording()) << (closing ? "closed" : "another tab");
    EXPECT_FLOAT_EQ(AudioManager::Instance().BGMVolume(), 0.7f);
    // The tab pass leaves the view open, so it is closed here and the second pass starts from a
    // fresh one.
    if (!closing) UIHub::CloseUI(view.insID);
    StepFrames(2);
  }
}

// Builds one chat cell showing a message from the given sender. The length is passed apart from
// the content, so a test can make the two disagree.
Ref<UIBinder> ChatLine(int sender, std::string type, float length, std::string content = "") {
  const Ref<UIBinder> cell = UIHub::LoadUI<UIBinder>(UIPanelType::ItemChat, "UI_ItemChat");
  StepFrames(2);
  auto message = MakeRef<chat_message_info>();
  message->sender_id = sender;
  message->sender_name = "Someone";
  message->message_type = std::move(type);
  message->length = length;
  message->content = std::move(content);
  cell->OnStart(AnyValue(message));
  return cell;
}

constexpr int Txt_OtherVoiceTime = 13, Img_OtherPlaying = 17, Btn_OtherName = 2, Btn_PlayOtherVoice = 4;

// A peer's length is the peer's word: a gigabyte of blanks, or a voice too short to time, are the faults it could be.
TEST(ChatCells, AVoicesTimeIsHeldToTenSecondsAndOneTooShortToTimeStopsAtOnce) {
  StartUi();
  EnteredPlayer game;
  Feature_Settings::SetSettinggMusicVolume(0.8f);
  EXPECT_EQ(TextOf(*ChatLine(7, "voice", 1e9f)->Holder(), Txt_OtherVoiceTime), "10\"" + std::string(10, ' '));
  // The seconds are rounded up, 3.2 to 4, and followed by one blank for each.
  EXPECT_EQ(TextOf(*ChatLine(7, "voice", 3.2f)->Holder(), Txt_OtherVoiceTime), "4\"    ");
  // The content is a real one-second clip of 9000 samples; only the stated length is too short.
  const Ref<UIBinder> brief = ChatLine(7, "voice", 0.0004f, RecordManager::GetData(RecordManager::Clip(9000, 0.1f)));
  Click(*brief->Holder(), Btn_PlayOtherVoice);
  StepFrames(2);
  EXPECT_FALSE(brief->Holder()->GetObj(Img_OtherPlaying)->ActiveSelf());
  EXPECT_FLOAT_EQ(AudioManager::Instance().BGMVolume(), 0.8f) << "the music is back";
}

TEST(ChatCells, OnlyTheLineThatAskedOpensTheCardAndARefusalEndsItsAsking) {
  StartUi();
  EnteredPlayer game;
  const int rival = DataStorage::Instance().my_character_challenge_info->match_id_1;
  const Ref<UIBinder> refused = ChatLine(987654, "text", 0), asking = ChatLine(rival, "text", 0);
  Click(*refused->Holder(), Btn_OtherName);
  EXPECT_NE(AwaitReplies(), 0);
  // Fetches a detail that neither line asked for. Had the refused line still been waiting, this
  // reply would open a card for it.
  Protocol_character::GetCharacterDetail(rival);
  EXPECT_EQ(AwaitReplies(), 0);
  StepFrames(2);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::CharaInfoSocialS)) << "someone else's detail opens no card";
  Click(*asking->Holder(), Btn_OtherName);
  EXPECT_EQ(AwaitReplies(), 0);
  StepFrames(2);
  EXPECT_EQ(UIHub::GetHolders(UIPanelType::CharaInfoSocialS).size(), 1u);
}

// A partner's card, 200 x 100, on each shape: its close a thumb's room across and up, found by presses two units
// apart, as large a share of the screen's shorter side as 48 of the phone's 720, and no more than the gap between
// cards past the card's end; its face a tap that chooses the partner.
class PartnerCard : public testing::TestWithParam<Vec2> {};

TEST_P(PartnerCard, ItsCloseTakesAThumbAndItsFaceChoosesThePartner) {
  screen::SetDeviceSize(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
  StartUi();
  const Ref<UIBinder> card =
      UIHub::LoadUI<UIBinder>(UIPanelType::ItemCharaInfo_InPrivateChat, "UI_ItemCharaInfo_InPrivateChat");
  StepFrames(2);
  SceneObject& root = card->Holder()->Object();
  const Handle<SceneObject> close = root.FindInTree("Btn_Close");
  ASSERT_TRUE(close);
  const Handle<SceneObject> face = card->Holder()->GetObj(1);
  const Handle<SceneObject> choose = face->Parent()->Parent();
  // Each 0 is the index of the first candidate, so all five taps on the face go to the choosing
  // area and none to the close.
  EXPECT_EQ(TapTakers(*face, {choose, close}), std::vector<int>(5, 0));
  const Rect drawn = OnScreen(root);
  // The card is 200 units wide, so this is the number of pixels in a unit.
  const float unit = drawn.Width() / 200, step = 2 * unit;
  // Gives 48 pixels at 720 x 1280, 60 at 1600 x 900 and 72 at 1080 x 2400.
  const float finger = 48 * static_cast<float>(std::min(screen::Width(), screen::Height())) / 720;
  // Where a press finds the close, over the card and a card's width around it.
  Rect reach{Vec2(1e9f), Vec2(-1e9f)};
  for (float x = drawn.min.x - drawn.Width(); x <= drawn.max.x + drawn.Width(); x += step) {
    for (float y = drawn.min.y - drawn.Height(); y <= drawn.max.y + drawn.Height(); y += step) {
      // A press may land on a child of the close, so the parents are climbed until the close or
      // the root is passed.
      Handle<SceneObject> hit = gui::HitTest({x, y});
      while (hit && hit != close) hit = hit->Parent();
      if (!hit) continue;
      reach.min = glm::min(reach.min, Vec2(x, y));
      reach.max = glm::max(reach.max, Vec2(x, y));
    }
  }
  // Presses are a step apart, so the true edge can lie up to one step beyond the outermost hit on
  // either side. With no hit at all the inverted rectangle stays hugely negative and this fails.
  EXPECT_GE(reach.Width() + 2 * step, finger) << GetParam().x << " x " << GetParam().y;
  EXPECT_GE(reach.Height() + 2 * step, finger) << GetParam().x << " x " << GetParam().y;
  EXPECT_LE(reach.max.x, drawn.max.x + 16 * unit) << "the next card's edge";
}

INSTANTIATE_TEST_SUITE_P(Shapes, PartnerCard, testing::Values(Vec2(720, 1280), Vec2(1600, 900), Vec2(1080, 2400)));

}  // namespace
}  // namespace tavu
