#pragma once

#include <string>
#include <utility>

#include "engine/core/reflected.h"

namespace tavu {

/// One record of an authored database, or a node inside one.
class BaseDatabaseAsset : public Reflected {
  TAVU_REFLECTED(BaseDatabaseAsset);

  BaseDatabaseAsset() = default;
  BaseDatabaseAsset(int id, std::string name) : Id(id), Name(std::move(name)) {}

  virtual void CopyFrom(const BaseDatabaseAsset& other);
  virtual void CopyComponentFrom(const BaseDatabaseAsset& /*other*/, int /*componentId*/) {}
  virtual void SetupResouces() {}
  /// A tool pass; true when it mended something.
  virtual bool AutoFix() { return false; }

  int Id = -1;
  std::string Name;
  /// Tells authoring tools to leave the record alone.
  bool Lock = false;
};

/// A record that stands on its own, with a description for its authors.
class SODatabaseAsset : public BaseDatabaseAsset {
  TAVU_REFLECTED(SODatabaseAsset);

  std::string NameInEditor() const { return std::to_string(Id) + ":" + Name; }

  std::string Description;
};

}  // namespace tavu
