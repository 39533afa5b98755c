#pragma once

#include <string_view>

#include "engine/core/ref.h"

namespace tavu {

struct guide_config;

/// What rules need to know of the tutorial guide, which lies above them.
class IGuideState {
 public:
  /// The guide module sets itself here for as long as it exists.
  static inline IGuideState* current = nullptr;

  /// Empty unless a guide is running.
  virtual Ref<guide_config> RunningStep() const = 0;
  /// Advances only if the current step points at that button of that panel.
  virtual bool GoNext(std::string_view panelName, std::string_view buttonName) = 0;
  /// False when the tutorial is switched off, so that no lesson will ever run.
  virtual bool IsSwitchedOn() const = 0;

 protected:
  ~IGuideState() = default;
};

namespace GuideState {

/// Empty without the module or a running guide.
inline Ref<guide_config> RunningStep() { return IGuideState::current ? IGuideState::current->RunningStep() : nullptr; }
bool IsRunning(int group);
/// By the player's guide records.
bool HasCompleted(int group);
/// No lesson will run: the player skipped them all, or the tutorial is switched off.
bool LessonsOver();

/// A tutorial's free action asked for at that step and not yet done: its step was reported as it was sent, so the guide
/// is over, and a request that was lost or refused leaves the player to ask again as guided until one is done. By the
/// entered character, for the run.
void OweGrant(int step);
bool OwesGrant(int step);
/// The action is done.
void SettleGrant(int step);

}  // namespace GuideState

/// The lesson in combining jewels, and its step that opens the combining panel.
inline constexpr int kCombineGuideGroup = 48;
inline constexpr int kCombineGuideStep = 1484;

/// The maze's lesson in defence.
inline constexpr int kDefenceLesson = 20;

/// The lesson that welcomes a new player.
inline constexpr int kWelcomeGuide = 1;

}  // namespace tavu
