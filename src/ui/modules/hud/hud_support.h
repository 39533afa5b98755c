/*
 * Looks up a registered singleton, logging the caller's error and returning the empty handle when
 * there is none.
 */
#pragma once

#include <string_view>

#include "engine/core/log.h"
#include "engine/scene/singleton.h"

namespace tavu {

template <class Service>
Handle<Service> RegisteredOrError(std::string_view error) {
  const Handle<Service> service = Singleton<Service>::Registered();
  if (!service) LogError("{}", error);
  return service;
}

}  // namespace tavu
