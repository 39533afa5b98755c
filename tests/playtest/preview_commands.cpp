#include "engine/gui/canvas.h"
#include "engine/gui/image.h"
#include "tests/playtest/commands.h"
#include "tests/playtest/driver.h"
#include "ui/modules/preview/model_camera.h"

namespace tavu::playtest {
namespace {

/// As the model test panel does: a model camera's picture, in a frame of its own size in the middle of the screen.
void ShowModelCamera(Driver& driver, const Step& step) {
  const Handle<gui::Canvas> canvas = gui::CreateScreenCanvas("ModelCameraCanvas", 100);
  const Handle<gui::RectTransform> frame = gui::CreateRect("ModelCamera", &canvas->Object(), {250, 400});
  ModelUICamera_New::Create(step.Int(0))->SetHolder(frame->Object().AddComponent<gui::RawImage>());
  driver.RunFrames();
}

}  // namespace

void AddPreviewCommands(CommandTable& commands) { commands.Add("model-camera ID", ShowModelCamera); }

}  // namespace tavu::playtest
