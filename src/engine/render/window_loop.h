#pragma once

namespace tavu {

class Window;

/// Steps and draws the world in real time until a quit is requested. Once a process.
void RunWindowLoop(Window& window);

}  // namespace tavu
