#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tavu {

class Actor;
struct AnimationClip;
class Animator;
class Camera;
class Character;
class Damage;
class Skill;
enum class SkillResultType;

namespace gui {
class Image;
class Text;
}  // namespace gui

/// A number, a word such as "Miss" or a skill's name that rises from where it is put and returns to its pool.
class UIFloatNumber final : public Component {
  TAVU_REFLECTED(UIFloatNumber);

  /// `damage` is read only for a hit, and only within the call.
  void Perform(const Character& character, SkillResultType result, const Ref<Damage>& damage);
  void PerformCastSkill(const Character& caster, const Skill& skill);
  void Recycle();
  /// Lifts the letters of a skill's name that has just been put up over the names and numbers of `texts` still in
  /// sight that they would run into on the screen while they rise, so that each stays readable. The object stays
  /// where it was put.
  void StandClearOf(const std::vector<Handle<UIFloatNumber>>& texts);
  /// Moves the letters of a skill's name that has just been put up sideways, by no more than a side column's width, so
  /// that they stay on the screen and off the rectangles of `drawn` (the screen's pixels, y up) while they rise, where
  /// they can, near its caster at any of its heights before farther; where that has no room at the height they start
  /// at, a little higher or lower, the nearest height that has; where none has, at the height and place near its
  /// caster that `drawn` covers least. The object stays where it was put; while
  /// the camera moves, the letters keep within the stretch of the screen they were put in that what stands still
  /// leaves clear, or at the least covered place within the stretch where they meet nothing more of what stands still
  /// and lie no deeper in it. Then, as
  /// `StandClearOf`, over the texts of `texts` it would run into, where that keeps them off `drawn` too; where no clear
  /// place's lift does, at the first clear place, unlifted, or beside the names there, or, where only their place is
  /// off `drawn`, off the names still where `drawn` covers it least. While the camera carries it up or down the
  /// screen, its letters stand lower or higher to keep off what of `drawn` stands still there, all but the first
  /// `moving`, which move with the fight, short of those, of the numbers and of the names as they stand then, and fade
  /// as they are carried in where they have no room left. A name in its way that stands lower or higher too does so
  /// farther.
  void KeepInView(const std::vector<Rect>& drawn, const std::vector<Handle<UIFloatNumber>>& texts = {},
                  std::size_t moving = 0);
  /// Moves a number that has just been put up sideways, within the spread it was drawn from, off the names and numbers
  /// of `texts` still in sight and the rectangles (the screen's pixels, y up) that it would run into while it rises,
  /// those of `moving`, which move with the fight, and of `still`, which stand still on the screen: to the nearest
  /// place clear of them all. Where the spread has none at its own height, its letters stand a little higher, stacked
  /// over what it would meet, at the least height that has a clear place; where no height above has one, a little
  /// lower, under what lies across their rise, as a notice's line or a banner does. Where none has, it keeps off the
  /// names as far as it can, then off the other numbers for as many of the frames as it can, then stands at the height
  /// and place that the rest covers least; a number just put up that would still lie over another for more than a
  /// frame or two waits, unseen, for a moment, as `Waiting` says. The object never moves up or down. A number already
  /// rising is placed again so for the rest of its rise.
  /// Placed clear, while the camera moves, its letters keep within its spread and the stretch of the screen that
  /// `still` leaves clear. A result word is placed so too, with its letters in place of its object.
  void StepAsideFrom(const std::vector<Handle<UIFloatNumber>>& texts, std::span<const Rect> moving = {},
                     std::span<const Rect> still = {});
  /// Whether a number's or a name's letters would meet any of the rectangles (the screen's pixels, y up) for the rest
  /// of its rise, where they stand now; or the first of a pair of `moved` but not its second, as a bar where it stands
  /// now and where it stood before its fighter walked: one its letters already met there was weighed when they were
  /// placed.
  bool RunsInto(const std::vector<Rect>& drawn, std::span<const std::pair<Rect, Rect>> moved = {}) const;
  /// Whether the letters of a name run into `bars` (the screen's pixels, y up) and did not when last asked.
  bool ComesOnto(const std::vector<Rect>& bars);
  /// Where a number's or a word's letters stand on the screen, in pixels, y up, from now to the end of its rise, at
  /// most: what a speech bubble keeps clear of where it has room. None for a name, or where it stands behind the
  /// camera.
  std::optional<Rect> RiseOnScreen(const Camera& camera) const;
  /// Whether a number was last placed clear of everything it would run into, at some height.
  bool PlacedClear() const { return placedClear_; }
  /// Whether a number just put up waits, unseen and not yet rising, for a place off the other numbers: it is placed
  /// again each frame until it has one or has waited its most.
  bool Waiting() const { return waiting_; }
  /// Whether a number's letters stand level with a skill name's that shows, and closer beside them than the gap kept
  /// between the two, so that they read as one word.
  bool AgainstName(const UIFloatNumber& name) const;
  /// As `StepAsideFrom`, for a number placed clear that has come against a name; but where the place found lies
  /// farther than `kMostJump` of its letters' lines across the screen, they glide there over the frames that follow,
  /// since in one frame a player sees the number flicker away.
  void StepOffName(const std::vector<Handle<UIFloatNumber>>& texts, std::span<const Rect> moving,
                   std::span<const Rect> still);
  /// For a skill's name already up that is to be placed again: for the rest of its rise it keeps within a line over
  /// where it stood when something first came onto it, or over its caster's head where it stood lower.
  void KeepNear();
  /// Whether a name's caster has carried it, since it was last placed, farther along the screen than its letters are
  /// wide, as a charge does: where it was kept then, it would stand far from its caster.
  bool LeftByCaster() const;
  /// For a name that its caster has left: to be placed again from over its caster, as first, within a line of its
  /// height, off what stood still where it was placed last (the screen's pixels, y up) as well as what stands now.
  const std::vector<Rect>& PlaceFromCaster();
  /// Whether it shows a skill's name that can still be seen.
  bool ShowsSkillName() const;
  /// The object of the actor whose skill's name it shows; 0 for a number or a word.
  int CasterId() const { return casterId_; }
  /// Whether it shows a skill's name, a number or a word that can still be seen.
  bool InSight() const;
  /// How much longer it can be seen.
  float SecondsLeftInSight() const;

