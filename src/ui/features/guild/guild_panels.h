#pragma once

namespace tavu {

class UIHandler;
class UIUpdater;

/// How much of a `GuildRoomNote` shows.
enum class RoomNoteShown : unsigned char { Whole, Words, None };

/// A window as tall as the one it covers leaves a room under a few rows, which its `GuildRoomNote` fills: a faint
/// picture over a word. Shows both while the picture would come out at least a fingertip tall, the words alone while
/// they fit, and nothing once the rows take the room, which they do over the frames a list builds them in. `shown` is
/// what the panel made of it last, `Whole` as the template has it; call it each frame.
void FollowRoomUnderRows(const UIUpdater& panel, int note, RoomNoteShown& shown);

/// The guild's panels and the jumps to them.
void RegisterGuild(UIHandler& handlers);

}  // namespace tavu
