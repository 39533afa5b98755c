/*
 * Runs the battle panel's skill column, its list of skills being readied, the speed button and the
 * fight's timers. The column is laid out anew from the equipped bag each time, while the readying
 * skills are held in skillPrepare_ and redrawn after a change. The speed button hangs on
 * gameSpeed_, which is both the step shown and the sign that the button is up: UpdateGameSpeedUI
 * has to make it positive before SwitchGameSpeed does anything. The timers read the current game
 * mode and leave their texts alone when there is none that fits.
 */
#include <map>
#include <ranges>

#include "game/character/player.h"
#include "game/modes/game_mode_base.h"
#include "game/modes/game_mode_time_rush.h"
#include "game/modes/game_root.h"
#include "game/player/player_manager.h"
#include "game/skills/skill.h"
#include "game/skills/skill_collection.h"
#include "game/skills/skill_manager.h"
#include "ui/features/battle/main/battle_main.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/root/markers.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr MessageId kTimeLeft{9312};
constexpr MessageId kMeltingTimeLeft{9309};
constexpr MessageId kMeltingKills{9310};
constexpr int kSkillSlots = 4;
constexpr int kSkillPitch = 110;
constexpr int kAutoCastAboveOneSkill = 180;
/// From three skills on, the column would lift the auto-cast button into the shortcuts above it: it stands beside the
/// top skill instead, between the column and the enemies' readying skills.
constexpr int kAutoCastBesideFrom = 3;
constexpr int kAutoCastBesideX = -92;
constexpr int kSkillMiddleY = 50;

/// The feature that unlocks a mode's faster speed; 0 for none.
int SpeedUnlockOf(GameModeType mode) {
  using enum GameModeType;
  static const std::map<GameModeType, int> unlocks = {{PVPArena, 94}, {LadderArena, 95},      {EliteFight, 96},
                                                      {SkyTower, 97}, {AdventurerQuest, 104}, {GuildWar, 108}};
  return ValueOr(unlocks, mode);
}

}  // namespace

void UIBinderBattleMain::ServerUpdateSkillSlots() {
  if (const Ref<Player> player = PlayerManager::LocalPlayer()) UpdateMapSkills(&player->SkillMgr().activeEquipBag());
}

void UIBinderBattleMain::UpdateMapSkills(Handle<EquipableSkillBag> bag) {
  std::vector<Ref<Skill>> skills;
  // Slots count from 1, and empty ones are skipped: skills in slots 1 and 3 stand next to each
  // other without a gap.
  for (int slot = 1; slot <= kSkillSlots; ++slot) {
    if (Ref<Skill> skill = bag->GetSkillBySlot(slot)) skills.push_back(std::move(skill));
  }
  onUpdateState(Btn_AutoCast, skills.empty() ? UIStateType::Hide : UIStateType::Show);
  const int count = static_cast<int>(skills.size());
  // With two skills the button stands above the column, at 110 + 180 = 290. With three it moves to
  // the left, at 2 * 110 + 50 = 270, level with the top skill's middle.
  onUpdatePos(Btn_AutoCast, count >= kAutoCastBesideFrom
                                ? Vec2{kAutoCastBesideX, (count - 1) * kSkillPitch + kSkillMiddleY}
                                : Vec2{0, (count - 1) * kSkillPitch + kAutoCastAboveOneSkill});
  onUpdateLst(Lst_Skills, skills);
}

void UIBinderBattleMain::AddSkillPrepare(const Ref<Character>& character, const Ref<Skill>& skill) {
  // A character has one entry at most: a new skill replaces the one being readied and goes to the
  // end of the list.
  std::erase_if(skillPrepare_, [&](const auto& entry) { return entry.first == character; });
  skillPrepare_.emplace_back(character, skill);
  ShowPreparedSkills();
}

void UIBinderBattleMain::RemoveSkillPrepare(const Ref<Character>& character) {
  // A null character clears every entry. The list is redrawn only if something was removed.
  if (std::erase_if(skillPrepare_, [&](const auto& entry) { return !character || entry.first == character; }) > 0) {
    ShowPreparedSkills();
  }
}

