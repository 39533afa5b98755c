#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "data/data_manager.h"

/// Fills the stores without a server. A misspelt record or field name throws, and so fails the test.
namespace tavu {

/// Loads every table and setting of the built content.
void LoadContentTables(PrototypeStorage& tables = PrototypeStorage::Instance());

/// Adds rows to a table, replacing those of the same id, or replaces a setting. No notice is sent.
///
///     AddTableRows("item_config", R"([{"id": 7, "name": "Rope"}])");
void AddTableRows(std::string_view table, std::string_view json);

/// Pairs of a reply key and its rows as JSON.
using ReplyMembers = std::initializer_list<std::pair<std::string_view, std::string_view>>;
std::string MakeReply(ReplyMembers members);

/// Binds the members as a reply, with its notices, and returns its error code. A list row is the player's only if it
/// has the player's id, so give `character_info` first, as an object.
///
///     BindReply({{"character_info", R"({"id": 1})"}, {"item_info", R"([{"character_id": 1, "item_id": 7}])"}});
int BindReply(ReplyMembers members, std::string_view operation = "Test");

}  // namespace tavu
