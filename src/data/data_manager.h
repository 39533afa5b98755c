#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/json.h"

/// Binds server replies into the two stores (docs/data.md). Main thread only.
namespace tavu::DataManager {

/// A reply that is not a JSON object of strings, as one cut or garbled on the way would be. Nothing of it is bound.
class DamagedReply : public JsonError {
 public:
  using JsonError::JsonError;
};

/// Binds every record of a reply by name, then broadcasts the "Storage_" notices of what changed. Returns the code of
/// the reply's error record, or 0. Throws `DamagedReply` before binding anything. A member whose record is malformed
/// throws too: those before it stay bound and no notice goes out.
int parseServerData(std::string_view data, std::string_view protocol_name);
/// Hears each record of a reply once it is bound, with the real seconds that took.
inline std::function<void(std::string_view record, float seconds)> onRecordBound;

/// Puts `row` in the single slot `slot_name` of the player's state and broadcasts the notices of what changed, as a
/// reply's record would.
void ReplaceOwnRecord(std::string_view slot_name, const Ref<Record>& row);

/// The last error record that was bound; empty until there is one.
Ref<error_code> getLastError();
/// Records an error and broadcasts "Storage_error_code" with its code.
void RaiseError(const Ref<error_code>& error);

/// 0 or empty while there is no character or account record.
int my_character_id();
int my_guild_id();
int my_stage_id();
std::string my_access_token();
std::string my_account_token();

/// Forgets the player's own records but the account and the version, without notices.
void ClearMyStorageData();

// The steps of the binding. `keyname` names an int field, and rows whose key is below 1 are never filed.

/// -1 when the row has no such field.
int getKeyValueFromData(const Record& row, std::string_view keyname);
/// Whether the row is the player's, or that of the player's guild.
bool checkKeyValueFromData(const Record& row, std::string_view keyname);

/// The first row of a key wins; a row past a bound (`WithinBounds`) is left out. Safe on any thread.
AnyRecordMap getDictFromJson(std::string_view data, const TypeInfo& type, std::string_view keyname);
/// An object is taken whoever owns it; an array gives the player's first row, if any.
Ref<Record> FilterFromJson(std::string_view data, const TypeInfo& type, std::string_view keyname);
AnyRecordList FilterArrayFromJson(std::string_view data, const TypeInfo& type, std::string_view keyname);
/// Adds and replaces in place; the last row of a key wins.
void AppendToDictFromJson(AnyRecordMap& source, std::string_view data, const TypeInfo& type, std::string_view keyname);
/// A new map, in which the lists of the keys that the text mentions are refilled in place.
AnyRecordListMap AppendArrayToDictFromJson(const AnyRecordListMap& source, std::string_view data, const TypeInfo& type,
                                           std::string_view keyname);

}  // namespace tavu::DataManager
