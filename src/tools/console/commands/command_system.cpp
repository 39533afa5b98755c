#include "data/wire/wire_codec.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/device/codecs.h"
#include "game/account/wd_plugin.h"
#include "game/modes/story/cut_scene_manager.h"
#include "net/http_manager.h"
#include "protocol/config_sync.h"
#include "protocol/requests.h"
#include "shell/game_debug.h"
#include "tools/console/commands/game_command.h"
#include "tools/console/console_window.h"
#include "tools/meters/error_display.h"
#include "tools/meters/meters.h"

namespace tavu {
namespace {

// A reply's error as the server words it, to push through the wire's compression and back.
constexpr std::string_view kLzfSample =
    R"({"error_code":"{\"code\":4707,\"desc\":\"The server is under maintenance.\"}"})";

void LzfcTest(const ConsoleArguments&) {
  const std::optional<std::string> decoded = codecs::LzfDecompress(codecs::LzfCompress(kLzfSample));
  LogInfo(decoded.value_or(""));
  // A compressed reply as it comes over the wire: "lzfc", then the block, in Base64.
  const std::string reply = codecs::Base64Encode(std::string(WireCodec::kLzfMagic) + codecs::LzfCompress(kLzfSample));
  WireCodec::DeCompress(reply);
}

void PlayCutscene(const ConsoleArguments& arguments) {
  if (arguments.size() != 1) return;
  const int id = StrictInt(arguments[0]);
  if (CutSceneManager* cutscenes = CutSceneManager::Instance(); cutscenes && cutscenes->CutScenes().contains(id)) {
    cutscenes->PlayCutscene(id);
  }
}

}  // namespace

void CommandSystem::Register(CommandRegistry& registry) {
  registry.Add({"protocol panel", "Open Close Debug Panel", [](const ConsoleArguments& arguments) {
                  if (!arguments.empty()) ConsoleWindow::Instance().SetDebugPanel(arguments[0] != "off");
                }});
  registry.Add(
      {"prototype_update", "prototype update now", [](const ConsoleArguments&) { DataManager::initPrototype(false); }});
  registry.Add({"debug log", "debug log", [] {
                  const Handle<ErrorDisplay> display = DebugLogDisplay();
                  display->Log = !display->Log;
                }});
  registry.Add({"mytest", "", [](const ConsoleArguments&) {}});
  registry.Add({"show jobs", "", [](const ConsoleArguments&) { GameDebug::ShowJobStats = !GameDebug::ShowJobStats; }});
  registry.Add({"play cutscene", "play cutscene", &PlayCutscene});
  registry.Add({"bad network", "bad network", [](const ConsoleArguments&) {
                  HttpManager::Instance().testBadNetwork = !HttpManager::Instance().testBadNetwork;
                }});
  registry.Add({"UnloadUnusedAssets", "UnloadUnusedAssets", [](const ConsoleArguments&) { Assets::UnloadUnused(); }});
  registry.Add({"lzfc test", "lzfc test", &LzfcTest});
  registry.Add({"sdk result", "", [](const ConsoleArguments& arguments) {
                  if (arguments.size() == 1 && WdPlugin::Instance()) WdPlugin::Instance()->OnResult(arguments[0]);
                }});
  registry.Add({"time forward", "time forward time(minute)", &TimeForward});
  registry.Add({"finish adventure", "finish adventure", &FinishAdventure});
  registry.Add({"gmsave", "gmsave", &GMSave});
}

void CommandSystem::TimeForward(const ConsoleArguments& arguments) {
  int time = 0, reset = 0;
  if (arguments.size() == 2) {
    time = LenientInt(arguments[0]);
    reset = LenientInt(arguments[1]);
  } else if (arguments.size() == 1) {
    const std::vector<std::string> parts = Split(arguments[0], ',');
    time = StrictInt(parts[0]);
    reset = parts.size() > 1 ? StrictInt(parts[1]) : 0;
  } else {
    return;
  }
  LogInfo("Time forward {} {}", time, reset);
  Protocol_gm::GMTimeForward(time, reset);
}

void CommandSystem::FinishAdventure(const ConsoleArguments&) { Protocol_gm::GMFinishAdventure(1); }

void CommandSystem::GMSave(const ConsoleArguments& arguments) {
  Protocol_gm::GMSaveProfile(0, arguments.empty() ? "default" : arguments[0]);
}

}  // namespace tavu
