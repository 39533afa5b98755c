/*
 * Answers game events and the game modes' calls with music, and owns the instances that play.
 * Battle events, main-town events and plain audio sources are kept apart: the first cross-fade,
 * the second switch at once, and the third fade out in a routine of their own. Instances are
 * cached by event name, so asking twice for a track gives the same one. The arena flag set as a
 * challenge level begins lasts until a win or a loss uses it up.
 */
#include "game/actors/audio/music_manager.h"

#include <algorithm>
#include <utility>

#include "data/temp_data.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/scene/singleton.h"
#include "game/actors/audio/audio_manager.h"
#include "game/events.h"
#include "game/modes/game_mode_base.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

/// A stage's own music is this plus its template id.
constexpr int kStageMusicBase = 100000;
constexpr int kDefeatMusic = 100002;
constexpr int kBossMusic = 100003;
constexpr int kChallengeMusic = 100004;
constexpr int kDefaultStageMusic = 100005;
constexpr int kVictoryMusic = 100006;
constexpr int kMazeMusic = 100007;
constexpr int kSkirmishMusic = 100008;
constexpr int kArenaWinSound = 700302;

constexpr float kCrossFadeSeconds = 0.7f;
constexpr float kSourceFadeSeconds = 1;

void PlayMusic(int id) { AudioManager::Instance().PlayBGMByEnum(id); }

}  // namespace

TAVU_REFLECT(MusicManager, Component);

MusicManager& MusicManager::Instance() { return Singleton<MusicManager>::FindOrCreate("MusicManager"); }

void MusicManager::OnCreated() {
  // The earlier manager is silenced before it goes, because only its own members hold the tracks
  // that it started.
  if (const auto other = Singleton<MusicManager>::Registered(); other && other != this) {
    other->StopBGM();
    other->DestroyComponent();
  }
  Singleton<MusicManager>::Register(*this);
  NotifyMgr::AddListener(Events::GameLevelCompleteShowEnd, this, &MusicManager::OnLevelCompleteShowEnd);
  NotifyMgr::AddListener(Events::GameLevelComplete, this,
                         [](Handle<GameModeBase>) { AudioManager::Instance().PlayPlayerBattleSound(true); });
  NotifyMgr::AddListener(Events::GameGameLose, this, &MusicManager::OnGameLose);
  NotifyMgr::AddListener(Events::GameEnterMaze, this, [] { PlayMusic(kMazeMusic); });
  NotifyMgr::AddListener(Events::GameMazeFightStart, this, [] { PlayMusic(kSkirmishMusic); });
  NotifyMgr::AddListener(Events::GameMazeFightEnd, this, &MusicManager::OnMazeFightEnd);
  NotifyMgr::AddListener(Events::EliteFightStart, this, [] { PlayMusic(kSkirmishMusic); });
}

// Gives one instance for each event name, which is what lets the callers compare tracks. An
// unknown event adds nothing to the map, and an entry that is no longer valid is made anew.
SoundInstance MusicManager::Track(Tracks& tracks, const std::string& event) {
  if (!Audio::Exists(event)) return {};
  SoundInstance& track = tracks[event];
  if (!track.IsValid()) track = Audio::CreateInstance(event);
  return track;
}

void MusicManager::PlayBGM(std::string_view bgmEvent) {
  if (bgmEvent.empty()) return;
  SoundInstance track = Track(battleTracks_, AudioManager::ResolveEvent(bgmEvent));
  if (!track.IsValid()) return;
  // Comes before the comparison with `current_`, since `StopBGM` stops that track but leaves it
  // there. The same track asked for again must still start.
  if (track.State() != PlaybackState::Playing) track.Start();
  if (track == current_) return;

  // Only one cross-fade runs, so none can go on to silence a track that is wanted again.
  crossFade_.Stop();
  // Going from A to B and back to A in mid-fade finds A in `fadingOut_` and lets it play on. With
  // A at 0.6 and B at 0.4, the new fade takes B down from 0.4 and A up from 0.6, without a jump. A
  // third track would stop A at once.
  if (fadingOut_ != track) fadingOut_.Stop();
  fadingOut_ = std::exchange(current_, track);
  crossFade_ = StartRoutine(FadeOutJobAudio(kCrossFadeSeconds));
}

