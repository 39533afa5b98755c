/*
 * Runs the developer windows on Dear ImGui and feeds their output to the engine's draw lists. Once
 * a frame `RunPasses` hands over the input, calls the passes, and turns what they drew into one
 * `DrawList`, which `Submit` later queues on top. The widget functions are thin wrappers that
 * passes call between `NewFrame` and `Render`; those for buttons, toggles and fields also record
 * what they drew. All of it shares the one `State` from `Current`, where requests such as `Reveal`
 * and `SetFocusedText` wait until a later widget takes them up.
 */
#include "engine/gui/immediate.h"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cfloat>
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

// A row's position is its index in `KeysDown`: `EnsureContext` writes it to `KeyMap` and
// `FeedInput` fills the same slot, so a new key needs only a row here. The letters serve ImGui's
// select all, copy, paste and cut.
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
  // Whether `list` holds a finished frame. It is false while passes run and when there are none.
  bool drawn = false;
  // Whether text entry was last switched on from here, so that it is switched over only on a
  // change.
  bool entering = false;
  // Where `TrackCaret` is to put the caret, in bytes; -1 for no request.
  int wanted_caret = -1;
  int caret = -1;
  std::optional<std::string> replacement;
  // A pass fills `drawing` while `widgets` still holds the last finished frame, so lookups never
  // see half a list.
  std::vector<Widget> drawing, widgets;
  std::string reveal;
  // Grows with each press until `TakePresses` empties it; a new frame doesn't clear it.
  std::vector<std::string> presses;
  Vec2 scale{1, 1};
  // Counts the overlays of this frame, to name their windows.
  int overlays = 0;
};

// Lato has the arrows that some labels use; without it the built-in face stands in.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/lato/Lato-Regular.ttf";
constexpr float kFontSize = 13;
// Pairs of first and last character, closed by a zero. ImGui keeps the pointer and makes no copy,
// so the array must live as long as the font.
constexpr ImWchar kGlyphs[] = {0x0020, 0x00FF, 0x2190, 0x2193, 0};

State& Current() {
  static State state;
  return state;
}

Color ColorOf(ImU32 packed) {
  const ImVec4 color = ImGui::ColorConvertU32ToFloat4(packed);
  return {color.x, color.y, color.z, color.w};
}

// Does its work on the first call only. `CaretPosition` calls it too, since text may be measured
// before any pass has run.
void EnsureContext() {
  if (ImGui::GetCurrentContext()) return;
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Without a file, window places are neither saved nor loaded, so each run starts from the areas
  // that the passes give.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // Blended into the game's frame, the default see-through backs let the panels below show through the windows' text
  // and fields; the windows are opaque.
  ImGuiStyle& style = ImGui::GetStyle();
  style.Colors[ImGuiCol_WindowBg].w = 1;
  style.Colors[ImGuiCol_FrameBg].w = 1;
  for (int index = 0; const auto& [key, gui_key] : kKeys) io.KeyMap[gui_key] = index++;
  io.Fonts->AddFontFromFileTTF(kFontFile, kFontSize, nullptr, kGlyphs);
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  Bitmap bitmap(width, height);
  // ImGui owns the pixels, so they are copied. The cast comes before the multiplication to keep it
  // out of `int`.
  bitmap.bytes.assign(pixels, pixels + static_cast<size_t>(width) * height * Bitmap::kChannels);
  State& state = Current();
  state.font = MakeRef<Texture>(std::move(bitmap));
  state.font->name = "immediate font";
  // The atlas holds a bare pointer; `state.font` is what keeps the texture alive.
  io.Fonts->SetTexID(state.font.Get());
}

