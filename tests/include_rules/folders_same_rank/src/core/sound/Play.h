#pragma once
#include "core/input/TouchWidget.h"
