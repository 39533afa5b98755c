/*
 * Turns a line of text into a request: the command name picks an operation from the table, the
 * values are matched to its arguments by position, and the reply goes to the common handler.
 */
#include "protocol/automation_command_protocol.h"

#include <algorithm>

#include "data/conditions/automation_command_helper.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "net/http_manager.h"
#include "protocol/requests.h"

namespace tavu::AutomationCommandProtocol {

bool ExcuteProtocolString(std::string_view protocol_content) {
  const std::string line = Trim(protocol_content);
  const Operation* operation = ProtocolHelper::Find(AutomationCommandHelper::parseCommandBody(line));
  if (!operation) return false;

  // No values count as one empty value, and no arguments as one with an empty name.
  std::vector<std::string> values = AutomationCommandHelper::parseCommandArgs(line);
  if (values.empty()) values.emplace_back();
  // Two arguments need exactly two values. An operation without arguments takes none or one, and
  // that one is sent under the empty name.
  if (values.size() != std::max<std::size_t>(operation->arguments.size(), 1)) {
    LogInfo("Protocol Args Error");
    return false;
  }
  ExcuteProtocol(std::string(operation->name), operation->arguments.empty() ? RequestParameters{{"", values.front()}}
                                                                            : operation->WithValues(std::move(values)));
  return true;
}

void ExcuteProtocol(const std::string& protocol_name, RequestParameters parameters) {
  // A UI block opens the waiting indicator, whereas a Counted one only raises its count, with
  // neither indicator nor log line.
  const bool retried = ProtocolHelper::getRetryTypeFromProtocol(protocol_name) > 0;
  HttpManager::Instance().SendPostRequest(protocol_name, HandleReply, std::move(parameters),
                                          retried ? BlockType::UI : BlockType::Counted);
}

}  // namespace tavu::AutomationCommandProtocol
