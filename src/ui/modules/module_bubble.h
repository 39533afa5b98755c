#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/singleton.h"

namespace tavu {

class BubbleActor;
struct CharacterEventArgs;

/// Speech bubbles that follow the characters.
class Module_Bubble final : public Component {
  TAVU_REFLECTED(Module_Bubble);

  /// Empty if there is none.
  static Handle<Module_Bubble> Instance() { return Singleton<Module_Bubble>::Registered(); }

  /// Shows the `balloon_config` row over the speaker, in place of what that was saying.
  void TurnSpeak(int bubbleID, Handle<SceneObject> speaker);
  /// Bubbles that are showing carry on.
  void SetEnable(bool enable) { isEnable_ = enable; }
  void ClearAll();
  /// Where the papers of the bubbles showing or fading, or to speak within so many seconds, stand or are to stand on
  /// the screen's canvas, y up.
  std::vector<Rect> Papers(float within = 0) const;
  /// How many lines bubbles have been given, and how many times one has stepped to another place to keep clear: what
  /// rises over the fight may have to keep clear of it there.
  std::uint64_t PlacesTaken() const { return placesTaken_; }

  /// Adds what a bubble keeps clear of besides the interface's words, buttons, pictures and bars, on the screen's
  /// canvas, y up, from its lower left corner, set by the screen that draws them: to `drawn` the bars over the
  /// fighters, and to `never` what it never stands under, even where no place near its speaker is clear, as the
  /// stage's banner.
  static inline std::function<void(std::vector<Rect>& drawn, std::vector<Rect>& never)> keepClearOf;
  /// Adds to `drawn` what a bubble keeps clear of only where a place over or beside its speaker is, set by the screen
  /// that draws them, on the same canvas: the numbers that found no clear place beside the bubbles.
  static inline std::function<void(std::vector<Rect>& drawn)> keepOffWhereRoom;
  /// In the canvas's units: the room a paper keeps from what it keeps clear of.
  static constexpr float kPaperRoom = 8;

  std::string uiAsset = "UI_HudText_Bubble";
  /// From the speaker's feet, before scaling.
  Vec2 uiOffset{0, 222};
  /// In seconds.
  float delayToFadeout = 0.1f;
  float fadeoutAnimTime = 0.2f;
  /// Half of it is kept between a bubble's middle and the screen's edge.
  float bubbleWidth = 300;
  /// Has `testModel` say a sample line in place of every bubble.
  bool isTest = false;
  Handle<SceneObject> testModel;

 private:
  void OnCreated() override;
  void OnDestroyed() override { ClearAll(); }
  void Update() override;
  void OnCharacterDie(const CharacterEventArgs& args);
  BubbleActor& FreeBubble();
  void SpeakDirectly(BubbleActor& bubble);
  /// Where a bubble stands by its point: over its speaker, by the offset.
  Vec2 PlaceOver(const SceneObject& speaker) const;
  /// The same, or where its paper would cover what it keeps clear of, the nearest place up or beside it that covers
  /// none of that, and while it stays clear, the one last taken; where none near is clear, the one that covers least,
  /// or while it covers little more, the one last taken, never under the top bar or what `keepClearOf` gives as
  /// `never`. A step to another place counts among the places taken.
  Vec2 PlaceClear(BubbleActor& bubble) const;
  /// The same, uncounted.
  Vec2 FindPlace(BubbleActor& bubble) const;
  /// Puts the point of a bubble standing at `place` under its paper where it comes nearest to the speaker.
  void PointAtSpeaker(BubbleActor& bubble, Vec2 place) const;

  bool isEnable_ = true;
  std::vector<Ref<BubbleActor>> bubbles_;
  mutable std::uint64_t placesTaken_ = 0;
  /// What the interface draws, on the screen's canvas from its lower left corner, and at which frame it was read.
  mutable std::vector<Rect> interface_;
  mutable std::optional<int> interfaceReadAt_;
  /// How high a paper may reach on that canvas: to the top bar's foot while the top bar shows, else the screen's top.
  mutable std::optional<float> topBarFoot_;
};

}  // namespace tavu
