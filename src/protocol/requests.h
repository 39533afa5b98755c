#pragma once

#include <string>
#include <vector>

#include "data/wire/leader_board.h"
#include "data/wire/operation_table.h"
#include "net/protocol_manager.h"

/// One request function for each row of data/wire/operations.inc:
///
///     Protocol_guild::GuildJoin(17);
///     ProtocolManager::SetHttpCallback(this, &GuildCard::OnJoined);
///
/// The outcome never arrives within the call. The reply is bound into the stores, then "Server_GuildJoin" is broadcast
/// with the error code (0 for success), then the request's callback runs.
namespace tavu {

#define INT(name) int name
#define ENUM(type, name) type name
#define FLOAT(name) float name
#define TEXT(name) const std::string& name
#define OPERATION(family, name, mode, ...) \
  namespace Protocol_##family {            \
    void name(__VA_ARGS__);                \
  }
#include "data/wire/operations.inc"

/// Sends an operation chosen at run time, exactly as its request function would. There is a value for each argument.
void SendOperation(const Operation& operation, std::vector<std::string> values);

/// The reply handler of every operation.
bool HandleReply(const std::string& data, int error_code, const std::string& protocol_name,
                 const RequestParameters& parameters);

}  // namespace tavu
