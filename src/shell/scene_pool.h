#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace tavu {

/// Marks a scene object as one of a pool's.
class PooledObject : public Component {
 public:
  /// Its pool's key.
  std::string Name;

  /// Whether it is in use.
  bool IsActive() const { return isActive_; }
  /// Marks it as in use and shows it, or frees and hides it.
  void Active(bool inUse);
  /// Counts its hand-outs, to tell one use from the next.
  int UseCount() const { return useCount_; }

  Signal<> OnReturnToPool;

 private:
  bool isActive_ = false;
  int useCount_ = 0;
};

/// An asynchronous fill of a pool. A routine can `co_await` it.
class PoolLoadOp final : public AsyncOperation {
 public:
  bool IsDone() const override { return done; }

  bool done = false;
  /// The object that was handed out, if one was.
  Handle<SceneObject> object;
};

/// Pools of scene objects that are shown and hidden instead of made and destroyed. A pool's key is its template's
/// name; `size` is how many objects a new pool is filled with.
namespace ScenePool {

/// Gets an empty handle when the template is missing.
using Callback = std::function<void(Handle<SceneObject>)>;

inline constexpr int defaultPoolSize = 1;
/// Whether a pool with no free object makes one more.
inline bool AutoGrow = true;

/// A shown object under the pool's root; empty if the template is missing.
Handle<SceneObject> GetPooledObject(std::string_view name, int size = defaultPoolSize);
Handle<SceneObject> GetPooledObject(Handle<SceneObject> original, int size = defaultPoolSize);
/// The object comes through `complete`: within the call if one is free.
Ref<PoolLoadOp> GetPooledObjectAsync(std::string_view name, int size, Callback complete);
Ref<PoolLoadOp> GetPooledObjectAsync(Handle<SceneObject> original, int size, Callback complete);

/// Hides the object and frees it. One that belongs to no pool is destroyed, and the result is false.
bool ReturnObjectToPool(Handle<SceneObject> object);
/// After that much game time, unless it has been returned by then.
void ReturnObjectToPool(Handle<SceneObject> object, float delay);

/// Tops the pool up to `count` objects; false if the template is missing.
bool CreatePool(std::string_view name, int count);
bool CreatePool(Handle<SceneObject> original, int count);
/// Adds one object a frame. With a `first` callback, the first is handed out as soon as it exists.
Ref<PoolLoadOp> CreatePoolAsync(std::string name, int size, Callback first = {}, Callback complete = {});
Ref<PoolLoadOp> CreatePoolAsync(Handle<SceneObject> original, int size, Callback first = {}, Callback complete = {});
/// Fills the pool unless it exists.
void Preload(std::string_view assetName, int size);
void Preload(Handle<SceneObject> original, int size);
Handle<PooledObject> AddPooledObject(SceneObject& object, std::string_view key, bool active);

bool HasPool(std::string_view key);
/// A pool's objects, free or not. An English build falls back on the pool of the name with "_eng".
std::vector<Handle<PooledObject>> GetPooledObjects(std::string_view name);
/// The object that a pool's free objects lie under.
Handle<SceneObject> GetRootTransform(std::string_view key);
/// A template through the asset manager; empty if there is none.
Handle<SceneObject> LoadObject(std::string_view name);

/// Destroys the pool's free objects, and forgets the pool if none is in use.
void ReleasePool(std::string_view name);
/// Destroys every pooled object, in use or not.
void ClearAll();

}  // namespace ScenePool
}  // namespace tavu
