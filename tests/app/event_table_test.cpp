/*
 * Holds the declared event tables against the source code that uses them. `ReadSources` strips the
 * comments from the files under `src` and sorts each `Events::` mention into sent or heard by the
 * call around it. The test then goes through `AllEvents`, adds the events that server replies
 * raise, and allows for the exceptions listed by name. Sources are matched by an event's id, the
 * lists and replies by its name. The working directory must be the project's root, as `src` is
 * looked up from there.
 */
#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "data/data_storage.h"
#include "data/events.h"
#include "data/prototype_storage.h"
#include "data/wire/operation_table.h"
#include "engine/core/reflect.h"
#include "game/events.h"
#include "net/events.h"
#include "protocol/events.h"
#include "shell/events.h"
#include "tools/events.h"
#include "ui/events.h"

namespace tavu {
namespace {

namespace fs = std::filesystem;

/// Events that a group still to come will hear, or raise, with that group. The lists empty as the groups land.
struct Awaited {
  std::string_view event;
  std::string_view group;
};
// A `std::array` may have no elements, which a plain array may not, so the lists can stand empty
// and still be searched.
constexpr std::array<Awaited, 0> kAwaitingHearer{};
constexpr std::array<Awaited, 0> kAwaitingSender{};
/// Raised for whoever may listen; nothing in the game does, nor will.
constexpr std::string_view kHeardByNobody[] = {
    "RemoveUI_EquipedJewel",
    "SetSettingMusic",
    "SocketOnClose",
    "SocketOnError",
    "SocketOnOpen",
    "UI_IsUsingUI",
    "UI_SetSettingSFX",
    "UpdateUI_JewelSlot",
    "elite_fight_over",
    "game_activity_list_updated",
    "game_actor_hp_showorhide",
    "game_actor_hp_update",
    "game_chara_end_sing",
    "game_chara_sing_success",
    "game_end_battle",
    "game_equipment_slot_score_update",
    "game_evolve_quest_update",
    "game_fight_boss",
    "game_force_screen_size",
    "game_guild_war_count_down",
    "game_guild_war_end",
    "game_ladder_arena_count_down",
    "game_ladder_arena_end",
    "game_maze_exit_room",
    "game_platform_logout",  // The login scene's handler of it does nothing.
    "game_player_profession_update",
    "game_player_shutdown_skillbag",
    "game_pvp_arena_count_down",
    "game_rune_quest_complete",
    "game_rune_quest_update",
    "game_skill_quest_complete",
    "game_speed_changed",
    "game_stage_time_over",
};
/// Heard, though no code raises them: nothing does, or only a template or a server notice names them.
constexpr std::string_view kRaisedByNobody[] = {
    "UpdateUI_EquipedEquipment",
    "u2u_hero_model_click",
    "u2u_hero_model_drag",
    "u2u_hero_model_dragend",
    "u2u_hero_model_1_RankingArenaHero",
    "u2u_hero_model_2_RankingArenaHero",
    "u2u_hero_model_3_RankingArenaHero",
    "u2u_hero_model_1_ItemRankingArenaRank",
    "u2u_hero_model_2_ItemRankingArenaRank",
    "u2u_hero_model_3_ItemRankingArenaRank",
    "u2u_hero_model_1_ItemArenaRank",
    "u2u_hero_model_2_ItemArenaRank",
    "u2u_hero_model_3_ItemArenaRank",
    "u2u_hero_model_1_MoBai",
    "u2u_hero_model_2_MoBai",
    "u2u_hero_model_3_MoBai",
    "UpdateUI_DetailEquip_Chara",
    "*_UIScene-Exit",
    "LeaveMaze_InBattleMain",
    "UW_Battle-HPInfo",
    "UW_Bubble-Info",
    "game_disable_ui",
    "ui_click_fight_boss",
    "ui_click_skill_auto",
    "CloseUI_BuyInventoryProps",
    "u2u_elf_model_drag",
    "u2u_elf_model_dragend",
    "u2u_elf_model_drag_curr",
    "u2u_elf_model_dragend_curr",
    "u2u_elf_model_drag_next",
    "u2u_elf_model_dragend_next",
    "model_click_worldboss",
    "model_drag_worldboss",
    "model_dragend_worldboss",
    "u2u_test_3dmodel_drag",
};

/// Calls that raise the event they are given, that listen to it, and that stop listening.
const std::set<std::string, std::less<>> kSenders = {"Broadcast", "Announce", "AnnounceStatsChange", "ArenaValues",
                                                     "End"};
const std::set<std::string, std::less<>> kHearers = {"AddListener",  "Listen",   "OnSuccess",
                                                     "SetListening", "Register", "OnPodiumPlaces"};
// These count as neither raising nor hearing, so an event that is merely unsubscribed from still
// shows up as unused.
const std::set<std::string, std::less<>> kLeavers = {"RemoveListener", "RemoveListeners"};

std::vector<BusEventInfo> AllEvents() {
  std::vector<BusEventInfo> all;
  // The spans give tables of different lengths one type, so that one loop can take them. A new
  // table has to be added here, or its events go unchecked.
  for (const auto& table : {std::span<const BusEventInfo>(kShellEvents), std::span<const BusEventInfo>(kDataEvents),
                            std::span<const BusEventInfo>(kNetEvents), std::span<const BusEventInfo>(kProtocolEvents),
                            std::span<const BusEventInfo>(kGameEvents), std::span<const BusEventInfo>(kUIEvents),
                            std::span<const BusEventInfo>(kToolsEvents)}) {
    all.insert(all.end(), table.begin(), table.end());
  }
  return all;
}

/// A source file without its comments; strings stay, so that the braces inside them can be skipped.
std::string WithoutComments(const std::string& text) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '"' || text[at] == '\'') {
      const char quote = text[at];
      out += text[at];
      while (++at < text.size() && text[at] != quote) {
        // Copies the backslash and then the character after it, so an escaped quote doesn't end
        // the string.
        if (text[at] == '\\') out += text[at++];
        out += text[at];
      }
      if (at < text.size()) out += text[at];
    } else if (text.compare(at, 2, "//") == 0) {
      // Steps to just before the line break, which the loop then copies, so the lines stay apart.
      // If the last line has no break, the index becomes the largest value after the increment and
      // the loop ends.
      at = text.find('\n', at) - 1;
    } else if (text.compare(at, 2, "/*") == 0) {
      // Lands on the closing slash, which the loop's increment then passes.
      at = text.find("*/", at) + 1;
    } else {
      out += text[at];
    }
  }
  return out;
}

