/*
 * Connects the interface to the engine: `RegisterGui` registers the component types and asset
 * providers and hooks two steps into the frame. The input step fits the canvases and handles
 * events; the collecting step has each canvas submit its drawing.
 */
#include "engine/gui/gui.h"

#include <array>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/reflect.h"
#include "engine/gui/canvas.h"
#include "engine/gui/immediate.h"
#include "engine/gui/input_field.h"
#include "engine/gui/layout.h"
#include "engine/gui/scroll_view.h"
#include "engine/gui/slider.h"
#include "engine/gui/template.h"
#include "engine/render/draw_list.h"
#include "engine/scene/prefab.h"
#include "engine/scene/world.h"

namespace tavu::gui {
namespace {

/// Each frame's lists of canvases, kept so that their memory is reused.
std::vector<Handle<Canvas>>& ListedCanvases(int use) {
  // List 0 serves input and list 1 drawing; `at` throws for any other number.
  static std::array<std::vector<Handle<Canvas>>, 2> lists;
  return lists.at(use);
}

void BeginFrame() {
  std::vector<Handle<Canvas>>& canvases = ListedCanvases(0);
  Canvas::AllInOrder(canvases);
  // Fitting comes before input, so that hits are tested against canvases that match the current
  // screen.
  for (const Handle<Canvas>& canvas : canvases) canvas->FitToScreen();
  // A developer window takes the presses over it.
  if (immediate::CapturesPointer()) return;
  // Without an enabled event system, input is simply left alone.
  if (const Handle<EventSystem> events = EventSystem::Current()) events->ProcessInput();
}

void SubmitCanvases(DrawListQueue& queue) {
  std::vector<Handle<Canvas>>& canvases = ListedCanvases(1);
  Canvas::AllInOrder(canvases);
  // Submitted in the order that `HitTest` walks backwards, so what is submitted last is hit first.
  for (const Handle<Canvas>& canvas : canvases) canvas->Submit(queue);
}

}  // namespace

void RegisterGui() {
  RegisterTypes<RectTransform, Canvas, CanvasScaler, CanvasGroup, Mask, EventSystem, Graphic, Image, RawImage, Text,
                Button, Slider, InputField, Scrollbar, ScrollView, TemplateLayout, LayoutLine>();
  Assets::RegisterProvider<Sprite>(FindSprite);
  RegisterAssetType<Sprite>(FindSprite);
  Assets::RegisterProvider<Prefab>(FindTemplatePrefab);
  World::AddHook(FramePhase::Input, BeginFrame);
  DrawListQueue::OnCollect().Add(SubmitCanvases);
  immediate::Register();
}

}  // namespace tavu::gui
