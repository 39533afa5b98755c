/*
 * Tracks the entered UI scene and opens or closes panels as it changes, going by a list of panel
 * types for each scene id. `UILogicBase` drives this: it starts the hub and the features before it
 * listens for scene events, and at the end stops listening before it shuts them down and leaves
 * the scene.
 */
#include "ui/framework/ui_scene.h"

#include <algorithm>

#include "shell/notify_mgr.h"
#include "ui/events.h"
#include "ui/framework/ui_asset.h"
#include "ui/framework/ui_hub.h"
#include "ui/framework/ui_linker.h"

namespace tavu {
namespace {

constexpr int kLobbyScene = 1;

int enteredScene = kNoId;

ScenePanels& DefaultPanels() {
  static auto& panels = *new ScenePanels;  // Never freed: views still close as the program ends.
  return panels;
}

}  // namespace

void UIScene::OnInit(ScenePanels defaultPanels) { DefaultPanels() = std::move(defaultPanels); }

void UIScene::UpdateDefaultPanels(int sceneID, std::vector<UIPanelType> panels) {
  DefaultPanels()[sceneID] = std::move(panels);
}

int UIScene::curSceneID() { return enteredScene; }

bool UIScene::HasEntered(int sceneID) { return enteredScene == sceneID; }

void UIScene::EnterScene(int sceneID) {
  if (sceneID == kNoId || HasEntered(sceneID)) return;
  if (enteredScene != kNoId) ExitScene();
  // Set before the panels load, so that code running as they open already sees the new scene's id.
  enteredScene = sceneID;
  for (const UIPanelType type : ValueOr(DefaultPanels(), sceneID)) UIHub::LoadUI(type);
  if (sceneID == kLobbyScene) UILinker::PreloadAssets();
}

void UIScene::ExitScene() {
  UIHub::ClearSceneAll();
  enteredScene = kNoId;
}

bool UIScene::IsSceneDefaultUI(UIPanelType type) {
  return std::ranges::any_of(DefaultPanels(),
                             [&](const auto& scene) { return std::ranges::count(scene.second, type) > 0; });
}

UIPanelType UIScene::GetSceneDefaultToppestUI(int sceneID) {
  const std::vector<UIPanelType> panels = ValueOr(DefaultPanels(), sceneID);
  // `EnterScene` opens the list from front to back, so the last one counts as the topmost.
  return panels.empty() ? UIPanelType::None : panels.back();
}

void UILogicBase::OnStart() {
  UIAsset::EnsureRoot();
  // Passes a copy: later calls of `UpdateDefaultPanels` change the scene lists, not this member.
  UIScene::OnInit(sceneDefaultPanels);
  UIHub::OnStart();
  StartUIFeatures();
  HandleBasicEvent(true);
}

void UILogicBase::OnUpdate() {
  UIHub::OnUpdate();
  UpdateUIFeatures();
}

void UILogicBase::OnReset() {
  ResetUIFeatures();
  ResetUIScenes();
}

void UILogicBase::OnEnd() {
  HandleBasicEvent(false);
  EndUIFeatures();
  UIHub::OnEnd();
  UIScene::ExitScene();
}

void UILogicBase::HandleBasicEvent(bool isAdd) {
  NotifyMgr::SetListening(isAdd, Events::UISceneEnter, UIScene::EnterScene);
  NotifyMgr::SetListening(isAdd, Events::UISceneExit, UIScene::ExitScene);
}

}  // namespace tavu
