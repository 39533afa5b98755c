// Precompiled for the game and the practice server.
#pragma once

#include "engine/pch.h"
