#pragma once

#include <string_view>

// What the maze panels share: the keys they leave each other values under in `TD`, and numbers that more than
// one of them reads.
namespace tavu {

/// The maze object type of the room whose panel opens.
inline constexpr std::string_view kObjectKey = "ObjectType_InMazeRoom";

}  // namespace tavu
