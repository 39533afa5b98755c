/*
 * Puts the interface's log prefix before warnings and errors, then logs the joined line.
 */
#include "ui/framework/ui_types.h"

#include "engine/core/log.h"
#include "shell/logs.h"

namespace tavu {

void UILogWarning(std::string_view text) { LogWarning("{}{}", Format::UI(), text); }

void UILogError(std::string_view text) { LogError("{}{}", Format::UI(), text); }

}  // namespace tavu
