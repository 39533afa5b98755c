#pragma once

namespace tavu {

/// Tells the asset manager which server offers the packages.
void RegisterNet();

}  // namespace tavu
