/*
 * Builds the scene objects of one expanded template. The `Element` constructor works down the
 * markup, making objects and components and moving layout attributes into a tree of boxes.
 * `BuildObjects` then runs four steps, each over the whole tree: fields of added components,
 * extensions, leftover attributes, links. Taking an attribute removes it, so one that nobody took
 * has to match a component's field in the third step. Layout is worked out from the boxes at the
 * end.
 */
#include "engine/gui/template_builder.h"

#include <fmt/format.h>

#include <list>
#include <utility>

#include "engine/assets/xml_file.h"
#include "engine/core/ordered_map.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/gui/group.h"
#include "engine/gui/image.h"
#include "engine/gui/layout.h"
#include "engine/gui/template.h"
#include "engine/gui/text.h"
#include "engine/gui/theme.h"
#include "engine/scene/prefab_reader.h"

namespace tavu::gui {
namespace {

struct Extensions {
  OrderedMap<std::string, std::function<void(TemplateElement&)>> elements;
  OrderedMap<std::string, std::function<void(TemplateElement&, const std::string&)>> attributes;
};

// A local static is made on the first call, so handlers can be registered from static initialisers
// of other source files, whatever order those run in.
Extensions& TheExtensions() {
  static Extensions extensions;
  return extensions;
}

/// In the order of `TextAnchor`.
constexpr std::string_view kPlaces[] = {"top-left", "top",         "top-right", "left",        "center",
                                        "right",    "bottom-left", "bottom",    "bottom-right"};

// The result is an index from 0 to 8, row by row from the top: `AddText` casts it to a
// `TextAnchor`, and `TakePoint` splits it into column and row.
std::optional<int> FindPlace(std::string_view name) {
  const auto* found = std::ranges::find(kPlaces, name);
  return found == std::end(kPlaces) ? std::nullopt : std::optional(static_cast<int>(found - kPlaces));
}

template <class T>
T Parse(const TemplateElement& element, std::string_view text) {
  T value{};
  try {
    SetFromText(ValueOf(value), text);
  } catch (const ReflectError& error) {
    element.Fail(error.what());
  }
  return value;
}

/// One element, taken through the steps of building. Each step is run on the whole tree before the next.
class Element final : public TemplateElement {
 public:
  /// Makes the objects and their components.
  Element(Markup markup, SceneObject& object, Element* parent);

  void SetAddedFields();
  void RunExtensions();
  void SetRemainingAttributes();
  void ResolveLinks();

  /// Parents first. A `ReflectError` is reported at the element that raised it.
  void Run(void (Element::*step)());
  LayoutBox& Box() { return box_; }

  Handle<SceneObject> Object() const override { return &object_; }
  TemplateElement* Parent() const override { return parent_; }
  std::optional<std::string> Take(std::string_view attribute) override { return markup_.Take(attribute); }
  Handle<SceneObject> Find(std::string_view name) const override;
  [[noreturn]] void Fail(std::string_view message) const override { markup_.source.Fail(message); }

 private:
  struct Added {
    Markup markup;
    Handle<Component> component;
  };
  // A field that names its target, with the source to report if that can't be resolved: the `Add`
  // element's for a field written there, otherwise the element's own.
  struct Link {
    ValueRef field;
    std::string target;
    Source source;
  };

  void AddOwnComponents();
  void AddText();
  void AddImage(const std::string& sprite);
  void AddComponent(Markup markup);
  void TakeLayoutAttributes();
  LoadOptions OptionsFor(const Source& source);
  void SetField(Component& component, const std::string& name, const std::string& text, const Source& source);

  template <class T>
  std::optional<T> TakeAs(std::string_view attribute) {
    const std::optional<std::string> text = Take(attribute);
    return text ? std::optional(Parse<T>(*this, *text)) : std::nullopt;
  }
  Extent TakeExtent(std::string_view attribute);
  void TakeMaxHeight();
  Edges TakeEdges(std::string_view attribute);
  std::optional<Vec2> TakePoint(std::string_view attribute);