// The cast is needed because `std::isalnum` is undefined for negative values, which a plain `char`
// may hold.
bool IsWord(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

/// The name of the call or braced initialiser whose arguments hold `at`: "Broadcast" in `Broadcast(Events::X, 1)`. A
/// list braced without a name is an argument of the call that it stands in: "Listen" in `Listen({Events::X})`.
std::string EnclosingCall(const std::string& text, std::size_t at) {
  // Counts the brackets closed between the current character and `at`, whose openers belong to
  // finished arguments and not to the enclosing call.
  int depth = 0;
  while (at-- > 0) {
    const char c = text[at];
    if (c == '"') {
      // Runs back to the opening quote, past escaped ones, so brackets inside the string aren't
      // counted.
      while (at > 0 && (text[--at] != '"' || text[at - 1] == '\\')) {
      }
    } else if (c == ')' || c == ']' || c == '}') {
      ++depth;
    } else if (c == '(' || c == '[' || c == '{') {
      // In `Send(Make(1), Events::X)` the walk back meets the `)` of `Make` first, so the opener
      // of `Make` is passed over and that of `Send` is taken.
      if (depth-- > 0) continue;
      std::size_t end = at;
      while (end > 0 && text[end - 1] == ' ') --end;
      if (end > 0 && text[end - 1] == '>') {  // Template arguments.
        // Walks back to the `<` that balances the last `>`, so `BusEvent<List<int>>{` yields
        // "BusEvent".
        for (int angles = 0; end-- > 0;) {
          if (text[end] == '>') ++angles;
          if (text[end] == '<' && --angles == 0) break;
        }
      }
      std::size_t begin = end;
      while (begin > 0 && IsWord(text[begin - 1])) --begin;
      if (c == '{' && begin == end) {
        // The test above has taken the depth to -1; it goes back to 0 for the search further out.
        depth = 0;
        continue;
      }
      // Stops at the first character that is no part of a word, so `NotifyMgr::Broadcast(` gives
      // just "Broadcast".
      return text.substr(begin, end - begin);
    }
  }
  return "";
}

struct Uses {
  // Both sets hold the ids as written after `Events::`, not the event names.
  std::set<std::string, std::less<>> sent, heard;
  std::vector<std::string> faults;
};

Uses ReadSources() {
  Uses uses;
  // The second pattern finds a bus event built from a string literal, which the tables can't
  // account for. One built from a variable, as in `UIModelArea`, doesn't match it.
  const std::regex use(R"(\bEvents::(\w+))"), literal(R"(BusEvent<[^>]*>\s*\{\s*"[^"]*"\s*\})");
  for (const auto& entry : fs::recursive_directory_iterator(fs::current_path() / "src")) {
    const fs::path& path = entry.path();
    if (path.extension() != ".cpp" && path.extension() != ".h") continue;
    std::ostringstream read;
    read << std::ifstream(path).rdbuf();
    // Done before the search, so that an event mentioned in a comment doesn't count as used.
    const std::string text = WithoutComments(read.str());
    const std::string where = fs::relative(path, fs::current_path()).string();
    if (std::regex_search(text, literal)) uses.faults.push_back(where + " names an event outside the tables");
    for (auto match = std::sregex_iterator(text.begin(), text.end(), use); match != std::sregex_iterator(); ++match) {
      const std::string call = EnclosingCall(text, match->position());
      const std::string id = (*match)[1];
      if (kSenders.contains(call)) {
        uses.sent.insert(id);
      } else if (kHearers.contains(call)) {
        uses.heard.insert(id);
      } else if (!kLeavers.contains(call)) {
        // An unknown call is a fault rather than a guess: a new function that takes events must
        // first be entered as a sender, hearer or leaver.
        uses.faults.push_back(where + " passes Events::" + id + " to " + (call.empty() ? "nothing" : call) +
                              ", which the event table's test doesn't know");
      }
    }
  }
  return uses;
}

/// "Server_" events come for every operation, "Storage_" ones for every slot of the stores that a reply changes, and
/// for its special fields.
bool SentByReplies(std::string_view name) {
  // Cuts off the 7 characters of "Server_"; what remains must be the name of a known operation.
  if (name.starts_with("Server_")) return ProtocolHelper::Find(name.substr(7)) != nullptr;
  if (!name.starts_with("Storage_")) return false;
  const std::string_view rest = name.substr(8);
  // The casts give both stores the common base type that the list needs.
  for (const RecordStore* store : {static_cast<const RecordStore*>(&DataStorage::Instance()),
                                   static_cast<const RecordStore*>(&PrototypeStorage::Instance())}) {
    for (const StoreSlot& slot : store->Slots()) {
      if (rest == slot.Name()) return true;
      // Needs an underscore and at least one more character after the slot's name. For a slot
      // "Hero", "Hero_level" leaves the field "level", while "Heroes_x" fails the next test. The
      // search goes on after a mismatch, since another slot may have the longer name.
      if (!rest.starts_with(slot.Name()) || rest.size() <= slot.Name().size() + 1) continue;
      if (rest[slot.Name().size()] != '_') continue;
      const std::string_view field = rest.substr(slot.Name().size() + 1);
      // The field "other" is accepted for any slot without being looked up in its row type.
      if (field == "other" || slot.RowType().FindField(field)) return true;
    }
  }
  return false;
}

bool Lists(std::span<const Awaited> list, std::string_view name) {
  return std::ranges::any_of(list, [&](const Awaited& awaited) { return awaited.event == name; });
}
bool Lists(std::span<const std::string_view> list, std::string_view name) {
  // Names are compared exactly, so the asterisk in a listed name is an ordinary character and no
  // wildcard.
  return std::ranges::find(list, name) != list.end();
}

TEST(EventTable, EveryEventIsRaisedAndHeard) {
  const Uses uses = ReadSources();
  std::vector<std::string> faults = uses.faults;
  std::set<std::string_view> names;
  for (const BusEventInfo& event : AllEvents()) {
    // The set also serves below, to check the listed names against the declared ones.
    if (!names.insert(event.name).second) faults.push_back(fmt::format("\"{}\" is declared twice", event.name));
    // A reply can raise an event that no source line sends, so either proof is enough.
    const bool sent = uses.sent.contains(event.id) || SentByReplies(event.name);
    const bool heard = uses.heard.contains(event.id);
    const bool hearerAwaited = Lists(kAwaitingHearer, event.name) || Lists(kHeardByNobody, event.name);
    const bool senderAwaited = Lists(kAwaitingSender, event.name) || Lists(kRaisedByNobody, event.name);
    if (sent && !heard && !hearerAwaited) faults.push_back(fmt::format("\"{}\" is raised but never heard", event.name));
    if (heard && !sent && !senderAwaited) faults.push_back(fmt::format("\"{}\" is heard but never raised", event.name));
    // The lists give no excuse here: an event listed as raised by nobody must still be heard by
    // someone, and the other way round.
    if (!sent && !heard) faults.push_back(fmt::format("\"{}\" is declared but neither raised nor heard", event.name));
    // This and the next check keep the lists current: an exception that has become untrue fails
    // the test until it is removed.
    if (heard && hearerAwaited) faults.push_back(fmt::format("\"{}\" is heard now: take it off the list", event.name));
    if (sent && senderAwaited) faults.push_back(fmt::format("\"{}\" is raised now: take it off the list", event.name));
  }
  // Gathers the four lists to find entries that no table declares, such as a name left behind when
  // its event was renamed.
  std::vector<std::string_view> listed(std::begin(kHeardByNobody), std::end(kHeardByNobody));
  listed.insert(listed.end(), std::begin(kRaisedByNobody), std::end(kRaisedByNobody));
  for (const Awaited& awaited : kAwaitingHearer) listed.push_back(awaited.event);
  for (const Awaited& awaited : kAwaitingSender) listed.push_back(awaited.event);
  for (const std::string_view name : listed) {
    if (!names.contains(name)) faults.push_back(fmt::format("\"{}\" is listed but not declared", name));
  }
  // Faults are collected up to this point, so that one run reports them together, a line for each.
  EXPECT_TRUE(faults.empty()) << fmt::format("{}", fmt::join(faults, "\n"));
}

}  // namespace
}  // namespace tavu
