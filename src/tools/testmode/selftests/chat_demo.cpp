/*
 * Drives a chat socket by hand through immediate-mode buttons. A press in Draw opens, closes or
 * writes to the socket; what comes back waits until Update polls it and hands it to the matching
 * handler. Enabled demos put themselves in a list shared within the file, and the pass added by
 * RegisterChatDemo walks that list to draw them. Send and Close do nothing before the first Open.
 */
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/gui/immediate.h"
#include "shell/deployment.h"
#include "tools/testmode/selftests/self_tests.h"

namespace tavu {
namespace {

constexpr std::string_view kPong = R"({"type":"pong"})";
constexpr std::string_view kLogin = R"({"type":"login","client_name":"Morvel","room_id":1})";
constexpr std::string_view kSay = R"({"type":"say","to_client_id":"all","to_client_name":"所有人","content":"HiHi"})";

// Screen pixels: the view, the content it scrolls over and the column of buttons.
constexpr Rect kView{{10, 10}, {530, 510}};
constexpr float kButtonLeft = 200, kButtonWidth = 200, kButtonHeight = 20;

std::vector<Handle<ChatDemo>>& Shown() {
  static std::vector<Handle<ChatDemo>> demos;
  return demos;
}

}  // namespace

TAVU_REFLECT(ChatDemo, Component);

ChatDemo::ChatDemo() = default;
ChatDemo::~ChatDemo() = default;

void ChatDemo::OnStarted() { wsConnected = false; }

void ChatDemo::OnEnabled() { Shown().push_back(this); }

void ChatDemo::OnDisabled() {
  // Sweeps out handles whose demo is gone along with this one.
  std::erase_if(Shown(), [this](const Handle<ChatDemo>& demo) { return !demo || demo.Get() == this; });
}

void ChatDemo::Open() {
  // The engine's socket connects as it is made, so it is made here, for the setting as it is then.
  ws_ = std::make_unique<WebSocket>(Deployment::Current().chatDemoUrl);
}

// The socket stays in ws_ after this, so that Update can still poll its Closed event and OnClose
// can clear wsConnected.
void ChatDemo::Close() {
  if (ws_) ws_->Close();
}

void ChatDemo::Send(std::string str) {
  // Nothing is open to refuse it.
  if (ws_) ws_->Send(std::move(str));
}

void ChatDemo::Update() {
  if (!ws_) return;
  // Polls until nothing is left, so several messages that arrived together are handled in one
  // frame.
  while (const std::optional<WebSocket::Event> event = ws_->Poll()) {
    switch (event->kind) {
      case WebSocket::Event::Kind::Opened:
        OnOpen();
        break;
      case WebSocket::Event::Kind::Message:
        OnMessage(event->text);
        break;
      case WebSocket::Event::Kind::Error:
        OnError(event->text);
        break;
      case WebSocket::Event::Kind::Closed:
        OnClose();
        break;
    }
  }
}

void ChatDemo::OnOpen() {
  LogInfo("OnOpen");
  wsConnected = true;
}

void ChatDemo::OnMessage(const std::string& data) {
  LogInfo("{}", data);
  try {
    const JsonDocument message(data);
    if (!message.Root().IsObject() || !message.Root().Has("type")) return;
    const std::string type = message["type"].AsText();
    LogInfo("{}", type);
    if (type == "ping") Send(std::string(kPong));
  } catch (const JsonError&) {
    // Only logged.
  }
}

void ChatDemo::OnError(const std::string& message) { LogInfo("OnError:{}", message); }

void ChatDemo::OnClose() {
  LogInfo("OnClose");
  wsConnected = false;
}

void ChatDemo::Draw() {
  if (immediate::BeginWindow("Chat demo", kView)) {
    immediate::BeginScroll("Buttons", {0, 0});
    // Turns a row number into its rectangle: row 1 spans x 200 to 400 and y 20 to 40.
    const auto row = [](int line) {
      return Rect{{kButtonLeft, line * kButtonHeight}, {kButtonLeft + kButtonWidth, (line + 1) * kButtonHeight}};
    };
    // Starts again at 1 on each draw, below "connect" in row 0; without the reset the buttons
    // would move down every frame.
    button_line = 1;
    if (immediate::Button("connect", row(0))) Open();
    if (immediate::Button("login", row(button_line++))) Send(std::string(kLogin));
    if (immediate::Button("send", row(button_line++))) Send(std::string(kSay));
    if (immediate::Button("close", row(button_line++))) Close();
    immediate::EndScroll();
  }
  immediate::EndWindow();
}

void RegisterChatDemo() {
  RegisterTypes<ChatDemo>();
  immediate::AddPass([] {
    // Walks a copy, so a demo enabled or disabled while drawing can't invalidate the loop's
    // iterators.
    const auto demos = Shown();
    for (const Handle<ChatDemo>& demo : demos) {
      if (demo) demo->Draw();
    }
  });
}

}  // namespace tavu
