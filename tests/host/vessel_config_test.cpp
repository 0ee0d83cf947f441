// What a class's config gives its vessels, with or without a module: the
// generic items over the module's class caps, the simulator's size for a
// class that sets none, and attachment identifiers kept to 8 characters.
#include <gtest/gtest.h>

#include <string>

#include "module_library.h"
#include "test_root.h"

namespace {

using test_support::TestRootFixture;
using test_support::writeFile;

// Sets every item a config may set, and makes a point with a long
// identifier, as a module's clbkSetClassCaps may.
class ProbeVessel final : public VESSEL3 {
 public:
  using VESSEL3::VESSEL3;
  void clbkSetClassCaps(FILEHANDLE) override {
    SetSize(5);
    SetEmptyMass(7);
    SetCameraOffset(_V(9, 9, 9));
    CreateAttachment(false, _V(0, 0, 0), _V(0, 1, 0), _V(0, 0, 1), "GRAPPLEFIXTURE");
  }
};

host::ModuleEntryPoints probeEntries() {
  host::ModuleEntryPoints entries;
  entries.ovcInit = [](OBJHANDLE vessel, int model) -> VESSEL* { return new ProbeVessel(vessel, model); };
  entries.ovcExit = [](VESSEL* vessel) { delete static_cast<ProbeVessel*>(vessel); };
  return entries;
}

struct ConfigCase {
  const char* what;
  const char* config;
  double size, mass, cameraZ;
  size_t meshes;
};

const ConfigCase kConfigs[] = {
    {"a module class without items", "Module = Probe\n", 5, 7, 9, 0},
    {"a module class with every item", "Module = Probe\nSize = 3\nMass = 42\nCameraOffset = 0 1 2.5\nMeshName = Box\n",
     3, 42, 2.5, 1},
    {"a module-less class without a size", "Mass = 42\nMeshName = Box\n", 10, 42, 0, 1},
    {"a module-less class with a camera", "Size = 2\nCameraOffset = 0 0 -1 ; behind\n", 2, 1, -1, 0},
};

class ConfigItems : public TestRootFixture, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(ConfigItems, ApplyOverTheModulesClassCaps) {
  const ConfigCase& c = GetParam();
  host::ModuleRegistry::registerInProcess("Probe", probeEntries());
  writeFile(options.root + "/Config/Vessels/Item.cfg", c.config);
  loadScenarioText("BEGIN_SHIPS\nA:Item\nEND\nEND_SHIPS\n");
  const HostVessel& v = *vessel("A");
  EXPECT_EQ(oapiGetSize(v.object->GetHandle()), c.size) << c.what;
  EXPECT_EQ(v.object->GetEmptyMass(), c.mass) << c.what;
  EXPECT_EQ(v.camera.offset.z, c.cameraZ) << c.what;
  EXPECT_EQ(v.meshes.size(), c.meshes) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Host, ConfigItems, ::testing::ValuesIn(kConfigs),
                         [](const auto& entry) { return "case" + std::to_string(entry.index); });

// The identifier is a compatibility code of up to 8 characters: the
// simulator keeps the first 8 of a longer one, from a config or a module.
TEST_F(TestRootFixture, AttachmentIdentifiersKeepEightCharacters) {
  host::ModuleRegistry::registerInProcess("Probe", probeEntries());
  writeFile(options.root + "/Config/Vessels/Item.cfg",
            "Module = Probe\nBEGIN_ATTACHMENT\nC 0 0 0  0 0 1  0 1 0  NINECHARS\nC 0 0 1  0 0 1  0 1 0  EIGHT888\n"
            "END_ATTACHMENT\n");
  loadScenarioText("BEGIN_SHIPS\nA:Item\nEND\nEND_SHIPS\n");
  const HostVessel& v = *vessel("A");
  ASSERT_EQ(v.childPoints.size(), 3u);
  EXPECT_STREQ(v.object->GetAttachmentId(v.childPoints[0].get()), "GRAPPLEF");
  EXPECT_STREQ(v.object->GetAttachmentId(v.childPoints[1].get()), "NINECHAR");
  EXPECT_STREQ(v.object->GetAttachmentId(v.childPoints[2].get()), "EIGHT888");
}

}  // namespace
