/*
 * Keeps a signal's listeners in a shared list that is copied only when changed while something
 * else holds it. `Visit` holds that list as its snapshot, and changes to single listeners go
 * through `Edit`, so handlers can alter the signal during a raise.
 */
#include "engine/core/signal.h"

#include <algorithm>

namespace tavu {

std::vector<SignalBase::Listener>& SignalBase::Edit() {
  if (!listeners_) {
    listeners_ = std::make_shared<std::vector<Listener>>();
  } else if (listeners_.use_count() > 1) {
    listeners_ = std::make_shared<std::vector<Listener>>(*listeners_);
  }
  // Expired listeners are swept out only after the copy, so a running `Visit` never has its list
  // altered.
  std::erase_if(*listeners_, [](const Listener& listener) { return !listener.key.IsAlive(); });
  return *listeners_;
}

void SignalBase::Append(const ListenerKey& key, std::shared_ptr<const void> call) {
  Edit().push_back({key, std::move(call)});
}

void SignalBase::Remove(const ListenerKey& key) {
  // Also guarantees that the search below finds something; `Edit` drops only dead listeners.
  if (!Contains(key)) return;
  std::vector<Listener>& listeners = Edit();
  const auto latest = std::ranges::find(listeners.rbegin(), listeners.rend(), key, &Listener::key);
  // A reverse iterator's `base()` is one place further on, hence the `next`: removing A from A, B,
  // A erases index 2.
  listeners.erase(std::next(latest).base());
}

// A null `receiver` matches every listener added without one, functions included.
void SignalBase::RemoveAll(const Tracked* receiver) {
  if (!listeners_) return;
  std::erase_if(Edit(), [&](const Listener& listener) { return listener.key.receiver == receiver; });
}

void SignalBase::RemoveLambdas() {
  if (!listeners_) return;
  const ListenerKey lambda;  // No receiver, and no function to name.
  std::erase_if(Edit(), [&](const Listener& listener) { return listener.key == lambda; });
}

int SignalBase::Count() const {
  if (!listeners_) return 0;
  return static_cast<int>(std::ranges::count_if(*listeners_, &ListenerKey::IsAlive, &Listener::key));
}

bool SignalBase::Contains(const ListenerKey& key) const {
  return listeners_ && key.IsAlive() && std::ranges::find(*listeners_, key, &Listener::key) != listeners_->end();
}

void SignalBase::Visit(Visitor visitor, void* context) const {
  if (!listeners_) return;
  // Keeps the list alive even if a handler destroys the signal. Listeners added meanwhile wait for
  // the next raise; removed ones are still called in this one.
  const std::shared_ptr<const std::vector<Listener>> snapshot = listeners_;
  for (const Listener& listener : *snapshot) {
    if (listener.key.IsAlive()) visitor(listener.call.get(), context);
  }
}

}  // namespace tavu