void FeedInput(ImGuiIO& io) {
  const Vec2 size = screen::Size();
  io.DisplaySize = {size.x, size.y};
  // ImGui requires a time step above zero, which a frame without elapsed time would break.
  io.DeltaTime = std::max(Time::RealDelta(), 1e-4f);
  const Vec2 pointer = input::PointerPosition();
  // Input counts up from the bottom and ImGui down from the top: at a height of 720, a pointer at
  // 700 becomes 20.
  io.MousePos = {pointer.x, size.y - pointer.y};
  // A press counts even if the button is no longer held, so a click shorter than a frame still
  // registers.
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
      // The commands of a list share one index buffer, of which each takes its own run.
      indices.assign(commands.IdxBuffer.begin() + command.IdxOffset,
                     commands.IdxBuffer.begin() + command.IdxOffset + command.ElemCount);
      // Indices count from the command's own first vertex, while the whole list's vertices are
      // handed over: with an offset of 100, index 3 means vertex 103.
      for (uint32_t& index : indices) index += command.VtxOffset;
      // The font's atlas also has the white pixel that plain shapes are drawn with, so one texture
      // serves for all commands. ImGui gives a clip as its two corners, not as a corner and a
      // size.
      DrawState state{.texture = Current().font,
                      .clip = Rect{{command.ClipRect.x, command.ClipRect.y}, {command.ClipRect.z, command.ClipRect.w}}};
      list.Add(state, vertices, indices);
    }
  }
}

void RunPasses() {
  State& state = Current();
  // Cleared before the early return, so that `Submit` doesn't show an old list.
  state.drawn = false;
  if (state.passes.empty()) return;
  EnsureContext();
  ImGuiIO& io = ImGui::GetIO();
  FeedInput(io);
  // Only the field being edited sets it again, through `TrackCaret`; without one it stays at -1.
  state.caret = -1;
  state.drawing.clear();
  ImGui::NewFrame();
  // A pass may add another.
  const auto passes = state.passes;
  // Counting from zero again gives the same overlay the same window name every frame, as long as
  // the passes draw their overlays in the same order.
  state.overlays = 0;
  for (const std::function<void()>& pass : passes) {
    // Each pass starts unscaled, whatever the one before it set.
    state.scale = {1, 1};
    pass();
  }
  // This closes the frame and makes the draw data that `Collect` reads, so it has to come first.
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
  // The transform turns y into height - y: at 720, y 20 becomes 700.
  queue.Submit(state.list, {.space = DrawPlacement::Space::Topmost, .transform = flip});
}

// Gives "Save" for "Save##2", and the whole label when there is no "##", as `find` then returns
// `npos`. The result points into the caller's text.
std::string_view Shown(std::string_view label) { return label.substr(0, label.find("##")); }

void Record(std::string_view label, bool field) {
  State& state = Current();
  // These describe ImGui's last item, so `Record` must be called straight after the widget and
  // before another is drawn.
  const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
  const ImVec2 view = ImGui::GetWindowPos(), extent = ImGui::GetWindowSize();
  const Rect area{{min.x, min.y}, {max.x, max.y}};
  // A press lands on its centre, which must be inside the innermost view.
  const bool shown =
      ImGui::IsItemVisible() && Rect{{view.x, view.y}, {view.x + extent.x, view.y + extent.y}}.Contains(area.Center());
  state.drawing.push_back({.label = std::string(Shown(label)), .area = area, .shown = shown, .field = field});
  // The first match uses up the request; until a widget of that label is drawn, it stays pending.
  // The scroll takes effect in the next frame, so this record still has the old place.
  if (!state.reveal.empty() && state.drawing.back().label == state.reveal) {
    ImGui::SetScrollHereY(0.5f);
    state.reveal.clear();
  }
}

// `pressed` is worked out before the call, so the button has already been drawn when `Record`
// measures it.
bool Pressed(std::string_view label, bool pressed) {
  Record(label, false);
  if (pressed) Current().presses.emplace_back(Shown(label));
  return pressed;
}

