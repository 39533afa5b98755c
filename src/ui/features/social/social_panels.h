#pragma once

namespace tavu {

class UIHandler;

/// The panels of friends and of the other players, and the jumps to them.
void RegisterSocial(UIHandler& handlers);
void RegisterMail(UIHandler& handlers);
void RegisterFeedBack(UIHandler& handlers);
void RegisterFriends(UIHandler& handlers);

}  // namespace tavu
