/*
 * Keeps scene objects in lists by key and hands them out by showing a free one, or by
 * instantiating the template when none is left. A `PooledObject` on each carries the in-use flag
 * that lookups go by, and returning an object puts it under its key's root and hides it. The lists
 * hold handles, so objects destroyed elsewhere are pruned at the next lookup. The asynchronous
 * calls run as jobs and report through a `PoolLoadOp` and callbacks.
 */
#include "shell/scene_pool.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/prefab.h"
#include "engine/scene/world.h"
#include "shell/asset_manager.h"
#include "shell/deployment.h"
#include "shell/job.h"

namespace tavu {

void PooledObject::Active(bool inUse) {
  isActive_ = inUse;
  // Counted on taking only, so the number stays the same for the whole of one use.
  if (inUse) ++useCount_;
  Object().SetActive(inUse);
  // Raised last, when the object is already marked free and hidden. An object that joins a pool as
  // free raises it too.
  if (!inUse) OnReturnToPool.Raise();
}

namespace ScenePool {
namespace {

using Pool = std::vector<Handle<PooledObject>>;

constexpr const char* kRootName = "PoolRoot";

// `std::less<>` allows lookups by `string_view` without building a string.
std::map<std::string, Pool, std::less<>>& Pools() {
  static std::map<std::string, Pool, std::less<>> pools;
  return pools;
}

/// The pool without the objects that have been destroyed meanwhile, or null. Not to be kept across a callback.
Pool* FindPool(std::string_view key) {
  const auto found = Pools().find(key);
  if (found == Pools().end()) return nullptr;
  // This can empty the list, but the key stays, so `HasPool` still says yes and the next request
  // goes on to growing.
  std::erase_if(found->second, [](const auto& pooled) { return !pooled || pooled->Object().IsBeingDestroyed(); });
  return &found->second;
}

int SizeOf(std::string_view key) {
  const Pool* pool = FindPool(key);
  return pool ? static_cast<int>(pool->size()) : 0;
}

Handle<SceneObject> TakeFree(std::string_view key) {
  const Pool* pool = FindPool(key);
  if (!pool) return {};
  const auto free = std::ranges::find_if(*pool, [](const auto& pooled) { return !pooled->IsActive(); });
  if (free == pool->end()) return {};
  // Both handles are copied first, because showing the object can run code that changes the pool
  // and invalidates `free`.
  const Handle<PooledObject> pooled = *free;
  const Handle<SceneObject> object = &pooled->Object();
  pooled->Active(true);
  return object;
}

Handle<SceneObject> AddInstance(Handle<SceneObject> original, std::string_view key, bool inUse) {
  if (!original) return {};
  const Handle<SceneObject> object = Instantiate(original, GetRootTransform(key));
  AddPooledObject(*object, key, inUse);
  return object;
}

Ref<AssetLoadOp> LoadObjectAsync(std::string name) {
  return AssetManager::Instance().LoadAssetAsync(std::move(name), typeid(Prefab));
}

Handle<SceneObject> RootOf(const Ref<Prefab>& prefab) { return prefab ? prefab->Root() : Handle<SceneObject>(); }

Ref<PoolLoadOp> Finish(Ref<PoolLoadOp> op, Handle<SceneObject> object, const Callback& complete) {
  op->object = object;
  // Set before the callback, so that it sees a finished operation.
  op->done = true;
  if (complete) complete(object);
  return op;
}

// Adds `size` objects whatever the pool already holds, unlike `CreatePool`. With a size of 3 and a
// `first`, one is shown and handed out, then two hidden ones follow, a frame apart. `complete`
// gets the object that went to `first`, or an empty handle if there was no `first`.
Routine FillJob(Ref<PoolLoadOp> op, Handle<SceneObject> original, int size, Callback first, Callback complete) {
  Handle<SceneObject> handedOut;
  // The template is tested again on each pass, since it may be destroyed during the wait.
  for (int i = 0; i < size && original; ++i) {
    const bool handOut = i == 0 && first;
    const Handle<SceneObject> object = AddInstance(original, original->Name(), handOut);
    if (handOut) first(handedOut = object);
    co_await NextFrame();
  }
  Finish(op, handedOut, complete);
}

Routine LoadAndFillJob(Ref<PoolLoadOp> op, std::string name, int size, Callback first, Callback complete) {
  const Ref<AssetLoadOp> load = LoadObjectAsync(name);
  co_await load;
  const Handle<SceneObject> original = RootOf(load->Asset.As<Prefab>());
  // Whoever waits for the first object must hear that none will come.
  if (!original && first) first({});
  // With an empty template the loop makes no pass, so this just finishes the operation and tells
  // `complete`.
  co_await FillJob(op, original, size, first, complete);
}

Routine GrowJob(Ref<PoolLoadOp> op, std::string key, Callback complete) {
  const Ref<AssetLoadOp> load = LoadObjectAsync(key);
  co_await load;
  Finish(op, AddInstance(RootOf(load->Asset.As<Prefab>()), key, true), complete);
}

// The count is at least 1 while in use, so 0 can stand for a free object or one without a pool.
int CurrentUse(const SceneObject& object) {
  const Handle<PooledObject> pooled = object.GetComponent<PooledObject>();
  return pooled && pooled->IsActive() ? pooled->UseCount() : 0;
}

Routine ReturnLaterJob(Handle<SceneObject> object, float delay) {
  const int use = CurrentUse(*object);
  co_await WaitSeconds(delay);
  // If the third use began the wait, the count was 3. An early return makes it 0 and a new taker
  // makes it 4, so neither is disturbed. An object without a pool gives 0 both times and is
  // destroyed.
  if (object && CurrentUse(*object) == use) ReturnObjectToPool(object);
}

}  // namespace

Handle<SceneObject> GetPooledObject(std::string_view name, int size) {
  if (name.empty()) {
    LogError("object Name is null");
    return {};
  }
  if (!HasPool(name)) {
    // The pool is filed under the template's own name. If that differs from `name`, the repeated
    // call finds no pool, and its size of 0 ends in the error below instead of filling again.
    if (size >= 1) return CreatePool(name, size) ? GetPooledObject(name, 0) : Handle<SceneObject>();
    LogError("Get object error!");
    return {};
  }
  const Handle<SceneObject> free = TakeFree(name);
  return free || !AutoGrow ? free : AddInstance(LoadObject(name), name, true);
}

Handle<SceneObject> GetPooledObject(Handle<SceneObject> original, int size) {
  if (!original) return {};
  if (size == 0) {
    LogError("Get Pooled Object fail!");
    return {};
  }
  // Has no effect on an existing pool, whatever the size.
  Preload(original, size);
  const Handle<SceneObject> free = TakeFree(original->Name());
  return free || !AutoGrow ? free : AddInstance(original, original->Name(), true);
}

Ref<PoolLoadOp> GetPooledObjectAsync(std::string_view name, int size, Callback complete) {
  const std::string key(FileNameOf(name));
  // The callback goes in as `first`, so it needn't wait until the whole pool is filled.
  if (!HasPool(key)) return CreatePoolAsync(key, size, std::move(complete));
  const auto op = MakeRef<PoolLoadOp>();
  if (const Handle<SceneObject> free = TakeFree(key)) return Finish(op, free, complete);
  if (!AutoGrow) return Finish(op, {}, {});
  Job::Make(GrowJob(op, key, std::move(complete)));
  return op;
}

Ref<PoolLoadOp> GetPooledObjectAsync(Handle<SceneObject> original, int size, Callback complete) {
  if (!original) return nullptr;
  if (!HasPool(original->Name())) return CreatePoolAsync(original, size, std::move(complete));
  const Handle<SceneObject> object = GetPooledObject(original);
  // The callback runs only for a real object; otherwise the operation is simply done with an empty
  // one.
  return Finish(MakeRef<PoolLoadOp>(), object, object ? complete : Callback());
}

bool ReturnObjectToPool(Handle<SceneObject> object) {
  if (!object) return false;
  const Handle<PooledObject> pooled = object->GetComponent<PooledObject>();
  if (!pooled) {
    object->Destroy();
    return false;
  }
  // The next lookup drops it from its pool, so there is nothing to hide or move.
  if (object->IsBeingDestroyed()) return true;
  // Keeping the local placement stops a scaled parent from leaving its scale on the object.
  object->SetParent(GetRootTransform(pooled->Name), Keep::Local);
  pooled->Active(false);
  return true;
}

void ReturnObjectToPool(Handle<SceneObject> object, float delay) {
  if (object && delay > 0) {
    Job::Make(ReturnLaterJob(object, delay));
  } else {
    ReturnObjectToPool(object);
  }
}

bool CreatePool(std::string_view name, int count) {
  // Enough objects spare the load. `HasPool` is needed because a missing pool also has size 0,
  // which would satisfy a count of 0 without looking for the template.
  return (HasPool(name) && SizeOf(name) >= count) || CreatePool(LoadObject(name), count);
}

bool CreatePool(Handle<SceneObject> original, int count) {
  if (!original) return false;
  // Objects in use count too: a pool of 2 with a `count` of 5 gets three more.
  for (int i = SizeOf(original->Name()); i < count; ++i) AddInstance(original, original->Name(), false);
  return true;
}

Ref<PoolLoadOp> CreatePoolAsync(std::string name, int size, Callback first, Callback complete) {
  const auto op = MakeRef<PoolLoadOp>();
  Job::Make(LoadAndFillJob(op, std::move(name), size, std::move(first), std::move(complete)));
  return op;
}

Ref<PoolLoadOp> CreatePoolAsync(Handle<SceneObject> original, int size, Callback first, Callback complete) {
  const auto op = MakeRef<PoolLoadOp>();
  Job::Make(FillJob(op, original, size, std::move(first), std::move(complete)));
  return op;
}

void Preload(std::string_view assetName, int size) {
  if (!HasPool(FileNameOf(assetName))) CreatePool(assetName, size);
}

void Preload(Handle<SceneObject> original, int size) {
  if (original && !HasPool(original->Name())) CreatePool(original, size);
}

Handle<PooledObject> AddPooledObject(SceneObject& object, std::string_view key, bool active) {
  const Handle<PooledObject> pooled = object.GetOrAddComponent<PooledObject>();
  pooled->Name = key;
  pooled->Active(active);
  // The one place where a pool comes into being, so filling with a count of 0 leaves none behind.
  Pools()[std::string(key)].push_back(pooled);
  return pooled;
}

bool HasPool(std::string_view key) { return Pools().contains(key); }

std::vector<Handle<PooledObject>> GetPooledObjects(std::string_view name) {
  const Pool* pool = FindPool(name);
  // A pool under the plain name wins even if it is empty.
  if (!pool && Deployment::Current().distribution.languageType == NqLanguageType::ENG) {
    pool = FindPool(std::string(name) + "_eng");
  }
  // A copy, so the caller may take and return objects while going through it.
  return pool ? *pool : Pool();
}

Handle<SceneObject> GetRootTransform(std::string_view key) {
  static Handle<SceneObject> root;
  // The cached handle goes empty when the root is destroyed. An existing root is then looked up by
  // tag before a new one is made.
  if (!root) root = World::FindWithTag(kRootName);
  if (!root) {
    root = SceneObject::Create(kRootName);
    root->SetTag(kRootName);
  }
  const auto child = std::ranges::find(root->ChildList(), key, &SceneObject::Name);
  return child != root->ChildList().end() ? Handle(*child) : SceneObject::Create(std::string(key), root);
}

Handle<SceneObject> LoadObject(std::string_view name) {
  return RootOf(AssetManager::Instance().LoadAsset<Prefab>(name));
}

void ReleasePool(std::string_view name) {
  const Pool* pool = FindPool(name);
  if (!pool) return;
  for (const Handle<PooledObject>& pooled : *pool) {
    if (!pooled->IsActive()) pooled->Object().Destroy();
  }
  // `SizeOf` no longer counts those just destroyed: of 5 with 2 in use, 2 remain and the key is
  // kept for them.
  if (SizeOf(name) == 0) Pools().erase(Pools().find(name));
}

void ClearAll() {
  // The map is emptied before anything is destroyed, so code that runs meanwhile can't change the
  // lists being walked.
  for (const auto& [key, pool] : std::exchange(Pools(), {})) {
    for (const Handle<PooledObject>& pooled : pool) {
      if (pooled) pooled->Object().Destroy();
    }
  }
}

}  // namespace ScenePool
}  // namespace tavu
