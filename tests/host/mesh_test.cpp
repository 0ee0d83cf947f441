// Mesh files read as the simulator's reader takes them: what it accepts is
// a mesh, and what it passes over or cannot read is a note on its line.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "mesh.h"

namespace {

using namespace std::string_view_literals;

// Runs mesh texts held in memory through host::readMesh and checks both halves of what it returns:
// the optional mesh and the notes. The table cases compare only a summary, namely group sizes,
// material count and note lines, so they pin down what is accepted, dropped or skipped. The
// MeshValues tests then look at the contents: labels, normals, winding and material colours. No
// file, log or simulation takes part, and the tests share nothing but constant text and helpers.
struct MeshCase {
  const char* what;
  std::string text;
  const char* groups;          // each group's vertex and triangle counts; "no mesh" for a file that is none
  int materials;
  std::vector<int> noteLines;  // the first line of each note
};

// One triangle: five lines.
const std::string kTriangle = "GEOM 3 1\n0 0 0\n1 0 0\n0 0 1\n0 2 1\n";

// Sums up a reading as "3:1 3:1", one vertices:triangles pair for each group. A mesh without
// groups gives an empty text, which keeps it apart from "no mesh".
std::string groupCounts(const host::MeshReading& reading) {
  if (!reading.mesh) return "no mesh";
  std::string counts;
  // The triangles are one flat list of indices, three to a triangle, hence the division by 3.
  for (const host::MeshGroup& group : reading.mesh->groups)
    counts += (counts.empty() ? "" : " ") + std::to_string(group.vertices.size()) + ":" +
              std::to_string(group.triangles.size() / 3);
  return counts;
}

const MeshCase kCases[] = {
    {"comments after every value",
     "MSHX1\nGROUPS 1 ; one\nMATERIAL 1 // Material.001\nGEOM 3 1 ; LDEF Material#1 1\n"
     "0 0 0 0 1 0 0.6641 0.9990 ; south ramp\n1 0 0 0 1 0 0 0 // x\n0 0 1 0 1 0\n0 2 1 ; the face\n"
     "MATERIALS 1 ; list\nhull\nMATERIAL hull ; grey\n0.5 0.5 0.5 1 ; diffuse\n0.5 0.5 0.5 1\n0 0 0 1 10 ; shiny\n"
     "0 0 0 1\nTEXTURES 0\n",
     "3:1", 1, {}},
    {"keywords in any case; a line before GROUPS passed over",
     "MSHX1\n; made by hand\nSTATICMESH\ngroups 1\nlabel lid\nmaterial 0\ngeom 3 1\n0 0 0\n1 0 0\n0 0 1\n0 2 1\n",
     "3:1", 0, {2}},
    {"group lines the simulator takes",
     "MSHX1\nGROUPS 1\nSTATIC\nDYNAMIC\nZBIAS 1\nTEXWRAP UV\nFLAG 3\nTEXTURE 1\nNONORMAL\nFLIP\n" + kTriangle, "3:1",
     0, {}},
    {"other group lines passed over, a run of them one note", "MSHX1\nGROUPS 1\nSHINY 1\nGLOSSY 2\n\nOLD\n" + kTriangle,
     "3:1", 0, {3, 6}},
    {"a GEOM line without two counts skips its group",
     "MSHX1\nGROUPS 1\nLABEL first\nGEOM 3\n0 0 0\n" + kTriangle, "3:1", 0, {4, 5}},
    {"a negative count skips its group", "MSHX1\nGROUPS 1\nGEOM -3 0\n" + kTriangle, "3:1", 0, {3}},
    {"the file ends inside a group", "MSHX1\nGROUPS 2\n" + kTriangle + "GEOM 2 0\n0 0 0\n", "3:1", 0, {9}},
    {"counts beyond the file", "MSHX1\nGROUPS 2000000000\n" + kTriangle + "GEOM 2000000000 1\n0 0 0\n", "3:1", 0, {9}},
    {"GROUPS without a count", "MSHX1\nGROUPS many\n" + kTriangle, "", 0, {2}},
    {"GROUPS beyond an int", "MSHX1\nGROUPS 99999999999\n" + kTriangle, "", 0, {2}},
    {"a NUL byte ends its line", std::string("MSHX1\nGROUPS\0 1\n"sv) + kTriangle, "", 0, {2}},
    {"a vertex without x y z", "MSHX1\nGROUPS 1\nGEOM 3 1\n0 0\n1 0 0\n0 0 1\n0 2 1\n", "3:1", 0, {4}},
    {"triangles without three indices in range dropped",
     "MSHX1\nGROUPS 1\nGEOM 3 3\n0 0 0\n1 0 0\n0 0 1\n0 2 1\n0 2 3\n0 two 1\n", "3:1", 0, {8, 9}},
    {"a group's material beyond the list",
     "MSHX1\nGROUPS 1\nMATERIAL 2\n" + kTriangle + "MATERIALS 0\nTEXTURES 0\n", "3:1", 0, {3}},
    {"neither materials nor textures", "MSHX1\nGROUPS 1\n" + kTriangle, "3:1", 0, {}},
    {"a material block ending early",
     "MSHX1\nGROUPS 1\n" + kTriangle + "MATERIALS 1\nhull\nMATERIAL hull\n1 1 1 1\n", "3:1", 0, {11}},
    {"a line of 255 characters", "MSHX1\nGROUPS 1\nLABEL " + std::string(249, 'x') + "\n" + kTriangle, "3:1", 0, {}},
    {"a longer line ends the mesh",
     "MSHX1\nGROUPS 2\n" + kTriangle + "LABEL " + std::string(250, 'x') + "\n" + kTriangle, "3:1", 0, {8, 8}},
    {"line ends of the simulator's platform", "MSHX1\r\nGROUPS 1\r\nGEOM 3 1\r\n0 0 0\r\n1 0 0\r\n0 0 1\r\n0 2 1\r\n",
     "3:1", 0, {}},
    {"a first line in another case", "mshx1\nGROUPS 1\n" + kTriangle, "no mesh", 0, {1}},
    {"a first line with a blank after it", "MSHX1 \nGROUPS 1\n" + kTriangle, "no mesh", 0, {1}},
    {"a byte-order mark", "\xEF\xBB\xBFMSHX1\nGROUPS 1\n" + kTriangle, "no mesh", 0, {1}},
    {"an empty file", "", "no mesh", 0, {0}},
};

class MeshReader : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshReader, TakesWhatTheSimulatorTakesAndNotesTheRest) {
  const MeshCase& c = GetParam();
  const host::MeshReading reading = host::readMesh(c.text);
  EXPECT_EQ(groupCounts(reading), c.groups);
  // A reading without a mesh counts as 0 materials, so those rows give 0 too.
  EXPECT_EQ(reading.mesh ? static_cast<int>(reading.mesh->materials.size()) : 0, c.materials);
  std::vector<int> lines;
  for (const host::MeshNote& note : reading.notes) lines.push_back(note.line);
  // Compares the whole list, so an extra note, a missing one or a different order fails the case.
  EXPECT_EQ(lines, c.noteLines);
  for (const host::MeshNote& note : reading.notes) EXPECT_FALSE(note.text.empty());
}

