#pragma once

#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/reflected.h"

namespace tavu {

/// Whose SDK the build uses.
TAVU_ENUM(EDistributionType, None, Wd, K4, Nq);
TAVU_ENUM(EEntryURLType, None, Wd_ANDROID_TEST, Wd_ANDROID_OFFICIAL, Wd_IOS, Nq_TEST);
TAVU_ENUM(NqLanguageType, CHS, CHT, ENG, JPN);

/// A distribution channel's number; 0 for none.
using PlatformType = int;

/// The build's distribution and language edition.
struct DistributionData {
  TAVU_REFLECTED_STRUCT(DistributionData);

  /// The server to ask before any other is known.
  std::string GetEntryURL() const;

  EDistributionType disType = EDistributionType::None;
  EEntryURLType urlType = EEntryURLType::None;
  NqLanguageType languageType = NqLanguageType::ENG;
  /// The assets ship in an expansion file.
  bool IsObb = false;
  /// One for each `EEntryURLType`.
  std::vector<std::string> entryUrls;
  /// From the command line; it holds over the list.
  std::string entryUrlOverride;
};

/// What a build for one channel differs in.
struct PlatformData {
  TAVU_REFLECTED_STRUCT(PlatformData);

  /// An empty address gives the deployment's default one.
  std::string GetServerURL(bool testMode) const;
  std::string GetSocketURL(bool testMode) const;

  PlatformType PlatType = 0;
  std::string BuildDataPath;
  std::vector<std::string> AppIcon;
  std::string ServerURL;
  std::string ServerURLTest;
  std::string SocketURL;
  std::string SocketURLTest;
  std::string BundleId;
  bool UseSDK = false;
};

struct PlatformSetup {
  TAVU_REFLECTED_STRUCT(PlatformSetup);

  /// The first entry for the build's channel, or null.
  const PlatformData* GetCurrentData() const;
  std::string ServerURL() const;
  std::string SocketURL() const;

  bool TestMode = false;
  PlatformType PlatType = 0;
  std::vector<PlatformData> PlatformDatas;
};

/// The settings of content/deployment.jsonc, which documents them.
struct Deployment {
  TAVU_REFLECTED_STRUCT(Deployment);

  /// Read on first use; a missing or malformed file throws.
  static Deployment& Current();
  /// Reads the file again, dropping what was changed since.
  static void Reread();

  std::string appVersion;
  std::string packageName;
  DistributionData distribution;
  PlatformSetup platform;
  std::string defaultSocketUrl;
  std::string bugReportUrl;
  std::string storeUrl;
  std::string packPassword;
  std::string socketDebugToken;
  std::string guestPassword;
  std::string testPassword;
  /// The chat server's plain socket that the chat demo scene tries by hand.
  std::string chatDemoUrl;
  /// The development server whose packages the common test scene loads a text from.
  std::string assetTestUrl;
  std::vector<int> developerTaps;
  int wdIosChannel = 0;
};

}  // namespace tavu
