#pragma once

#include <string>
#include <string_view>

#include "engine/core/ordered_map.h"
#include "engine/core/ref.h"

namespace tavu {

/// Table texts, exactly as the server sent them, by store field ("dict_item_config"). Copies share the texts, so
/// handing one to a worker is cheap.
class ConfigPack {
 public:
  struct Table {
    std::string text;
    std::string digest;  ///< Lowercase MD5 of the text.
  };

  /// Reads either file form. Damage is logged and ends the reading; the entries before it are kept.
  static ConfigPack Decode(std::string_view bytes, const std::string& zip_password);

  /// The primary form: length-prefixed, LZF-compressed entries behind "lzfc".
  std::string EncodeLzf() const;
  /// The alternative form, which leaves out empty tables.
  std::string EncodeZip(const std::string& password) const;

  void Set(std::string_view field, std::string text);
  /// Adds or replaces each of the other's tables.
  void Merge(const ConfigPack& other);
  /// A missing table reads as the empty text.
  const Table& Get(std::string_view field) const;
  const OrderedMap<std::string, Ref<const Table>>& Tables() const { return tables_; }

 private:
  void ReadLzfEntries(std::string_view bytes);

  OrderedMap<std::string, Ref<const Table>> tables_;
};

}  // namespace tavu