// Googletest allows no blanks or punctuation in test names, so the row's index stands in for its
// description. A row inserted in the middle renames the cases after it.
INSTANTIATE_TEST_SUITE_P(Host, MeshReader, ::testing::ValuesIn(kCases),
                         [](const auto& entry) { return "case" + std::to_string(entry.index); });

void expectNormals(const host::MeshGroup& group, const VECTOR3& normal) {
  for (const host::MeshVertex& vertex : group.vertices) {
    EXPECT_NEAR(vertex.normal.x, normal.x, 1e-12) << group.label;
    EXPECT_NEAR(vertex.normal.y, normal.y, 1e-12) << group.label;
    EXPECT_NEAR(vertex.normal.z, normal.z, 1e-12) << group.label;
  }
}

// A face's front is the side whence its corners run clockwise: for the
// corners (0,0,0), (0,1,0), (1,0,0) in the left-handed frame, -z.
TEST(MeshValues, NormalsFollowTheFrontAndFlipTurnsBoth) {
  // All four groups have the same corners and the same triangle 0 1 2; only the keywords and the
  // numbers after x y z differ, so a different result comes from those alone.
  const host::MeshReading reading = host::readMesh(
      "MSHX1\nGROUPS 4\n"
      "LABEL computed front\nGEOM 3 1\n0 0 0\n0 1 0\n1 0 0\n0 1 2\n"
      "LABEL given\nFLIP\nGEOM 3 1\n0 0 0 0 0 -1\n0 1 0 0 0 -1\n1 0 0 0 0 -1\n0 1 2\n"
      "LABEL nonormal\nNONORMAL\nFLIP\nGEOM 3 1\n0 0 0 0.5 0.5\n0 1 0 0 0\n1 0 0 1 1\n0 1 2\n"
      "LABEL one_short\nGEOM 3 1\n0 0 0 0 0 1\n0 1 0 0 0\n1 0 0 0 0 1\n0 1 2\n");
  ASSERT_TRUE(reading.mesh);
  const std::vector<host::MeshGroup>& groups = reading.mesh->groups;
  ASSERT_EQ(groups.size(), 4u);
  // Only the first word of "computed front" becomes the label.
  EXPECT_EQ(groups[0].label, "computed");
  // The edges from corner 0 are (0,1,0) and (1,0,0); their cross product is (0,0,-1).
  expectNormals(groups[0], _V(0, 0, -1));
  // FLIP swaps the last two corners, so 0 1 2 becomes 0 2 1.
  EXPECT_EQ(groups[1].triangles, (std::vector<int>{0, 2, 1}));
  // The file gives -z for these vertices; FLIP negates given normals along with the winding.
  expectNormals(groups[1], _V(0, 0, 1));
  EXPECT_EQ(groups[2].triangles, (std::vector<int>{0, 2, 1}));
  // Under NONORMAL the two numbers after x y z are not taken as part of a normal. The normals are
  // computed and agree with the flipped winding, hence +z.
  expectNormals(groups[2], _V(0, 0, 1));
  // A vertex line without its whole normal: the group's normals are computed.
  expectNormals(groups[3], _V(0, 0, -1));
  // The incomplete normal in the last group is made good without a note.
  EXPECT_TRUE(reading.notes.empty());
}

