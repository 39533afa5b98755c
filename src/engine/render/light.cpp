/*
 * Keeps the enabled lights in one shared list, in the order they were enabled, for `Light::All` to
 * hand out.
 */
#include "engine/render/light.h"

#include "engine/core/reflect.h"
#include "engine/render/enabled_list.h"

namespace tavu {

TAVU_REFLECT(Light, Component, type, color, intensity, range, layers);

const std::vector<Light*>& Light::All() { return EnabledList<Light>(); }
void Light::OnEnabled() { EnabledList<Light>().push_back(this); }
void Light::OnDisabled() { std::erase(EnabledList<Light>(), this); }

}  // namespace tavu
