#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tavu {

class Character;
class Component;
class Damage;
class EffectSpawner;
class Skill;
class UIFloatNumber;
enum class SkillResultType;
struct DamageEventArgs;
struct SkillResultArgs;

/// Turns battle events into floating texts and bursts of coins.
class BattleHUDManager : public Tracked {
 public:
  static BattleHUDManager& Instance();

  // Empty while the scene lacks the spawner.
  static Handle<EffectSpawner> GoldEffect();
  static Handle<EffectSpawner> ExpEffect();
  static Handle<EffectSpawner> DiamondEffect();

  /// The interface's words and pictures in the screen's side columns of shortcuts, in the screen's pixels, y up.
  static const std::vector<Rect>& SideColumnsDrawn();
  /// Adds where the bars shown over the fighters (health, cast and preparation) stand on the screen, in the screen's
  /// pixels, y up, all but `except`.
  static void BarsDrawn(Handle<Component> except, std::vector<Rect>& drawn);
  /// Where the combo counter's letters stand while its panel shows, as a name is placed off them, in the screen's
  /// pixels, y up; empty while it doesn't show.
  static Rect ComboCounterDrawn();

  void PreloadAssets();
  /// Listens from `Init` to `Release`.
  void Init();
  void Release();
  void Active() { IsActive = true; }
  void Deactive() { IsActive = false; }

  void SpawnDamageText(const Ref<Damage>& damage, SkillResultType type, const Ref<Character>& character);
  void SpwanSkillText(const Skill& skill);
  /// Once a frame, while numbers rise: places again those that a notice, a window, a speech bubble, a banner (or
  /// where it has slid or grown) or a fighter's bar which has come since would cover, or a fighter's bars once the
  /// fighter has carried them onto one; and the skill names that any but the bars would cover.
  void KeepNumbersClear();
  /// Places again the numbers placed clear that have come against a skill's name where it now stands: the name holds
  /// its place on the screen while the camera pans, and a number moves with the fight.
  void KeepNumbersOff(const UIFloatNumber& name);

  /// The skill names and numbers put up lately, some of which may have gone.
  const std::vector<Handle<UIFloatNumber>>& ShownTexts() const { return shownTexts_; }

  /// Whether hit results are shown. Skill names and coins always are.
  bool IsActive = false;

 private:
  void OnResultCallback(const SkillResultArgs& args);
  void OnCharacterKilledCallback(const DamageEventArgs& args);
  void OnCharacterCastSkillCallback(const Ref<Skill>& skill);

  /// Keeps `text` among those a new skill name stands clear of.
  void Remember(const Handle<UIFloatNumber>& text);
  /// Places a skill's name off what is drawn over the fight, and off `stillBefore` too.
  void PlaceName(UIFloatNumber& name, std::span<const Rect> stillBefore = {});
  /// The camera follows the hero, whose bars stand still on the screen while the fight slides under them, and the hero
  /// and a name's caster walk: a name that they come onto, the hero's own as it charges too, is placed again, off them.
  void KeepNamesOffHeroBars();
  /// Keeps `text` to be placed once a camera shows the fight, if none does now.
  void KeepIfUnplaced(const Handle<UIFloatNumber>& text);

  /// The skill names and numbers put up lately, some of which may have gone.
  std::vector<Handle<UIFloatNumber>> shownTexts_;
  /// The windows shown when last looked, by their objects, and whether each had come to rest.
  std::vector<std::pair<int, bool>> windowsSeen_;
  /// The bars over the fighters shown when last looked, by their objects and their fighters'.
  std::vector<std::pair<int, int>> barsSeen_;
  /// Where the hero stood when its bars were last looked at.
  std::optional<Vec3> heroSeenAt_;
  /// Where the other fighters near a number stood when their bars were last looked at, by their bodies' objects.
  std::vector<std::pair<int, Vec3>> fightersSeen_;
  /// Where the notices stood, in the screen's pixels, when last looked.
  std::vector<Rect> noticesSeen_;
  /// Put up while no camera showed the fight: they are placed once one does.
  std::vector<Handle<UIFloatNumber>> unplaced_;
  /// How many places the bubbles had taken, and where the banners stood, in the screen's pixels, when last looked.
  std::uint64_t placesSeen_ = 0;
  std::vector<Rect> bannersSeen_;
  /// Where the bubbles' papers stood, in the screen's pixels, when the numbers were last looked at against them.
  std::vector<Rect> papersSeen_;
  int lookedAt_ = -1;
};

}  // namespace tavu
