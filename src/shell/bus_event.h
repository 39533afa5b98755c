#pragma once

#include <string_view>

namespace tavu {

/// A bus event: the name that its senders and listeners share, spelt as the system spells it, and the types of its
/// arguments. Each is declared once, in its layer's table of events (docs/shell.md); only a name that is made at run
/// time, such as "Server_" and an operation's name, is given where it is made.
template <class... Args>
struct BusEvent {
  std::string_view name;
};

/// A row of an event table, for code that walks all the events of a layer.
struct BusEventInfo {
  std::string_view id;
  std::string_view name;
  std::string_view arguments;
};

}  // namespace tavu

// The two forms of a table row `EVENT(Id, "name", Args...)`: the declaration in `Events`, and a row that code walks.
#define TAVU_DECLARE_EVENT(Id, name, ...) inline constexpr BusEvent<__VA_ARGS__> Id{name};
#define TAVU_DESCRIBE_EVENT(Id, name, ...) BusEventInfo{#Id, name, #__VA_ARGS__},
