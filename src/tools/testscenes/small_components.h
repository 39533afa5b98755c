#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "tools/testscenes/gui_component.h"

namespace tavu {

class AINaviationAgent;
class ActorStatsCollection;
class Player;

/// Follows a navigation path to `target` over the mesh, computed again in every frame from the nearest mesh points of
/// both ends. The path is for looking at; nothing walks it.
class testAI final : public Component {
  TAVU_REFLECTED(testAI);

  Handle<SceneObject> target;
  /// A probe point for the path queries; optional.
  Handle<SceneObject> testPt;
  /// The last path computed; empty when an end is off the mesh.
  std::vector<Vec3> path;
  std::vector<Vec3> waypoints;
  Handle<AINaviationAgent> agent;

 private:
  void OnStarted() override;
  void Update() override;
};

/// A utility-AI duel: a test player with utility AI 1 against monster 1005.
class AITest final : public Component {
  TAVU_REFLECTED(AITest);

  int charaId = 205;
  Handle<Player> player;

 private:
  void OnStarted() override;
};

/// Makes the player character already on its object the local player, with fixed test stats.
class PlayerTest final : public Component {
  TAVU_REFLECTED(PlayerTest);

  /// Always 1 once started.
  int testLevel = 1;
  Handle<Player> player;

 private:
  void OnStarted() override;
};

/// Writes a character's stats to the log.
class StatTest final : public Component {
  TAVU_REFLECTED(StatTest);

  /// A line "Stat NAME's value is VALUE" for each stat that the collection holds, in the order of their types.
  static void DisplayStatValues(const ActorStatsCollection& stats);
};

/// Opens no layer yet: each operation is a place to try a layer from the test scene's button of its name.
class testLayer final : public GuiComponent {
  TAVU_REFLECTED(testLayer);

  void openGiftLayer() {}
  void openSettingLayer() {}
  void openMailLayer() {}
  void openShareLayer() {}

 private:
  void OnGUI() override;
};

/// A fixed button, "Damage physical 1000", whose press does nothing.
class testFloatNumber final : public GuiComponent {
  TAVU_REFLECTED(testFloatNumber);

 private:
  void OnGUI() override;
};

/// A place in a test scene for trying the bag out; it does nothing yet.
class testInventory final : public Component {
  TAVU_REFLECTED(testInventory);
};

/// Places for a model shown in the interface and for its camera, kept for test scenes still to come; they hold nothing.
class ModelUIXXX {};
class ModelUICameraXXX {};

}  // namespace tavu
