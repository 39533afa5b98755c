#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ordered_map.h"

namespace tavu {

/// A request's arguments as texts, by wire key, in the operation's order.
using RequestParameters = OrderedMap<std::string, std::string>;

/// Which counter a request holds until its reply is handled. Only `UI` shows anything: the waiting indicator.
enum class BlockType { Counted, UI, Logic, Graphic };

enum class RequestMode {
  Waited,      ///< Shows the waiting indicator, and is retried when sending fails.
  Quiet,       ///< Retried, but with no indicator.
  Background,  ///< Neither.
  /// As `Background`, but a request whose reply is lost is sent again a few times under its number, without a word to
  /// the player: for a background request that changes what the player owns, whose loss would leave it undone.
  Resent,
};

/// One row of operations.inc.
struct Operation {
  enum class ArgumentType { Int, Float, Text };
  struct Argument {
    std::string_view name;
    ArgumentType type;
  };

  std::string_view family;  ///< "guild" for `Protocol_guild`.
  std::string_view name;
  RequestMode mode;
  std::vector<Argument> arguments;

  BlockType Block() const { return mode == RequestMode::Waited ? BlockType::UI : BlockType::Counted; }
  int RetryType() const { return mode == RequestMode::Background || mode == RequestMode::Resent ? 0 : 1; }
  /// Pairs the arguments with their values, in order; throws if there are too few.
  RequestParameters WithValues(std::vector<std::string> values) const;
};

/// The table of server operations, shared by the client and the practice server.
namespace ProtocolHelper {

/// In declaration order.
std::span<const Operation> Operations();
/// Null for an unknown name.
const Operation* Find(std::string_view protocol_name);
/// 0 for an unknown name.
int getRetryTypeFromProtocol(std::string_view protocol_name);

}  // namespace ProtocolHelper
}  // namespace tavu
