#pragma once

#include <functional>
#include <string>

#include "ui/framework/panel.h"

namespace tavu {

// Shared by the sources of this folder.

void RegisterLoginPanels(UIHandler& handlers);
void RegisterServerPanels(UIHandler& handlers);
void RegisterCharacterSelection(UIHandler& handlers);
void RegisterCharacterCreation(UIHandler& handlers);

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
