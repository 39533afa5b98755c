#pragma once

#include <string>

#include "engine/gui/events.h"
#include "engine/gui/graphic.h"
#include "ui/framework/ui_preview.h"

namespace tavu {

/// An invisible area that sends its clicks and drags on as bus events, with the `gui::PointerEvent`.
class UIEventRedirect final : public gui::Graphic, public gui::IPointerHandler, public gui::IDragHandler {
  TAVU_REFLECTED(UIEventRedirect);

  /// An event without a name is not sent.
  void SetEvtsName(std::string click, std::string drag, std::string dragEnd);

  void OnPointerClick(const gui::PointerEvent& event) override;
  void OnDrag(const gui::PointerEvent& event) override;
  void OnEndDrag(const gui::PointerEvent& event) override;

  std::string EventNameClick, EventNameDrag, EventNameDragEnd;

 private:
  bool isDragged_ = false;
};

/// Beside a raw image: shows a stage in it, which a click prods and a drag turns. In a template it is `<Preview slot>`.
class UIRImg final : public Component, public IPreviewImage {
  TAVU_REFLECTED(UIRImg);

  Handle<SceneObject> SetInfo(const AnyValue& data, const std::string& assetName) override;
  /// The pointer doesn't reach such a stage; its panel drives it.
  Handle<SceneObject> SetInfo(int typid, const std::string& assetName) override;

  bool isInteractiveEnable = true;
  /// Made over the whole image unless the template gives one.
  Handle<UIEventRedirect> evtHolder;

 private:
  void OnCreated() override;
  void OnDestroyed() override;
  void OnClick(const gui::PointerEvent& event);
  void OnDrag(const gui::PointerEvent& event);
  void OnDragEnd(const gui::PointerEvent& event) { OnDrag(event); }

  Handle<IUI3DModel> preview_;
};

}  // namespace tavu
