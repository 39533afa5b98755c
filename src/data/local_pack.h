#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/config_pack.h"
#include "engine/device/files.h"

namespace tavu {

/// The configuration tables' texts between runs, and their way into the store. Main thread only unless noted.
namespace DataManager {

inline constexpr std::string_view protoFileName = "local_config_pack.bytes";

/// The pack's place in the data folder. Any thread.
files::Path filenameBin();
/// The pack dictionary: what was read from the file and what has arrived since.
ConfigPack& s_fileDataDict();

/// Records a table's text under its store field; it reaches the file with the next download.
void SavePrototype(std::string_view field, std::string text);
/// The digest of the text held for a table ("item_config"); empty for a table that nobody knows.
std::string getConfigMD5(std::string_view table);
/// The field's name without "s_" or "dict_".
std::string getTypeName(std::string_view field);
/// The inverse, by the name's ending; empty for a name that is no table's. Any thread.
std::string getFieldName(std::string_view table);

/// Reads the pack file, after copying the seed there if it is missing. Any thread.
ConfigPack ReadPackFile();
/// Replaces the pack file, in the form that `WireCodec::UseLZF` selects. Any thread.
void WritePackFile(const ConfigPack& pack);
/// Replaces the pack dictionary with the file's tables.
void LoadAllPrototypeMD5();

/// Binds one table of the store from the pack dictionary; a text that is missing or doesn't bind changes nothing.
void LoadPrototype(std::string_view field);
/// The same in two steps: the binding, on any thread, and the returned action that changes the store.
[[nodiscard]] std::function<void()> PreparePrototype(const ConfigPack& pack, std::string_view field);

/// For tools: writes the store as one JSON file in a folder of the data folder.
bool savetofile(std::string_view folder, std::string_view fileName);
/// For tools: loads such a snapshot. Throws at a member that doesn't parse; those before it stay applied.
bool Loadfromfile(const files::Path& path);

}  // namespace DataManager
}  // namespace tavu
