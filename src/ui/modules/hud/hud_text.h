#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tavu {

enum class UIEnum_HudTxt_PropType { None, Hp, Def, Addv };

/// Owns the containers of the labels that float over the 3D scene. Positions are in UI units from the bottom left.
class UIHudText : public Component {
  TAVU_REFLECTED(UIHudText);

  /// The last one created; empty, with an error, if there is none.
  static Handle<UIHudText> Instance();

  /// The origin without a camera.
  Vec2 GetScreenPos(Vec3 worldPosition) const;
  Vec2 GetPopTxtPos(Vec3 worldPosition) const { return GetScreenPos(worldPosition); }
  static void SetConPos(SceneObject& label, float x, float y);

  // Each makes a label from a template that carries a `UText`.
  Handle<SceneObject> CreateText(const std::string& text, Vec2 position, Color color, int size, std::string_view asset);
  Handle<SceneObject> SetHP(Vec3 worldPosition, std::string_view asset);
  void SetBubble(Vec3 worldPosition, const std::string& text);
  Handle<SceneObject> SetBubble_New(std::string_view asset);
  Handle<SceneObject> SetSkillTip(float x, float y, bool isEnemy, std::string_view asset, const std::string& name);

  static Color GetPopTxtColor() { return Color::White(); }
  static int GetPopTxtFontSize() { return 20; }
  static std::string GetPopTxtFormat(int value, UIEnum_HudTxt_PropType type);

  Handle<SceneObject> root_HP, root_SkillTip, root_Bubble, root_MainTownTitle;

 private:
  void OnCreated() override;
};

}  // namespace tavu
