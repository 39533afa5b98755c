#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "tools/testscenes/gui_component.h"

namespace tavu {

class Player;
class Skill;
class TestModePanel;

/// The root of the character test scene: a draggable "Console" window showing the current test page, and two buttons
/// that make the local player attack or cast the skill chosen on the main page. All of it is laid out on the 480 × 800
/// canvas, scaled to the screen.
class testChara final : public GuiComponent {
  TAVU_REFLECTED(testChara);

  /// Empty before the scene starts.
  static Handle<testChara> Instance();

  TestModePanel* CurrentPanel() const { return testPanel_; }
  /// A page other than the current one becomes current and is initialised.
  void SetCurrentPanel(TestModePanel& panel);
  void InitNormalPage();
  /// The last player that the second button cast for makes its normal attack.
  void Attack();
  /// A copy of `currentSkill`, cast by the local player.
  void CastSkill(bool checkCondition);

  float damageRate = 1;
  bool randomDamage = false;
  float windowHeight = 400;
  float skillWidth = 60;
  float skillPosY = 600;
  float skillPosX = 400;
  float skillLineH = 80;
  /// Moved when the window is dragged.
  Rect windowRect{{10, 10}, {490, 410}};
  float virtualWidth = 480;
  float virtualHeight = 800;
  /// Pets summoned on the main page take these utility AIs instead of the animator AI.
  bool UseUAI = false;
  /// The main page's pet control makes fight pets.
  bool FightPet = false;
  std::vector<int> PetAI;

  Handle<Player> player;
  Ref<Skill> currentSkill;

 private:
  void OnStarted() override;
  void OnDestroyed() override;
  void Update() override;
  void OnGUI() override;
  void DrawWindow();

  /// From the canvas to the screen, taken as the scene starts.
  Vec2 guiScale_{1, 1};
  TestModePanel* testPanel_ = nullptr;
};

}  // namespace tavu
