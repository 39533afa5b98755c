#include "engine/gui/immediate.h"

#include <imgui.h>
#include <imgui_stdlib.h>
#include <glm/gtc/matrix_transform.hpp>

#include <climits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"

namespace tavu::immediate {
namespace {

constexpr std::pair<Key, ImGuiKey> kKeys[] = {
    {Key::Tab, ImGuiKey_Tab},
    {Key::Left, ImGuiKey_LeftArrow},
    {Key::Right, ImGuiKey_RightArrow},
    {Key::Up, ImGuiKey_UpArrow},
    {Key::Down, ImGuiKey_DownArrow},
    {Key::Home, ImGuiKey_Home},
    {Key::End, ImGuiKey_End},
    {Key::Delete, ImGuiKey_Delete},
    {Key::Backspace, ImGuiKey_Backspace},
    {Key::Space, ImGuiKey_Space},
    {Key::Return, ImGuiKey_Enter},
    {Key::Escape, ImGuiKey_Escape},
    {Key::A, ImGuiKey_A},
    {Key::C, ImGuiKey_C},
    {Key::V, ImGuiKey_V},
    {Key::X, ImGuiKey_X},
};

struct State {
  std::vector<std::function<void()>> passes;
  Ref<Texture> font;
  DrawList list;
  bool drawn = false;
  bool entering = false;
  int wanted_caret = -1;
  int caret = -1;
  std::optional<std::string> replacement;
  std::vector<Widget> drawing, widgets;
  std::string reveal;
  std::vector<std::string> presses;
};

State& Current() {
  static State state;
  return state;
}

Color ColorOf(ImU32 packed) {
  const ImVec4 color = ImGui::ColorConvertU32ToFloat4(packed);
  return {color.x, color.y, color.z, color.w};
}

void EnsureContext() {
  if (ImGui::GetCurrentContext()) return;
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  for (int index = 0; const auto& [key, gui_key] : kKeys) io.KeyMap[gui_key] = index++;
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  Bitmap bitmap(width, height);
  bitmap.bytes.assign(pixels, pixels + static_cast<size_t>(width) * height * Bitmap::kChannels);
  State& state = Current();
  state.font = MakeRef<Texture>(std::move(bitmap));
  state.font->name = "immediate font";
  io.Fonts->SetTexID(state.font.Get());
}

void FeedInput(ImGuiIO& io) {
  const Vec2 size = screen::Size();
  io.DisplaySize = {size.x, size.y};
  io.DeltaTime = std::max(Time::RealDelta(), 1e-4f);
  const Vec2 pointer = input::PointerPosition();
  io.MousePos = {pointer.x, size.y - pointer.y};
  io.MouseDown[0] = input::PointerHeld() || input::PointerPressed();
  io.MouseWheel = input::Wheel();
  for (int index = 0; const auto& [key, gui_key] : kKeys) io.KeysDown[index++] = input::KeyHeld(key);
  io.KeyCtrl = input::KeyHeld(Key::Control);
  io.KeyShift = input::KeyHeld(Key::Shift);
  // The back-quote opens and closes windows; it is never typed into them.
  for (const char typed : input::Text()) {
    if (typed != '`') io.AddInputCharacter(static_cast<unsigned char>(typed));
  }
}

void Collect(DrawList& list) {
  list.Clear();
  const ImDrawData* data = ImGui::GetDrawData();
  if (!data) return;
  std::vector<DrawVertex> vertices;
  std::vector<uint32_t> indices;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList& commands = *data->CmdLists[n];
    vertices.clear();
    for (const ImDrawVert& vertex : commands.VtxBuffer) {
      vertices.push_back({{vertex.pos.x, vertex.pos.y, 0}, {vertex.uv.x, vertex.uv.y}, ColorOf(vertex.col)});
    }
    for (const ImDrawCmd& command : commands.CmdBuffer) {
      if (command.UserCallback || command.ElemCount == 0) continue;
      indices.assign(commands.IdxBuffer.begin() + command.IdxOffset,
                     commands.IdxBuffer.begin() + command.IdxOffset + command.ElemCount);
      for (uint32_t& index : indices) index += command.VtxOffset;
      DrawState state{.texture = Current().font,
                      .clip = Rect{{command.ClipRect.x, command.ClipRect.y}, {command.ClipRect.z, command.ClipRect.w}}};
      list.Add(state, vertices, indices);
    }
  }
}

void RunPasses() {
  State& state = Current();
  state.drawn = false;
  if (state.passes.empty()) return;
  EnsureContext();
  ImGuiIO& io = ImGui::GetIO();
  FeedInput(io);
  state.caret = -1;
  state.drawing.clear();
  ImGui::NewFrame();
  // A pass may add another.
  const auto passes = state.passes;
  for (const std::function<void()>& pass : passes) pass();
  ImGui::Render();
  state.widgets.swap(state.drawing);
  Collect(state.list);
  state.drawn = true;
  // Only what the pass switched on is switched off again: a canvas field may have the keyboard.
  if (io.WantTextInput != state.entering) {
    state.entering = io.WantTextInput;
    input::SetTextEntry(state.entering);
  }
}

void Submit(DrawListQueue& queue) {
  const State& state = Current();
  if (!state.drawn) return;
  const float height = screen::Size().y;
  // The list runs down from the top left; overlays count up from the bottom left.
  const Mat4 flip = glm::scale(glm::translate(Mat4{1}, Vec3{0, height, 0}), Vec3{1, -1, 1});
  queue.Submit(state.list, {.space = DrawPlacement::Space::Overlay, .transform = flip, .sorting_order = INT_MAX});
}

std::string_view Shown(std::string_view label) { return label.substr(0, label.find("##")); }

void Record(std::string_view label, bool field) {
  State& state = Current();
  const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
  const ImVec2 view = ImGui::GetWindowPos(), extent = ImGui::GetWindowSize();
  const Rect area{{min.x, min.y}, {max.x, max.y}};
  // A press lands on its centre, which must be inside the innermost view.
  const bool shown =
      ImGui::IsItemVisible() && Rect{{view.x, view.y}, {view.x + extent.x, view.y + extent.y}}.Contains(area.Center());
  state.drawing.push_back({.label = std::string(Shown(label)), .area = area, .shown = shown, .field = field});
  if (!state.reveal.empty() && state.drawing.back().label == state.reveal) {
    ImGui::SetScrollHereY(0.5f);
    state.reveal.clear();
  }
}

bool Pressed(std::string_view label, bool pressed) {
  Record(label, false);
  if (pressed) Current().presses.emplace_back(Shown(label));
  return pressed;
}

}  // namespace

