/*
 * Reads the build's settings into one shared `Deployment` and answers questions about addresses
 * from it. `PlatformSetup` picks the entry of its channel, and `PlatformData` picks the test or
 * the ordinary address. An empty address sends the question back to `Deployment::Current()`, whose
 * defaults fill the gap.
 */
#include "shell/deployment.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/device/files.h"

namespace tavu {

TAVU_REFLECT(DistributionData, void, disType, urlType, languageType, IsObb, entryUrls);
TAVU_REFLECT(PlatformData, void, PlatType, BuildDataPath, AppIcon, ServerURL, ServerURLTest, SocketURL, SocketURLTest,
             BundleId, UseSDK);
TAVU_REFLECT(PlatformSetup, void, TestMode, PlatType, PlatformDatas);
TAVU_REFLECT(Deployment, void, appVersion, packageName, distribution, platform, defaultSocketUrl, bugReportUrl,
             storeUrl, packPassword, socketDebugToken, guestPassword, testPassword, chatDemoUrl, assetTestUrl,
             developerTaps, wdIosChannel);

namespace {

Deployment ReadDeployment() {
  const files::Path file = Assets::Root() / "deployment.jsonc";
  const std::optional<std::string> text = files::Read(file);
  if (!text) throw ContentError(file.string() + " is missing");

  std::vector<std::string> lines = Split(*text, '\n');
  // Only lines that begin with "//" after their indentation are dropped, so the "//" within an
  // address survives. A comment behind a value isn't removed.
  std::erase_if(lines, [](const std::string& line) { return TrimStart(line).starts_with("//"); });
  Deployment deployment;
  try {
    ReadJsonText(deployment, Join(lines, "\n"));
  } catch (const std::runtime_error& fault) {
    throw ContentError(file.string() + ": " + fault.what());
  }
  // Checked here because the address functions take the first entry without testing for an empty
  // list.
  if (deployment.distribution.entryUrls.empty()) throw ContentError(file.string() + ": no entry address");
  return deployment;
}

}  // namespace

Deployment& Deployment::Current() {
  // If the read throws, the static stays uninitialised and the next call reads the file again.
  static Deployment deployment = ReadDeployment();
  return deployment;
}

// The file is read before the assignment, so a failure keeps the present settings. References to
// the deployment stay valid, but pointers from `GetCurrentData` must not be kept across this call.
void Deployment::Reread() { Current() = ReadDeployment(); }

std::string DistributionData::GetEntryURL() const {
  // An override with or without a slash at its end gives the same address.
  if (!entryUrlOverride.empty()) return TrimEnd(entryUrlOverride, "/") + "/";
  const auto index = static_cast<std::size_t>(urlType);
  // An index beyond the list falls back to the first entry: with two entries, a `urlType` of value
  // 2 gives entry 0.
  return entryUrls.at(index < entryUrls.size() ? index : 0);
}

std::string PlatformData::GetServerURL(bool testMode) const {
  const std::string& url = testMode ? ServerURLTest : ServerURL;
  return url.empty() ? Deployment::Current().distribution.entryUrls.front() : url;
}

std::string PlatformData::GetSocketURL(bool testMode) const {
  const std::string& url = testMode ? SocketURLTest : SocketURL;
  return url.empty() ? Deployment::Current().defaultSocketUrl : url;
}

const PlatformData* PlatformSetup::GetCurrentData() const {
  const auto found = std::ranges::find(PlatformDatas, PlatType, &PlatformData::PlatType);
  return found == PlatformDatas.end() ? nullptr : &*found;
}

std::string PlatformSetup::ServerURL() const {
  const PlatformData* data = GetCurrentData();
  // Without an entry for the channel, an empty `PlatformData` stands in, and its empty addresses
  // lead to the defaults.
  return (data ? *data : PlatformData{}).GetServerURL(TestMode);
}

std::string PlatformSetup::SocketURL() const {
  const PlatformData* data = GetCurrentData();
  return (data ? *data : PlatformData{}).GetSocketURL(TestMode);
}

}  // namespace tavu
