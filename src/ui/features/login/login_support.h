#pragma once

#include <functional>
#include <string>

#include "ui/framework/panel.h"

namespace tavu {

// Shared by the sources of this folder.

void RegisterIntroMain(UIHandler& handlers);
void RegisterSplashMain(UIHandler& handlers);
void RegisterLoginBg(UIHandler& handlers);
void RegisterLoginPage(UIHandler& handlers);
void RegisterLoginMain_BS(UIHandler& handlers);
void RegisterLoginMain(UIHandler& handlers);
void RegisterSelectServer(UIHandler& handlers);
void RegisterLoginCharaSelect(UIHandler& handlers);
void RegisterCharacterCreation(UIHandler& handlers);

/// Tells the player if it isn't.
bool CheckServerOpen(int serverId);
void OpenUnlessOpen(UIPanelType type);
/// A tip, although tips are off outside the lobby.
void ShowLoginTip(MessageId message);
void ShowNotice(MessageId message);
void AskThen(MessageId question, std::function<void()> onConfirm);
/// The footer of the login panels, which ends in this year.
std::string CopyrightLine();
/// One distribution channel has no way back to the login panel.
bool ChannelHidesBackButton();
/// The publisher's SDK then waits for the player at the login panel.
void StopAutoLogin();

}  // namespace tavu
