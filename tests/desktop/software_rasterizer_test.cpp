/*
 * Checks the two probes that tell whether drawing would run on a graphics chip or on the CPU: one
 * classifies an OpenGL renderer string, the other looks for graphics device nodes in a given dev
 * folder. Both are driven by tables of cases. The second builds each case's entries as small files
 * in a scratch folder, wiped before every case and removed at the end to check a missing folder as
 * well.
 */
#include "platform/sdl/software_rasterizer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vontra {
namespace {

TEST(SoftwareRasterizer, TellsCpuRasterisersFromGraphicsChips) {
  struct Case {
    const char* glRenderer;
    bool onCpu;
  };
  // Upper-case LLVMPIPE still counts, so matching ignores case; LLVM alone in a name does not make
  // it software (the AMD and SVGA3D rows), and an empty name is not software.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa DRI swrast", true},
      {"Software Rasterizer", true},
      {"LLVMPIPE (LLVM 11.0.1, 128 bits)", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"SVGA3D; build: RELEASE;  LLVM;", false},
      {"", false},
  };
  for (const Case& c : cases) {
    // The renderer name is streamed so a failure names its case.
    EXPECT_EQ(IsSoftwareRasterizerName(c.glRenderer), c.onCpu) << c.glRenderer;
  }
}

TEST(SoftwareRasterizer, GraphicsDeviceIsADrmOrNvidiaNode) {
  struct Case {
    std::vector<std::string> entries;  // paths under a scratch dev folder
    bool device;
  };
  // Entries directly under dri and the nvidia nodes count; a nested by-path entry whose name ends
  // in card does not, nor do null, tty0 or fb0.
  const Case cases[] = {
      {{}, false},
      {{"dri/renderD128"}, true},
      {{"dri/card0"}, true},
      {{"nvidia0", "nvidiactl"}, true},
      {{"dri/by-path/pci-0000:00:02.0-card"}, false},
      {{"null", "tty0", "fb0"}, false},
  };
  // The scratch folder lives under gtest's temporary directory.
  const std::filesystem::path dev = std::filesystem::path(testing::TempDir()) / "vontra-dev-nodes";
  for (const Case& c : cases) {
    // Wiping first keeps one case's entries from leaking into the next.
    std::filesystem::remove_all(dev);
    std::filesystem::create_directories(dev);
    std::string listed;
    for (const std::string& entry : c.entries) {
      // Entries such as dri/renderD128 need their parent folder made first.
      std::filesystem::create_directories((dev / entry).parent_path());
      // Each entry is a file of one newline byte; the probe only needs it to exist.
      std::ofstream(dev / entry).put('\n');
      // Collects the entry names for the failure message.
      listed += entry + " ";
    }
    EXPECT_EQ(HasGraphicsDevice(dev), c.device) << listed;
  }
  std::filesystem::remove_all(dev);
  // With the folder gone the probe answers false rather than failing.
  EXPECT_FALSE(HasGraphicsDevice(dev)) << "a missing folder";
}

}  // namespace
}  // namespace vontra
