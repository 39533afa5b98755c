#pragma once

namespace tavu::server {

/// The power that the client reckons for a new character of a class (`career` 1 to 3) at a level, 1 to 100; a level
/// past either end counts as that end, and an unknown class as a warrior. The server gives it to the characters it
/// plays itself, as no client sends their power.
int NewCharacterPower(int career, int level);

}  // namespace tavu::server
