#pragma once

#include <string>
#include <string_view>

#include "data/wire/operation_table.h"

/// Sends operations given as text, for server notices and automation scripts.
namespace tavu::AutomationCommandProtocol {

/// Sends a line such as "GuildJoin(17)" or "GuildJoin 17". False if it names no operation or has the wrong number of
/// values.
bool ExcuteProtocolString(std::string_view protocol_content);

/// Unlike the request functions, shows the waiting indicator for every operation that is retried.
void ExcuteProtocol(const std::string& protocol_name, RequestParameters parameters);

}  // namespace tavu::AutomationCommandProtocol