// ImGui calls this each frame for the active field alone. With no field active, a replacement and
// a wanted caret wait for the next one.
int TrackCaret(ImGuiInputTextCallbackData* data) {
  State& state = Current();
  // An active field keeps its own copy of the text, so a change from outside goes through here.
  if (state.replacement) {
    data->DeleteChars(0, data->BufTextLen);
    data->InsertChars(0, state.replacement->c_str());
    state.replacement.reset();
  }
  // Comes after the replacement, because the caret is held within the new text's length and the
  // insertion moves it.
  if (state.wanted_caret >= 0) {
    data->CursorPos = std::min(state.wanted_caret, data->BufTextLen);
    data->SelectionStart = data->SelectionEnd = data->CursorPos;
    state.wanted_caret = -1;
  }
  state.caret = data->CursorPos;
  return 0;
}

ImVec2 Scaled(Vec2 point) {
  const Vec2 scale = Current().scale;
  return {point.x * scale.x, point.y * scale.y};
}

/// The window's font follows the scale; without a size the font is drawn at its own size times the scale. A child
/// window's font is scaled by its parent's too.
void ScaleFont(float pixels) {
  const float base = ImGui::GetFont()->FontSize;
  const ImGuiWindow* parent = ImGui::GetCurrentWindow()->ParentWindow;
  const float inherited = parent ? parent->FontWindowScale : 1;
  // For example 20 pixels at scale 2, with a base of 13 and no parent, gives 40 / 13. Under a
  // parent scaled by 2 it is half that, as the parent's factor is applied as well.
  ImGui::SetWindowFontScale((pixels > 0 ? pixels : base) * Current().scale.y / (base * inherited));
}

/// A text too wide for its width is drawn smaller, to fit; returns the window's font scale, to be put back after.
float FitFont(std::string_view text, float width) {
  const float scale = ImGui::GetCurrentWindow()->FontWindowScale;
  const float wide = ImGui::CalcTextSize(text.data(), text.data() + text.size()).x;
  // The text is measured at the present scale, so the ratio multiplies that: 200 wide in 150 at
  // scale 2 gives 1.5. A width of zero or less changes nothing.
  if (wide > width && width > 0) ImGui::SetWindowFontScale(scale * width / wide);
  return scale;
}

/// A window of its own for each overlay widget, since widgets need one.
bool BeginOverlay(Rect area, bool inputs) {
  ImGui::SetNextWindowPos(Scaled(area.min), ImGuiCond_Always);
  ImGui::SetNextWindowSize(Scaled(area.Size()), ImGuiCond_Always);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  // ImGui's default minimum size would enlarge small overlays.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, {1, 1});
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoFocusOnAppearing | (inputs ? 0 : ImGuiWindowFlags_NoInputs);
  // `Begin` reads the two style values, so they are popped only after it. The caller must call
  // `End` even when this gives false.
  const bool open = ImGui::Begin(fmt::format("##overlay{}", Current().overlays++).c_str(), nullptr, flags);
  ImGui::PopStyleVar(2);
  return open;
}

}  // namespace

// A pass stays for good. One added from within a pass first runs in the next frame, since
// `RunPasses` goes through a copy.
void AddPass(std::function<void()> pass) { Current().passes.push_back(std::move(pass)); }

bool BeginWindow(std::string_view title, Rect area) {
  // The area counts only when the title is first seen; after that the window stays where the user
  // left it.
  ImGui::SetNextWindowPos({area.min.x, area.min.y}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({area.Width(), area.Height()}, ImGuiCond_FirstUseEver);
  return ImGui::Begin(std::string(title).c_str());
}

void EndWindow() { ImGui::End(); }

void BeginScroll(std::string_view name, Vec2 size) { ImGui::BeginChild(std::string(name).c_str(), {size.x, size.y}); }

void EndScroll() { ImGui::EndChild(); }

void ScrollToLast() { ImGui::SetScrollHereY(1); }

void SameLine() { ImGui::SameLine(); }

bool Button(std::string_view label) { return Pressed(label, ImGui::Button(std::string(label).c_str())); }

bool Toggle(std::string_view label, bool& on) {
  return Pressed(label, ImGui::Checkbox(std::string(label).c_str(), &on));
}

// Nothing is read as a format, so a percent sign is drawn as it is, and the view needs no closing
// zero.
void Label(std::string_view text) { ImGui::TextUnformatted(text.data(), text.data() + text.size()); }

void Label(std::string_view text, Color color) {
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4{color.r, color.g, color.b, color.a});
  Label(text);
  ImGui::PopStyleColor();
}

