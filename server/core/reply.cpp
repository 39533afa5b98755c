/*
 * Keeps a reply's members by name, as references to rows or as finished text, and writes them out
 * as one JSON object when `ToJson` is called.
 */
#include "server/core/reply.h"

#include "engine/core/json.h"
#include "engine/core/reflect.h"

namespace tavu::server {

void Reply::Send(const Ref<Record>& row) {
  members_[std::string(row->ReflectedType().Name())] = {.rows = {row}, .is_single = true};
}

void Reply::SendAll(const TypeInfo& type, const AnyRecordList& rows) {
  members_[std::string(type.Name())] = {.rows = rows.Rows()};
}

void Reply::SendOthers(const TypeInfo& type, const AnyRecordList& rows) {
  std::vector<Ref<Record>>& sent = members_["dict_" + std::string(type.Name())].rows;
  sent.insert(sent.end(), rows.Rows().begin(), rows.Rows().end());
}

void Reply::SendText(std::string_view name, std::string json) {
  members_[std::string(name)] = {.text = std::move(json)};
}

void Reply::Append(const Reply& other) {
  for (const auto& [name, member] : other.members_) members_[name] = member;
}

std::string Reply::ToJson() const {
  JsonWriter json;
  json.BeginObject();
  for (const auto& [name, member] : members_) {
    // Text is looked at first: a member set by `SendText` has no rows.
    if (!member.text.empty()) {
      json.Member(name, member.text);
    } else {
      // `front` has a row to give because `Send` alone sets `is_single`, with exactly one row.
      json.Member(name, member.is_single ? RecordToJson(*member.rows.front()) : RecordsToJson(member.rows));
    }
  }
  return json.EndObject().Text();
}

}  // namespace tavu::server