  /// For what the player's side deals with normal attacks, and with anything else.
  Color physicalColor, physicalCriColor, magicalColor, magicalCriColor;
  Color healColor, healCriColor, selfDamageColor;
  /// For words.
  Color specialColorSelf, specialColorOther;
  Color skillNameColor, skillNameColorEnemy;
  Handle<gui::Text> floatText;
  /// Optional; lies behind a word.
  Handle<gui::Image> textImage;

 private:
  void OnCreated() override;
  void LateUpdate() override;
  void ShowNumber(bool isSelf, const Damage& damage);
  void ShowWord(bool isSelf, SkillResultType result);
  Color NumberColor(bool isSelf, const Damage& damage) const;
  void MoveBy(float x, float y);
  /// For a name that `KeepInView` put at its first clear place, unlifted, where it would stand on another name of
  /// `texts` as they rise: the nearest place beside the names, within its reach and at the nearest of `heights`, that
  /// keeps off `drawn` too; where none does, the nearest that keeps off the names and that `drawn` covers least; where
  /// none is off the names either, it stays. The first `moving` of `drawn` move with the fight, as `KeepInView` says.
  void StandBesideNames(const std::vector<Rect>& drawn, const std::vector<Handle<UIFloatNumber>>& texts,
                        std::span<const float> heights, float low, float high, float start, std::size_t moving);
  /// Puts a name's letters so far beside and above its object, and takes away the names of `texts` that its caster put
  /// up before it that they would meet as they rise; whether any was.
  bool GiveWayOwnNames(const std::vector<Handle<UIFloatNumber>>& texts, float aside, float lift);
  /// As `KeepInView` places a name, without keeping it off `drawn` while the camera carries it.
  void StandInView(const std::vector<Rect>& drawn, const std::vector<Handle<UIFloatNumber>>& texts, std::size_t moving);
  /// Keeps how far, from where it now stands, the camera may carry a name's letters down or up the screen before they
  /// meet one of `still`, across the stretch they keep within; and how far they may stand lower or higher meanwhile
  /// before they meet one of `moving` or a number of `texts`, which the camera carries with them.
  void KeepRise(const Camera& camera, std::span<const Rect> moving, std::span<const Rect> still,
                const std::vector<Handle<UIFloatNumber>>& texts);
  /// The lift nearest `wanted` at which a name's letters, carried up or down the screen, stand short of the other names
  /// in sight as they rise from here; asks each one in the way that stands lower or higher itself to stand so much
  /// farther, in pixels at `pixels` a metre.
  float StandShortOfNames(const Camera& camera, float wanted, float pixels);
  /// Lessens how far, in metres, its letters may stand lower or higher, from where they stand now, before they meet
  /// `other`'s as the two rise.
  void RoomBeside(const Camera& camera, const UIFloatNumber& other, float& below, float& above) const;
  /// Where its letters stand on the screen now, half their size, and a canvas unit there, in pixels.
  struct Letters {
    Vec2 at, half;
    float unit;
  };
  /// Where its letters are kept across this frame, or with `kept` false where they are drawn.
  std::optional<Letters> LettersOnScreen(const Camera& camera, bool kept = true) const;
  /// Whether a name's letters, shown, stand within a space of the rectangle (the screen's pixels, y up), as a placed
  /// name keeps off the combo counter's letters.
  bool Against(const Camera& camera, const Rect& kept) const;
  /// Of its name and each number within a space of it that was put up where no place was clear, and so has none to
  /// step to, hides the one put up first for the rest of its rise, as of two names.
  void PartFromNumbers();
  /// Of its name and each other name that shows within a space of it, hides the one put up first for the rest of its
  /// rise.
  void PartFromNames(const Camera& camera);
  /// Moves a name's object as far as its caster has moved since it was last looked at.
  void FollowCaster();
  /// Carries a number's letters on towards where it was placed again.
  void Glide();
  /// Moves a number to a place within its spread, and between `low` and `high`, with its letters lifted so far.
  void PlaceAt(float spread, float lift, float low, float high);
  /// Where a number just put up found no place off the other numbers: it waits for one, as `Waiting` says, while its
  /// most wait lasts.
  void Wait();
  void StopWaiting();
  /// Puts the letters so far beside and above the object, along the screen, which the object faces.
  void Offset(float aside, float lift);
  /// Where its letters rise from, with the offset.
  Vec3 Placed(Vec3 right, Vec3 up) const;
  void Play();
  /// How far its animation has played its clip, in seconds, as its letters show it.
  float Played() const;
  /// Numbers and words are drawn in the label's font without bold or italic, whatever its style gives it; a skill's
  /// name takes what the label's style gives it, whatever its pooled text showed before.
  void Plain();
  void ShowText(const std::string& text);
  // The text, in metres on the plane it is drawn in, at its full size, given its `Metres`; and how its animation raises
  // and scales it.
  float Width(float metres) const;
  float Line(float metres) const;
  float Rise(float seconds, float metres) const;
  float Size(float seconds) const;
  float LargestSize() const;
  /// A canvas unit in metres, at the full size of the label's canvas; `Size` gives what the animation makes of it.
  float Metres() const;
  /// For a text just put up: calls `step(beside, halfWidth, above, line, metre, space)` at each moment that both are in
  /// sight from now on, as the screen shows them, in pixels: how far apart their middles stand across, half their
  /// widths side by side, how far this one stands above the other, half their heights one over the other, a metre along
  /// the screen where this one stands, and a space at the smaller one's size.
  template <class Step>
  void FollowOnScreen(const Camera& camera, const UIFloatNumber& other, Step step) const;
  /// Where a text stands on the screen as it rises from now on, in pixels: the middle of its letters, half their
  /// size with a gap beside them, how far a metre of its spread moves them across, each metre `across` of which
  /// moves so far across the camera, and a metre up the screen.
  struct Moment {
    Vec2 at, half;
    float step, metre;
  };
  const std::vector<Moment>& MomentsOnScreen(const Camera& camera, float across) const;
  /// Where its letters may stand on the screen for the rest of its rise, at most, in pixels, y up: between the lowest
  /// and the highest of its animation's heights, at its largest size, and wider and higher by half; none where it
  /// stands behind the camera.
  std::optional<Rect> RoughlyOnScreen(const Camera& camera) const;
  /// The places within `reach` either way from where it stood at `at` at which its letters stay on the screen all
  /// the while; the whole reach where none do.
  static std::pair<float, float> OnTheScreen(const Camera& camera, const std::vector<Moment>& moments, float at,
                                             float reach);
  /// Calls `block(from, to, share)` with the places within `reach`, from where it stood at `at`, at which it would
  /// meet each of the rectangles while it rises with its letters lifted so many metres, and the share of the moments
  /// at which it meets it.
  template <class Block>
  static void BlockOnScreen(const std::vector<Moment>& moments, std::span<const Rect> drawn, float at, float lift,
                            float reach, Block block);
  /// The pixels across the screen between which its letters' middle stands, at the first of the moments, at the places
  /// `from` and `to` of the spread, where it stood at `at`; none without moments.
  static std::optional<std::pair<float, float>> Across(const std::vector<Moment>& moments, float at, float from,
                                                       float to);
  /// Keeps, from the moments at which a number stands as it rises, the stretch of the screen's pixels across around
  /// `place` within which its letters, lifted so far, meet none of `still`.
  void KeepAcross(const Camera& camera, const std::vector<Moment>& moments, std::span<const Rect> still, float lift,
                  float place);

