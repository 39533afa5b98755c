/*
 * Plays sounds and music through the audio and music managers and reads the outcome back from the
 * audio engine as play counts, fader levels and instance states. The GameAudio fixture finishes
 * the asynchronous bank load before a test begins, while the test of volumes set early uses the
 * plain field fixture so that it can look at the moments before the load ends. Time moves just
 * when a test steps it, so fades can be sampled halfway.
 */
#include <gmock/gmock.h>

#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "game/actors/audio/audio_manager.h"
#include "game/actors/audio/character_sound.h"
#include "game/actors/audio/music_manager.h"
#include "game/actors/camera/camera_manager.h"
#include "game/character/monster.h"
#include "game/events.h"
#include "shell/notify_mgr.h"
#include "tests/game/actors/field_fixture.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/temp_content.h"

namespace tavu {
namespace {

class GameAudio : public FieldTest {
 protected:
  void SetUp() override {
    LoadContentTables();
    // Set before the load on purpose: the first test expects to find this 0.5 on the music fader
    // after the load has ended.
    audio.SetBGMVolume(0.5f);
    audio.LoadAudio([this] { loaded = true; });
    // The callback arrives in a later frame, so frames are stepped until it has run. A load that
    // never ends fails here and the test body is skipped.
    ASSERT_TRUE(StepUntil([&] { return loaded; }));
  }
  static int Plays(int soundId) { return Audio::PlayCount(AudioManager::EventOfSound(soundId).value()); }

