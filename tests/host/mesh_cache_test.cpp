// Meshes parsed once per process: a simulation made after the file changed
// reads the new file, even one of the same size written within the same
// tick of the file clock.
#include <gtest/gtest.h>

#include "mesh_cache.h"
#include "test_root.h"

namespace {

using MeshCacheTest = test_support::TestRootFixture;

double firstVertexX(const std::string& root) {
  host::MeshCache meshes(root);
  host::Log log([] { return 0.0; });
  const HostMesh* mesh = meshes.load("Box", log);
  EXPECT_NE(mesh, nullptr);
  return mesh ? mesh->mesh.groups.at(0).vertices.at(1).pos.x : 0;
}

TEST_F(MeshCacheTest, AChangedFileIsReadAgain) {
  const std::string path = options.root + "/Meshes/Box.msh";
  EXPECT_EQ(firstVertexX(options.root), 1);
  std::string text = test_support::readFile(path);
  text.replace(text.find("1 0 0 0 1 0"), 1, "7");
  test_support::writeFile(path, text);
  EXPECT_EQ(firstVertexX(options.root), 7);
  EXPECT_EQ(firstVertexX(options.root), 7) << "the same file again";
}

}  // namespace

namespace {

bool logHas(const host::Log& log, const std::string& text) {
  for (const std::string& line : test_support::logTexts(log))
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// A mesh never stops a run: what its reader passed over is a log line
// naming the file and the line, and a file that is no mesh leaves the
// vessel without it, as a missing one does.
TEST_F(MeshCacheTest, WhatTheReaderPassesOverIsALogLineAndTheRunGoesOn) {
  test_support::writeFile(options.root + "/Meshes/Box.msh",
                          "MSHX1\nGROUPS 1\nSHINY 1\nGEOM 3 1\n0 0 0\n1 0 0\n0 0 1\n0 2 1\n");
  test_support::writeFile(options.root + "/Config/Vessels/Crate.cfg", "MeshName = Crate\n");
  test_support::writeFile(options.root + "/Meshes/Crate.msh", "MESH\n");
  loadScenarioText("BEGIN_SHIPS\nA:Box\nEND\nB:Crate\nEND\nEND_SHIPS\n");
  ASSERT_EQ(vessel("A")->meshes.size(), 1u);
  ASSERT_NE(vessel("A")->meshes[0].mesh, nullptr);
  EXPECT_EQ(vessel("A")->meshes[0].mesh->mesh.groups.size(), 1u);
  ASSERT_EQ(vessel("B")->meshes.size(), 1u);
  EXPECT_EQ(vessel("B")->meshes[0].mesh, nullptr);
  EXPECT_TRUE(logHas(sim().log(), "Meshes/Box.msh:3: skipped: not a group line"));
  EXPECT_TRUE(logHas(sim().log(), "Meshes/Crate.msh:1: the first line is not MSHX1: no mesh"));
}

}  // namespace
