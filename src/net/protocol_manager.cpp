/*
 * Counts how many blocks of each type are held, shows the waiting indicator and the retry and
 * failure dialogs through one shared dialogs object, and works out which address a request goes
 * to. A failed send enters through ConfirmRetryRequest, which takes a UI block and leaves it held
 * for the retry to release. Addresses fall back in steps: the selected server's row, then the
 * version record, then the build's entry address. The counts and the dialogs object are plain
 * globals without a lock, so calls belong on one thread.
 */
#include "net/protocol_manager.h"

#include <array>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/local_pack.h"
#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "net/http_manager.h"
#include "shell/deployment.h"

namespace tavu::ProtocolManager {
namespace {

constexpr std::array<std::string_view, 4> kBlockNames = {"", "UI", "Logic", "Graphic"};

// Indexed by the enum's value, as kBlockNames is, so a new block type needs its name there too;
// at() throws for a value past the end.
std::array<int, kBlockNames.size()> blockCounts{};
Ref<IRequestDialogs> dialogs;

void LogBlock(std::string_view verb, BlockType blockType) {
  if (blockType == BlockType::Counted || !HttpManager::Instance().log_block) return;
  LogInfo("{} {} Block", verb, kBlockNames.at(static_cast<int>(blockType)));
}

/// A request can fail before the first synchronisation has bound any text.
std::string Message(MessageId id) {
  if (PrototypeStorage::Instance().dict_message_config.empty()) {
    DataManager::LoadAllPrototypeMD5();
    DataManager::LoadPrototype("dict_message_config");
  }
  return DataParserHelper::getMessage(id);
}

bool CanShowDialogs() { return dialogs && dialogs->CanShowDialogs(); }

Ref<server_config> SelectedServer() { return PrototypeStorage::Instance().dict_server_config.Get(server_id()); }

}  // namespace

void SetHttpCallback(CustomCallbackDelegate successCallback, CustomCallbackDelegate failedCallback) {
  HttpManager::Instance().AddCallback(std::move(successCallback), std::move(failedCallback));
}

Ref<IRequestDialogs> Dialogs() { return dialogs; }
void SetDialogs(Ref<IRequestDialogs> requestDialogs) { dialogs = std::move(requestDialogs); }

void AddProtocolBlock(BlockType blockType) {
  // Only the step from 0 to 1 logs and opens the indicator: three overlapping UI requests bring
  // the count to 3 but call LoadWaiting once.
  if (++blockCounts.at(static_cast<int>(blockType)) != 1) return;
  LogBlock("Add", blockType);
  // A request must not be lost, or keep its block, for want of an indicator.
  if (blockType == BlockType::UI && dialogs) Guarded("Waiting indicator", [] { dialogs->LoadWaiting(); });
}

void RemoveProtocolBlock(BlockType blockType) {
  // Only the step back to 0 closes the indicator, so with two UI blocks held the first removal
  // changes nothing on screen. Adds and removes must pair up: a removal too many leaves -1, and
  // the next add would then reach 0 and open nothing.
  if (--blockCounts.at(static_cast<int>(blockType)) != 0) return;
  LogBlock("Remove", blockType);
  if (blockType == BlockType::UI && dialogs) Guarded("Waiting indicator", [] { dialogs->CloseWaiting(); });
}

int blockOverlapCount(BlockType blockType) { return blockCounts.at(static_cast<int>(blockType)); }

bool ConfirmRetryRequest(std::string_view protocol_name, std::function<void()> retry) {
  if (ProtocolHelper::getRetryTypeFromProtocol(protocol_name) < 1) return false;
  AddProtocolBlock(BlockType::UI);
  const bool asked = CanShowDialogs() && !dialogs->IsGuidePlaying() && Guarded("Retry dialog", [&] {
                       dialogs->ShowNotice(Message(Messages::kConnectionFailed), Message(Messages::kConfirm), retry);
                     });
  // The retry runs at once when there is no dialog to answer: no dialogs object, no UI root yet, a
  // guide playing, or a dialog that failed to show.
  if (!asked) retry();
  return true;
}

void ShowRequestFailure() {
  if (!CanShowDialogs()) return;
  Guarded("Failure dialog",
          [] { dialogs->ShowNotice(Message(Messages::kRequestFailed) + "\n", Message(Messages::kConfirm), {}); });
}

std::string baseUrl() {
  const Ref<version_info> version = DataStorage::Instance().my_version_info;
  return version ? version->server_url : Deployment::Current().distribution.GetEntryURL();
}

int server_id() {
  const Ref<account_info> account = DataStorage::Instance().my_account_info;
  return account ? account->server_id : 1;
}

std::string getServerUrl() {
  const Ref<server_config> server = SelectedServer();
  return server ? server->url : baseUrl();
}

std::string getChatServerUrl() {
  const Ref<server_config> server = SelectedServer();
  return server ? server->chat_url : "";
}

std::string getApayPayCallbackUrl() {
  // Needs the SDK settings to be loaded. The path is appended as it stands, so any slash between
  // the two parts has to come from one of them.
  return getServerUrl() + PrototypeStorage::Instance().s_sdk_setting->pay_callback_url;
}

}  // namespace tavu::ProtocolManager
