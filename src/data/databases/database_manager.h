#pragma once

#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

class Routine;
class ScriptableDatabase;

/// Owns the authored databases: loads the start-up set in its fixed order, and any other on first use.
/// A database class names its file in `kFileName`, without folder or extension. Main thread only.
class DatabaseManager {
 public:
  static DatabaseManager& Instance();

  /// Gives a file of the start-up set its class; a file that has none is passed over.
  template <class... Databases>
  void Register() {
    (RegisterFactory(Databases::kFileName, &Create<Databases>), ...);
  }

  /// The one instance, loaded now if it isn't yet. When its file is missing, it is empty and a warning says so.
  template <class Database>
  Database& Get() {
    return dynamic_cast<Database&>(GetDatabase(Database::kFileName, &Create<Database>, typeid(Database)));
  }

  /// Starts loading the start-up set, unless that has been done.
  void InitDatabases();
  bool Inited() const { return inited_; }
  /// The start-up set in load order, with an empty entry for a missing database that the game cannot do without.
  const std::vector<Ref<ScriptableDatabase>>& Databases() const { return databases_; }
  /// Patches each of `Databases` from the configuration tables.
  void UpdateByPrototype();
  /// Forgets the loaded databases but not their classes: each is read again when next wanted.
  void Unload();

 private:
  using Factory = Ref<ScriptableDatabase> (*)();

  template <class Database>
  static Ref<ScriptableDatabase> Create() {
    return MakeRef<Database>();
  }

  void RegisterFactory(std::string_view file_name, Factory create);
  ScriptableDatabase& GetDatabase(std::string_view file_name, Factory create, const std::type_info& type);
  /// The file's instance, which is made from `json` unless somebody holds one already.
  Ref<ScriptableDatabase> Adopt(std::string_view file_name, Factory create, std::string_view json);
  Routine LoadStartUpSet();

  std::map<std::string_view, Factory> factories_;
  std::map<std::string_view, Ref<ScriptableDatabase>> instances_;
  std::vector<Ref<ScriptableDatabase>> databases_;
  bool started_ = false;
  bool inited_ = false;
};

}  // namespace tavu
