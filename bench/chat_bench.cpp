#include <benchmark/benchmark.h>

#include "bench/stage.h"
#include "data/data_storage.h"
#include "engine/core/text.h"
#include "engine/scene/world.h"
#include "game/rules/social/chat_rules.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"

namespace tavu {
namespace {

constexpr int kRoom = 1;
constexpr float kFrame = 1.0f / 30;
constexpr float kMessagesASecond = 20;

/// Budget: the battle frame's, 1 ms. A frame of the chat panel open on a room where 20 lines a second arrive, each
/// redrawing the room's list of its last 50.
void ChatRoomFrame(benchmark::State& state) {
  if (bench::Claim("chat")) {
    StartUi();
    InstallLocalPlayer();
    UIFeatureChat::Server_EnterRoom(kRoom);
    UIHub::LoadUI(UIPanelType::ChatMain);
    for (int frame = 0; frame < 10; ++frame) World::Step(kFrame);
  }
  int sent = 0;
  float owed = 0;
  for (auto _ : state) {
    for (owed += kMessagesASecond * kFrame; owed >= 1; owed -= 1) {
      const auto line = MakeRef<chat_message_info>();
      line->sender_id = 2 + sent % 5;
      line->sender_name = "Rival " + ToText(sent % 5);
      line->receiver_group_id = kRoom;
      line->content = "A line of talk that wraps onto a second line of its bubble, number " + ToText(++sent);
      DataStorage::Instance().my_chat_message_info_arr.Add(line);
      UIFeatureChat::UpdateStorage_NewMessage();
    }
    World::Step(kFrame);
  }
  state.counters["lines"] = static_cast<double>(sent);
}
BENCHMARK(ChatRoomFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
}  // namespace tavu
