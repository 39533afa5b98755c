#pragma once

#include <map>
#include <vector>

#include "engine/core/handle.h"
#include "ui/framework/panel_catalogue.h"

namespace tavu {

/// One of the game's scenes, such as the login or the lobby.
class IScene {
 public:
  virtual void OnEnter() = 0;
  virtual void OnExit() = 0;
  /// The back key doesn't close such a panel.
  virtual bool IsMainMenuDefaultPanel(UIPanelType panelType) const = 0;

 protected:
  ~IScene() = default;
};

/// Panel types by scene id.
using ScenePanels = std::map<int, std::vector<UIPanelType>>;

/// The entered UI scene, and the panels that each scene opens.
namespace UIScene {

/// Set by the game's scenes, which last for the whole run or clear it.
inline IScene* current = nullptr;

void OnInit(ScenePanels defaultPanels);
void UpdateDefaultPanels(int sceneID, std::vector<UIPanelType> panels);
/// -1 when none is entered.
int curSceneID();
bool HasEntered(int sceneID);
/// Closes the panels of the scene before and opens this one's.
void EnterScene(int sceneID);
void ExitScene();
/// Of any scene, entered or not.
bool IsSceneDefaultUI(UIPanelType type);
/// `None` for a scene without default panels.
UIPanelType GetSceneDefaultToppestUI(int sceneID);

}  // namespace UIScene

/// Starts, updates and ends the whole interface. The game's subclass adds its scenes and features.
class UILogicBase : public Tracked {
 public:
  ~UILogicBase() override = default;

  /// Creates the UI root if no scene has.
  virtual void OnStart();
  virtual void OnUpdate();
  virtual void OnReset();
  virtual void OnEnd();

 protected:
  /// Listens, or stops listening, to "*_UIScene-Enter" and "*_UIScene-Exit".
  virtual void HandleBasicEvent(bool isAdd);
  virtual void StartUIFeatures() {}
  virtual void UpdateUIFeatures() {}
  virtual void EndUIFeatures() {}
  virtual void ResetUIFeatures() {}
  virtual void ResetUIScenes() {}

  ScenePanels sceneDefaultPanels;
};

}  // namespace tavu