  Handle<Animator> animator_;
  bool showsSkillName_ = false;
  int casterId_ = 0;
  /// The actor whose skill's name it shows, and where it stood when last looked at: the name goes where it goes.
  Handle<Actor> caster_;
  Vec3 casterAt_{0};
  /// Where its caster stood when the name was last placed.
  std::optional<Vec3> placedAt_;
  /// What stood still on the screen, which it was kept off, when it was last placed.
  std::vector<Rect> placedStill_;
  /// A result word, whose object stays where it was put: its letters step aside, within a number's spread.
  bool isWord_ = false;
  /// What the animation plays for a name, a number or a word.
  Ref<const AnimationClip> clip_;
  /// Placed clear of everything it would run into.
  bool placedClear_ = false;
  /// A name ran into the hero's bars when last asked.
  bool onHeroBars_ = false;
  /// Whether it waits for a place, unseen, and since when, in game seconds.
  bool waiting_ = false;
  std::optional<float> waitingSince_;
  /// How far a number was put beside where it was asked for; how far a word's letters stand beside its object.
  float spread_ = 0;
  /// How far its letters stand beside and above the object, in metres along the screen.
  float aside_ = 0, lift_ = 0;
  /// Between which of the screen's pixels across the letters' middle of a name, or of a number placed clear, keeps
  /// while it rises: the clear stretch it was put in, as the camera then stood. A camera that follows the fight
  /// carries the object across the screen.
  std::optional<std::pair<float, float>> keptAcross_;
  /// How far a name's letters may be carried down and up the screen from where they were put, in pixels, before they
  /// meet what stands still there; where its object then stood on the screen, how high its letters stood, and how low
  /// and how high they may stand before they meet what moves with them.
  struct Carried {
    float down, up, objectAt, lift, lowest, highest;
  };
  std::optional<Carried> keptRise_;
  /// How far, in pixels, names beside it that stand lower or higher asked it to stand lower or higher in the next
  /// frame.
  float pushedDown_ = 0, pushedUp_ = 0;
  /// How high over its caster a name's letters may stand, in metres; none while it has not been placed again.
  std::optional<float> mostLift_;
  /// A name that could stand only partly under the interface, and so isn't shown.
  bool cut_ = false;
  /// Where the letters' canvas stands in the object when not offset.
  Vec3 home_{0};
  /// How far its letters still stand from where a number was placed again, in metres along the screen: they glide
  /// there by at most `kMostJump` of their lines a frame.
  Vec2 glide_{0};
  /// The label's own style, which skill names keep.
  bool nameBold_ = false, nameItalic_ = false;
  /// The text's width in the label's units, laid out once for each text shown: laying out allocates, and each new
  /// text asks it of every name still in sight.
  mutable std::optional<float> preferredWidth_, preferredHeight_;
};

}  // namespace tavu
