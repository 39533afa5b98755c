#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

struct automation_command_config;

/// Turns a tester's actions into command rows with consecutive ids: listed on screen while recording, copied to the
/// clipboard as tab-separated lines for the command table, and added to the table at the end.
namespace AutomationRecord {

inline constexpr int kFirstId = 2000001;
/// Selected for playing when a recording ends from the panel.
inline constexpr int kRecordedTask = 91100;

inline std::vector<Ref<automation_command_config>> record_commands;
inline bool is_recording = false;
inline int record_id = kFirstId;
inline int record_type = kFirstId;

/// Takes the rows that the last recording added out of the command table, and starts afresh at `start_id`.
void StartRecord(int start_id, int type);
/// Adds the recorded rows whose ids the table lacks, and copies all of them to the clipboard.
void EndRecord();
/// Appends a row while recording; the console's "record" command is never recorded.
void RecordCommand(std::string_view command_string, std::string_view log_text, int command_type, float wait_time);
/// The name of a configured row with that command string, else the string itself.
std::string getRecordName(std::string_view command_string);
/// The rows as the clipboard holds them.
std::string ClipboardText();
void SaveClipboard();

}  // namespace AutomationRecord
}  // namespace tavu
