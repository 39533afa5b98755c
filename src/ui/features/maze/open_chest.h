#pragma once

namespace tavu::UIFeaturePlunder {

/// What the hero met in the current room, by its object type: opens that object's panel, or takes loot at once.
void OpenChest(int ObjectType);

}  // namespace tavu::UIFeaturePlunder
