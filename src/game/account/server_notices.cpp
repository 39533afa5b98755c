/*
 * Empties the list of pending notices when the store reports a change to it, and acts on each by
 * its kind: a message box, a table reload, a request or an event on the game's bus.
 */
#include "game/account/server_notices.h"

#include "data/conditions/automation_command_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "engine/core/text.h"
#include "game/account/account.h"
#include "game/events.h"
#include "protocol/automation_command_protocol.h"
#include "protocol/config_sync.h"
#include "shell/notify_mgr.h"

namespace tavu::ServerNofityManager {
namespace {

// The values are the numbers in `notify_enum`, counted from 1, so `ClientEvent` is 5. Inserting or
// reordering entries would change what a notice does.
enum class NoticeKind { SignOut = 1, ReloadTables, Information, Request, ClientEvent };

void BroadcastClientEvent(std::string_view command) {
  const std::string event = AutomationCommandHelper::parseCommandBody(command);
  std::vector<std::string> arguments = AutomationCommandHelper::parseCommandArgs(command);
  // As for requests, no arguments count as one empty text.
  if (arguments.empty()) arguments.emplace_back();
  // The server names the event, so its arguments are as the notice gives them.
  if (arguments.size() == 1) NotifyMgr::Broadcast(BusEvent<std::string>{event}, arguments[0]);
  // The number of arguments selects the event's signature: "shop" and "3" are broadcast as a
  // string and the int 3. Three or more arguments broadcast nothing.
  if (arguments.size() == 2)
    NotifyMgr::Broadcast(BusEvent<std::string, int>{event}, arguments[0], ParseInt(arguments[1]));
}

}  // namespace

void RegisterServerEvents() { NotifyMgr::AddListener(Events::StorageMyServerNotifyInfoArr, onServerNotify); }
void UnRegisterServerEvents() { NotifyMgr::RemoveListener(Events::StorageMyServerNotifyInfoArr, onServerNotify); }

void onServerNotify() {
  RecordList<server_notify_info>& pending = DataStorage::Instance().my_server_notify_info_arr;
  const std::vector<Ref<server_notify_info>> notices = pending.ToVector();
  // Cleared before any notice is handled, with the loop running over a copy, so a handler that
  // brings about another call can't run the same notices twice.
  pending.Clear();
  for (const Ref<server_notify_info>& notice : notices) {
    switch (static_cast<NoticeKind>(notice->notify_enum)) {
      case NoticeKind::SignOut:
        // Returns at once: later notices of this batch are dropped, having already left the list.
        return ShowAccountNotice(notice->content, Messages::kConfirm, ExitLobby);
      case NoticeKind::ReloadTables:
        DataManager::initPrototype(false);
        break;
      case NoticeKind::Information:
        ShowAccountNotice(notice->content, Messages::kConfirm);
        break;
      case NoticeKind::Request:
        AutomationCommandProtocol::ExcuteProtocolString(notice->content);
        break;
      case NoticeKind::ClientEvent:
        BroadcastClientEvent(notice->content);
        break;
    }
  }
}

}  // namespace tavu::ServerNofityManager
