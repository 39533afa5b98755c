/*
 * Checks each client operation and passes it to its handler. `Add` fills the route table and holds
 * every handler to the declared operation; `Serve` looks the declaration up, checks the arguments
 * in declared order, and runs the route. For routes that need a character it first authenticates,
 * looks for a kept reply, turns the game day and runs the early hooks. Refusals leave as
 * exceptions, so no later step runs after one.
 */
#include "server/core/features.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/text.h"

namespace tavu::server {
namespace {

constexpr std::string_view kGmFamily = "gm";

// Numbers are tried here, so a malformed one is refused as a bad request before `Read` parses it
// for the handler. A text only has to be present.
std::string ArgumentValue(const Operation::Argument& argument, const RequestParameters& fields) {
  const auto field = fields.find(argument.name);
  const bool fits = field != fields.end() &&
                    (argument.type != Operation::ArgumentType::Int || TryParseInt(field->second)) &&
                    (argument.type != Operation::ArgumentType::Float || TryParseFloat(field->second));
  Require(fits, fmt::format("The request has no usable \"{}\".", argument.name), ErrorCode::BadRequest);
  // A form can carry any bytes, and saved JSON must stay readable.
  return EncodeUtf8(DecodeUtf8(field->second));
}

template <class Daily>
void StartAfresh(Player player, DateTime now) {
  player.Rows<Daily>().Clear();
  player.One<Daily>().last_refersh_time = now.ToString();
}

}  // namespace

void RequireFits(std::string_view text, int longest, std::string_view field) {
  Require(Utf16Length(text) <= longest, fmt::format("The {} is too long.", field), ErrorCode::BadRequest);
}

int Features::Read(std::type_identity<int>, const std::string& value) { return ParseInt(value); }

float Features::Read(std::type_identity<float>, const std::string& value) { return ParseFloat(value); }

void Features::Add(std::string_view operation, const std::vector<ArgumentType>& types, Route route) {
  const Operation* declared = ProtocolHelper::Find(operation);
  // Compares the number and order of types, not names: a handler taking an int and a text fails
  // here if the table declares a text and an int.
  if (!declared || !std::ranges::equal(declared->arguments, types, {}, &Operation::Argument::type)) {
    throw std::logic_error(fmt::format("The handler of {} doesn't fit the operation table", operation));
  }
  if (!routes_.emplace(operation, std::move(route)).second) {
    throw std::logic_error(fmt::format("{} has two handlers", operation));
  }
}

void Features::Serve(Request& request, std::string_view operation, const RequestParameters& fields) const {
  const Operation& declared = *Require(ProtocolHelper::Find(operation), "Unknown operation.", ErrorCode::BadRequest);
  // Comes before the route lookup, so a GM operation gets the same refusal whether or not it has a
  // handler.
  Require(gm || declared.family != kGmFamily, "GM operations are off on this server.", ErrorCode::NotAllowed);
  request.operation = &declared;
  Values arguments;
  for (const Operation::Argument& argument : declared.arguments) arguments.push_back(ArgumentValue(argument, fields));

  const auto route = routes_.find(operation);
  Require(route != routes_.end(), fmt::format("The practice server doesn't serve {}.", operation),
          ErrorCode::NotServed);
  if (route->second.needs_character) {
    request.Authenticate(ParseInt(ValueOr(fields, "cid")), ValueOr(fields, "access_token"));
    // Nothing below runs for a request that already has its reply, so a repeat doesn't take effect
    // twice.
    if (request.KeptReply()) return;
    CheckNewDay(request, request.Me());
    for (const PlayerHook& hook : before_operation) hook(request, request.Me());
  }
  route->second.run(request, arguments);
  // Asked after the handler ran rather than read from the route: the hooks need a character, and a
  // public operation may end without one.
  if (request.CharacterId() == 0) return;
  for (const PlayerHook& hook : after_operation) hook(request, request.Me());
}

void Features::CheckNewDay(Request& request, Player player) const {
  const DateTime last = DateTime::Parse(player.One<character_daily_info>().last_refersh_time);
  // A clock set back starts no new day, and an absence of several days starts just one.
  if (GameDay(last) >= GameDay(request.now)) return;
  StartAfresh<character_daily_info>(player, request.now);
  StartAfresh<character_daily_buy_info>(player, request.now);
  for (const PlayerHook& hook : on_new_day) hook(request, player);
}

}  // namespace tavu::server
