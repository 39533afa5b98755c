/*
 * Includes one list of features twice: first to declare their register functions, then to call
 * them in list order.
 */
#include "server/features/all_features.h"

namespace tavu::server {

#define FEATURE(Name) void Register##Name(Features& features);
#include "server/features/all_features.def"
#undef FEATURE

void RegisterAllFeatures(Features& features) {
#define FEATURE(Name) Register##Name(features);
#include "server/features/all_features.def"
#undef FEATURE
}

}  // namespace tavu::server