TEST(MeshValues, MaterialsTakeTheirColoursAndASpecularPowerOfZeroWhenItIsMissing) {
  const host::MeshReading reading = host::readMesh(
      "MSHX1\nGROUPS 1\nMATERIAL 2\n" + kTriangle +
      "MATERIALS 2\ndull\nshiny\n"
      "MATERIAL dull\n0.1 0.2 0.3 0.4\n1 1 1 1\n0.5 0.5 0.5 1\n0 0 0 1\n"
      "MATERIAL shiny finish\n1 0 0 1\n1 1 1 1\n0.5 0.5 0.5 1 20\n0 0.25 0\n");
  ASSERT_TRUE(reading.mesh);
  const auto& materials = reading.mesh->materials;
  ASSERT_EQ(materials.size(), 2u);
  // The group keeps the number as the file writes it; with two materials listed, 2 is in range and
  // draws no note.
  EXPECT_EQ(reading.mesh->groups.at(0).material, 2);
  EXPECT_EQ(materials[0].name, "dull");
  // Compared exactly, so 0.1 in the text has to end up as the same float as the literal 0.1f.
  EXPECT_EQ(std::vector<float>(materials[0].diffuse, materials[0].diffuse + 4), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(materials[0].power, 0);
  EXPECT_EQ(materials[1].name, "shiny");
  // The power is the fifth number on the specular line, here "0.5 0.5 0.5 1 20".
  EXPECT_EQ(materials[1].power, 20);
  // A short colour keeps the default of what it lacks, and says so.
  EXPECT_EQ(std::vector<float>(materials[1].emissive, materials[1].emissive + 4),
            (std::vector<float>{0, 0.25f, 0, 1}));
  // The single note also shows that the power missing from the first material is not reported.
  ASSERT_EQ(reading.notes.size(), 1u);
  EXPECT_EQ(reading.notes[0].line, 21);
}

}  // namespace
