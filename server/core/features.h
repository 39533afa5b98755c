#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/wire/operation_table.h"
#include "data/wire/stage_kind.h"
#include "server/core/request.h"

namespace tavu::server {

/// Refuses a text longer than its field, `longest` UTF-16 units as the client counts them: what others receive is
/// never larger than they expect.
void RequireFits(std::string_view text, int longest, std::string_view field);

/// What `EndBattle` says of a battle.
struct BattleReport {
  bool won = false;
  /// As sent: 1 for a win, or a raid's damage.
  int result = 0;
  std::string extra_result;
  /// Empty unless the character is one whose boss fights are logged.
  std::string log;
  /// Where ends follow their start: the `battle_arg` of that start.
  std::string battle_arg;
};

/// How the battles on one kind of stage are served. `start` may be empty.
struct BattleRules {
  std::function<void(Request&, const stage_config&, const std::string& battle_arg)> start;
  std::function<void(Request&, const stage_config&, const BattleReport&)> end;
  /// For `FarmBoss`: the stage's fights, `times` of them, settled by the server. Empty where the campaign's rule holds.
  std::function<void(Request&, const stage_config&, int times)> sweep;
  /// The client sends a start for each battle of this kind: an end is served only for the player's latest start, on
  /// the same stage, and once.
  bool ends_follow_start = false;
};

/// What the game's features add to the server: their operations and hooks. See docs/practice-server.md.
class Features {
 public:
  using PlayerHook = std::function<void(Request&, Player)>;

  /// Serves an operation for an entered character. `handler` takes the request and then the operation's arguments, as
  /// `int` (or the enumeration of an `ENUM` argument), `float` or `const std::string&`. Throws if they aren't those of
  /// the operation table.
  template <class Handler>
  void On(std::string_view operation, Handler handler) {
    AddTyped(operation, true, std::function(std::move(handler)));
  }
  /// The same for an operation that is sent before a character is entered. It checks its own credentials.
  template <class Handler>
  void OnPublic(std::string_view operation, Handler handler) {
    AddTyped(operation, false, std::function(std::move(handler)));
  }

  // Hooks run in the order of registration.

  /// Adds a new character's starting records.
  std::vector<PlayerHook> on_new_character;
  /// During `DeleteCharacter`, before the character's own records go: takes it from the lists of others that the
  /// feature keeps, or refuses the deletion.
  std::vector<PlayerHook> on_delete_character;
  /// After a rebirth has raised `character_info::reborn`: starts what each life has of its own over.
  std::vector<PlayerHook> on_reborn;
  /// Before a character's first request of a game day, its first ever included. The daily counters are reset by then.
  std::vector<PlayerHook> on_new_day;
  /// During `EnterCharacter`: brings records up to date, and sends shared ones such as the guild's.
  std::vector<PlayerHook> on_enter;
  /// Before each of a character's operations but `EnterCharacter`, once its day is checked: a refused operation undoes
  /// what they did too.
  std::vector<PlayerHook> before_operation;
  /// After each of a character's operations that succeeds.
  std::vector<PlayerHook> after_operation;
  /// Before a tech's level or the VIP level changes: counts up to now what comes back at a rate, or up to a cap, that
  /// they set, so that the time before the change counts at the old rate.
  std::vector<PlayerHook> before_rates_change;
  /// For `UseItem`: each says whether the item is of its own kind and, if it is, uses it. Chests are the fallback.
  std::vector<std::function<bool(Request&, Player, int id, int num)>> item_uses;
  /// Completes a new item row, for instance by rolling its attributes.
  std::vector<std::function<void(Request&, Player, item_info&)>> on_new_item;

  /// For `Player::Amount` and `Meets`: the condition ids that are computed, not stored.
  std::map<int, std::function<int(Request&, Player)>> values;
  /// For `Player::Give` and `Pay` (as a negative `num`): the ids that are neither an item nor a stored field.
  std::map<int, std::function<void(Request&, Player, int num, IncomeSource source)>> adjusters;
  /// For `Player::RequireRoomFor`: the adjusters' ids each of whose units becomes a piece of equipment.
  std::set<int> piece_adjusters;
  /// For `Player::Give`: the item types whose items become records of their own rather than rows of the bag.
  std::map<int, std::function<void(Request&, Player, const item_config&, int num, IncomeSource source)>> givers;
  /// For `StartBattle` and `EndBattle`, by `stage_config::type_enum`.
  std::map<StageKind, BattleRules> battles;
  /// For `CompleteTask`, by `task_config::type`: checks in place of the task's condition that it is done, and notes
  /// what the type keeps. Refuses if it isn't.
  std::map<int, std::function<void(Request&, Player, const task_config&)>> task_rules;
  /// Whether the operations of the GM family are served; otherwise each is refused, served or not.
  bool gm = false;

  /// Checks a request against the operation table and runs its handler. Throws `Refusal`.
  void Serve(Request& request, std::string_view operation, const RequestParameters& fields) const;
  /// Starts the player's game day if it has turned.
  void CheckNewDay(Request& request, Player player) const;

 private:
  using ArgumentType = Operation::ArgumentType;
  using Values = std::vector<std::string>;
  struct Route {
    bool needs_character;
    std::function<void(Request&, const Values&)> run;
  };

  template <class T>
  static constexpr ArgumentType kTypeOf = std::is_same_v<T, int> || std::is_enum_v<T> ? ArgumentType::Int
                                          : std::is_same_v<T, float>                  ? ArgumentType::Float
                                                                                      : ArgumentType::Text;
  static int Read(std::type_identity<int>, const std::string& value);
  /// An enumeration is an int on the wire, any of whose values may come.
  template <class E>
    requires std::is_enum_v<E>
  static E Read(std::type_identity<E>, const std::string& value) {
    return static_cast<E>(Read(std::type_identity<int>(), value));
  }
  static float Read(std::type_identity<float>, const std::string& value);
  static const std::string& Read(std::type_identity<std::string>, const std::string& value) { return value; }

  template <class... Args>
  void AddTyped(std::string_view operation, bool needs_character, std::function<void(Request&, Args...)> handler) {
    const auto run = [handler]<std::size_t... I>(std::index_sequence<I...>, Request& request, const Values& values) {
      handler(request, Read(std::type_identity<std::decay_t<Args>>(), values[I])...);
    };
    Add(operation, {kTypeOf<Args>...}, {needs_character, std::bind_front(run, std::index_sequence_for<Args...>())});
  }
  void Add(std::string_view operation, const std::vector<ArgumentType>& types, Route route);

  std::map<std::string, Route, std::less<>> routes_;
};

}  // namespace tavu::server
