#pragma once

/// The player's settings: on this device, but for automatic casting, which the server keeps.
namespace tavu::Feature_Settings {

/// Applies the stored volumes, or the default ones on the first run.
void Init();

/// -1 before `Init`.
float GetSettingMusicVolume();
void SetSettinggMusicVolume(float volume);
float GetSettingSFXVolume();
void SetSettingSFXVolume(float volume);

bool GetSettingBagfull();
void SetSettingBagfull(bool on);
bool GetSettingRob();
void SetSettingRob(bool on);
void SetSettingSFX(bool on);
void SetSettingMusic(bool on);

/// Without a setting record, has the server make one.
bool GetSetting_SkillAuto();
void SetSetting_SkillAuto(bool isAuto);

}  // namespace tavu::Feature_Settings
