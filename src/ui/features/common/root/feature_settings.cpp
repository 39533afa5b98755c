/*
 * Keeps the player's settings in local storage and passes changes to what acts on them: volumes go
 * to the `AudioManager`, the sound and music switches go out as events, and the bag and rob
 * switches are only stored. The automatic skill setting differs: it is read from the character's
 * setting record and changed by a request.
 */
#include "ui/features/common/root/feature_settings.h"

#include "data/data_storage.h"
#include "data/local_data.h"
#include "game/actors/audio/audio_manager.h"
#include "protocol/requests.h"
#include "shell/notify_mgr.h"
#include "ui/events.h"

namespace tavu::Feature_Settings {
namespace {

constexpr std::string_view kMusicVolume = "SettingMusicVolume";
constexpr std::string_view kSfxVolume = "SettingSFXVolume";
constexpr std::string_view kBagFull = "Setting_Bagfull";
constexpr std::string_view kRob = "Setting_Rob";
constexpr float kDefaultVolume = 0.67f;

// -1 stands for a volume never chosen and becomes 0.67; a saved 0 passes through, so silence is
// kept.
float OrDefault(float volume) { return volume == -1 ? kDefaultVolume : volume; }

void SendSkillAuto(bool isAuto) { Protocol_character::SyncSetting("auto_skill", isAuto ? 1 : 0, 0, 0, 0, 0); }

}  // namespace

void Init() {
  // Going through the setters also saves the default, so the next read finds 0.67 rather than -1.
  SetSettinggMusicVolume(OrDefault(GetSettingMusicVolume()));
  SetSettingSFXVolume(OrDefault(GetSettingSFXVolume()));
}

float GetSettingMusicVolume() { return LD::GetFloat(kMusicVolume); }

void SetSettinggMusicVolume(float volume) {
  LD::Set(kMusicVolume, volume);
  AudioManager::Instance().SetBGMVolume(volume);
}

float GetSettingSFXVolume() { return LD::GetFloat(kSfxVolume); }

void SetSettingSFXVolume(float volume) {
  LD::Set(kSfxVolume, volume);
  AudioManager::Instance().SetSoundEffectVolume(volume);
}

bool GetSettingBagfull() { return LD::GetBool(kBagFull); }

void SetSettingBagfull(bool on) { LD::Set(kBagFull, on); }

bool GetSettingRob() { return LD::GetBool(kRob); }

void SetSettingRob(bool on) { LD::Set(kRob, on); }

void SetSettingSFX(bool on) {
  LD::Set("Setting_SFX", on);
  NotifyMgr::Broadcast(Events::UISetSettingSFX, on);
}

void SetSettingMusic(bool on) {
  LD::Set("Setting_Music", on);
  NotifyMgr::Broadcast(Events::SetSettingMusic, on);
}

bool GetSetting_SkillAuto() {
  const DataStorage& storage = DataStorage::Instance();
  const Ref<character_setting_info> setting = storage.my_character_setting_info;
  // Signed out there is no one to keep it for: a view that starts only as the game signs out (one held back under a
  // fading window) would send it with a token that has ended.
  if (!setting && storage.my_character_info) SendSkillAuto(false);
  // Without a record the answer is false, and each call while signed in sends that default again
  // until a record is there.
  return setting && setting->auto_skill == 1;
}

void SetSetting_SkillAuto(bool isAuto) {
  const Ref<character_setting_info> setting = DataStorage::Instance().my_character_setting_info;
  // With no record the choice is sent whatever it is; otherwise an unchanged one costs no request.
  // The record isn't touched here, so the getter keeps its old answer until the record changes.
  if (!setting || isAuto != (setting->auto_skill > 0)) SendSkillAuto(isAuto);
}

}  // namespace tavu::Feature_Settings
