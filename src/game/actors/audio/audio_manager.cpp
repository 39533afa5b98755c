/*
 * Turns event names and sound ids into playing sounds, and keeps the volumes and the two music
 * buses in order. Plays by id look up the event first and then take the same path as plays by
 * name; background music is passed on to MusicManager. Volumes set before LoadBank has finished
 * are parked and applied at its end. Two routines cross-fade the town and battle buses and share
 * one flag that tells them which side is wanted. Each frame Update counts towards the next pass of
 * monster growls.
 */
#include "game/actors/audio/audio_manager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "data/game_variant.h"
#include "data/prototype_storage.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/scene/singleton.h"
#include "game/actors/actor_manager.h"
#include "game/actors/audio/character_sound.h"
#include "game/actors/audio/music_manager.h"
#include "game/actors/camera/camera_manager.h"
#include "game/character/character_database.h"
#include "game/character/monster.h"
#include "game/character/player.h"

namespace tavu {
namespace {

constexpr std::string_view kEventPrefix = "event:/";
constexpr std::string_view kRefusalEvent = "event:/ui/ui_click_02";
constexpr std::string_view kMainTownEvent = "event:/music/bgm_maintown";
constexpr int kMainTownMusic = 100009;

constexpr std::array kEffectsGroups{"vca:/sfx"};
constexpr std::array kMusicGroups{"vca:/music"};
constexpr std::string_view kBattleMusicBus = "bus:/music";
constexpr std::string_view kMainTownMusicBus = "bus:/maintown_music";
constexpr std::string_view kAmbienceBus = "bus:/AMB";
constexpr std::array kBattleBuses{"bus:/charactor", "bus:/weapon_whoosh", "bus:/weapon_impact", "bus:/monster",
                                  "bus:/Reverb"};
/// No volume pending.
constexpr float kNoVolume = -1;

constexpr float kFullFadeSeconds = 1.5f;
constexpr float kPauseBeforeFadeIn = 1;

}  // namespace

TAVU_REFLECT(AudioManager, Component, MARandomTimeMin, MARandomTimeMax, MAPlayRate, MASameTimePlayCount, LogButton);

void RegisterGameAudio() { RegisterTypes<AudioManager, CharacterSound, FootStepSound, MusicManager>(); }

AudioManager& AudioManager::Instance() { return Singleton<AudioManager>::FindOrCreate("AudioManager"); }

// "ui/ui_click_02" becomes "event:/ui/ui_click_02", and a name that already has the prefix keeps
// it. An empty name would come out as the bare prefix, so PlaySE turns those away beforehand.
std::string AudioManager::ResolveEvent(std::string_view name) {
  std::string path(name);
  if (!path.starts_with(kEventPrefix)) path.insert(0, kEventPrefix);
  return GameManager::IsMajia() && Audio::Exists(path + "_mj") ? path + "_mj" : path;
}

// An unknown id gives nullopt, which most callers turn into an empty name; PlaySE then returns
// kNoSound.
std::optional<std::string> AudioManager::EventOfSound(int id) {
  const Ref<sound_config> row = PrototypeStorage::Instance().dict_sound_config.Get(id);
  return row ? std::optional(row->audio) : std::nullopt;
}

// Before the bank has loaded, both calls only record and park the 1, and LoadBank applies it.
void AudioManager::Init() {
  SetSoundEffectVolume(1);
  SetBGMVolume(1);
}

void AudioManager::LoadAudio(std::function<void()> loaded) { StartRoutine(LoadBank(std::move(loaded))); }

Routine AudioManager::LoadBank(std::function<void()> loaded) {
  Audio::LoadBank("Master Bank");
  MusicManager::Instance();  // It listens to the game's events.
  while (Audio::IsAnyBankLoading()) co_await NextFrame();
  if (loaded) loaded();
  // Raised only after the callback, so a volume that the callback sets is still parked and gets
  // applied just below.
  audioinitOK = true;
  // A parked 0 is above the -1 marker and so is applied too. The exchange puts the marker back.
  if (todo_BGMVolume > kNoVolume) SetBGMVolume(std::exchange(todo_BGMVolume, kNoVolume));
  if (todo_SEVolume > kNoVolume) SetSoundEffectVolume(std::exchange(todo_SEVolume, kNoVolume));
}

int AudioManager::PlaySE(std::string_view seName, Vec3 position) {
  if (seName.empty()) return kNoSound;
  const std::string event = ResolveEvent(seName);
  if (!Audio::Exists(event)) return kNoSound;
  // A one-shot is started and let go: there is no instance to keep, hence no index to stop it by.
  if (Audio::IsOneShot(event)) {
    Audio::PlayOneShot(event, position);
    return kNoSound;
  }
  // The map holds the instance under its index so that StopSE can find it. Indices start at 0 and
  // count up without reuse, so 0 is a valid result and only kNoSound means there is nothing to
  // stop.
  SoundInstance& instance = instances_[nextIndex_] = Audio::CreateInstance(event);
  instance.SetPosition(position);
  instance.Start();
  return nextIndex_++;
}

void AudioManager::StopSE(int index) {
  // Extracting removes the entry as well, so kNoSound or an index stopped before finds nothing and
  // does no harm.
  if (auto entry = instances_.extract(index)) entry.mapped().Stop();
}

int AudioManager::PlayUniversalEventByEnum(int se, Vec3 position) {
  return PlaySE(EventOfSound(se).value_or(""), position);
}

int AudioManager::PlayUISESkipDef(int uiAudioEvent) {
  // Set even if the id turns out to have no event; the press is then silent rather than falling
  // back to the default click.
  Skip_Default_Button_Sound = true;
  return PlayUISE(uiAudioEvent);
}

int AudioManager::PlayUISESkipDef(std::string_view eventName) {
  Skip_Default_Button_Sound = true;
  return PlaySE(eventName);
}

int AudioManager::PlayUISESkipDefCheckSuccess(int uiAudioEvent, bool isSuccess) {
  return PlayUISESkipDef(isSuccess ? uiAudioEvent : UISound::kRefuse);
}

int AudioManager::PlayUISESkipDefCheckSuccess(std::string_view eventName, bool isSuccess) {
  return PlayUISESkipDef(isSuccess ? eventName : kRefusalEvent);
}

void AudioManager::PlayPlayerBattleSound(bool isWin) {
  const Ref<Player> player = ActorManager::Instance().player();
  if (player && player->CharaAsset)
    PlaySE(isWin ? player->CharaAsset->WinSE : player->CharaAsset->LoseSE, player->Position());
}

void AudioManager::PlayBGM(std::string_view bgmName) { MusicManager::Instance().PlayBGM(bgmName); }

void AudioManager::PlayBGMByEnum(int bgm) { PlayBGM(EventOfSound(bgm).value_or("")); }

void AudioManager::PlayMainTownBGM() {
  // The table's row wins; the built-in event serves only when the row is absent.
  MusicManager::Instance().PlayMTBGM(EventOfSound(kMainTownMusic).value_or(std::string(kMainTownEvent)));
}

// The flag has to change before the routines start, because each remembers it as its own side and
// gives up once it differs. A switch back in mid-fade thus ends the old pair, and the new pair
// goes on from the levels reached. The bus names are constants, so the views stay valid while the
// routines are suspended.
void AudioManager::SwitchBGMType(BGMTypeEnum bgmType) {
  isMainTownFadedIn_ = bgmType == BGMTypeEnum::MAINTOWN_BGM;
  StartRoutine(FaderInBus(isMainTownFadedIn_ ? kMainTownMusicBus : kBattleMusicBus));
  StartRoutine(FaderOutBus(isMainTownFadedIn_ ? kBattleMusicBus : kMainTownMusicBus));
  if (isMainTownFadedIn_) PlayMainTownBGM();
}

// Holds the level for 1 second, then raises it by 1 per 1.5 seconds: from 0 it is full after about
// 2.5 seconds. The other bus, falling from 1 without a pause, is silent after about 1.5, so the
// two overlap for half a second. The exact test against 1 ends the loop because min clamps to
// exactly 1.
Routine AudioManager::FaderInBus(std::string_view bus) {
  const bool side = isMainTownFadedIn_;
  float level = Audio::FaderLevel(bus);
  for (float waited = 0; level != 1 && side == isMainTownFadedIn_; waited += Time::Delta()) {
    // Up to full level: the player's volume is on the group that the bus feeds, and may change afterwards.
    if (waited >= kPauseBeforeFadeIn) level = std::min(level + Time::Delta() / kFullFadeSeconds, 1.0f);
    Audio::SetFaderLevel(bus, level);
    co_await NextFrame();
  }
}

Routine AudioManager::FaderOutBus(std::string_view bus) {
  const bool side = isMainTownFadedIn_;
  for (float level = Audio::FaderLevel(bus); level > 0 && side == isMainTownFadedIn_;) {
    // With a frame of 0.3 seconds the level drops by 0.2; the clamp keeps the last step from going
    // below 0.
    level = std::max(level - Time::Delta() / kFullFadeSeconds, 0.0f);
    Audio::SetFaderLevel(bus, level);
    co_await NextFrame();
  }
}

void AudioManager::SetSoundEffectVolume(float volume) {
  // Recorded even while the bank is loading, so SEVolume and the on/off switches see the new value
  // at once.
  seVolume_ = volume;
  if (!audioinitOK) {
    todo_SEVolume = volume;
    return;
  }
  for (const char* group : kEffectsGroups) {
    const bool battle = std::ranges::find(kBattleBuses, std::string_view(group)) != kBattleBuses.end();
    Audio::SetFaderLevel(group, battle && !battleSEenable ? 0 : volume);
  }
}

void AudioManager::SetBGMVolume(float volume) {
  bgmVolume_ = volume;
  if (!audioinitOK) {
    todo_BGMVolume = volume;
    return;
  }
  for (const char* group : kMusicGroups) {
    if (!Audio::Exists(group)) return;
    Audio::SetFaderLevel(group, volume);
  }
}

// Leaves seVolume_ alone, so switching on again brings back the volume last set.
void AudioManager::SetSoundEffectOnOff(bool on) {
  for (const char* group : kEffectsGroups) {
    if (!Audio::Exists(group)) return;
    Audio::SetFaderLevel(group, on ? seVolume_ : 0);
  }
}

void AudioManager::SetMusicOnOff(bool on) {
  // A group the bank lacks can't be set, and is passed over.
  for (const char* group : kMusicGroups) Audio::SetFaderLevel(group, on ? bgmVolume_ : 0);
}

void AudioManager::SetBattleSoundEffectOnOff(bool on) {
  for (const char* bus : kBattleBuses) {
    if (!Audio::Exists(bus)) return;
    Audio::SetFaderLevel(bus, on ? seVolume_ : 0);
  }
  // Reached only if no bus was missing; buses set before a missing one keep their new level.
  battleSEenable = on;
}

void AudioManager::SetAMBOnOff(bool on) { Audio::SetFaderLevel(kAmbienceBus, on ? seVolume_ : 0); }

void AudioManager::Update() {
  const Handle<CameraManager> cameras = CameraManager::Existing();
  // Without an enabled main camera the count stands still, and it goes on from there later.
  if (!cameras || !cameras->IsMainCameraEnabled()) return;
  // Zero marks the start of a pass, so the pause is drawn then and not anew each frame. A draw of
  // 2.5 lets the growls come on the first frame past 2.5 seconds.
  if (sinceGrowls_ == 0) growlPause_ = Random::Cosmetic::Range(MARandomTimeMin, MARandomTimeMax);
  sinceGrowls_ += Time::Delta();
  if (sinceGrowls_ <= growlPause_) return;
  sinceGrowls_ = 0;
  PlayMonsterSounds();
}

void AudioManager::PlayMonsterSounds() {
  int heard = 0;
  for (const Ref<Character>& chara : ActorManager::Instance().Monsters()) {
    const Ref<Monster> monster = chara.As<Monster>();
    if (!monster || monster->IsRealDead || !monster->monsterConfig) continue;
    const std::string& growl = monster->monsterConfig->sound_effect;
    // At a rate of 0.8, draws from 0.8 up are skipped.
    if (growl.empty() || Random::Cosmetic::Value() >= MAPlayRate) continue;
    PlaySE(growl, monster->Position());
    // Earlier monsters in the list take the places first. With the defaults, a third monster gets
    // a draw only if the first two weren't both heard, a chance of 1 - 0.8 * 0.8 = 0.36.
    if (++heard >= MASameTimePlayCount) return;
  }
}

}  // namespace tavu
