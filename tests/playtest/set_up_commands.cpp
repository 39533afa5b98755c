#include <cmath>
#include <stdexcept>

#include "data/data_storage.h"
#include "engine/audio/microphone.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "net/http_manager.h"
#include "protocol/automation_command_protocol.h"
#include "tests/playtest/commands.h"
#include "tests/playtest/driver.h"
#include "tests/playtest/fixture_panels.h"
#include "tests/playtest/screen_reader.h"
#include "tests/playtest/widget_gallery.h"
#include "tools/console/command_registry.h"
#include "ui/framework/panel.h"

namespace tavu::playtest {
namespace {

void Open(Driver& driver, const Step& step) {
  const std::string name = step.ArgumentCount() > 1 ? step.Word(1) : "";
  if (!UIHub::LoadUI(PanelTypeNamed(step.Word(0)), name)) throw std::runtime_error("it did not open");
  driver.RunFrames();
}

void Close(Driver& driver, const Step& step) {
  UIHub::CloseUI(PanelTypeNamed(step.Word(0)));
  driver.RunFrames();
}

void SetParameter(Driver&, const Step& step) {
  const std::string value = step.Rest(1);
  if (const std::optional<double> number = TryParseDouble(value)) {
    TD::val.Set(step.Word(0), *number);
  } else if (const std::optional<bool> flag = TryParseBool(value)) {
    TD::val.Set(step.Word(0), *flag);
  } else {
    TD::obj.Set(step.Word(0), value);
  }
}

void Broadcast(Driver& driver, const Step& step) {
  if (step.ArgumentCount() > 1) {
    Messenger::Broadcast(step.Word(0), step.Int(1));
  } else {
    Messenger::Broadcast(step.Word(0));
  }
  driver.RunFrames();
}

void WaitForReplies(Driver& driver) {
  driver.RunFrames();
  driver.WaitUntil([] { return !HttpManager::Instance().IsBusy(); }, "the server's reply", driver.replySeconds);
}

/// Sends "Operation 1 2" and fails unless the server accepts it, or with `refused` unless it refuses it.
void Send(Driver& driver, const std::string& request, bool refused = false) {
  struct Reply : Tracked {
    std::optional<int> code;
  } reply;
  WaitForReplies(driver);
  Messenger::AddListener("Server_" + request.substr(0, request.find_first_of(" (")), &reply,
                         [&](int code) { reply.code = code; });
  if (!AutomationCommandProtocol::ExcuteProtocolString(request)) {
    throw std::runtime_error("there is no such operation, or it takes other values");
  }
  driver.WaitUntil([&] { return reply.code.has_value(); }, "the server's reply", driver.replySeconds);
  if (refused && *reply.code == 0) throw std::runtime_error("the server accepted it");
  if (!refused && *reply.code == HttpManager::kTransportFailure) throw std::runtime_error("its reply was lost");
  if (!refused && *reply.code != 0) {
    throw std::runtime_error(fmt::format("the server refused it with code {}", *reply.code));
  }
  driver.RunFrames();
}

/// Music's and sound effects' volumes, as a voice message playing mutes them.
void ExpectVolume(Driver& driver, const Step& step) {
  const AudioManager& audio = AudioManager::Instance();
  const auto near = [](float volume, double wanted) { return std::abs(volume - wanted) < 0.005; };
  driver.WaitUntil([&] { return near(audio.BGMVolume(), step.Number(0)) && near(audio.SEVolume(), step.Number(1)); },
                   fmt::format("music at {} and sound at {}", step.Number(0), step.Number(1)));
}

}  // namespace

/// The stand-in microphone hears a steady hum.
constexpr float kStandInLoudness = 0.6f, kStandInPitch = 0.2f;

void AddSetUpCommands(CommandTable& commands) {
  using enum CommandTable::Needs;
  commands.Add("ui", [](Driver& driver, const Step&) { driver.StartBareUi(); }, Nothing);
  commands.Add("fixture-panels", [](Driver&, const Step&) { RegisterFixturePanels(UIHandler::Instance()); }, Nothing);
  commands.Add("widget-gallery", [](Driver&, const Step&) { RegisterWidgetGallery(UIHandler::Instance()); }, Nothing);
  commands.Add("guides", [](Driver& driver, const Step&) { driver.playsGuides = true; }, Nothing);
  commands.Add(
      "microphone",
      [](Driver&, const Step&) {
        Microphone::SetStandIn([](int sample) { return kStandInLoudness * std::sin(sample * kStandInPitch); });
      },
      Nothing);
  commands.Add("expect-volume MUSIC SOUND", ExpectVolume);
  commands.Add("open PANEL [TEMPLATE]", Open);
  commands.Add("close PANEL", Close);
  commands.Add("close-pages", [](Driver&, const Step&) { UIHub::ClearExceptSceneDefault(); });
  commands.Add("set KEY TEXT", SetParameter);
  commands.Add("broadcast EVENT [NUMBER]", Broadcast);
  commands.Add("wait-replies", [](Driver& driver, const Step&) { WaitForReplies(driver); });
  commands.Add("send TEXT", [](Driver& driver, const Step& step) { Send(driver, step.Rest(0)); });
  commands.Add("send-refused TEXT", [](Driver& driver, const Step& step) { Send(driver, step.Rest(0), true); });
  commands.Add("gm TEXT", [](Driver& driver, const Step& step) {
    const std::string request = step.Rest(0);
    Send(driver, request.starts_with("GM") ? request : "GM" + request);
  });
  commands.Add("console TEXT", [](Driver&, const Step& step) {
    if (!ConsoleCommands().Run(step.Rest(0))) throw std::runtime_error("no console command begins it");
  });
}

}  // namespace tavu::playtest
