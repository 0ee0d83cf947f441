// A small data root of module-less vessels for host tests: a Box with one
// parent-side and one child-side point, and its mesh.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "host_fixture.h"
#include "text_files.h"

namespace test_support {

class TestRootFixture : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    options.root = dir + "/root";
    writeFile(options.root + "/Config/Vessels/Box.cfg",
              "ClassName = Box\nSize = 2 ; metres\nMass = 100\nMeshName = Box\n"
              "BEGIN_ATTACHMENT\n"
              "P 0 1 0  0 1 0  0 0 1  PIN\n"
              "C 0 0 2  0 0 1  0 1 0  DOCK\n"
              "END_ATTACHMENT\n");
    writeFile(options.root + "/Meshes/Box.msh",
              "MSHX1\nGROUPS 2\nLABEL base\nGEOM 3 1\n0 0 0 0 1 0\n1 0 0 0 1 0\n0 0 1 0 1 0\n0 2 1\n"
              "MATERIAL 1\nGEOM 3 1\n0 1 0\n1 1 0\n0 1 1\n0 2 1\n"
              "MATERIALS 1\ngrey\nMATERIAL grey\n0.5 0.5 0.5 1\n0.5 0.5 0.5 1\n0 0 0 1 10\n0 0 0 1\nTEXTURES 0\n");
  }
};

}  // namespace test_support
