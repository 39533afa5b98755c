#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/singleton.h"

namespace tavu {

/// Lets a progress bar creep up in steps behind the real progress.
class ProgSimulator : public Component {
  TAVU_REFLECTED(ProgSimulator);

  /// The last one created, or else a new one.
  static ProgSimulator& Instance() { return Singleton<ProgSimulator>::FindOrCreate("ProgSimulator"); }

  /// Starts from 0.
  void SetStart(std::function<void(float)> onProgress);
  void SetIntervalAdd(float step) { intervalAdd = step; }
  void SetCompleteCallback(std::function<void()> onComplete) { onComplete_ = std::move(onComplete); }
  /// The real progress, which the bar passes by at most one step.
  void SetMax(float maxRate);
  void SetRealComplete();
  /// Stops without calling back.
  void SetEnd();
  /// Stops and calls the completion callback.
  void End();

  float intervalAdd = 0.01f;
  /// The seconds between two steps.
  float intervalTime = 0.1f;
  /// False passes the real progress straight through.
  bool isEnable = true;

 private:
  void OnCreated() override { Singleton<ProgSimulator>::Register(*this); }
  void Update() override;

  std::function<void(float)> onProgress_;
  std::function<void()> onComplete_;
  float timeGO_ = 0;
  float curRate_ = 0;
  float maxRate_ = 0;
  bool isStart_ = false;
  bool isRealComplete_ = false;
};

}  // namespace tavu
