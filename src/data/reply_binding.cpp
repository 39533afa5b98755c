/*
 * Takes a server reply apart and writes its rows into the stores. `parseServerData` checks the
 * whole reply, then binds its members one by one: the key names a row type, and the value is a
 * string that itself holds JSON. A member can fill a configuration table, slots of the player's
 * state, or both. Change notices queue up in a `ReplyBinding` and go out in `Finish`, after the
 * last member, whereas an error is broadcast as soon as it is read.
 */
#include <optional>

#include <fmt/format.h>

#include "data/data_manager.h"
#include "data/events.h"
#include "data/local_pack.h"
#include "data/special_notify.h"
#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "shell/notify_mgr.h"

namespace tavu::DataManager {
namespace {

// Null until the first `RaiseError`.
Ref<error_code>& LastError() {
  static Ref<error_code> error;
  return error;
}

/// One member of a reply. Its key's prefix says which of the player-state slots it may write.
struct Member {
  // "item_info" may write the player's own slots, "dict_item_info" the keyed lists instead, and
  // "both_item_info" all of them; each gives the record "item_info".
  Member(std::string_view key, std::string_view text) : record(key), text(text) {
    if (key.starts_with("dict_") || key.starts_with("both_")) {
      record = key.substr(key.find('_') + 1);
      writes_own = key.starts_with("both_");
      writes_keyed_lists = true;
    }
    type = FindRecordType(record);
    key_field = DataStorage::KeyForStorage(record);
  }

  // For the record "item_info", the prefix "my_" and the suffix "_arr" look up "my_item_info_arr".
  // Null when the store has no such slot.
  const StoreSlot* Slot(std::string_view prefix, std::string_view suffix = "") const {
    return DataStorage::Instance().FindSlot(fmt::format("{}{}{}", prefix, record, suffix));
  }

  // Views only: a `Member` is made for one `Bind` call and must not outlive the reply that it was
  // read from.
  std::string_view record;
  std::string_view text;
  const TypeInfo* type = nullptr;
  std::string_view key_field;
  bool writes_own = true;
  bool writes_keyed_lists = false;
};

/// The binding of one reply, which holds its notices back so that listeners see all of it.
class ReplyBinding {
 public:
  explicit ReplyBinding(std::string_view operation)
      : enters_character_(operation == "EnterCharacter" || operation == "GMTimeForward") {}

  // A member with an empty text or an unknown record is passed over, so a reply may carry more
  // than the client knows.
  void Bind(const Member& member) {
    if (member.text.empty() || !member.type) return;
    if (member.record == "error_code") {
      const Ref<error_code> error = RecordFromJson<error_code>(member.text);
      code_ = error->code;
      RaiseError(error);
    }
    // Goes before `BindPlayerState`, which then compares its row with the one just stored and
    // queues no second notice for equal fields.
    if (member.record == "character_info" && enters_character_ && code_ == 0) EnterCharacter(member);
    BindTable(member);
    BindPlayerState(member);
  }

  // Sends the notices in the order they were queued, without merging equal ones. The result is 0
  // unless the reply held an `error_code` with another code.
  int Finish() const {
    for (const std::string& notice : notices_) NotifyMgr::Broadcast(BusEvent<>{notice});
    return code_;
  }

  // Stores the row and queues what differs from the old one. If `gold` and a field outside the
  // special list changed in `character_info`, the notices are those of "gold", then "other", then
  // the whole record. Equal rows queue none, and a null row leaves the slot untouched.
  void ReplaceOwnRecord(const StoreSlot& slot, const Ref<Record>& row) {
    if (!row) return;
    const Ref<Record> old = slot.Single();
    slot.SetSingle(row);
    // With no old row to compare, only the notice of the whole record is queued.
    if (!old) return Queue(slot);

    bool changed = false;
    bool other_changed = false;
    for (const FieldInfo& field : slot.RowType().Fields()) {
      if (ValuesEqual(ObjectRef(*old).Field(field), ObjectRef(*row).Field(field))) continue;
      changed = true;
      if (SpecialNotify::checkSpeicialNofity(fmt::format("{}.{}", slot.RecordName(), field.name))) {
        Queue(slot, field.name);
      } else {
        other_changed = true;
      }
    }
    if (other_changed) Queue(slot, "other");
    if (changed) Queue(slot);
  }

 private:
  void Queue(const StoreSlot& slot, std::string_view field = "") {
    notices_.push_back(fmt::format("Storage_{}{}{}", slot.Name(), field.empty() ? "" : "_", field));
  }

