/*
 * Checks unrelated shell helpers by the files they write, the lines they log and the values they
 * return. Tests whose file names depend on the date freeze it first and work in a temporary data
 * folder, so names and contents can be compared exactly. No frame is stepped between two saves,
 * which makes them compete for one name.
 */
#include <sstream>

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/gui/image.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "shell/asset_gpu_loader.h"
#include "shell/buffered_binary_reader.h"
#include "shell/extensions.h"
#include "shell/game_log.h"
#include "shell/logs.h"
#include "shell/take_photo.h"
#include "tests/support/engine/frames.h"
#include "tests/support/engine/temp_data_folder.h"

namespace tavu {
namespace {

// The clock takes milliseconds, hence the factor. After this the date moves only with stepped
// frames.
void FreezeDate(DateTime date) { Time::StepDateFrom(date.UnixSeconds() * 1000); }

TEST(GameLog, WritesOneCategoryAndNeverOverwrites) {
  const TempDataFolder folder;
  FreezeDate(DateTime(2024, 3, 5, 9, 7, 3));
  GameLogManager logs;
  logs.AddLog("Hail", GameLogCatergoryType::Conversation, GameLogLevel::Normal);
  // None selects all categories, so the conversation line appears here, while the Battle file
  // below stays empty.
  const auto all = logs.WriteToFile(GameLogCatergoryType::None).value();
  const auto battle = logs.WriteToFile(GameLogCatergoryType::Battle).value();
  // Month, day, hour, minute and second are joined without padding: 3, 5, 9, 7 and 3 give 35973.
  EXPECT_EQ(all.filename(), "gamelog_35973.log");
  EXPECT_EQ(files::Read(all), "2024-03-05 09:07:03: Hail\n\n");
  EXPECT_EQ(files::Read(battle), "");
}

TEST(TakePhoto, SavesTheSpritesOwnPartAndNeverOverwrites) {
  const TempDataFolder folder;
  FreezeDate(DateTime(2024, 3, 5, 14, 3, 9));
  const auto sprite = MakeRef<gui::Sprite>();
  sprite->texture = MakeRef<Texture>(8, 8);
  // Covers the right half of the texture at full height, so the saved picture must be 0.5 * 8 = 4
  // pixels wide, not 8.
  sprite->uv = {{0.5f, 1}, {1, 0}};
  TakePhoto& photo = TakePhoto::Instance();
  photo.imgA = SceneObject::Create()->AddComponent<gui::Image>();
  photo.imgA->SetSprite(sprite);
  const auto first = photo.MergeAndSave();
  // Here the digits start at the day: 5, 14, 3 and 9 give 51439.
  EXPECT_EQ(first.filename(), "Quorvane_51439.png");
  EXPECT_NE(photo.MergeAndSave(), first);
  EXPECT_EQ(DecodeBitmap(files::Read(first).value(), "photo.png").width, 4);
}

TEST(Logs, DropsLinesBelowTheThreshold) {
  std::string written;
  const int observer = AddLogObserver([&](LogSeverity, std::string_view line) { written += line; });
  Logs::SetLogLevel(Logs::ELogLevel::eLogLevelWarn);
  Logs::Log_Info("no");
  Logs::Log_Warn(Format::Util("Clock") + "late");
  // Off lies above even Fatal, so the next line must not reach the observer.
  Logs::SetLogLevel(Logs::ELogLevel::eLogLevelOff);
  Logs::Log_Fatal("no");
  RemoveLogObserver(observer);
  EXPECT_EQ(written, "[Warn ]====== TavuUN / Util / Clock ===> late");
}

TEST(Extensions, RoundsForDisplayAndChecksums) {
  // 0.125 is exact in binary and so a true tie; it goes to the even digit, where rounding half up
  // would give 0.13.
  EXPECT_EQ(Extensions::ShowFloat(0.125f), 0.12f);
  EXPECT_EQ(Extensions::ShowFloat(0.145f), 0.14f);
  // The checksum is compared as a signed int, in which this value is negative, hence the cast.
  EXPECT_EQ(CRC32::GetCRC32("123456789"), static_cast<int>(0xCBF43926));
}

TEST(BufferedBinaryReader, KeepsUnreadBytesAcrossAFill) {
  std::istringstream stream("\x01\x02\x03\x04");
  BufferedBinaryReader reader(stream, 3);
  // The three-byte buffer takes 01 02 03, and the little-endian read uses two of them. The next
  // fill must keep 03 and put 04 behind it; it returns false at the stream's end although it
  // brought a byte in.
  EXPECT_TRUE(reader.FillBuffer());
  EXPECT_EQ(reader.ReadUInt16(), 0x0201);
  EXPECT_FALSE(reader.FillBuffer());
  EXPECT_EQ(reader.ReadUInt16(), 0x0403);
  EXPECT_THROW(reader.ReadByte(), std::out_of_range);
}

TEST(AssetGPULoader, PointsItsCameraAtTheObjectForOneFrame) {
  const Handle<SceneObject> rig = SceneObject::Create("Warm-up");
  // Kept inactive while it is put together, so the loader already has its camera when it becomes
  // active.
  rig->SetActive(false);
  const auto camera = rig->AddComponent<Camera>();
  const auto loader = rig->AddComponent<AssetGPULoader>();
  loader->activeCamera = camera;
  rig->SetActive(true);
  const Handle<SceneObject> model = SceneObject::Create("Model");
  model->GetTransform().SetPosition({1, 2, 3});

  loader->PreLoadObject(*model);
  // Half a unit above the model's height of 2, looking straight down.
  EXPECT_EQ(camera->GetTransform().Position(), Vec3(1, 2.5f, 3));
  EXPECT_NEAR(camera->GetTransform().Forward().y, -1, 1e-4f);
  EXPECT_TRUE(camera->target_texture);
  StepFrames(2);
  EXPECT_FALSE(camera->target_texture);
}

}  // namespace
}  // namespace tavu
