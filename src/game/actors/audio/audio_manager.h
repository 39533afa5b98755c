#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/reflected.h"
#include "engine/scene/component.h"

namespace tavu {

enum class BGMTypeEnum { BATTLE_BGM = 1, MAINTOWN_BGM = 2 };

/// The `sound_config` ids that panels all over use.
namespace UISound {
inline constexpr int kConfirm = 700101;
inline constexpr int kRefuse = 700104;
inline constexpr int kReward = 700301;
inline constexpr int kDiamondStart = 600303;
inline constexpr int kCollect = 900007;
inline constexpr int kLevelUp = 910005;
inline constexpr int kBuy = 910010;
inline constexpr int kGuildBuy = 910011;
inline constexpr int kMazeRoom = 700504;
/// Starting a fight from a panel.
inline constexpr std::string_view kFight = "event:/ui/ui_sound_2017_09_25/UI_29_tongyong_zhandou";
}  // namespace UISound

/// All the game's sound goes through here, by event path or by `sound_config` id. Unknown ones are passed over in
/// silence. Plays return an index for `StopSE`, or `kNoSound` for a sound that ends by itself or didn't start.
class AudioManager : public Component {
  TAVU_REFLECTED(AudioManager);

  static constexpr int kNoSound = -1;

  static AudioManager& Instance();
  /// For an event, a bus or a volume group.
  static bool CheckAudioEventExist(std::string_view path) { return Audio::Exists(path); }
  /// The path with "event:/" before it, and with "_mj" behind it in a variant build that has such an event.
  static std::string ResolveEvent(std::string_view name);
  /// The event of a `sound_config` row, if there is one of that id.
  static std::optional<std::string> EventOfSound(int id);

  /// Sets both volumes to 1.
  void Init();
  /// Loads the master bank, calls back, and then applies the volumes that were set meanwhile.
  void LoadAudio(std::function<void()> loaded = {});

  int PlaySE(std::string_view seName, Vec3 position = Vec3(0));
  void StopSE(int index);
  int PlayUniversalEventByEnum(int se, Vec3 position);
  int PlayUISE(int uiAudioEvent) { return PlayUniversalEventByEnum(uiAudioEvent, Vec3(0)); }
  /// These replace the default click of the button being pressed; without success, by the sound of refusal.
  int PlayUISESkipDef(int uiAudioEvent);
  int PlayUISESkipDef(std::string_view eventName);
  int PlayUISESkipDefCheckSuccess(int uiAudioEvent, bool isSuccess);
  int PlayUISESkipDefCheckSuccess(std::string_view eventName, bool isSuccess);
  /// The local player's cry of victory or defeat.
  void PlayPlayerBattleSound(bool isWin);

  void PlayBGM(std::string_view bgmName);
  void PlayBGMByEnum(int bgm);
  void PlayMainTownBGM();
  /// Fades the one music bus out and, after a pause, the other in.
  void SwitchBGMType(BGMTypeEnum bgmType);

  float SEVolume() const { return seVolume_; }
  float BGMVolume() const { return bgmVolume_; }
  void SetSoundEffectVolume(float volume);
  void SetBGMVolume(float volume);
  void SetSoundEffectOnOff(bool on);
  /// Walks the battle buses in order and stops at the first that the bank lacks, leaving `battleSEenable` as it was;
  /// a whole walk records the switch there.
  void SetBattleSoundEffectOnOff(bool on);
  void SetMusicOnOff(bool on);
  void SetAMBOnOff(bool on);

  /// Monsters growl in passes: the seconds between two, a monster's chance to be heard and the most heard in one.
  float MARandomTimeMin = 2;
  float MARandomTimeMax = 4;
  float MAPlayRate = 0.8f;
  int MASameTimePlayCount = 2;
  /// Has buttons log each press.
  bool LogButton = false;
  /// The button being pressed clears this, and then plays no click.
  bool Skip_Default_Button_Sound = false;
  /// The battle sounds were last switched on (or never switched).
  bool battleSEenable = true;
  /// The master bank has loaded; until then volumes wait in `todo_SEVolume` and `todo_BGMVolume` (-1: none).
  bool audioinitOK = false;
  float todo_SEVolume = -1;
  float todo_BGMVolume = -1;

 private:
  void Update() override;
  void PlayMonsterSounds();
  Routine LoadBank(std::function<void()> loaded);
  Routine FaderInBus(std::string_view bus);
  Routine FaderOutBus(std::string_view bus);

  std::map<int, SoundInstance> instances_;
  int nextIndex_ = 0;
  float seVolume_ = 1;
  float bgmVolume_ = 1;
  bool isMainTownFadedIn_ = false;
  float growlPause_ = 0;
  float sinceGrowls_ = 0;
};

/// Registers the reflected types of the audio folder.
void RegisterGameAudio();

}  // namespace tavu
