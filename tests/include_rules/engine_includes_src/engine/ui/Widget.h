#pragma once
#include "core/persistence/SaveHelper.h"
