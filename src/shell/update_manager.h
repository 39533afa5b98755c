#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tavu {

/// A plain object that wants a call every frame.
class IUpdateObject : public Tracked {
 public:
  virtual void OnUpdate() = 0;

 protected:
  ~IUpdateObject() = default;
};

/// Calls the registered objects once a frame, in the order of adding.
class UpdateManager : public Component {
 public:
  static UpdateManager& Instance();

  /// Adding an object again changes nothing.
  void AddUpdateObject(Handle<IUpdateObject> object);
  void RemoveUpdateObject(Handle<IUpdateObject> object);

 private:
  void Update() override;

  std::vector<Handle<IUpdateObject>> updateList_;
};

}  // namespace tavu
