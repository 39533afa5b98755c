/*
 * Keeps a tester's commands as rows from the start of a recording to its end. StartRecord takes
 * the previous recording's rows out of the command table and sets the next id. RecordCommand then
 * appends each row to record_commands and rewrites the whole clipboard, and EndRecord moves the
 * rows into the table. Each of these steps broadcasts AutomationUpdate so that listeners redraw.
 */
#include "tools/automation/automation_record.h"

#include <set>

#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "engine/platform/platform.h"
#include "shell/notify_mgr.h"
#include "tools/events.h"

namespace tavu::AutomationRecord {
namespace {

constexpr std::string_view kMark = "[Rec]";

/// The ids that the last recording added to the table: only those leave it again, so a configured row that shares an
/// id with a recorded one stays.
std::set<int>& Inserted() {
  static std::set<int> ids;
  return ids;
}

RecordMap<automation_command_config>& Commands() { return PrototypeStorage::Instance().dict_automation_command_config; }

}  // namespace

void StartRecord(int start_id, int type) {
  for (const int id : Inserted()) Commands().Remove(id);
  Inserted().clear();
  record_commands.clear();
  is_recording = true;
  record_id = start_id;
  record_type = type;
  NotifyMgr::Broadcast(Events::AutomationUpdate);
}

void EndRecord() {
  is_recording = false;
  for (const Ref<automation_command_config>& row : record_commands) {
    // A row skipped here still reaches the clipboard, since ClipboardText reads record_commands
    // and not the table.
    if (Commands().Contains(row->id)) continue;
    Commands().Set(row->id, row);
    Inserted().insert(row->id);
  }
  SaveClipboard();
  NotifyMgr::Broadcast(Events::AutomationUpdate);
}

void RecordCommand(std::string_view command_string, std::string_view log_text, int command_type, float wait_time) {
  if (!is_recording || command_string.starts_with("record")) return;
  const auto row = MakeRef<automation_command_config>();
  // Takes the id, then advances it: from 2000001 the first two rows get 2000001 and 2000002.
  row->id = record_id++;
  row->name = getRecordName(command_string);
  row->description = std::string(kMark) + row->name;
  row->log_content = log_text.empty() ? std::string(kMark) + std::string(command_string) : std::string(log_text);
  row->command_type = command_type;
  row->command_string = std::string(command_string);
  row->wait_time = wait_time;
  record_commands.push_back(row);
  SaveClipboard();
  NotifyMgr::Broadcast(Events::AutomationUpdate);
}

std::string getRecordName(std::string_view command_string) {
  // The first match in table order wins. A row named after its own command string is passed over,
  // as it says no more than the fallback.
  for (const Ref<automation_command_config>& row : Commands()) {
    if (row->command_string == command_string && row->name != command_string) return row->name;
  }
  return std::string(command_string);
}

std::string ClipboardText() {
  std::string text;
  for (const Ref<automation_command_config>& row : record_commands) {
    // The order here is the column order of the copied line, and a tab follows the last field too.
    for (const std::string& field :
         {ToText(row->id), row->name, row->description, row->log_content, ToText(row->command_type),
          row->command_string, row->condition, ToText(row->wait_time), ToText(row->interrput)}) {
      text += field + "\t";
    }
    text += "\r\n";
  }
  return text;
}

void SaveClipboard() { platform::SetClipboard(ClipboardText()); }

}  // namespace tavu::AutomationRecord