  AudioManager& audio = AudioManager::Instance();
  MusicManager& music = MusicManager::Instance();
  bool loaded = false;
};

TEST_F(GameAudio, EverySoundRowNamesAnEventAndAnEarlyVolumeIsKept) {
  for (const Ref<sound_config>& row : PrototypeStorage::Instance().dict_sound_config) {
    EXPECT_TRUE(AudioManager::CheckAudioEventExist(AudioManager::ResolveEvent(row->audio))) << row->id;
  }
  EXPECT_EQ(Audio::FaderLevel("vca:/music"), 0.5f);
}

TEST_F(FieldTest, VolumesSetWhileTheBankLoadsWaitForItsEnd) {
  LoadContentTables();
  AudioManager& audio = AudioManager::Instance();
  audio.SetSoundEffectVolume(0.3f);
  audio.SetBGMVolume(-1);  // The same as none.
  bool loaded = false;
  audio.LoadAudio([&] { loaded = true; });
  // The faders can already be found, yet the load has not reported its end, and the sound effect
  // fader still reads 1 instead of the 0.3 asked for.
  ASSERT_TRUE(Audio::Exists("vca:/sfx"));
  EXPECT_FALSE(loaded);
  EXPECT_EQ(Audio::FaderLevel("vca:/sfx"), 1);
  ASSERT_TRUE(StepUntil([&] { return loaded; }));
  EXPECT_EQ(Audio::FaderLevel("vca:/sfx"), 0.3f);
  EXPECT_EQ(Audio::FaderLevel("vca:/music"), 1);
  // Back at -1, nothing is waiting any longer, and the next volume goes straight to the fader.
  EXPECT_EQ(audio.todo_SEVolume, -1);
  audio.SetSoundEffectVolume(0.6f);
  EXPECT_EQ(Audio::FaderLevel("vca:/sfx"), 0.6f);
}

TEST_F(GameAudio, OnlyLoopsGetAnIndexAndARefusalReplacesTheClick) {
  // The name is accepted with or without the "event:/" prefix, and the two loops get the indices 0
  // and 1 in the order they were started.
  EXPECT_EQ(audio.PlaySE("AMB/wind"), 0);
  EXPECT_EQ(audio.PlaySE("event:/AMB/wind"), 1);
  EXPECT_EQ(audio.PlaySE("nothing"), AudioManager::kNoSound);
  EXPECT_EQ(audio.PlayUISESkipDefCheckSuccess(UISound::kConfirm, false), AudioManager::kNoSound);
  EXPECT_TRUE(audio.Skip_Default_Button_Sound);
  EXPECT_EQ(Plays(UISound::kRefuse), 1);
  EXPECT_EQ(Plays(UISound::kConfirm), 0);
}

TEST_F(GameAudio, TheLastTrackAskedForPlaysEvenIfItWasFadingOut) {
  music.OnSingleplayLevelInit(500);
  const SoundInstance field = music.CurrentBGM();
  music.OnFightBoss();
  const SoundInstance boss = music.CurrentBGM();
  // Samples the field track partway through its fade, at about half volume. Asking for it again
  // must turn the fade round, so that it ends at full volume while the boss track stops.
  StepSeconds(0.35f);
  EXPECT_NEAR(field.Volume(), 0.5f, 0.1f);
  music.OnSingleplayLevelInit(500);
  StepSeconds(2);
  EXPECT_EQ(field.State(), PlaybackState::Playing);
  EXPECT_EQ(field.Volume(), 1);
  EXPECT_EQ(boss.State(), PlaybackState::Stopped);
  EXPECT_EQ(Plays(100005), 1);
}

TEST_F(GameAudio, ASwitchOfMusicTakesOverFromTheOneBeforeAndSurvivesAMute) {
  // The mute acts on the "vca:/music" fader, whereas a switch of music fades the "bus:/" faders,
  // so those must still move while nothing can be heard.
  audio.SetBGMVolume(0);
  audio.SwitchBGMType(BGMTypeEnum::MAINTOWN_BGM);
  StepSeconds(0.75f);
  // Comes while the first switch may still be fading. The later switch must win: 0.9 s on, the
  // battle bus is about half up, and after 1.9 s it is full and the town bus is at zero.
  audio.SwitchBGMType(BGMTypeEnum::BATTLE_BGM);
  StepSeconds(0.9f);
  EXPECT_NEAR(Audio::FaderLevel("bus:/music"), 0.5f, 0.05f);
  StepSeconds(1);
  EXPECT_EQ(Audio::FaderLevel("bus:/music"), 1);
  EXPECT_EQ(Audio::FaderLevel("bus:/maintown_music"), 0);
  EXPECT_EQ(Plays(100009), 1);
}

TEST_F(GameAudio, AnArenaWinHasItsOwnSoundOnce) {
  music.OnChallengeLevelInit(true);
  NotifyMgr::Broadcast(Events::GameLevelCompleteShowEnd);
  EXPECT_EQ(Plays(700302), 1);
  EXPECT_EQ(Plays(100006), 0);
  // The arena's own sound is used up by the first broadcast, so the second falls back to the
  // ordinary one.
  NotifyMgr::Broadcast(Events::GameLevelCompleteShowEnd);
  EXPECT_EQ(Plays(100006), 1);
  EXPECT_TRUE(TD::val.Get<bool>("Play_BGM_Level_Complete"));
}

TEST_F(GameAudio, BattleSoundsSwitchBusByBusAndTheSwitchIsKeptOnlyOnceEveryBusHasIt) {
  constexpr std::array kBuses{"bus:/charactor", "bus:/weapon_whoosh", "bus:/weapon_impact", "bus:/monster",
                              "bus:/Reverb"};
  const auto levels = [&] {
    std::vector<float> found;
    // A missing bus is noted as -1, which keeps it apart from a bus that is silent at 0.
    for (const char* bus : kBuses) found.push_back(Audio::Exists(bus) ? Audio::FaderLevel(bus) : -1);
    return found;
  };
  audio.SetSoundEffectVolume(0.8f);
  audio.SetBattleSoundEffectOnOff(false);
  EXPECT_THAT(levels(), testing::Each(0.0f));
  EXPECT_FALSE(audio.battleSEenable);
  audio.SetBattleSoundEffectOnOff(true);
  EXPECT_THAT(levels(), testing::Each(0.8f));
  EXPECT_TRUE(audio.battleSEenable);

  // Without the third bus the walk ends there: the first two go quiet, the last two and the switch stay as they were.
  const TempContent content({{"audio/banks/master_bank/faders.json", R"({"faders": [
    {"path": "bus:/charactor"}, {"path": "bus:/weapon_whoosh"}, {"path": "bus:/monster"}, {"path": "bus:/Reverb"}]})"}});
  // The banks must be loaded again to take in the shortened fader list. Loading also puts the
  // faders back to 1, which is why the untouched buses read 1 below and not the earlier 0.8.
  Audio::UnloadBanks();
  ASSERT_TRUE(Audio::LoadBank("Master Bank"));
  audio.SetBattleSoundEffectOnOff(false);
  EXPECT_THAT(levels(), testing::ElementsAre(0, 0, -1, 1, 1));
  EXPECT_TRUE(audio.battleSEenable);
}

TEST_F(GameAudio, AtMostTwoMonstersGrowlInAPass) {
  CameraManager::Instance();
  audio.MAPlayRate = 2;
  // Equal bounds take the chance out of the waiting time. With 2 s between passes, the 3 s stepped
  // below hold one pass, and two of the three monsters are heard in it.
  audio.MARandomTimeMin = audio.MARandomTimeMax = 2;
  for (int i = 0; i < 3; ++i) {
    const auto monster = MakeRef<Monster>();
    monster->monsterConfig = MakeRef<monster_config>();
    monster->monsterConfig->sound_effect = "monster/growl";
    ActorManager::Instance().Add(CharacterType::Monster, monster);
  }
  StepSeconds(3);
  EXPECT_EQ(Audio::PlayCount("event:/monster/growl"), 2);
}

TEST_F(GameAudio, ABodysSoundsFollowItsPresentCharacter) {
  const Ref<Extra> first = Spawn(Vec3(0)), second = MakeRef<Extra>(CharacterType::Monster);
  const Handle<Actor> actor = first->OwnerActor;
  actor->Object().AddComponent<CharacterSound>()->dieSounds_AudioEvent = {"monster/roar"};
  // The sounds were added while the first character had the body. After the change, the first
  // one's death must be silent and the second one's heard; the events are raised by hand, so
  // nobody has to die.
  actor->SetChara(second);
  first->OnCharacterDie.Raise({first});
  EXPECT_EQ(Audio::PlayCount("event:/monster/roar"), 0);
  second->OnCharacterDie.Raise({second});
  EXPECT_EQ(Audio::PlayCount("event:/monster/roar"), 1);
}

TEST_F(GameAudio, ARunningHerosStepsAreHeard) {
  const Handle<SceneObject> hero = Instantiate(LoadTemplate("Actor_Warrior"));
  CameraManager::Instance().Target = hero;
  hero->GetComponentInChildren<Animator>()->SetFloat("speed", 1);
  EXPECT_TRUE(StepUntil([] { return Plays(600101) >= 2; }, 2));
}

}  // namespace
}  // namespace tavu
