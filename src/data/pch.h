// Precompiled for the game and the practice server.
#pragma once

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/pch.h"
