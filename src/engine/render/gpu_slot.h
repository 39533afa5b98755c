#pragma once

#include <memory>

namespace tavu {

/// Where the graphics device keeps its copy of a texture or mesh. Empty until the first draw, so that nothing else
/// needs a GL context. A copied resource starts without one.
class GpuSlot {
 public:
  struct Copy {
    virtual ~Copy() = default;
  };

  GpuSlot() = default;
  GpuSlot(const GpuSlot&) {}
  GpuSlot& operator=(const GpuSlot&) {
    Clear();
    return *this;
  }

  void Clear() { copy_.reset(); }

  template <class T>
  T& Get() const {
    if (!copy_) copy_ = std::make_unique<T>();
    return static_cast<T&>(*copy_);
  }

 private:
  mutable std::unique_ptr<Copy> copy_;
};

}  // namespace tavu
