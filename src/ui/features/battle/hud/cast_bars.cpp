/*
 * Runs two bars that stand over a fighter: one empties while a skill is channelled, the other
 * shows the time left until an AI's next sequence skill. The channelling bar keeps its own clock,
 * started by `SingBegin` and advanced in `FixedUpdate`, while the sequence bar reads its time from
 * the AI at each step. Both correct their size in `LateUpdate`. Both objects are pooled, so
 * `Recycle` drops the character and whatever would otherwise leak into the next use.
 */
#include "ui/features/battle/hud/cast_bars.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/gui/canvas.h"
#include "engine/gui/image.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "engine/render/camera.h"
#include "game/ai/ai_normal.h"
#include "game/character/character.h"
#include "game/modes/game_root.h"
#include "game/player/player_manager.h"
#include "game/skills/skill.h"
#include "game/skills/skill_ai.h"
#include "shell/scene_pool.h"
#include "ui/features/battle/battle_support.h"
#include "ui/features/battle/hud/overhead.h"
#include "ui/modules/hud/hud_label.h"
#include "ui/widgets/ui_prog_bar.h"

namespace tavu {
namespace {

// A preparation time below this counts as not yet known, and `SequenceSkillBar::FixedUpdate` looks
// it up again.
constexpr float kUnsetPrepareTime = 0.001f;

/// The maze's camera is further away.
std::string SizedForMode(const std::string& text) {
  return GameRoot::CurrentModeType() == GameModeType::MazeAdventure ? "<size=30>" + text + "</size>" : text;
}

// Divides the wanted scale by the character's own: at a `ScaleSize` of 2 the bar gets half the
// local scale. A size of zero or less can't be divided by, so the bar then keeps the scale it has.
void KeepScreenSize(Transform& bar, Handle<Character> character) {
  if (!character || character->ScaleSize <= 0) return;
  if (const auto scale = OverheadScale(character->OwnerActor)) bar.SetLocalScale(Vec3(*scale / character->ScaleSize));
}

// Where a skill has several sequence hints the last one counts; with none the result is 0, which
// callers take as unknown.
float LastPrepareTime(const Skill& skill) {
  float seconds = 0;
  for (const Ref<SkillAI>& hint : skill.AIs()) {
    if (const auto sequence = hint.As<SkillAISequence>()) seconds = sequence->PrepareTime;
  }
  return seconds;
}

}  // namespace

TAVU_REFLECT(UISkillSingBarNew, Component, skillName, eneyskillName, stylePlayer, styleEnemy, progBar_Player,
             progBar_Enemy);
TAVU_REFLECT(SequenceSkillBar, Component, skillName, mask);

void UISkillSingBarNew::SingBegin(const Ref<Skill>& skill) {
  if (!skill || !skill->Caster()) return;
  character_ = skill->Caster().Get();
  const std::string name = SizedForMode(skill->SkillName());
  skillName->SetText(name);
  eneyskillName->SetText(name);
  maxTime_ = skill->SingDuration;
  timego_ = 0;
  isStartUpdate_ = true;
  // The style must be set before the progress, since it chooses which of the two bars
  // `SetProgress` fills. Without a player manager the enemy style is used.
  SetStyle(PlayerManager::Instance() && IsPlayerAligned(*character_));
  SetProgress(1);
}

void UISkillSingBarNew::SetStyle(bool playerStyle) {
  playerStyle_ = playerStyle;
  SetShown(stylePlayer, playerStyle);
  SetShown(styleEnemy, !playerStyle);
  progBar_Player->ShowOrHide(playerStyle);
  progBar_Enemy->ShowOrHide(!playerStyle);
}

// Rounds down to whole steps, so the bar already reads empty once less than one step is left.
void UISkillSingBarNew::SetProgress(float rate) {
  (playerStyle_ ? progBar_Player : progBar_Enemy)->SetValue(FloorToInt(rate * kProgressSteps), kProgressSteps);
}

void UISkillSingBarNew::FixedUpdate() {
  if (!isStartUpdate_) return;
  timego_ += Time::Delta();
  // Ending before the division below keeps a duration of 0 from dividing by zero. With 2 s in all
  // and 0.5 s gone, the bar stands at 0.75.
  if (timego_ >= maxTime_) return OnEnd();
  SetProgress((maxTime_ - timego_) / maxTime_);
}

void UISkillSingBarNew::LateUpdate() { KeepScreenSize(GetTransform(), character_); }

// Only stops the clock and hides the object; handing it back to the pool is left to `Recycle`.
void UISkillSingBarNew::OnEnd() {
  isStartUpdate_ = false;
  timego_ = 0;
  Object().SetActive(false);
}

void UISkillSingBarNew::Recycle() {
  isStartUpdate_ = false;
  character_ = nullptr;
  ScenePool::ReturnObjectToPool(&Object());
}

void SequenceSkillBar::Init(const Ref<Character>& chara, const Ref<Skill>& skill) {
  parentChara_ = chara.Get();
  prepareTime_ = LastPrepareTime(*skill);
  skillName->SetText(SizedForMode(DataParserHelper::getMessage(Messages::kPreparing) + skill->Name));
  // Fills the mask at once, so that it needn't wait for the next fixed step.
  if (const auto ai = NormalAIOf(chara)) ShowTimeLeft(ai->SeqSkillCountDown());
}

void SequenceSkillBar::FixedUpdate() {
  if (!parentChara_ || parentChara_->IsDead()) return;
  const Ref<AI_Normal> ai = parentChara_->AI().As<AI_Normal>();
  if (!ai || !ai->CurrentSeqSkill()) return;
  // The skill given to `Init` may have had no sequence hint, so the AI's current one is asked
  // until it yields a time.
  if (prepareTime_ < kUnsetPrepareTime) prepareTime_ = LastPrepareTime(*ai->CurrentSeqSkill());
  ShowTimeLeft(ai->SeqSkillCountDown());
}

// The mask shows the share still to wait: 3 s left of 4 gives 0.75. An unknown preparation time
// shows as empty.
void SequenceSkillBar::ShowTimeLeft(float seconds) {
  mask->SetFillAmount(prepareTime_ > 0 ? seconds / prepareTime_ : 0);
}

void SequenceSkillBar::LateUpdate() {
  // Scaled first, because the step after it measures the strip as it stands on the screen.
  KeepScreenSize(GetTransform(), parentChara_);
  KeepOffSideColumns();
}

// A big boss standing to one side carried its strip under the shortcuts of the screen's side column.
void SequenceSkillBar::KeepOffSideColumns() {
  const Handle<gui::Canvas> canvas = GetComponentInChildren<gui::Canvas>();
  const Handle<Camera> camera = Camera::Main();
  if (!canvas || !camera || !canvas->Object().ActiveInHierarchy()) return;
  const gui::RectTransform* rect = gui::RectTransform::Of(canvas->Object());
  if (!rect) return;
  Transform& strip = canvas->GetTransform();
  // Moves by the difference from the shift already applied, so repeated calls don't add up: from 5
  // to 3 it moves by -2.
  const auto standAside = [&](float by) {
    strip.SetLocalPosition(strip.LocalPosition() + Vec3{by - aside_, 0, 0});
    aside_ = by;
  };
  // Measured from its unshifted place. Measured where it was moved to, it would seem clear, need
  // no shift, and jump back and forth between frames.
  standAside(0);
  const std::array<Vec3, 4> corners = rect->WorldCorners();
  const Rect drawn = DrawnOnScreen(*rect, *camera);
  // The stretch between the columns' shortcuts at the strip's height.
  const auto [from, to] = BetweenSideColumns(drawn.min.y, drawn.max.y);
  float shift = 0;
  // A strip too wide for the gap is centred in it; otherwise it moves just far enough to clear the
  // edge it passes. With `to` at 900 and its right edge at 940, the shift is -40 pixels.
  if (drawn.Width() >= to - from) {
    shift = (from + to) / 2 - drawn.Center().x;
  } else if (drawn.max.x > to) {
    shift = to - drawn.max.x;
  } else if (drawn.min.x < from) {
    shift = from - drawn.min.x;
  }
  // The bottom edge's length in pixels turns the shift into local units: an edge 200 units long at
  // scale 1 that covers 100 pixels makes -40 pixels into -80 units. An edge under a pixel long
  // would blow the quotient up.
  const float across = camera->WorldToScreenPoint(corners[3]).x - camera->WorldToScreenPoint(corners[0]).x;
  if (shift == 0 || std::abs(across) < 1) return;
  // The strip's own units along its bottom edge, as the screen shows them.
  standAside(shift * rect->LocalRect().Width() * strip.LocalScale().x / across);
}

void SequenceSkillBar::Recycle() {
  parentChara_ = nullptr;
  prepareTime_ = 0;
  if (const Handle<gui::Canvas> canvas = GetComponentInChildren<gui::Canvas>()) {
    Transform& strip = canvas->GetTransform();
    // Undone before `aside_` is cleared, or the next user of this pooled bar would take the
    // shifted place for its home.
    strip.SetLocalPosition(strip.LocalPosition() - Vec3{aside_, 0, 0});
  }
  aside_ = 0;
  ScenePool::ReturnObjectToPool(&Object());
}

}  // namespace tavu