  Markup markup_;
  SceneObject& object_;
  Element* parent_;
  // A list, because its elements never move: children keep `parent_`, boxes point to their
  // children's boxes, and link callbacks hold `this`.
  std::list<Element> children_;
  std::vector<Added> added_;
  std::vector<Link> links_;
  LayoutBox box_;
};

// The order matters. Own components come before the layout attributes, which build on the `flow`
// and `text` that these put in the box. Each child's constructor builds its own subtree, so when
// the root's returns, all objects of the markup exist and the steps can start.
Element::Element(Markup markup, SceneObject& object, Element* parent)
    : markup_(std::move(markup)), object_(object), parent_(parent) {
  const std::string name = Take("name").value_or(markup_.tag);
  // The root keeps the name its creator gave it. Its `name` attribute is taken all the same, or it
  // would later be looked up as a component's field.
  if (parent) object_.SetName(name);
  if (const auto tag = Take("tag")) object_.SetTag(*tag);  // Early, so that extensions can go by it.
  box_.rect = object_.AddComponent<RectTransform>().Get();
  AddOwnComponents();
  TakeLayoutAttributes();
  for (Markup& child : std::exchange(markup_.children, {})) {
    if (child.tag == "Add") {
      AddComponent(std::move(child));
    } else {
      box_.children.push_back(&children_.emplace_back(std::move(child), *SceneObject::Create({}, &object_), this).box_);
    }
  }
}

void Element::AddOwnComponents() {
  const std::string& tag = markup_.tag;
  if (tag == "Text") {
    AddText();
  } else if (tag == "Image") {
    AddImage(Take("sprite").value_or(""));
  } else if (tag == "RawImage") {
    object_.AddComponent<RawImage>();
  } else if (tag == "Row" || tag == "Column" || tag == "Grid" || tag == "Stack") {
    box_.flow = *ParseEnum<Flow>(tag);
  } else if (tag != "Box" && !TheExtensions().elements.contains(tag)) {
    Fail(fmt::format("there is no element or piece <{}>", tag));
  }
  const std::string background = Take("bg").value_or("");
  if (!background.empty()) {
    if (object_.GetComponent<Graphic>()) Fail(fmt::format("<{}> can't have a background", tag));
    AddImage(background);
  }
  // Raycasts are on by default with a background and off without one. An `Image` with just a
  // `sprite` is therefore no target, while `hit="true"` on a bare `Box` adds a `Graphic` to
  // receive them.
  if (TakeAs<bool>("hit").value_or(!background.empty())) {
    object_.GetOrAddComponent<Graphic>()->SetRaycastTarget(true);
  } else if (const auto graphic = object_.GetComponent<Graphic>()) {
    graphic->SetRaycastTarget(false);
  }
  if (TakeAs<bool>("clip").value_or(false)) object_.AddComponent<Mask>();
  if (const auto alpha = TakeAs<float>("alpha")) object_.AddComponent<CanvasGroup>()->SetAlpha(*alpha);
  for (const std::string& type : Split(Take("with").value_or(""), ' ', EmptyPieces::Drop)) {
    // A component from `with` borrows this element's source. Its tag isn't `Add`, so
    // `SetAddedFields` doesn't read this element's children as its fields, and `AddComponent`
    // takes its one attribute.
    AddComponent({.attributes = {{"type", type}}, .source = {markup_.source}});
  }
}

void Element::AddText() {
  const Handle<Text> text = object_.AddComponent<Text>();
  text->SetText(Replace(Take("text").value_or(""), "\\n", "\n"));
  if (const auto align = Take("align")) {
    const std::optional<int> place = FindPlace(*align);
    if (!place) Fail(fmt::format("'{}' is no alignment of text", *align));
    text->SetAlignment(static_cast<TextAnchor>(*place));
  }
  box_.text = text.Get();
  box_.lines = TakeAs<int>("lines").value_or(0);
  text->SetLines(box_.lines);
  // Wrapping needs `lines` of 2 or more: with 1, or with none given, it is off.
  text->SetWrap(box_.lines > 1);
}

/// A colour in place of a sprite gives a plain rectangle.
void Element::AddImage(const std::string& sprite) {
  const Handle<Image> image = object_.AddComponent<Image>();
  if (sprite.empty()) {
    // `color` is only looked at here, not taken: `SetRemainingAttributes` still has to set the
    // field from it.
    image->SetPlain(markup_.Find("color") != nullptr);
  } else if (const Ref<Sprite> found = FindSprite(sprite)) {
    image->SetSprite(found);
    // Only an `Image` element whose sprite has no border hands its natural size to the layout; a
    // background or a sprite with a rim doesn't.
    if (markup_.tag == "Image" && found->border == Edges{}) box_.picture_size = found->size;
  } else if (const std::optional<Color> color = FindColor(sprite)) {
    image->SetColor(*color);
  } else {
    Fail(fmt::format("there is no sprite '{}'", sprite));
  }
}

void Element::AddComponent(Markup markup) {
  const std::string name = markup.Take("type").value_or("");
  const TypeInfo* type = FindType(name);
  if (!type || !type->IsA(Component::StaticType())) markup.source.Fail(fmt::format("'{}' is no component", name));
  // Naming a component that a piece already has changes that one.
  for (const Ref<Component>& present : object_.ComponentList()) {
    // Types are compared by identity, so a present component of a derived type doesn't count and
    // another one is added.
    if (&present->ReflectedType() == type) return added_.push_back({std::move(markup), present.Get()});
  }
  added_.push_back({std::move(markup), object_.AddComponent(name)});
}

void Element::TakeLayoutAttributes() {
  box_.extent = {TakeExtent("w"), TakeExtent("h")};
  box_.grow = TakeAs<float>("grow").value_or(0);
  box_.grow_extra = TakeAs<float>("grow-extra").value_or(0);
  box_.max_width = TakeAs<float>("max-w").value_or(0);
  if (box_.max_width > 0) box_.rect->SetMaxWidth(box_.max_width);
  TakeMaxHeight();
  box_.min_height = TakeAs<float>("min-h").value_or(0);
  box_.margin = TakeEdges("margin");
  box_.align_self = TakeAs<Align>("self");
  box_.anchor = TakePoint("anchor");
  box_.pivot = TakePoint("pivot");
  box_.offset = {TakeAs<float>("x").value_or(0), TakeAs<float>("y").value_or(0)};
  box_.flow = TakeAs<Flow>("layout").value_or(box_.flow);
  box_.padding = TakeEdges("padding");
  const Edges gap = TakeEdges("gap");
  // `gap` is read like edges, vertical first, while `box_.gap` is horizontal first: `gap="8 4"`
  // gives top 8 and left 4, hence {4, 8}.
  box_.gap = {gap.left, gap.top};
  box_.align = TakeAs<Align>("align");
  box_.justify = TakeAs<Justify>("justify").value_or(Justify::Start);
  // For any other flow `columns` stays in the markup, and the build fails unless an extension or a
  // component's field claims it.
  if (box_.flow == Flow::Grid) box_.columns = TakeAs<int>("columns").value_or(1);
  if (box_.columns < 1) Fail("a grid has at least one column");
  if (box_.text && std::ranges::any_of(box_.extent, [](Extent e) { return e.kind == Extent::Kind::Auto; })) {
    object_.GetComponent<Text>()->SetSizedToContent(true);
  }
}

// For example, `50%` is a fraction of 0.5, `fill` a fraction of 1 and `120` is 120 units; a
// missing or empty attribute leaves the default extent.
Extent Element::TakeExtent(std::string_view attribute) {
  const std::string text = Take(attribute).value_or("");
  if (text.empty()) return {};
  if (text == "auto") return {Extent::Kind::Auto};
  if (text == "fill") return {Extent::Kind::Fraction, 1};
  if (text.ends_with('%')) return {Extent::Kind::Fraction, ToFloat(TrimEnd(text, "%")) / 100};
  return {Extent::Kind::Units, ToFloat(text)};
}

/// So many units, or so many and what the screen has beyond the reference height: `370+extra`.
void Element::TakeMaxHeight() {
  constexpr std::string_view kExtra = "+extra";
  std::string text = Take("max-h").value_or("");
  box_.max_height_grows = text.ends_with(kExtra);
  if (box_.max_height_grows) text = Trim(std::string_view(text).substr(0, text.size() - kExtra.size()));
  box_.max_height = text.empty() ? 0 : Parse<float>(*this, text);
  // A bare `+extra` leaves no text, hence a height of 0, and fails here. Without the suffix, 0 is
  // also what a missing attribute gives.
  if (box_.max_height_grows && box_.max_height <= 0) Fail("max-h takes a number of units before '+extra'");
}

Edges Element::TakeEdges(std::string_view attribute) {
  const std::optional<std::string> text = Take(attribute);
  const std::optional<Edges> edges = text ? ParseEdges(*text) : Edges{};
  if (!edges) Fail(fmt::format("{} takes one, two or four numbers", attribute));
  return *edges;
}

std::optional<Vec2> Element::TakePoint(std::string_view attribute) {
  const std::string text = Take(attribute).value_or("");
  if (text.empty()) return std::nullopt;
  // Column and row come from the index, with y upwards, and are halved: `top-right` is 2, so (2,
  // 2) / 2 = (1, 1); `left` is 3, so (0, 1) / 2 = (0, 0.5).
  if (const std::optional<int> place = FindPlace(text)) return Vec2(*place % 3, 2 - *place / 3) / 2.0f;
  return Parse<Vec2>(*this, text);
}

void Element::SetAddedFields() {
  for (auto& [markup, component] : added_) {
    const auto& [file, element] = markup.source;
    // An `Add` with child elements is read straight from its XML element; one with attributes
    // alone is set from the markup, field by field.
    if (markup.tag == "Add" && !ChildElements(element).empty()) {
      file->ReadFields(*component, element, OptionsFor(markup.source), {"type", "if", "unless"});
      continue;
    }
    for (const auto& [name, text] : markup.attributes) SetField(*component, name, text, markup.source);
  }
}

// Attributes that the constructor takes from every element, such as `w`, are gone by now, so a
// handler registered for one of them is never called.
void Element::RunExtensions() {
  const Extensions& extensions = TheExtensions();
  if (extensions.elements.contains(markup_.tag)) extensions.elements.at(markup_.tag)(*this);
  for (const auto& [name, handler] : extensions.attributes) {
    if (const std::optional<std::string> text = Take(name)) handler(*this, *text);
  }
}

void Element::SetRemainingAttributes() {
  if (TakeAs<bool>("hidden").value_or(false)) object_.SetActive(false);
  if (const auto degrees = TakeAs<float>("rotation")) object_.GetTransform().SetLocalEulerAngles({0, 0, *degrees});
  for (const char* name : {"scale", "layer"}) {
    if (const auto text = Take(name)) SetObjectAttribute(object_, name, *text);
  }
  const auto& components = object_.ComponentList();
  for (const auto& [name, text] : markup_.attributes) {
    // Searched from the last component added: where two have such a field, the later one gets the
    // text. A component newly added by `Add` or an extension thus goes before the element's own.
    const auto owner = std::ranges::find_if(
        components.rbegin(), components.rend(),
        [&](const Ref<Component>& component) { return component->ReflectedType().FindFieldLoosely(name) != nullptr; });
    if (owner == components.rend())
      Fail(fmt::format("<{}> has no attribute '{}'", markup_.source.element.name(), name));
    SetField(**owner, name, text, markup_.source);
  }
}

// The steps that set fields only collect links. Resolving them last lets a link point to an object
// further down the document or to a component that an extension added.
void Element::ResolveLinks() {
  for (const auto& [field, target, source] : links_) {
    try {
      ResolveLink(field, target, object_);
    } catch (const ReflectError& error) {
      source.Fail(error.what());
    }
  }
}

LoadOptions Element::OptionsFor(const Source& source) {
  // The callback holds its own copy of the source, so that `ResolveLinks` can report a bad target
  // where it was written.
  return {.on_link = [this, source](ValueRef field, std::string_view target) {
    links_.push_back({field, std::string(target), source});
  }};
}

void Element::SetField(Component& component, const std::string& name, const std::string& text, const Source& source) {
  const ValueRef field = ObjectRef(component).Field(name);
  // For a colour field, a name known to `FindColor` is tried first; other text goes through the
  // general conversion below.
  if (Color* color = field ? field.As<Color>() : nullptr; color && FindColor(text)) {
    *color = *FindColor(text);
    return;
  }
  try {
    tavu::SetField(component, name, text, OptionsFor(source));
  } catch (const ReflectError& error) {
    source.Fail(error.what());
  }
}

void Element::Run(void (Element::*step)()) {
  try {
    (this->*step)();
  } catch (const ReflectError& error) {
    Fail(error.what());
  }
  for (Element& child : children_) child.Run(step);
}

Handle<SceneObject> Element::Find(std::string_view name) const {
  const Handle<SceneObject> found = FindNearby(object_, name);
  if (!found) Fail(fmt::format("there is no object '{}'", name));
  return found;
}

}  // namespace

int TemplateElement::ToInt(std::string_view text) const { return Parse<int>(*this, text); }

float TemplateElement::ToFloat(std::string_view text) const { return Parse<float>(*this, text); }

bool TemplateElement::ToBool(std::string_view text) const { return Parse<bool>(*this, text); }

void RegisterTemplateElement(std::string tag, std::function<void(TemplateElement&)> handler) {
  // Registering a tag again replaces its handler. A new tag has to be registered before a template
  // that uses it is built: the constructor rejects unknown tags, and a named template that failed
  // stays null until the library is reloaded.
  TheExtensions().elements[std::move(tag)] = std::move(handler);
}

void RegisterTemplateAttribute(std::string name, std::function<void(TemplateElement&, const std::string&)> handler) {
  TheExtensions().attributes[std::move(name)] = std::move(handler);
}

void BuildObjects(Markup markup, SceneObject& root) {
  Element tree(std::move(markup), root, nullptr);
  // Extensions come second so that they find the fields set by `Add` and can take attributes
  // before the rest are matched to fields.
  for (const auto step :
       {&Element::SetAddedFields, &Element::RunExtensions, &Element::SetRemainingAttributes, &Element::ResolveLinks}) {
    tree.Run(step);
  }
  // The boxes live inside `tree`, which is destroyed on return, so both calls have to be made
  // here.
  ResolveLayout(tree.Box());
  TemplateLayout::Keep(tree.Box());
}

}  // namespace tavu::gui
