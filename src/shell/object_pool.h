#pragma once

#include <concepts>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/ordered_map.h"
#include "engine/core/ref.h"

namespace tavu {

class ObjectPoolBase;

/// Base of the plain objects that `ObjectPool` reuses. They are held by `Ref`; `RefTo(this)` gives one.
class IObjectPoolMethods : public Tracked, public std::enable_shared_from_this<IObjectPoolMethods> {
 public:
  IObjectPoolMethods() = default;
  // A copy belongs to no pool, and assigning leaves an object in its own.
  IObjectPoolMethods(const IObjectPoolMethods& other) : Tracked(), enable_shared_from_this(), id_(other.id_) {}
  IObjectPoolMethods& operator=(const IObjectPoolMethods& other);
  virtual ~IObjectPoolMethods() = default;

  /// Set by the object or its user; the pool only compares it.
  virtual int Id() const { return id_; }
  virtual void SetId(int id) { id_ = id; }

  /// Resets the object, then calls `Dispose`. Whoever took it from the pool calls this when done with it. A class
  /// whose handles, listeners and routines must end here also calls `ExpireHandles`.
  virtual void Recycle() = 0;
  /// True while it waits in its pool.
  bool IsInPool() const { return inPool_; }

 protected:
  /// Hands it back to the pool that made it, if one did and it isn't there already.
  void Dispose();

 private:
  friend class ObjectPoolBase;

  ObjectPoolBase* pool_ = nullptr;
  int id_ = 0;
  bool inPool_ = false;
};

/// The part of `ObjectPool` that doesn't depend on the class. Main thread only.
class ObjectPoolBase {
 public:
  /// A pool that reaches this many free objects drops its oldest.
  static constexpr std::size_t kMaxPool = 2000;

  const std::string& Name() const { return name_; }
  int FreeCount() const { return static_cast<int>(free_.size()); }
  /// Only those handed out while `PoolManager::DebugObjectPool` was on.
  const std::vector<Ref<IObjectPoolMethods>>& UsingObjects() const { return using_; }

 protected:
  using Factory = Ref<IObjectPoolMethods> (*)();

  ObjectPoolBase(const std::type_info& type, Factory factory);

  Ref<IObjectPoolMethods> Take();
  Ref<IObjectPoolMethods> TakeById(int id);

 private:
  friend class IObjectPoolMethods;
  using FreeList = std::deque<Ref<IObjectPoolMethods>>;

  /// Makes a new object if `entry` is the list's end.
  Ref<IObjectPoolMethods> HandOut(FreeList::iterator entry);
  void Return(Ref<IObjectPoolMethods> object);

  std::string name_;
  Factory factory_;
  FreeList free_;  // The latest returned comes first.
  std::vector<Ref<IObjectPoolMethods>> using_;
};

/// The pool of one class: `Ref<Damage> damage = ObjectPool<Damage>::Instance().GetObjectFromPool();`.
/// Scene objects have `ScenePool`.
template <class T>
class ObjectPool final : public ObjectPoolBase {
 public:
  static ObjectPool& Instance() {
    static auto& pool = *new ObjectPool;  // Never freed: its objects point at it.
    return pool;
  }

  /// The latest returned object, or a new one. Parameters, if any, go to its `SetupObject`.
  template <class... Parameters>
  Ref<T> GetObjectFromPool(Parameters&&... setupParameters) {
    Ref<T> object = std::static_pointer_cast<T>(Take().Shared());
    if constexpr (sizeof...(Parameters) > 0) object->SetupObject(std::forward<Parameters>(setupParameters)...);
    return object;
  }

  /// A free object with that id, or a new one, whose id is the caller's to set.
  Ref<T> GetObjectFromPoolById(int id) { return std::static_pointer_cast<T>(TakeById(id).Shared()); }

 private:
  ObjectPool() : ObjectPoolBase(typeid(T), []() -> Ref<IObjectPoolMethods> { return MakeRef<T>(); }) {}
};

/// The typed pools, for debug displays.
namespace PoolManager {

/// Whether pools list their objects in use.
inline bool DebugObjectPool = false;

/// By class name, in the order of first use.
const OrderedMap<std::string, const ObjectPoolBase*>& ObjectPools();

}  // namespace PoolManager
}  // namespace tavu
