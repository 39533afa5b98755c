#pragma once

#include <string>
#include <string_view>

#include "data/records/containers.h"
#include "engine/core/ordered_map.h"

namespace tavu::server {

/// The members of a reply. Rows are written out at the end, so later edits to them still show; sending a record type
/// again replaces it and keeps its place.
class Reply {
 public:
  /// One record, which the client takes as the player's own whoever it names.
  void Send(const Ref<Record>& row);
  /// A whole list. The client keeps the player's rows as its own list, and files single records by their keys.
  template <class T>
  void SendAll(const RecordList<T>& rows) {
    SendAll(T::StaticType(), rows);
  }
  void SendAll(const TypeInfo& type, const AnyRecordList& rows);
  /// Other owners' rows, under "dict_". Calls add up.
  template <class T>
  void SendOthers(const RecordList<T>& rows) {
    SendOthers(T::StaticType(), rows);
  }
  void SendOthers(const TypeInfo& type, const AnyRecordList& rows);
  /// A member as it stands, such as a configuration table.
  void SendText(std::string_view name, std::string json);

  /// Adds the other's members after these, replacing those of the same name.
  void Append(const Reply& other);
  std::string ToJson() const;

 private:
  struct Member {
    std::vector<Ref<Record>> rows;
    bool is_single = false;
    std::string text;
  };

  OrderedMap<std::string, Member> members_;
};

}  // namespace tavu::server
