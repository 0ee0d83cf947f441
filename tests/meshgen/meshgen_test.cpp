/*
 * Checks mesh generation from the single solid up to the finished arms. Primitives are tested for
 * outward winding first, because the later geometry checks rely on the same facing rule. Each
 * catalog mesh is then built, examined group by group, written as text and read back against the
 * mesh in memory. The writer is also tested for locale, rounding and file output. Last, bounding
 * boxes and vertices of the two arm meshes are compared with the joint, tip and fitting positions
 * in the arms' geometry headers; those meshes are built once and shared by the tests.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <locale>
#include <sstream>
#include <string>

#include "example_vessel_meshes.h"
#include "lee_model.h"
#include "materials.h"
#include "mesh_catalog.h"
#include "mesh_writer.h"
#include "ostrel/geometry.h"
#include "ostrel_mesh.h"
#include "primitives.h"
#include "tavrik/geometry.h"
#include "tavrik_mesh.h"

namespace meshgen {

// Names the mesh in test output instead of dumping the entry's bytes.
void PrintTo(const CatalogEntry& entry, std::ostream* out) { *out << entry.name; }

namespace {

// Starts inside out, so the first vertex sets both corners. A group with no vertices stays that
// way: contains() is then false for finite points and centre() is NaN, which fails the distance
// check as well.
struct Bounds {
  VECTOR3 min{HUGE_VAL, HUGE_VAL, HUGE_VAL};
  VECTOR3 max{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};

  VECTOR3 centre() const { return (min + max) * 0.5; }
  bool contains(const VECTOR3& p, double tolerance) const {
    for (int i = 0; i < 3; ++i) {
      if (p.data[i] < min.data[i] - tolerance || p.data[i] > max.data[i] + tolerance) return false;
    }
    return true;
  }
};

Bounds boundsOf(const Group& group) {
  Bounds bounds;
  for (const Vertex& vertex : group.vertices) {
    for (int i = 0; i < 3; ++i) {
      bounds.min.data[i] = std::min(bounds.min.data[i], vertex.position.data[i]);
      bounds.max.data[i] = std::max(bounds.max.data[i], vertex.position.data[i]);
    }
  }
  return bounds;
}

// The side a triangle is seen from, as the mesh format defines it.
VECTOR3 faceNormal(const Group& group, const std::array<int, 3>& triangle) {
  const VECTOR3& a = group.vertices[triangle[0]].position;
  const VECTOR3& b = group.vertices[triangle[1]].position;
  const VECTOR3& c = group.vertices[triangle[2]].position;
  // Left unnormalised, so its length is twice the triangle's area. Swapping two corners flips it:
  // (0,0,0), (1,0,0), (0,1,0) gives +z, and exchanging the last two gives -z.
  return crossp(b - a, c - a);
}

double distanceToLine(const VECTOR3& point, const VECTOR3& linePoint, const VECTOR3& direction) {
  // The cross product's length is the offset times the sine of its angle to the line, which is the
  // perpendicular distance only while the direction has unit length.
  return length(crossp(point - linePoint, unit(direction)));
}

// Built on first call and kept for the rest of the run, so references into its groups stay valid.
// The case tables store this function rather than the mesh and call it when a row is checked.
const Mesh& tavrikMesh() {
  static const Mesh mesh = buildTavrikMesh();
  return mesh;
}

const Mesh& ostrelMesh() {
  static const Mesh mesh = buildOstrelMesh();
  return mesh;
}

constexpr VECTOR3 X_AXIS{1, 0, 0};
constexpr VECTOR3 Y_AXIS{0, 1, 0};
constexpr VECTOR3 Z_AXIS{0, 0, 1};

// ---- Winding ---------------------------------------------------------------

TEST(PrimitivesTest, EveryFaceOfAClosedSolidIsSeenFromOutside) {
  struct Solid {
    const char* name;
    void (*build)(Group&);
    VECTOR3 centre;
  };
  // Each centre is a point inside the solid that its faces must turn away from. For the aligned
  // box it is the midpoint of {1, 2, 3} and {-1, 0, 4}, which is {0, 1, 3.5}; those corners are
  // deliberately not sorted into a minimum and a maximum.
  const Solid solids[] = {
      {"aligned box", [](Group& g) { addAlignedBox(g, {1, 2, 3}, {-1, 0, 4}); }, {0, 1, 3.5}},
      // Left-handed edge directions must not turn the box inside out.
      {"oriented box",
       [](Group& g) { addBox(g, {0, 0, 0}, {unit(VECTOR3{1, 1, 0}), unit(VECTOR3{1, -1, 0}), Z_AXIS}, {1, 2, 3}); },
       {0, 0, 0}},
      {"beam", [](Group& g) { addBeam(g, {0, 0, 0}, {2, 2, 2}, 0.1, 0.2, Y_AXIS); }, {1, 1, 1}},
      {"cylinder", [](Group& g) { addCylinder(g, {0, 0, 2}, {0, 0, -2}, 1); }, {0, 0, 0}},
      {"frustum", [](Group& g) { addFrustum(g, {-1, 0, 0}, {1, 0, 0}, 2, 0.5); }, {0, 0, 0}},
  };
  for (const Solid& solid : solids) {
    SCOPED_TRACE(solid.name);
    Group group;
    solid.build(group);
    ASSERT_FALSE(group.triangles.empty());
    for (const auto& triangle : group.triangles) {
      const VECTOR3 facing = faceNormal(group, triangle);
      VECTOR3 middle{0, 0, 0};
      for (int index : triangle) {
        middle += group.vertices[index].position / 3.0;
        // Only the same side is required, not the same direction, so smooth normals on curved or
        // sloping walls pass.
        EXPECT_GT(dotp(facing, group.vertices[index].normal), 0) << "normal disagrees with winding";
      }
      // Pointing away from an inner point means outward only because these solids are convex; a
      // shape with a recess would need another test.
      EXPECT_GT(dotp(facing, middle - solid.centre), 0) << "face turned inwards";
    }
  }
}

// Anchors the convention itself: in the left-handed vessel frame, a face is
// seen from the side on which it runs clockwise.
TEST(PrimitivesTest, FaceTowardsTheViewerRunsClockwiseOnScreen) {
  Group box;
  addAlignedBox(box, {-1, -1, -1}, {1, 1, 1});
  int facesTowardsViewer = 0;
  for (const auto& triangle : box.triangles) {
    // The box's normals lie along the axes, so z is -1, 0 or 1 and this keeps just the face at z =
    // -1. One corner is enough, since a flat face shares its normal.
    if (box.vertices[triangle[0]].normal.z > -0.5) continue;
    ++facesTowardsViewer;
    // The viewer stands at -z looking along +z: x runs right and y up on screen,
    // so a negative signed area is clockwise.
    const VECTOR3& a = box.vertices[triangle[0]].position;
    const VECTOR3& b = box.vertices[triangle[1]].position;
    const VECTOR3& c = box.vertices[triangle[2]].position;
    // For example (-1,-1), (-1,1), (1,1) goes up the left side and then right along the top: 0 * 2
    // - 2 * 2 = -4, clockwise.
    EXPECT_LT((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y), 0);
  }
  // A square face is two triangles. The count also stops the test from passing when the filter
  // above skips everything.
  EXPECT_EQ(facesTowardsViewer, 2);
}

// ---- Every generated mesh --------------------------------------------------

class CatalogMeshTest : public ::testing::TestWithParam<CatalogEntry> {};

TEST_P(CatalogMeshTest, GroupsHoldSoundGeometry) {
  const Mesh mesh = GetParam().build();
  ASSERT_FALSE(mesh.groups.empty());
  for (size_t g = 0; g < mesh.groups.size(); ++g) {
    const Group& group = mesh.groups[g];
    SCOPED_TRACE("group " + std::to_string(g) + " " + group.label);
    EXPECT_FALSE(group.label.empty());
    EXPECT_GE(group.material, 0);
    // The bound includes the size because the mesh format numbers materials from 1, with 0 naming
    // none of the listed ones. A mesh with three materials therefore allows 0 to 3.
    EXPECT_LE(group.material, static_cast<int>(mesh.materials.size()));
    ASSERT_FALSE(group.triangles.empty());
    for (const Vertex& vertex : group.vertices) {
      for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(std::isfinite(vertex.position.data[i]) && std::isfinite(vertex.normal.data[i]));
      }
      EXPECT_NEAR(length(vertex.normal), 1.0, 1e-9);
    }
    const int vertexCount = static_cast<int>(group.vertices.size());
    for (const auto& triangle : group.triangles) {
      // Must come before faceNormal, which uses these indices without a check; the assertion
      // leaves the test at the first bad one.
      for (int index : triangle) ASSERT_TRUE(index >= 0 && index < vertexCount);
      const VECTOR3 facing = faceNormal(group, triangle);
      // This is twice the area, so slivers and triangles with repeated corners are caught here
      // before their facing is compared with the normals.
      EXPECT_GT(length(facing), 1e-8) << "degenerate triangle";
      for (int index : triangle) EXPECT_GT(dotp(facing, group.vertices[index].normal), 0);
    }
  }
}

// A minimal reader of the text format, enough to check that the writer's
// output carries the mesh whole.
void expectTextCarriesMesh(const std::string& text, const Mesh& mesh) {
  std::istringstream in(text);
  std::string word;
  size_t count = 0;
  in >> word;
  ASSERT_EQ(word, "MSHX1");
  in >> word >> count;
  ASSERT_EQ(word, "GROUPS");
  ASSERT_EQ(count, mesh.groups.size());
  for (const Group& group : mesh.groups) {
    std::string label;
    int material = -1;
    // Takes the keywords ahead of GEOM in whatever order they come and passes over unknown ones.
    // Extraction stops at white space, so a label containing a space would not compare equal.
    while (in >> word && word != "GEOM") {
      if (word == "LABEL") in >> label;
      if (word == "MATERIAL") in >> material;
      if (word == "TEXTURE") in >> word;
    }
    EXPECT_EQ(label, group.label);
    EXPECT_EQ(material, group.material);
    size_t vertices = 0, triangles = 0;
    in >> vertices >> triangles;
    ASSERT_EQ(vertices, group.vertices.size());
    ASSERT_EQ(triangles, group.triangles.size());
    for (const Vertex& vertex : group.vertices) {
      double value[6];
      for (double& v : value) in >> v;
      for (int i = 0; i < 3; ++i) {
        // Four decimals put a written value at most 0.00005 from the original, within this
        // tolerance.
        EXPECT_NEAR(value[i], vertex.position.data[i], 1e-4);
        EXPECT_NEAR(value[3 + i], vertex.normal.data[i], 1e-4);
      }
    }
    for (const auto& triangle : group.triangles) {
      int index[3];
      in >> index[0] >> index[1] >> index[2];
      EXPECT_TRUE(index[0] == triangle[0] && index[1] == triangle[1] && index[2] == triangle[2]);
    }
  }
  in >> word >> count;
  ASSERT_EQ(word, "MATERIALS");
  ASSERT_EQ(count, mesh.materials.size());
  for (const Material& material : mesh.materials) {
    in >> word;
    EXPECT_EQ(word, material.name);
  }
  for (const Material& material : mesh.materials) {
    in >> word;
    ASSERT_EQ(word, "MATERIAL");
    in >> word;
    EXPECT_EQ(word, material.name);
    // Four values each for diffuse and ambient fill 0 to 7, specular 8 to 11 with its power at 12,
    // and emissive 13 to 16. Checking 12 and 16 shows that no value was dropped or added before
    // them.
    double colours[17];  // diffuse, ambient, specular with its power, emissive
    for (double& value : colours) in >> value;
    EXPECT_NEAR(colours[12], material.specularPower, 1e-4);
    EXPECT_NEAR(colours[16], material.emissive.a, 1e-4);
  }
  in >> word >> count;
  EXPECT_EQ(word, "TEXTURES");
  EXPECT_EQ(count, 0u);
  // A failed read leaves the stream failed, so this one check covers the extractions above. It has
  // to precede the next line, whose read is meant to fail at the end of the text.
  EXPECT_FALSE(in.fail());
  EXPECT_FALSE(in >> word) << "unexpected trailing text: " << word;
}

TEST_P(CatalogMeshTest, WrittenTextCarriesTheWholeMesh) {
  const Mesh mesh = GetParam().build();
  expectTextCarriesMesh(meshText(mesh), mesh);
}

// GoogleTest builds test names from these, so catalog names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllMeshes, CatalogMeshTest, ::testing::ValuesIn(meshCatalog()),
                         [](const ::testing::TestParamInfo<CatalogEntry>& entry) { return entry.param.name; });

TEST(MeshWriterTest, UnwritablePathIsReported) {
  EXPECT_FALSE(writeMeshFile("/nonexistent-meshgen-dir/Payload.msh", buildPayloadMesh()));
}

// Numbers as much of Europe writes them: 1.234,5.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The byte value 3, not the digit: it asks for groups of three digits.
  std::string do_grouping() const override { return "\3"; }
};

// The meshes a build on another system makes are these bytes too.
TEST(MeshWriterTest, TheTextIsTheSameUnderAnyLocale) {
  const Mesh mesh = buildStationTrussMesh();
  const std::string classic = meshText(mesh);
  // The new locale owns the facet and deletes it. Streams take the global locale when they are
  // constructed, so a writer that does not set its own would pick up the commas here.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  const std::string underCommas = meshText(mesh);
  // Put back before the comparisons so that later tests in this process do not inherit the commas.
  std::locale::global(previous);
  EXPECT_EQ(underCommas, classic);
  // Equality alone would also hold if both texts contained commas.
  EXPECT_EQ(classic.find(','), std::string::npos);
}

TEST(MeshWriterTest, NumbersRoundTheirExactValueTiesToEven) {
  struct Case {
    double value;
    const char* text;
  };
  // 0.03125 is 1/32 and 0.09375 is 3/32, both exact in binary, so they really lie halfway between
  // two four-decimal values. The even last digit wins: 0.0312 over 0.0313, and 0.0938 over 0.0937.
  const Case cases[] = {
      {0.03125, "0.0312"},     // a tie: printf in some C libraries gives 0.0313
      {0.09375, "0.0938"},     // a tie rounding up to the even digit
      {-0.00004, "0.0000"},    // nothing left to sign
      {-1234.5, "-1234.5000"},
  };
  for (const Case& c : cases) {
    Mesh mesh;
    mesh.groups.push_back({"G", 0, {{{c.value, 0, 0}, {0, 1, 0}}}, {}});
    const std::string text = meshText(mesh);
    // The leading newline ties the match to the start of the vertex line, so "-0.0000" cannot pass
    // for "0.0000".
    EXPECT_NE(text.find(std::string("\n") + c.text + " 0.0000 0.0000 0.0000 1.0000 0.0000\n"), std::string::npos)
        << c.value << ":\n" << text;
  }
}

TEST(MeshWriterTest, TheFileHoldsTheTextByteForByte) {
  // The process id keeps test processes running at the same time from sharing the file.
  const std::string path = ::testing::TempDir() + "meshgen_writer_" + std::to_string(::getpid()) + ".msh";
  const Mesh mesh = buildPayloadMesh();
  ASSERT_TRUE(writeMeshFile(path, mesh));
  // Binary mode, so that no line-ending translation can hide a difference.
  std::ifstream file(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::remove(path.c_str());
  EXPECT_EQ(bytes, meshText(mesh));
}

// ---- The arms' layout against their rigs -----------------------------------

TEST(ArmLayoutTest, GroupCountsMatchTheRigs) {
  EXPECT_EQ(tavrikMesh().groups.size(), 65u);
  // Groups 0 to 6 are the joints'; 7, the base plate, is never moved.
  EXPECT_EQ(ostrelMesh().groups.size(), 8u);
}

struct HousingCase {
  const char* name;
  const Mesh& (*mesh)();
  int group;
  VECTOR3 pivot;
  VECTOR3 axis;
};

// A housing turns about its own axis: its middle must lie on that axis.
TEST(ArmLayoutTest, HousingsAreCentredOnTheirJointAxes) {
  namespace tg = tavrik_groups;
  namespace og = ostrel_groups;
  const HousingCase cases[] = {
      {"roll 1", tavrikMesh, tg::ROLL1_HOUSING, tavrik::ROLL1_POS, Z_AXIS},
      {"LEE1 roll stator", tavrikMesh, tg::LEE1_FIRST + LEE_ROLL_STATOR, tavrik::ROLL1_POS, Z_AXIS},
      {"yaw 1", tavrikMesh, tg::YAW1_HOUSING, tavrik::YAW1_POS, Y_AXIS},
      {"pitch 1", tavrikMesh, tg::PITCH1_HOUSING, tavrik::PITCH1_POS, X_AXIS},
      {"elbow", tavrikMesh, tg::ELBOW_HOUSING, tavrik::ELBOW_POS, X_AXIS},
      {"pitch 2", tavrikMesh, tg::PITCH2_HOUSING, tavrik::PITCH2_POS, X_AXIS},
      {"yaw 2", tavrikMesh, tg::YAW2_HOUSING, tavrik::YAW2_POS, Y_AXIS},
      {"roll 2", tavrikMesh, tg::LEE2_FIRST + LEE_ROLL_STATOR, tavrik::ROLL2_POS, Z_AXIS},
      {"fold hinge A", tavrikMesh, tg::FOLD_A_BARREL, tavrik::FOLD_A_POS, X_AXIS},
      {"fold hinge B", tavrikMesh, tg::FOLD_B_BARREL, tavrik::FOLD_B_POS, X_AXIS},
      {"Boom A pan", tavrikMesh, tg::BOOM_A_CAMERA_PAN, tavrik::BOOM_A_PAN_POS, X_AXIS},
      {"Boom A tilt", tavrikMesh, tg::BOOM_A_CAMERA_HEAD, tavrik::BOOM_A_TILT_POS, Y_AXIS},
      {"Boom B pan", tavrikMesh, tg::BOOM_B_CAMERA_PAN, tavrik::BOOM_B_PAN_POS, X_AXIS},
      {"Boom B tilt", tavrikMesh, tg::BOOM_B_CAMERA_HEAD, tavrik::BOOM_B_TILT_POS, Y_AXIS},
      {"SY", ostrelMesh, og::SHOULDER_YAW_HOUSING, ostrel::SY_POS, Y_AXIS},
      {"WP", ostrelMesh, og::WRIST_PITCH_HOUSING, ostrel::WP_POS, X_AXIS},
      {"WY", ostrelMesh, og::WRIST_YAW_HOUSING, ostrel::WY_POS, Y_AXIS},
  };
  for (const HousingCase& housing : cases) {
    SCOPED_TRACE(housing.name);
    const Bounds bounds = boundsOf(housing.mesh().groups[housing.group]);
    // Only the offset across the axis counts; a housing may sit anywhere along it. The middle of
    // the bounds is used rather than the mean of the vertices, which would drift towards finely
    // divided parts.
    EXPECT_LT(distanceToLine(bounds.centre(), housing.pivot, housing.axis), 1e-6);
  }
}

struct TipCase {
  const char* name;
  const Mesh& (*mesh)();
  int group;
  VECTOR3 tip;
  VECTOR3 outward;
};

// The snare face lies at the roll pivot and nothing of the LEE reaches
// beyond it, so a grappled fixture meets the LEE at its tip.
TEST(ArmLayoutTest, LeesEndAtTheirRollPivotsFacingOut) {
  namespace tg = tavrik_groups;
  const TipCase cases[] = {
      {"LEE1", tavrikMesh, tg::LEE1_FIRST + LEE_SNARE_CAVITY, tavrik::ROLL1_POS, {0, 0, -1}},
      {"LEE2", tavrikMesh, tg::LEE2_FIRST + LEE_SNARE_CAVITY, tavrik::ROLL2_POS, {0, 0, 1}},
      {"Ostrel LEE", ostrelMesh, ostrel_groups::LEE, ostrel::WR_POS, {0, 0, 1}},
  };
  for (const TipCase& lee : cases) {
    SCOPED_TRACE(lee.name);
    const Group& group = lee.mesh().groups[lee.group];
    double reach = -HUGE_VAL;
    // The farthest any vertex goes past the tip along the outward direction; it is negative if the
    // whole group stops short.
    for (const Vertex& vertex : group.vertices) reach = std::max(reach, dotp(vertex.position - lee.tip, lee.outward));
    EXPECT_NEAR(reach, 0.0, 0.005);
    // The reach ignores sideways displacement, so this also requires the tip to fall within the
    // group's bounds.
    EXPECT_TRUE(boundsOf(group).contains(lee.tip, 1e-9));
  }
}

struct PointCase {
  const char* name;
  const Mesh& (*mesh)();
  int group;
  VECTOR3 point;
};

// Cameras, lights and the mount are where the vessel code puts its views,
// spot lights and attachment.
TEST(ArmLayoutTest, FittingsSitAtTheirPoints) {
  namespace tg = tavrik_groups;
  namespace og = ostrel_groups;
  const PointCase cases[] = {
      {"LEE1 camera", tavrikMesh, tg::LEE1_FIRST + LEE_CAMERA_LENS, tavrik::LEE1_CAM_POS},
      {"LEE1 light", tavrikMesh, tg::LEE1_FIRST + LEE_LIGHT_WINDOW, tavrik::LEE1_LIGHT_POS},
      {"LEE2 camera", tavrikMesh, tg::LEE2_FIRST + LEE_CAMERA_LENS, tavrik::LEE2_CAM_POS},
      {"LEE2 light", tavrikMesh, tg::LEE2_FIRST + LEE_LIGHT_WINDOW, tavrik::LEE2_LIGHT_POS},
      {"Boom A camera", tavrikMesh, tg::BOOM_A_CAMERA_HEAD, tavrik::BOOM_A_CAM_POINTS[0]},
      {"Boom B camera", tavrikMesh, tg::BOOM_B_CAMERA_HEAD, tavrik::BOOM_B_CAM_POINTS[0]},
      {"Ostrel camera", ostrelMesh, og::LEE, ostrel::CAM_POS},
      {"Ostrel light", ostrelMesh, og::LEE, ostrel::LIGHT_POS},
      {"Ostrel mount", ostrelMesh, og::BASE_PLATE, ostrel::MOUNT_POS},
  };
  for (const PointCase& fitting : cases) {
    SCOPED_TRACE(fitting.name);
    // A bounding-box test: for a group holding a whole LEE it shows that the point is within its
    // extent, not that a particular part is there.
    EXPECT_TRUE(boundsOf(fitting.mesh().groups[fitting.group]).contains(fitting.point, 1e-9));
  }
}

}  // namespace
}  // namespace meshgen
