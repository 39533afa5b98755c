/*
 * Appends each log line a client sends to a stored list under its character's id, and drops that
 * list when the character is deleted.
 */
#include "server/features/gm_automation.h"
#include "engine/core/reflect.h"
#include "server/core/features.h"

namespace tavu::server {
namespace {

/// Far more than a script's line needs, so that one client can't fill the saves.
constexpr int kLongestText = 2000;

void GMSaveAutomationLog(Request& request, const std::string& content, const std::string& memo,
                         const std::string& tag) {
  // All three texts are checked before a row is added, so a refused one leaves no half-filled row.
  RequireFits(content, kLongestText, "content");
  RequireFits(memo, kLongestText, "memo");
  RequireFits(tag, kLongestText, "tag");
  auto kept = request.store.Shared<automation_log>(request.Me().Id());
  kept.Add(MakeRef<automation_log>());
  kept.Last()->content = content;
  kept.Last()->memo = memo;
  kept.Last()->tag = tag;
  // The requester's own clock, which GMTimeForward moves, so it can run ahead of ServerNow.
  kept.Last()->time = request.now.ToString();
}

}  // namespace

TAVU_REFLECT(automation_log, Record, content, memo, tag, time);

void RegisterGmAutomation(Features& features) {
  features.On("GMSaveAutomationLog", GMSaveAutomationLog);
  features.on_delete_character.push_back(
      [](Request& request, Player gone) { request.store.DropShared<automation_log>(gone.Id()); });
}

}  // namespace tavu::server
