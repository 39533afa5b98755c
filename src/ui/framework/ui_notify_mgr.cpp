/*
 * Records which event each listener is registered for, beside the bus itself, so that a listener
 * can be taken off by its receiver and method alone. The header's `Register` calls `Record` first
 * and adds the listener to the bus only if that returns true. `Forget` finds the event's name in
 * the record, then removes both the record and the bus's entry.
 */
#include "ui/framework/ui_notify_mgr.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/type_name.h"

namespace tavu::UINotifyMgr {
namespace {

// A key has one record at most: `Record` adds one only when `Find` has come back empty.
struct Registration {
  ListenerKey key;
  bus::Signature signature;
  std::string eventName;
};

std::vector<Registration>& Registrations() {
  static auto& registrations = *new std::vector<Registration>;  // Never freed: listeners leave as the program ends.
  return registrations;
}

/// The signatures with arguments that anything has registered under, ever.
std::vector<const std::type_info*>& TypedSignatures() {
  static auto& signatures = *new std::vector<const std::type_info*>;  // Never freed, like the registrations.
  return signatures;
}

bool IsTyped(bus::Signature signature) {
  // Compares the types, not the pointers, as one type may have more than one `type_info` object.
  return std::ranges::any_of(TypedSignatures(), [&](const std::type_info* type) { return *type == *signature.type; });
}

auto Find(const ListenerKey& key) { return std::ranges::find(Registrations(), key, &Registration::key); }

/// Only for a listener whose receiver is alive.
std::string Describe(const ListenerKey& key, bus::Signature signature, std::string_view between = "::") {
  return fmt::format("{}{}{}", key.receiver ? ReadableName(typeid(*key.receiver)) : "", between,
                     ReadableName(*signature.type));
}

}  // namespace

bool detail::Record(const ListenerKey& key, bus::Signature signature, std::string_view eventName) {
  // Records of dead receivers go first, so they don't pile up and `Find` can't match one of them
  // below.
  std::erase_if(Registrations(), [](const Registration& registration) { return !registration.key.IsAlive(); });
  if (signature.arity > 0 && !IsTyped(signature)) TypedSignatures().push_back(signature.type);
  const auto found = Find(key);
  if (found == Registrations().end()) {
    Registrations().push_back({key, signature, std::string(eventName)});
  } else if (signature.arity == 0) {
    // The event's name isn't compared, so registering twice for the same event is refused as well.
    // The first registration stays as it was.
    LogError("one method: {0} should't register to another notify: {1}", Describe(key, signature), eventName);
    return false;
  } else {
    found->eventName = eventName;
  }
  return true;
}

void detail::Forget(const ListenerKey& key, bus::Signature signature) {
  // The record of a dead receiver is left for the next sweep in `Record`.
  if (!key.IsAlive()) return;
  const auto found = Find(key);
  if (found == Registrations().end()) {
    // A signature that nothing has ever used has nothing to remove from.
    if (key.receiver && (signature.arity == 0 || IsTyped(signature))) {
      LogWarning("event listener has been removed [func]{}", Describe(key, signature));
    }
    return;
  }
  const Registration registration = std::move(*found);
  // Erased before the bus is called, so the record is gone even if the removal throws. The copy
  // above keeps the name and key that the call still needs.
  Registrations().erase(found);
  try {
    bus::Remove(registration.eventName, registration.signature, key);
  } catch (const ListenerException& error) {
    LogWarning(error.what());  // The bus has been cleared since.
  }
}

bool detail::IsRecorded(const ListenerKey& key) { return Find(key) != Registrations().end(); }

void Log() {
  for (const auto& [key, signature, eventName] : Registrations()) {
    // A dead receiver is skipped because `Describe` looks at the object itself to name its class.
    if (key.IsAlive()) LogInfo("Event:\"{}\" => \"{}\"", eventName, Describe(key, signature, " "));
  }
}

}  // namespace tavu::UINotifyMgr
