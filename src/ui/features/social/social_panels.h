#pragma once

namespace tavu {

class UIHandler;

/// The panels of chat, mail, feedback, friends and of the other players, and the jumps to them.
void RegisterSocial(UIHandler& handlers);
void RegisterMail(UIHandler& handlers);
void RegisterFeedBack(UIHandler& handlers);
void RegisterFriends(UIHandler& handlers);
void RegisterAddFriend(UIHandler& handlers);
void RegisterSelectHelpPet(UIHandler& handlers);
void RegisterChat(UIHandler& handlers);
void RegisterChatMain(UIHandler& handlers);
void RegisterChatCells(UIHandler& handlers);

}  // namespace tavu
