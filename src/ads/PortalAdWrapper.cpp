/*
 * Defines the one member that does anything: Init logs an error and starts nothing.
 */
#include "ads/PortalAdWrapper.h"

#include "engine/base/Log.h"

namespace tavik {

void PortalAdWrapper::Init() { engine::Log::Error("Need added define TV_PORTAL_ADS"); }

}  // namespace tavik
