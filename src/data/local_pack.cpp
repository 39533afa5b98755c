/*
 * Moves the configuration tables' texts between the pack file, the pack dictionary and the
 * prototype store. LoadAllPrototypeMD5 fills the dictionary from the file, SavePrototype replaces
 * single texts in it, and LoadPrototype binds one of them to its slot in the store. The snapshot
 * functions bypass the pack: they write the store's records to a JSON file and load them back.
 */
#include "data/local_pack.h"

#include "data/prototype_storage.h"
#include "data/wire/wire_codec.h"
#include "engine/assets/assets.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "shell/deployment.h"

namespace tavu::DataManager {
namespace {

constexpr std::string_view kSeedPack = "Prototype/local_config_pack.bytes";
constexpr std::string_view kSettingPrefix = "s_";
constexpr std::string_view kTablePrefix = "dict_";

/// A snapshot wraps a table's rows in an object.
constexpr std::string_view kRowsMember = "array";

// A single record becomes its own JSON or "null", an empty table "[]", and a filled one {"array":
// [...]}. Loadfromfile relies on these forms.
std::string SnapshotText(const StoreSlot& slot) {
  if (slot.IsSingle()) return slot.Single() ? RecordToJson(*slot.Single()) : "null";
  if (slot.Map()->empty()) return "[]";
  return JsonWriter().BeginObject().Key(kRowsMember).Raw(RecordsToJson(slot.Rows())).EndObject().Text();
}

}  // namespace

files::Path filenameBin() { return files::DataFolder() / protoFileName; }

ConfigPack& s_fileDataDict() {
  static ConfigPack pack;
  return pack;
}

void SavePrototype(std::string_view field, std::string text) { s_fileDataDict().Set(field, std::move(text)); }

std::string getConfigMD5(std::string_view table) {
  const std::string field = getFieldName(table);
  // A table counts as known when either the store has a slot for it or the pack holds an entry.
  const bool known = PrototypeStorage::Instance().FindSlot(field) || s_fileDataDict().Tables().contains(field);
  return known ? s_fileDataDict().Get(field).digest : "";
}

std::string getTypeName(std::string_view field) {
  for (const std::string_view prefix : {kSettingPrefix, kTablePrefix}) {
    if (field.starts_with(prefix)) return std::string(field.substr(prefix.size()));
  }
  return std::string(field);
}

std::string getFieldName(std::string_view table) {
  // For example, "item_config" becomes "dict_item_config", while a name ending in "setting" gets
  // "s_".
  if (table.ends_with("setting")) return std::string(kSettingPrefix).append(table);
  if (table.ends_with("config")) return std::string(kTablePrefix).append(table);
  return "";
}

ConfigPack ReadPackFile() {
  std::optional<std::string> bytes = files::Read(filenameBin());
  if (!bytes) {
    bytes = files::Read(Assets::Root() / kSeedPack);
    if (!bytes) return {};
    // Later runs then read the copy in the data folder. This run decodes the bytes it already has,
    // whether or not the write succeeds.
    files::Write(filenameBin(), *bytes);
  }
  return ConfigPack::Decode(*bytes, Deployment::Current().packPassword);
}

void WritePackFile(const ConfigPack& pack) {
  files::Write(filenameBin(),
               WireCodec::UseLZF ? pack.EncodeLzf() : pack.EncodeZip(Deployment::Current().packPassword));
}

void LoadAllPrototypeMD5() { s_fileDataDict() = ReadPackFile(); }

void LoadPrototype(std::string_view field) { PreparePrototype(s_fileDataDict(), field)(); }

// Parsing happens here and the store changes only when the returned action runs. A field without a
// slot or text is passed over silently; a text that fails to bind is logged.
std::function<void()> PreparePrototype(const ConfigPack& pack, std::string_view field) {
  const StoreSlot* slot = PrototypeStorage::Instance().FindSlot(field);
  const std::string& text = pack.Get(field).text;
  try {
    if (slot && !text.empty()) return PrototypeStorage::PrepareTable(*slot, text);
  } catch (const std::runtime_error&) {
    // Not the text, which can hold a secret.
    LogError("LoadPrototype Error: name={}", field);
  }
  // LoadPrototype calls the result unchecked, so this must be an action that does nothing; calling
  // an empty std::function would throw.
  return [] {};
}

bool savetofile(std::string_view folder, std::string_view fileName) {
  JsonWriter json;
  json.BeginObject();
  for (const StoreSlot& slot : PrototypeStorage::Instance().Slots()) json.Member(slot.Name(), SnapshotText(slot));
  json.EndObject();

  const std::optional<files::Path> file =
      files::SafeJoin(files::DataFolder(), (files::Path(folder) / fileName).string());
  // A path that SafeJoin refuses ends in the same warning as a failed write.
  if (file && files::Write(*file, json.Text())) return true;
  LogWarning("error: DataManager.savetofile CreateDirectory failed");
  return false;
}

bool Loadfromfile(const files::Path& path) {
  const std::optional<std::string> bytes = files::Read(path);
  if (!bytes) {
    LogWarning("DataManager.Loadfromfile file does not exist");
    return false;
  }
  const JsonDocument snapshot(*bytes);
  for (const auto& [name, value] : snapshot.Root().Members()) {
    const StoreSlot* slot = PrototypeStorage::Instance().FindTable(getTypeName(name));
    // Each member is a string that itself holds JSON, hence the second parse below.
    const std::string_view text = value.AsString();
    // A table that was empty in the snapshot is skipped, not cleared: the store keeps the rows it
    // has.
    if (!slot || text.empty() || text == "null" || text == "[]") continue;
    const JsonDocument table(text);
    // Unwraps {"array": [...]} to the bare list; a single record, or a table without the wrapper,
    // is passed on whole.
    const bool wrapped = !slot->IsSingle() && table[kRowsMember].IsArray();
    PrototypeStorage::LoadTable(*slot, wrapped ? table[kRowsMember].Dump() : text);
  }
  return true;
}

}  // namespace tavu::DataManager
