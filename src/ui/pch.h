// Precompiled for the panels and everything above them.
#pragma once

#include "data/pch.h"
#include "ui/framework/panel.h"
