#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/reflected.h"
#include "engine/scene/component.h"

namespace tavu {

/// In `TD::val`: true once the music has marked the level's end, so that the award panel adds no sound of its own.
inline constexpr std::string_view kLevelCompleteMusicKey = "Play_BGM_Level_Complete";
/// In `TD::val`: set by a maze fight for the music, which clears it as the fight ends.
inline constexpr std::string_view kFoughtPlayerKey = "maze_monster_fight_with_player";

/// Plays the battle and the lobby music, and changes the track on the game's events.
class MusicManager : public Component {
  TAVU_REFLECTED(MusicManager);

  static MusicManager& Instance();

  /// Cross-fades to that battle track, which isn't restarted if it is playing.
  void PlayBGM(std::string_view bgmEvent);
  void PlayMTBGM(const std::string& bgmEvent);
  /// Plays a plain source as music, fading out the one before.
  void PlayBGM(Handle<AudioSource> bgm);
  /// Stops the battle and the lobby track.
  void StopBGM();
  const SoundInstance& CurrentBGM() const { return current_; }

  // Called by the game modes.
  void OnFightBoss();
  void OnSingleplayLevelInit(int stageTemplateId);
  /// For the arena and the tower.
  void OnChallengeLevelInit(bool isArena);

 protected:
  void OnCreated() override;

 private:
  using Tracks = std::map<std::string, SoundInstance>;

  /// Not valid if there is no such event.
  static SoundInstance Track(Tracks& tracks, const std::string& event);
  Routine FadeOutJobAudio(float seconds);
  Routine FadeOutJob(Handle<AudioSource> bgm, float seconds);
  void OnLevelCompleteShowEnd();
  void OnGameLose();
  void OnMazeFightEnd(int result);

  Tracks battleTracks_;
  Tracks mainTownTracks_;
  SoundInstance current_;
  SoundInstance fadingOut_;
  SoundInstance currentMainTown_;
  Routine crossFade_;
  Handle<AudioSource> currentSource_;
  bool isPvp_ = false;
};

}  // namespace tavu
