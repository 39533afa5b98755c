#include "engine/gui/gui.h"

#include "engine/assets/assets.h"
#include "engine/core/reflect.h"
#include "engine/gui/canvas.h"
#include "engine/gui/input_field.h"
#include "engine/gui/scroll_view.h"
#include "engine/gui/slider.h"
#include "engine/gui/template.h"
#include "engine/render/draw_list.h"
#include "engine/scene/prefab.h"
#include "engine/scene/world.h"

namespace tavu::gui {
namespace {

void BeginFrame() {
  for (const Handle<Canvas>& canvas : Canvas::AllInOrder()) canvas->FitToScreen();
  if (const Handle<EventSystem> events = EventSystem::Current()) events->ProcessInput();
}

void SubmitCanvases(DrawListQueue& queue) {
  for (const Handle<Canvas>& canvas : Canvas::AllInOrder()) canvas->Submit(queue);
}

}  // namespace

void RegisterGui() {
  RegisterTypes<RectTransform, Canvas, CanvasScaler, CanvasGroup, Mask, EventSystem, Graphic, Image, RawImage, Text,
                Button, Slider, InputField, Scrollbar, ScrollView>();
  Assets::RegisterProvider<Sprite>(FindSprite);
  RegisterAssetType<Sprite>(FindSprite);
  Assets::RegisterProvider<Prefab>(FindTemplatePrefab);
  World::AddHook(FramePhase::Input, BeginFrame);
  DrawListQueue::OnCollect().Add(SubmitCanvases);
}

}  // namespace tavu::gui
