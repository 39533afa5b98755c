/*
 * Reads state graphs, single clips and clip sets from XML. Each reader wraps the root in an
 * `Element` and descends through its children, and the first fault ends the reading through
 * `Fail`, so no half-read asset is returned. A graph is read in two passes, since transitions and
 * conditions are stored as indices into its states and parameters: names first, then contents.
 * Clips need one pass, and both clip readers share `ReadClipElement`.
 */
#include "engine/animation/animation_files.h"

#include <algorithm>
#include <pugixml.hpp>

#include "engine/animation/state_graph.h"
#include "engine/assets/xml_file.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"

namespace tavu {
namespace {

/// An element whose faults are reported with its file and line.
class Element {
 public:
  // Keeps a pointer to the file, so the `XmlFile` must outlive the element and its copies.
  Element(const XmlFile& file, pugi::xml_node node) : file_(&file), node_(node) {}

  std::string_view Name() const { return node_.name(); }
  [[noreturn]] void Fail(std::string_view message) const { file_->Fail(node_, message); }

  std::vector<Element> Children() const {
    std::vector<Element> children;
    // Comments and loose text between the elements are skipped.
    for (const pugi::xml_node child : node_.children()) {
      if (child.type() == pugi::node_element) children.emplace_back(*file_, child);
    }
    return children;
  }

  /// Fails on another element name, or on any attribute but these.
  void Expect(std::string_view name, std::initializer_list<std::string_view> attributes) const {
    if (Name() != name) Fail(fmt::format("unexpected element <{}>", Name()));
    for (const pugi::xml_attribute attribute : node_.attributes()) {
      // The conversion to a view makes this compare characters, not pointers.
      if (std::ranges::count(attributes, std::string_view(attribute.name())) == 0) {
        Fail(fmt::format("unknown attribute \"{}\"", attribute.name()));
      }
    }
  }

  // `empty` here means that the attribute is absent: one written as "" still counts as present,
  // whereas `RequiredText` treats it as missing.
  bool Has(const char* attribute) const { return !node_.attribute(attribute).empty(); }
  std::string Text(const char* attribute) const { return node_.attribute(attribute).value(); }
  std::string RequiredText(const char* attribute) const {
    if (Text(attribute).empty()) Fail(fmt::format("\"{}\" is missing", attribute));
    return Text(attribute);
  }

  // Tries a truth word first, which counts as 1 or 0, so flags, defaults and conditions can all be
  // written either way.
  float ToNumber(std::string_view text) const {
    if (const auto flag = TryParseBool(text)) return *flag;
    const auto number = TryParseFloat(text);
    if (!number) Fail(fmt::format("\"{}\" is not a number", text));
    return *number;
  }
  float Number(const char* attribute, float fallback) const {
    return Has(attribute) ? ToNumber(Text(attribute)) : fallback;
  }
  // False when absent; any number but 0 is true.
  bool Flag(const char* attribute) const { return Number(attribute, 0) != 0; }

  template <class E>
  E ToEnum(std::string_view text) const {
    const auto value = ParseEnum<E>(text);
    if (!value) Fail(fmt::format("\"{}\" is not known here", text));
    return *value;
  }
  template <class E>
  E Choice(const char* attribute, E fallback) const {
    return Has(attribute) ? ToEnum<E>(Text(attribute)) : fallback;
  }

  ClipEvent AsEvent() const {
    Expect("Event", {"time", "name"});
    return {Number("time", 0), RequiredText("name")};
  }

  // The "type" attribute names the class to create, and `ReadFields` fills the hook's fields from
  // the same element.
  Ref<StateHook> AsHook() const {
    const Ref<StateHook> hook = CreateByName<StateHook>(RequiredText("type"));
    if (!hook) Fail(fmt::format("\"{}\" is not a state hook", Text("type")));
    file_->ReadFields(*hook, node_, {}, {"type"});
    return hook;
  }

