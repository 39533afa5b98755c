/*
 * Reuses plain objects class by class: taking one pops the free list or calls the factory, and
 * disposing of it sends it back through the pool pointer set when it was made. Pools enter
 * themselves by class name in one shared map.
 */
#include "shell/object_pool.h"

#include <algorithm>

#include "engine/core/dispatcher.h"
#include "engine/core/type_name.h"

namespace tavu {
namespace {

OrderedMap<std::string, const ObjectPoolBase*>& Pools() {
  static OrderedMap<std::string, const ObjectPoolBase*> pools;
  return pools;
}

}  // namespace

IObjectPoolMethods& IObjectPoolMethods::operator=(const IObjectPoolMethods& other) {
  id_ = other.id_;
  return *this;
}

void IObjectPoolMethods::Dispose() {
  // Without the `inPool_` test, a second call would list the object twice and let two users take
  // it.
  if (pool_ && !inPool_) pool_->Return(shared_from_this());
}

ObjectPoolBase::ObjectPoolBase(const std::type_info& type, Factory factory)
    : name_(ReadableName(type)), factory_(factory) {
  Pools()[name_] = this;
}

Ref<IObjectPoolMethods> ObjectPoolBase::Take() { return HandOut(free_.begin()); }

Ref<IObjectPoolMethods> ObjectPoolBase::TakeById(int id) {
  return HandOut(std::ranges::find_if(free_, [id](const auto& object) { return object->Id() == id; }));
}

Ref<IObjectPoolMethods> ObjectPoolBase::HandOut(FreeList::iterator entry) {
  Ref<IObjectPoolMethods> object;
  if (entry == free_.end()) {
    object = factory_();
    object->pool_ = this;
  } else {
    object = std::move(*entry);
    free_.erase(entry);
    object->inPool_ = false;
  }
  if (PoolManager::DebugObjectPool) using_.push_back(object);
  return object;
}

void ObjectPoolBase::Return(Ref<IObjectPoolMethods> object) {
  object->inPool_ = true;
  std::erase(using_, object);
  free_.push_front(std::move(object));
  // With 1999 free, this return makes 2000, so the oldest goes and 1999 stay.
  if (free_.size() < kMaxPool) return;
  // Kept until the next frame, since a call further up may still be inside it.
  Dispatcher::Post([dropped = std::move(free_.back())] {});
  free_.pop_back();
}

const OrderedMap<std::string, const ObjectPoolBase*>& PoolManager::ObjectPools() { return Pools(); }

}  // namespace tavu
