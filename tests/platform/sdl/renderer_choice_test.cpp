// Which OpenGL drivers count as software rasterisers (the window then draws with SDL's software
// renderer instead).
#include <gtest/gtest.h>

#include "platform/sdl/RendererChoice.h"

namespace {

// The name is matched by what marks a software driver, wherever in the text it stands.
TEST(RendererChoiceTest, SoftwareOpenGlDriversAreRecognisedByName) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    // The AMD name contains "LLVM" and the Intel one "Mesa", as software drivers' names do, so
    // neither word alone may decide. An empty name counts as hardware.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa Software Rasterizer", true},
        {"Software Rasterizer", true},
        {"swrast", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::platform::IsSoftwareGlRenderer(c.glRenderer), c.software) << c.glRenderer;
}

}  // namespace
