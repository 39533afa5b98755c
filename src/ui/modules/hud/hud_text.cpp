/*
 * Loads labels from named assets, hangs them under the container for their kind and places them on
 * the screen. World positions pass through the current camera and the screen's scale before they
 * become anchored positions. Bubbles can also arrive as a `UWBubbleInfo` notification, which calls
 * `SetBubble`. The makers that return a handle give an empty one when the asset doesn't load.
 */
#include "ui/modules/hud/hud_text.h"

#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/gui/text.h"
#include "engine/render/camera.h"
#include "ui/events.h"
#include "ui/framework/ui_asset.h"
#include "ui/framework/ui_notify_mgr.h"
#include "ui/modules/hud/hud_label.h"
#include "ui/modules/hud/hud_support.h"
#include "ui/modules/module_camera.h"
#include "ui/widgets/ui_adapt_screen.h"

namespace tavu {
namespace {

/// Not through a panel layer, which would stretch it over the screen. Without a container it stays on the canvas.
Handle<SceneObject> LoadLabel(std::string_view asset, Handle<SceneObject> container) {
  const Handle<SceneObject> label = UIAsset::EnsureRoot().LoadPanelByName(asset, Enum_UIAsset::UI_Hud);
  if (label && container) label->SetParent(container, Keep::Local);
  return label;
}

// The object must carry a `UText`, which is used unchecked. Color and size are stored before
// `SetInfo`, because it reads both to draw the text and size its box.
void Write(SceneObject& object, const std::string& text, Vec2 position, Color color, int size) {
  UIHudText::SetConPos(object, position.x, position.y);
  UText& label = *object.GetComponent<UText>();
  label.color = color;
  label.pos = position;
  label.size = size;
  label.SetInfo(text);
}

}  // namespace

TAVU_REFLECT(UIHudText, Component, root_HP, root_SkillTip, root_Bubble, root_MainTownTitle);

Handle<UIHudText> UIHudText::Instance() {
  return RegisteredOrError<UIHudText>("====== TavuUI-UN ===> no ui hud text util found !");
}

void UIHudText::OnCreated() {
  Singleton<UIHudText>::Register(*this);
  UINotifyMgr::Register(this, &UIHudText::SetBubble, Events::UWBubbleInfo);
}

Vec2 UIHudText::GetScreenPos(Vec3 worldPosition) const {
  const auto cameras = Module_Camera::Instance();
  const Handle<Camera> camera = cameras ? cameras->GetCurCamera() : nullptr;
  if (!camera) return {0, 0};
  // The depth is dropped and the rest scaled: a screen point of (800, 400) at a scale of 0.5 gives
  // (400, 200).
  return Vec2(camera->WorldToScreenPoint(worldPosition)) * UIAdaptScreen::Instance()->GetScaleValue();
}

void UIHudText::SetConPos(SceneObject& label, float x, float y) {
  label.GetComponent<gui::RectTransform>()->SetAnchoredPosition({x, y});
}

Handle<SceneObject> UIHudText::CreateText(const std::string& text, Vec2 position, Color color, int size,
                                          std::string_view asset) {
  // The empty container leaves the label on the canvas.
  const Handle<SceneObject> label = LoadLabel(asset, {});
  if (label) Write(*label, text, position, color, size);
  return label;
}

Handle<SceneObject> UIHudText::SetHP(Vec3 worldPosition, std::string_view asset) {
  const Handle<SceneObject> label = LoadLabel(asset, root_HP);
  const Vec2 position = GetPopTxtPos(worldPosition);
  if (label) SetConPos(*label, position.x, position.y);
  return label;
}

void UIHudText::SetBubble(Vec3 worldPosition, const std::string& text) {
  if (const Handle<SceneObject> label = LoadLabel("UI_UText_Bubble", root_Bubble)) {
    Write(*label, text, GetPopTxtPos(worldPosition), GetPopTxtColor(), GetPopTxtFontSize());
  }
}

Handle<SceneObject> UIHudText::SetBubble_New(std::string_view asset) {
  const Handle<SceneObject> label = LoadLabel(asset, root_Bubble);
  // A missing root is only logged: a label that did load is still returned, standing on the
  // canvas.
  if (!label || !root_Bubble) LogError("====== TavuUN / Module / UI / bubble ui need a ui specify root!");
  return label;
}

Handle<SceneObject> UIHudText::SetSkillTip(float x, float y, bool isEnemy, std::string_view asset,
                                           const std::string& name) {
  const Handle<SceneObject> object = LoadLabel(asset, root_SkillTip);
  if (!object) return {};
  UText& label = *object->GetComponent<UText>();
  label.SetStyle(isEnemy ? UText::kEnemyStyle : UText::kPlayerStyle);
  // Written straight to the text part, not through `SetInfo`, so the template's own font size,
  // color and box stay and `anim` isn't played.
  label.tObj->SetText(name);
  SetConPos(*object, x, y);
  return object;
}

std::string UIHudText::GetPopTxtFormat(int value, UIEnum_HudTxt_PropType type) {
  // A negative number brings its own sign and gets no prefix, whatever the type: -5 gives "-5".
  if (value < 0) return ToText(value);
  const std::string gain = "+" + ToText(value);
  switch (type) {
    case UIEnum_HudTxt_PropType::Hp:
      // Zero is told in words for the named types: 12 gives "Hp+12", 0 gives "Resist" and a line
      // break.
      return value > 0 ? "Hp" + gain : "Resist\n";
    case UIEnum_HudTxt_PropType::Def:
      return value > 0 ? "Defend" + gain : "Defend state full\n";
    case UIEnum_HudTxt_PropType::Addv:
      return value > 0 ? "Output" + gain : "Output state full\n";
    default:
      // Other types show the bare gain, as "+12", and an empty text for zero.
      return value > 0 ? gain : "";
  }
}

}  // namespace tavu
