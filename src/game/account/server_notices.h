#pragma once

/// Carries out the notices that the server attaches to replies, each once.
namespace tavu::ServerNofityManager {

void RegisterServerEvents();
void UnRegisterServerEvents();
void onServerNotify();

}  // namespace tavu::ServerNofityManager