 private:
  const XmlFile* file_;
  pugi::xml_node node_;
};

std::vector<std::string> Words(std::string_view text) { return SplitAny(text, kWhitespace, EmptyPieces::Drop); }

int ParameterIndex(const StateGraph& graph, const Element& element, std::string_view name) {
  const int index = graph.FindParameter(name);
  if (index < 0) element.Fail(fmt::format("there is no parameter \"{}\"", name));
  return index;
}

// Reads one test of a parameter. "grounded" means not equal to 0 and "not grounded" equal to 0;
// "speed above 0.5" and "combo is not 2" compare with the number. Any other form fails, as does an
// undeclared parameter.
GraphCondition ReadCondition(const StateGraph& graph, const Element& element, std::string_view text) {
  using Test = GraphCondition::Test;
  const std::vector<std::string> words = Words(text);
  // The parameter is the first word and the number the last, which holds for the three-word and
  // the four-word forms alike.
  const auto compare = [&](Test test) {
    return GraphCondition{ParameterIndex(graph, element, words.front()), test, element.ToNumber(words.back())};
  };
  if (words.size() == 1) return {ParameterIndex(graph, element, words[0]), Test::NotEqual, 0};
  if (words.size() == 2 && words[0] == "not") return {ParameterIndex(graph, element, words[1]), Test::Equal, 0};
  if (words.size() == 3 && words[1] == "is") return compare(Test::Equal);
  if (words.size() == 3 && words[1] == "above") return compare(Test::Above);
  if (words.size() == 3 && words[1] == "below") return compare(Test::Below);
  if (words.size() == 4 && words[1] == "is" && words[2] == "not") return compare(Test::NotEqual);
  element.Fail(fmt::format("\"{}\" is not a condition", text));
}

// Needs all the graph's states and parameters declared, since it looks up both by name.
GraphTransition ReadTransition(const StateGraph& graph, const Element& element) {
  element.Expect("To", {"state", "when", "exit", "fade", "reenter"});
  GraphTransition transition;
  transition.target = graph.FindState(element.RequiredText("state"));
  if (transition.target < 0) element.Fail(fmt::format("there is no state \"{}\"", element.Text("state")));
  // "grounded and speed above 1" gives two conditions. Without "when" there are none.
  for (const std::string& condition : Split(element.Text("when"), " and ", EmptyPieces::Drop)) {
    transition.conditions.push_back(ReadCondition(graph, element, condition));
  }
  if (element.Has("exit")) transition.exit_time = element.Number("exit", 0);
  // Falls back on the graph's own fade, which must have been read by then.
  transition.fade = element.Number("fade", graph.fade);
  transition.reenter = element.Flag("reenter");
  return transition;
}

// Fills a state that `ReadDeclarations` has already added and named. What the element leaves out
// for length and speed keeps the state's defaults.
void ReadState(const StateGraph& graph, const Element& element, GraphState& state) {
  element.Expect("State", {"name", "clip", "loop", "length", "speed", "speed-parameter"});
  state.clip = element.Text("clip");
  state.loop = element.Flag("loop");
  state.length = element.Number("length", state.length);
  // Written as a negation so that NaN, which compares false with everything, fails too.
  if (!(state.length > 0)) element.Fail("the length must be above 0");
  state.speed = element.Number("speed", state.speed);
  if (element.Has("speed-parameter")) {
    state.speed_parameter = ParameterIndex(graph, element, element.Text("speed-parameter"));
  }
  for (const Element& child : element.Children()) {
    if (child.Name() == "Hook") {
      state.hooks.push_back(child.AsHook());
    } else if (child.Name() == "Event") {
      state.events.push_back(child.AsEvent());
    } else {
      // Any other child is taken for a transition, and `ReadTransition` rejects it unless it is a
      // "To".
      state.transitions.push_back(ReadTransition(graph, child));
    }
  }
}

/// Names come first, so that a transition can lead to a later state.
void ReadDeclarations(StateGraph& graph, const Element& root) {
  for (const Element& element : root.Children()) {
    if (element.Name() == "AnyState") continue;
    const std::string name = element.RequiredText("name");
    const bool is_state = element.Name() == "State";
    // States and parameters are looked up apart, so a state may share its name with a parameter.
    if ((is_state ? graph.FindState(name) : graph.FindParameter(name)) >= 0) {
      element.Fail(fmt::format("\"{}\" is declared twice", name));
    }
    if (is_state) {
      graph.states.emplace_back().name = name;
    } else {
      // Given the element's own name, this checks the attributes only. The name itself is checked
      // by `ToEnum` below, since a parameter's element is called after its kind.
      element.Expect(element.Name(), {"name", "default"});
      graph.parameters.push_back(
          {name, element.ToEnum<GraphParameter::Kind>(element.Name()), element.Number("default", 0)});
    }
  }
  if (graph.states.empty()) root.Fail("a graph needs a state");
}

// How many numbers a key of the property takes when it isn't written as a single one.
size_t ValueCount(ClipProperty property) {
  switch (property) {
    case ClipProperty::Rotation:
    case ClipProperty::Color:
      return 4;
    case ClipProperty::Position:
    case ClipProperty::Scale:
    case ClipProperty::Angles:
      return 3;
    case ClipProperty::AnchoredPosition:
    case ClipProperty::Size:
      return 2;
    default:
      return 1;
  }
}

/// One number stands for all the components.
glm::vec4 ReadKeyValue(const Element& element, ClipProperty property, std::string_view text) {
  const std::vector<std::string> numbers = Words(text);
  // For a scale, "2" fills all the components with 2, while "1 2 3" gives (1, 2, 3, 0). A property
  // of one component always comes through here.
  if (numbers.size() == 1) return glm::vec4(element.ToNumber(numbers[0]));
  if (numbers.size() != ValueCount(property)) element.Fail(fmt::format("a key takes {} numbers", ValueCount(property)));
  glm::vec4 value(0);
  for (size_t i = 0; i < numbers.size(); ++i) value[i] = element.ToNumber(numbers[i]);
  return value;
}

// The element's name is the animated property. Its keys are pairs of time and value: "0:1;0.5:2"
// holds 1 at time 0 and 2 at time 0.5, stored at matching indices in `times` and `values`.
ClipChannel ReadChannel(const Element& element) {
  element.Expect(element.Name(), {"target", "ease", "keys"});
  ClipChannel channel;
  channel.property = element.ToEnum<ClipProperty>(element.Name());
  channel.target = element.Text("target");
  // `Active` is on or off, with nothing to blend in between, so it steps unless "ease" says
  // otherwise.
  channel.interpolation =
      element.Choice("ease", channel.property == ClipProperty::Active ? Interpolation::Step : Interpolation::Linear);
  for (const std::string& key : Split(element.RequiredText("keys"), ';')) {
    const std::vector<std::string> halves = Split(key, ':');
    if (halves.size() != 2) element.Fail(fmt::format("\"{}\" is not a key", key));
    const float time = element.ToNumber(halves[0]);
    // Equal times fail as well, so no two neighbouring keys lie a zero interval apart.
    if (!channel.times.empty() && !(time > channel.times.back())) element.Fail("the keys' times must rise");
    channel.times.push_back(time);
    channel.values.push_back(ReadKeyValue(element, channel.property, halves[1]));
  }
  return channel;
}

// The caller passes the name, because a lone clip is called after its file and a clip in a set by
// its attribute.
Ref<AnimationClip> ReadClipElement(const Element& element, std::string name) {
  element.Expect("Clip", {"name", "length", "wrap"});
  const auto clip = MakeRef<AnimationClip>();
  clip->name = std::move(name);
  clip->wrap = element.Choice("wrap", WrapMode::Once);
  for (const Element& child : element.Children()) {
    if (child.Name() == "Event") {
      clip->events.push_back(child.AsEvent());
    } else {
      // The length grows to the latest last key: channels ending at 0.5 and 1.2 raise it to at
      // least 1.2. This relies on each channel having a key. Events don't extend it.
      clip->length = std::max(clip->length, clip->channels.emplace_back(ReadChannel(child)).times.back());
    }
  }
  // A written length overrides the one found from the keys, even when it is shorter.
  clip->length = element.Number("length", clip->length);
  return clip;
}

}  // namespace

Ref<StateGraph> ReadStateGraph(const AssetFile& file) {
  const XmlFile xml(file);
  const Element root(xml, xml.Root());
  root.Expect("Graph", {"fade"});
  const auto graph = MakeRef<StateGraph>();
  graph->name = file.name;
  // Must come before the states are read, as their transitions take it for their default.
  graph->fade = root.Number("fade", 0);
  ReadDeclarations(*graph, root);

  // `ReadDeclarations` added one state for each "State" element in this same order, so stepping
  // the iterator at each of them pairs every element with its state. No state may be added during
  // this loop, since that could invalidate the iterator.
  auto state = graph->states.begin();
  for (const Element& element : root.Children()) {
    if (element.Name() == "State") ReadState(*graph, element, *state++);
    if (element.Name() != "AnyState") continue;
    // The transitions of several "AnyState" elements end up in one list, in file order.
    for (const Element& child : element.Children())
      graph->any_state_transitions.push_back(ReadTransition(*graph, child));
  }
  return graph;
}

Ref<AnimationClip> ReadClip(const AssetFile& file) {
  const XmlFile xml(file);
  return ReadClipElement({xml, xml.Root()}, file.name);
}

Ref<ClipSet> ReadClipSet(const AssetFile& file) {
  const XmlFile xml(file);
  const Element root(xml, xml.Root());
  root.Expect("Clips", {});
  const auto set = MakeRef<ClipSet>();
  set->source = file.path;
  // Every clip in a set must carry a name, as the file's name can't tell them apart.
  for (const Element& clip : root.Children()) set->clips.push_back(ReadClipElement(clip, clip.RequiredText("name")));
  return set;
}

}  // namespace tavu