void AddPass(std::function<void()> pass) { Current().passes.push_back(std::move(pass)); }

bool BeginWindow(std::string_view title, Rect area) {
  ImGui::SetNextWindowPos({area.min.x, area.min.y}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({area.Width(), area.Height()}, ImGuiCond_FirstUseEver);
  return ImGui::Begin(std::string(title).c_str());
}

void EndWindow() { ImGui::End(); }

void BeginScroll(std::string_view name, Vec2 size) { ImGui::BeginChild(std::string(name).c_str(), {size.x, size.y}); }

void EndScroll() { ImGui::EndChild(); }

void SameLine() { ImGui::SameLine(); }

bool Button(std::string_view label) { return Pressed(label, ImGui::Button(std::string(label).c_str())); }

bool Button(std::string_view label, Rect area) {
  ImGui::SetCursorPos({area.min.x, area.min.y});
  return Pressed(label, ImGui::Button(std::string(label).c_str(), {area.Width(), area.Height()}));
}

bool Toggle(std::string_view label, bool& on) {
  return Pressed(label, ImGui::Checkbox(std::string(label).c_str(), &on));
}

void Label(std::string_view text) { ImGui::TextUnformatted(text.data(), text.data() + text.size()); }

void Label(std::string_view text, Color color) {
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4{color.r, color.g, color.b, color.a});
  Label(text);
  ImGui::PopStyleColor();
}

bool Field(std::string_view name, std::string& text, bool focus) {
  if (focus) ImGui::SetKeyboardFocusHere();
  const auto caret = [](ImGuiInputTextCallbackData* data) {
    State& state = Current();
    // An active field keeps its own copy of the text, so a change from outside goes through here.
    if (state.replacement) {
      data->DeleteChars(0, data->BufTextLen);
      data->InsertChars(0, state.replacement->c_str());
      state.replacement.reset();
    }
    if (state.wanted_caret >= 0) {
      data->CursorPos = std::min(state.wanted_caret, data->BufTextLen);
      data->SelectionStart = data->SelectionEnd = data->CursorPos;
      state.wanted_caret = -1;
    }
    state.caret = data->CursorPos;
    return 0;
  };
  const bool entered =
      ImGui::InputText(std::string(name).c_str(), &text,
                       ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackAlways, caret);
  Record(name, true);
  // Enter lets go of the keyboard; the field takes it back at once, so that the next line can be typed.
  if (entered) ImGui::SetKeyboardFocusHere(-1);
  return entered;
}

int CaretIndex() { return Current().caret; }

void SetFocusedText(std::string text) {
  State& state = Current();
  state.wanted_caret = static_cast<int>(text.size());
  state.replacement = std::move(text);
}

bool CapturesPointer() { return ImGui::GetCurrentContext() && Current().drawn && ImGui::GetIO().WantCaptureMouse; }

const std::vector<Widget>& Widgets() { return Current().widgets; }

const Widget* FindWidget(std::string_view label) {
  for (const Widget& widget : Current().widgets) {
    if (widget.label == label) return &widget;
  }
  return nullptr;
}

void Reveal(std::string label) { Current().reveal = std::move(label); }

std::vector<std::string> TakePresses() { return std::exchange(Current().presses, {}); }

void Register() {
  World::AddHook(FramePhase::Draw, RunPasses);
  DrawListQueue::OnCollect().Add(Submit);
}

}  // namespace tavu::immediate