void UIBinderBattleMain::ShowPreparedSkills() {
  std::vector<Ref<Skill>> skills;
  for (const auto& entry : skillPrepare_) skills.push_back(entry.second);
  onUpdateState_ShowOrHide(Lst_Preparing, !skills.empty());
  // An empty list is just hidden, and keeps its old items until there is something to show.
  if (!skills.empty()) onUpdateLst(Lst_Preparing, skills);
}

void UIBinderBattleMain::UpdateGameSpeedUI() {
  const Handle<GameModeBase> mode = GameRoot::CurrentGameMode();
  const bool allowed = mode && mode->CanSpeedUp();
  // Goes on only when the permission differs from what the button shows, so repeated calls change
  // nothing.
  if (allowed == (gameSpeed_ > 0)) return;
  for (const Slot slot : {Btn_Speed, Txt_Speed}) onUpdateState(slot, allowed ? UIStateType::Show : UIStateType::Hide);
  if (!allowed) {
    // Below 0 marks the button as hidden, so the next mode that allows speeding up passes the
    // check above.
    gameSpeed_ = -1;
    return;
  }
  ShowSpeed(mode->GetCurrentGameSpeed());
  // One marker on the button: the mode shown before may be unlocked by another feature.
  if (speedUnlock_ != 0) UIFeatureUnlock::Unbind(speedUnlock_, insID, Obj_SpeedLock);
  // Remembered so that the same feature can be unbound when the button next appears, perhaps for
  // another mode.
  speedUnlock_ = SpeedUnlockOf(mode->ModeType());
  if (speedUnlock_ != 0) UIFeatureUnlock::Add(speedUnlock_, insID, Obj_SpeedLock, Txt_SpeedLock);
}

void UIBinderBattleMain::SwitchGameSpeed() {
  const Handle<GameModeBase> mode = GameRoot::CurrentGameMode();
  if (!mode || gameSpeed_ <= 0) return;
  mode->SetNextGameSpeed();
  ShowSpeed(mode->GetCurrentGameSpeed());
}

void UIBinderBattleMain::ShowSpeed(int step) {
  gameSpeed_ = step;
  onUpdateTxt(Txt_Speed, "x" + ToText(step));
}

void UIBinderBattleMain::ShowOrHideNotifyTime(bool show) {
  updateFightTime_ = show;
  onUpdateState_ShowOrHide(Obj_Timer, show);
  // Fills in the time at once, so the timer doesn't appear with an old text.
  if (show) UpdateNotifyTime();
}

void UIBinderBattleMain::UpdateNotifyTime() {
  const Handle<GameModeBase> mode = GameRoot::CurrentGameMode();
  if (!mode) return;
  // The fraction is dropped: 12.9 seconds left read as 12.
  const int remaining = TruncateToInt(mode->BattleTimeTotal() - mode->BattleTime);
  onUpdateTxt(Txt_Timer, Replace(DataParserHelper::getMessage(kTimeLeft), "%time%", ToText(remaining)));
}

void UIBinderBattleMain::UpdateMelthingCopyStageInfo() {
  const Handle<TimeRushDungeon> dungeon = GameRoot::CurrentGameMode().As<TimeRushDungeon>();
  if (!MelthingCopystage || !dungeon || !TD::val.Contains(kMeltingChallengeKey)) return;
  // Kills and time are shown only while the challenge being played is the one this panel holds.
  if (TD::val.Get(kMeltingChallengeKey) != MelthingCopystage->id) return;
  // Held at 0 once the limit has passed: 60 allowed and 61.5 gone would give -1.
  const int left = std::max(TruncateToInt(static_cast<float>(MelthingCopystage->limit_time) - dungeon->TimePassed), 0);
  onUpdateTxt(Txt_MeltingTimeLeft, Replace(DataParserHelper::getMessage(kMeltingTimeLeft), "%num%", ToText(left)));
  std::string kills = Replace(DataParserHelper::getMessage(kMeltingKills), "%num1%", ToText(dungeon->KilledMonster()));
  onUpdateTxt(Txt_MeltingKills, Replace(kills, "%num2%", ToText(dungeon->MonsterTotal)));
}

}  // namespace tavu