  /// The record decides who the player is, so it takes no ownership test and counts as changed throughout.
  void EnterCharacter(const Member& member) {
    const std::vector<Ref<Record>> rows = RecordsFromJson(member.text, *member.type);
    if (rows.empty()) return;
    const StoreSlot& slot = *member.Slot("my_");
    slot.SetSingle(rows.front());
    Queue(slot);
    constexpr std::string_view kPrefix = "character_info.";
    // Each entry past the prefix gives a notice, "other" included; the bare "character_info" lacks
    // the dot and is skipped.
    for (const std::string_view entry : SpecialNotify::kSpecialFields) {
      if (entry.starts_with(kPrefix)) Queue(slot, entry.substr(kPrefix.size()));
    }
  }

  void BindTable(const Member& member) {
    const StoreSlot* slot = PrototypeStorage::Instance().FindTable(member.record);
    // The text's shape must fit the table: an array for a table of rows, an object for a single
    // record. Anything else is ignored.
    if (!slot || slot->IsSingle() == IsArrayText(member.text)) return;
    // The catalogue is only recorded for the next synchronisation.
    if (member.record != "prototype_config") PrototypeStorage::LoadTable(*slot, member.text);
    SavePrototype(slot->Name(), std::string(member.text));
    if (!slot->IsSingle()) Queue(*slot);
  }

  // Writes the same text to every slot that exists for the record and that the key allows. The
  // "dict_" map takes it whatever the prefix, while the own slots and the keyed lists depend on
  // the flags set in `Member`.
  void BindPlayerState(const Member& member) {
    if (const StoreSlot* slot = member.Slot("my_"); slot && member.writes_own) {
      ReplaceOwnRecord(*slot, FilterFromJson(member.text, *member.type, member.key_field));
    }
    if (const StoreSlot* slot = member.Slot("dict_")) {
      AppendToDictFromJson(*slot->Map(), member.text, *member.type, member.key_field);
      Queue(*slot);
    }
    if (const StoreSlot* slot = member.Slot("my_", "_arr"); slot && member.writes_own) {
      *slot->List() = FilterArrayFromJson(member.text, *member.type, member.key_field);
      Queue(*slot);
    }
    if (const StoreSlot* slot = member.Slot("dict_", "_arr"); slot && member.writes_keyed_lists) {
      *slot->Lists() = AppendArrayToDictFromJson(*slot->Lists(), member.text, *member.type, member.key_field);
      Queue(*slot);
    }
  }

  bool enters_character_;
  int code_ = 0;
  std::vector<std::string> notices_;
};

/// Checked whole before anything is bound, so that a damaged reply leaves the stores as they were.
JsonDocument ReadReply(std::string_view data) {
  // Optional, so that the document can be built inside the `try` and still be there after it.
  std::optional<JsonDocument> reply;
  try {
    reply.emplace(Trim(data));
  } catch (const JsonError& error) {
    throw DamagedReply(error.what());
  }
  if (!reply->Root().IsObject()) throw DamagedReply("a reply must be a JSON object");
  for (const auto& [key, value] : reply->Root().Members()) {
    if (!value.IsString()) throw DamagedReply(fmt::format("the reply member '{}' is not a string", key));
  }
  // What is returned is the optional's content, not a local variable, so without the move it would
  // not be moved out.
  return std::move(*reply);
}

}  // namespace

int parseServerData(std::string_view data, std::string_view protocol_name) {
  // These replies belong to the configuration synchronisation.
  if (protocol_name == "GetPrototypeStorage" || protocol_name == "GetPrototypeConfig") return 0;

  const JsonDocument reply = ReadReply(data);
  ReplyBinding binding(protocol_name);
  for (const auto& [key, value] : reply.Root().Members()) {
    // Times the binding alone; the notices of `Finish` fall outside it. The hook gets the key with
    // its prefix.
    const float started = Time::RealNow();
    binding.Bind(Member(key, value.AsString()));
    if (onRecordBound) onRecordBound(key, Time::RealNow() - started);
  }
  return binding.Finish();
}

// Takes the full slot name, such as "my_character_info". An unknown name or a list slot is
// ignored, and the notices are out before this returns.
void ReplaceOwnRecord(std::string_view slot_name, const Ref<Record>& row) {
  const StoreSlot* slot = DataStorage::Instance().FindSlot(slot_name);
  if (!slot || !slot->IsSingle()) return;
  ReplyBinding binding("");
  binding.ReplaceOwnRecord(*slot, row);
  binding.Finish();
}

Ref<error_code> getLastError() { return LastError(); }

// The error must not be null. It is stored before the broadcast, so a listener that calls
// `getLastError` gets this one.
void RaiseError(const Ref<error_code>& error) {
  LastError() = error;
  NotifyMgr::Broadcast(Events::StorageErrorCode, error->code);
}

}  // namespace tavu::DataManager
