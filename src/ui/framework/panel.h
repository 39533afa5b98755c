#pragma once

// All that a panel's source file needs (docs/adding-a-panel.md).

#include "data/conditions/data_parser_helper.h"
#include "data/temp_data.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "ui/framework/ui_binder.h"
#include "ui/framework/ui_handler.h"
#include "ui/framework/ui_hub.h"
#include "ui/framework/ui_notify_mgr.h"