bool Field(std::string_view name, std::string& text, bool focus) {
  if (focus) ImGui::SetKeyboardFocusHere();
  const bool entered =
      ImGui::InputText(std::string(name).c_str(), &text,
                       ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackAlways, TrackCaret);
  Record(name, true);
  // Enter lets go of the keyboard; the field takes it back at once, so that the next line can be typed.
  if (entered) ImGui::SetKeyboardFocusHere(-1);
  return entered;
}

int CaretIndex() { return Current().caret; }

void FocusNext() { ImGui::SetKeyboardFocusHere(); }

void SetFocusedText(std::string text) {
  State& state = Current();
  // The length is taken before the text is moved away.
  state.wanted_caret = static_cast<int>(text.size());
  state.replacement = std::move(text);
}

Vec2 CaretPosition(std::string_view text, float width, float font_pixels, int index) {
  EnsureContext();
  const ImFont& font = *ImGui::GetIO().Fonts->Fonts.front();
  const float size = font_pixels > 0 ? font_pixels : kFontSize;
  const float scale = size / font.FontSize;
  const char* const end = text.data() + text.size();
  // The index counts bytes, as `CaretIndex` does, and one out of range is held to the text's ends.
  const char* const at = text.data() + std::clamp(index, 0, static_cast<int>(text.size()));
  const char* line = text.data();
  // Each turn lays out one line and moves down by the font size, until the line with the index or
  // the last line.
  for (float top = 0;; top += size) {
    const char* const paragraph_end = std::find(line, end, '\n');
    const char* wrap = line < paragraph_end ? font.CalcWordWrapPositionA(scale, line, paragraph_end, width) : line;
    // A box too narrow for one character still takes one, whole.
    if (wrap == line && line < paragraph_end) {
      // Takes the rest of a UTF-8 character, whose further bytes all start with the bits 10, so
      // that it is never split.
      do ++wrap;
      while (wrap < paragraph_end && (*wrap & 0xC0) == 0x80);
    }
    // A line broken between words drops the blanks there; a line feed ends its line.
    const char* next = wrap;
    if (wrap >= paragraph_end) {
      wrap = paragraph_end;
      next = paragraph_end == end ? end : paragraph_end + 1;
    } else {
      while (next < paragraph_end && (*next == ' ' || *next == '\t')) ++next;
    }
    // When "ab cd" breaks at its blank, index 2 stands at the end of the first line and index 3
    // starts the second. An index among dropped blanks is drawn where the line's text ends.
    if (at < next || next == end) {
      return {font.CalcTextSizeA(size, FLT_MAX, 0, line, std::min(at, wrap)).x, top};
    }
    line = next;
  }
}

// The context is checked first, as `GetIO` needs one. Asked from within a pass, this is false.
bool CapturesPointer() { return ImGui::GetCurrentContext() && Current().drawn && ImGui::GetIO().WantCaptureMouse; }

const std::vector<Widget>& Widgets() { return Current().widgets; }

// The pointer leads into a list that the next frame replaces, so it mustn't be kept.
const Widget* FindWidget(std::string_view label) {
  for (const Widget& widget : Current().widgets) {
    if (widget.label == label) return &widget;
  }
  return nullptr;
}

// Only one request is held: a second call replaces the first, and an empty label cancels it.
void Reveal(std::string label) { Current().reveal = std::move(label); }

std::vector<std::string> TakePresses() { return std::exchange(Current().presses, {}); }

void SetScale(Vec2 scale) { Current().scale = scale; }

Vec2 Scale() { return Current().scale; }

