#pragma once
#include "platform/Backend.h"
