/*
 * Keeps the listeners of each named event in one table and calls them when a message is sent. The
 * typed templates in the header reduce a handler or a broadcast to a signature, a key and a
 * wrapped call, and the bus functions here check that signature against the entry before they
 * touch its listeners. An event's entry is made by its first listener and erased when a removal
 * leaves it empty.
 */
#include "shell/notify_mgr.h"

#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/ordered_map.h"
#include "engine/core/type_name.h"

namespace tavu {
namespace {

struct Entry {
  bus::Signature signature{};
  Signal<const bus::Message&> listeners;

  bool Empty() const { return listeners.Empty(); }
  void RemoveAll(const Tracked* receiver) { listeners.RemoveAll(receiver); }
  // A signature binds only while there are listeners. A new entry has no type yet, so its first
  // listener settles it.
  bool Rejects(bus::Signature other) const {
    return signature.type && *signature.type != *other.type && !listeners.Empty();
  }
};

using Table = std::unordered_map<std::string, Entry, StringHash, std::equal_to<>>;

Table& EventTable() {
  static auto& table = *new Table;  // Never freed: other static objects stop listening as they go.
  return table;
}

bool isTestMode = false;

// Needs a listener signature with a type, which a true result from Rejects ensures.
void ReportMismatch(std::string_view eventType, bus::Signature listeners, bus::Signature sent) {
  WriteLog(LogSeverity::Info,
           fmt::format(" ====== TavuUN ===> Messenger GetInvocationList error : Broadcasting message {} but "
                       "listeners have a different signature than the broadcaster. They take {}, not {}.",
                       eventType, ReadableName(*listeners.type), ReadableName(*sent.type)));
}

}  // namespace

void bus::Add(std::string_view eventType, Signature signature, const ListenerKey& key, Call call) {
  // A throw below can't leave an empty entry behind, since one made here has no type and rejects
  // nothing.
  Entry& entry = EventTable()[std::string(eventType)];
  if (entry.Rejects(signature)) {
    throw ListenerException(
        fmt::format("Attempting to add listener with inconsistent signature for event type {0}. Current listeners have "
                    "type {1} and listener being added has type {2}",
                    eventType, ReadableName(*entry.signature.type), ReadableName(*signature.type)));
  }
  entry.signature = signature;
  entry.listeners.Add(key, std::move(call));
}

void bus::Remove(std::string_view eventType, Signature signature, const ListenerKey& key) {
  const auto found = EventTable().find(eventType);
  if (found == EventTable().end()) {
    throw ListenerException(fmt::format(
        "Attempting to remove listener for type {0} but Messenger doesn't know about this event type.", eventType));
  }
  Entry& entry = found->second;
  if (entry.Rejects(signature)) {
    throw ListenerException(
        fmt::format("Attempting to remove listener with inconsistent signature for event type {0}. Current listeners "
                    "have type {1} and listener being removed has type {2}",
                    eventType, ReadableName(*entry.signature.type), ReadableName(*signature.type)));
  }
  entry.listeners.Remove(key);
  // Once its entry is gone, the event can take another signature, and a further Remove for it
  // throws.
  if (entry.Empty()) EventTable().erase(found);
}

void bus::Dispatch(std::string_view eventType, Signature signature, const Message& message) {
  const auto found = EventTable().find(eventType);
  if (found == EventTable().end()) return;
  const Entry& entry = found->second;
  if (entry.Rejects(signature)) {
    // Unlike adding or removing, sending with the wrong signature doesn't throw: it is logged and
    // no listener is called.
    ReportMismatch(eventType, entry.signature, signature);
  } else {
    entry.listeners.Raise(message);
  }
}

void Messenger::RemoveListeners(std::string_view eventType, const Tracked* receiver) {
  const auto found = EventTable().find(eventType);
  if (found == EventTable().end()) return;
  found->second.RemoveAll(receiver);
  if (found->second.Empty()) EventTable().erase(found);
}

void Messenger::RemoveListeners(const Tracked* receiver) {
  for (auto& [name, entry] : EventTable()) entry.RemoveAll(receiver);
  // Erased in a second pass, because erasing inside the loop would invalidate its iterator.
  std::erase_if(EventTable(), [](const auto& event) { return event.second.Empty(); });
}

int Messenger::ListenerCount() {
  int count = 0;
  for (const auto& [name, entry] : EventTable()) count += entry.listeners.Count();
  return count;
}

// The table is emptied before the old listeners are destroyed, so a destructor that calls back
// into the messenger finds a valid, empty table.
void Messenger::Clear() { std::exchange(EventTable(), {}); }

void Messenger::RemoveLambdas() {
  for (auto& [name, entry] : EventTable()) entry.listeners.RemoveLambdas();
  std::erase_if(EventTable(), [](const auto& event) { return event.second.Empty(); });
}

// Read by NotifyMgr's Broadcast and Collect only; listeners can still be added and removed, and
// direct Messenger broadcasts still go out.
void NotifyMgr::SetTestMode(bool isTest) { isTestMode = isTest; }

bool NotifyMgr::IsTestMode() { return isTestMode; }

}  // namespace tavu
