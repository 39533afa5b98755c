#pragma once

namespace tavu {

class SceneObject;

/// Gives a template's object the widget that suits the control on it, unless it has one; see docs/widgets.md. The
/// `slot` and `event` attributes call it. With `raises_events`, an object that is no control becomes a button.
void AttachWidget(SceneObject& object, bool raises_events);

/// Registers the widgets' types, and their elements and attributes for templates.
void RegisterWidgets();

}  // namespace tavu
