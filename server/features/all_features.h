#pragma once

namespace tavu::server {

class Features;

/// Calls the `Register…` function of each file in this folder.
void RegisterAllFeatures(Features& features);

}  // namespace tavu::server