Routine MusicManager::FadeOutJobAudio(float seconds) {
  // Starts from the old track's present volume, so a fade taken over halfway is shorter than
  // `seconds`. Without a valid old track the loop is skipped and the new one goes straight to full
  // volume.
  for (float volume = fadingOut_.IsValid() ? fadingOut_.Volume() : 0; volume > 0;) {
    volume = std::max(volume - Time::Delta() / seconds, 0.0f);
    fadingOut_.SetVolume(volume);
    current_.SetVolume(1 - volume);
    co_await NextFrame();
  }
  current_.SetVolume(1);
  std::exchange(fadingOut_, {}).Stop();
}

void MusicManager::PlayMTBGM(const std::string& bgmEvent) {
  SoundInstance track = Track(mainTownTracks_, bgmEvent);
  if (!track.IsValid()) return;
  if (track != currentMainTown_) std::exchange(currentMainTown_, track).Stop();
  if (track.State() == PlaybackState::Playing) return;
  track.Start();
  track.SetVolume(1);
}

void MusicManager::PlayBGM(Handle<AudioSource> bgm) {
  if (!bgm) return;
  // `currentSource_` changes before the routine gets the old source, since the routine fades only
  // a source that is no longer current. Asking for the same source again thus leaves it playing,
  // and a source wanted again in mid-fade ends its own fade.
  StartRoutine(FadeOutJob(std::exchange(currentSource_, bgm), kSourceFadeSeconds));
  bgm->SetVolume(1);
  if (!bgm->IsPlaying()) bgm->Play();
}

Routine MusicManager::FadeOutJob(Handle<AudioSource> bgm, float seconds) {
  while (bgm && bgm != currentSource_ && bgm->IsPlaying()) {
    bgm->SetVolume(std::max(bgm->Volume() - Time::Delta() / seconds, 0.0f));
    if (bgm->Volume() == 0) bgm->Stop();
    co_await NextFrame();
  }
}

void MusicManager::StopBGM() {
  current_.Stop();
  currentMainTown_.Stop();
}

void MusicManager::OnFightBoss() { PlayMusic(kBossMusic); }

void MusicManager::OnSingleplayLevelInit(int stageTemplateId) {
  // Template 12 asks for sound 100012, and gets the default stage music if that id has no event.
  const int own = kStageMusicBase + stageTemplateId;
  PlayMusic(AudioManager::EventOfSound(own) ? own : kDefaultStageMusic);
}

void MusicManager::OnChallengeLevelInit(bool isArena) {
  if (isArena) isPvp_ = true;
  PlayMusic(kChallengeMusic);
}

void MusicManager::OnLevelCompleteShowEnd() {
  TD::val.Set(kLevelCompleteMusicKey, true);
  // Reading and clearing in one step keeps an arena win from changing the music of a later level's
  // end.
  if (std::exchange(isPvp_, false)) {
    AudioManager::Instance().PlayUISE(kArenaWinSound);
  } else {
    PlayMusic(kVictoryMusic);
  }
}

void MusicManager::OnGameLose() {
  isPvp_ = false;
  PlayMusic(kDefeatMusic);
  AudioManager::Instance().PlayPlayerBattleSound(false);
}

void MusicManager::OnMazeFightEnd(int result) {
  PlayMusic(kMazeMusic);
  if (!TD::val.Get<bool>(kFoughtPlayerKey)) return;
  // A result of 0 counts as a loss.
  AudioManager::Instance().PlayPlayerBattleSound(result > 0);
  TD::val.Set(kFoughtPlayerKey, false);
}

}  // namespace tavu