bool BeginMovableWindow(std::string_view title, Rect& area) {
  const Vec2 scale = Current().scale;
  ImGui::SetNextWindowPos(Scaled(area.min), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(Scaled(area.Size()), ImGuiCond_FirstUseEver);
  const bool open = ImGui::Begin(std::string(title).c_str(), nullptr, ImGuiWindowFlags_NoScrollbar);
  ScaleFont(0);
  const ImVec2 position = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  // Turned back into unscaled units, so the scale must not be zero: at scale 2, a window dragged
  // to x 300 gives 150.
  area = {{position.x / scale.x, position.y / scale.y},
          {(position.x + size.x) / scale.x, (position.y + size.y) / scale.y}};
  return open;
}

void BeginScroll(std::string_view name, Rect area, float content_height) {
  ImGui::SetCursorPos(Scaled(area.min));
  // Applies to the next window begun, so it stands right before `BeginChild`. The zero leaves the
  // width to ImGui.
  ImGui::SetNextWindowContentSize({0, Scaled({0, content_height}).y});
  ImGui::BeginChild(std::string(name).c_str(), Scaled(area.Size()));
}

bool Button(std::string_view label, Rect area) {
  const ImVec2 size = Scaled(area.Size());
  // Only the visible part of the label is measured, against the width left between the frame's
  // paddings.
  const float scale = FitFont(Shown(label), size.x - 2 * ImGui::GetStyle().FramePadding.x);
  ImGui::SetCursorPos(Scaled(area.min));
  const bool pressed = Pressed(label, ImGui::Button(std::string(label).c_str(), size));
  // The font scale belongs to the whole window, so later widgets would shrink too if it weren't
  // put back.
  ImGui::SetWindowFontScale(scale);
  return pressed;
}

void Label(std::string_view text, Rect area, Color color) {
  const ImVec2 at = Scaled(area.min), size = Scaled(area.Size());
  const float scale = FitFont(text, size.x);
  // In the middle of its area's height, as a field's text is.
  ImGui::SetCursorPos({at.x, at.y + std::max(0.f, (size.y - ImGui::GetFontSize()) / 2)});
  Label(text, color);
  ImGui::SetWindowFontScale(scale);
}

bool Field(std::string_view name, std::string& text, Rect area, float font_pixels) {
  // Set before the padding is worked out, which reads the font's size: a height of 30 with a font
  // of 20 leaves 5 above and below.
  if (font_pixels > 0) ScaleFont(font_pixels);
  const ImVec2 size = Scaled(area.Size());
  ImGui::SetCursorPos(Scaled(area.min));
  ImGui::SetNextItemWidth(size.x);
  // The frame grows round the font to the height asked for.
  const float padding = std::max(0.f, (size.y - ImGui::GetFontSize()) / 2);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {ImGui::GetStyle().FramePadding.x, padding});
  const bool entered =
      ImGui::InputText(fmt::format("##{}", name).c_str(), &text,
                       ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackAlways, TrackCaret);
  ImGui::PopStyleVar();
  // Recorded under the plain name, without the "##" that hides it, so that `FindWidget` finds it.
  Record(name, true);
  if (font_pixels > 0) ScaleFont(0);
  if (entered) ImGui::SetKeyboardFocusHere(-1);
  return entered;
}

bool OverlayButton(std::string_view label, Rect area) {
  bool pressed = false;
  if (BeginOverlay(area, true)) {
    ScaleFont(0);
    pressed = Pressed(label, ImGui::Button(std::string(label).c_str(), Scaled(area.Size())));
  }
  // ImGui wants an `End` for each `Begin`, whatever that returned.
  ImGui::End();
  return pressed;
}

void OverlayLabel(std::string_view text, Rect area, Color color, float font_pixels) {
  if (BeginOverlay(area, false)) {
    ScaleFont(font_pixels);
    Label(text, color);
  }
  ImGui::End();
}

void Register() {
  // No context is made here; that waits until there is a pass to run, or a caret to measure.
  World::AddHook(FramePhase::Draw, RunPasses);
  DrawListQueue::OnCollect().Add(Submit);
}

}  // namespace tavu::immediate
