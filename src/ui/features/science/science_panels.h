#pragma once

namespace tavu {

class UIHandler;

/// The panels of personal science and the jumps to them.
void RegisterScience(UIHandler& handlers);
void RegisterPersonalScience(UIHandler& handlers);
void RegisterGraduateSchool(UIHandler& handlers);
void RegisterStampMain(UIHandler& handlers);
void RegisterStampDetail(UIHandler& handlers);
void RegisterStampLevelUp(UIHandler& handlers);
void RegisterStampUpGrade(UIHandler& handlers);
void RegisterStampSell(UIHandler& handlers);
void RegisterStampTemple(UIHandler& handlers);

}  // namespace tavu
