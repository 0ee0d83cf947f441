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
  const HostMesh* mesh = meshes.load("Box");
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
