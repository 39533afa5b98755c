#pragma once

namespace tavu {

enum class UIEnum_LoadingTyp { None, FromServer, FromClient };

/// Drives the loading screen, whose bar creeps up behind the real progress. When it is full, start-up goes on to the
/// login panels and a map load to the lobby.
namespace UIFeatureLoading {

bool isLoadingStart();

void LoadingServerResource(float progress);
void CompleteServerResource();
void LoadingMapResource(float progress);
void CompleteMapResource();
/// Closes the screen and goes nowhere: for a load that has failed.
void CancelLoading();
void LoadMap(bool isShow);

/// The level loader's hooks, which count only before the lobby is entered.
void OnLoadLevelProgressCallback(float progress);
void OnLoadLevelCompleteCallback();

void PrintDownloadAssetBundleProgress(float progress);
void DownloadAssetBundleComplete(bool ok);

}  // namespace UIFeatureLoading
}  // namespace tavu
