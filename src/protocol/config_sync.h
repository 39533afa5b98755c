#pragma once

#include <functional>

namespace tavu::DataManager {

/// Brings the configuration tables up to date: reads the local pack, downloads the tables whose digests differ from the
/// server's, rewrites the pack and binds every table. The heavy steps run on workers; the store changes only on the
/// main thread. A call during a synchronisation runs another one after it.
///
/// With `boardcast` it announces "Server_PrototypeInit_Progress" (a float up to 1) and at the end
/// "Server_PrototypeComplete_Progress". A failure is logged, leaves the pack as it was and announces
/// "Server_PrototypeInit_Failed" instead.
void initPrototype(bool boardcast);
bool IsSynchronising();

/// For tools, as it drops every listener of the event bus: asks for the build's version entry and synchronises.
/// `callback` runs once the entry has been answered.
void UpdatePrototype(std::function<void()> callback);

}  // namespace tavu::DataManager
