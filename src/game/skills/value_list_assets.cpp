/*
 * Exposes the record's six lists to reflection under their member names.
 */
#include "game/skills/value_list_assets.h"

#include "engine/core/reflect.h"

namespace tavu {

TAVU_REFLECT(ValueListAssets, BaseDatabaseAsset, Names, ValuesInt, ValuesFloat, ValuesBool, Templates, Vectors);

}  // namespace tavu
