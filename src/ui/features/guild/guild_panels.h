#pragma once

namespace tavu {

class UIHandler;
class UIUpdater;

/// A window as tall as the one it covers leaves a room under a few rows, where a faint picture and a word stand: shows
/// the note while the room holds it whole, which the rows take over the frames a list builds them in. `shown` is what
/// the panel made of it last, true as the template has it; call it each frame.
void FollowRoomUnderRows(const UIUpdater& panel, int room, int note, bool& shown);

/// The guild's panels and the jumps to them.
void RegisterGuild(UIHandler& handlers);

}  // namespace tavu
