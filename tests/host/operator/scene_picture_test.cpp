// The scene picture: every vessel's front faces as posed now, from outside
// or through the focus vessel's camera, under a caption; and the film.
#include "scene_picture.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

#include "ops_fixture.h"

namespace {

using namespace ops_test;

const double kPi = 3.14159265358979323846;

// The mesh faces: every shape but the caption's band, in the background's colour.
std::vector<host::PictureItem> shapes(const host::Picture& picture) {
  // The caption's band is recognised by its fill alone. A mesh face in exactly the background's
  // colour would be dropped too, so test meshes need another colour.
  std::vector<host::PictureItem> out;
  for (const host::PictureItem& item : picture.items())
    if (item.kind == host::PictureItem::Shape && !(item.fill == picture.background())) out.push_back(item);
  return out;
}

// Every text of the picture, one a line.
std::string texts(const host::Picture& picture) {
  std::string out;
  for (const host::PictureItem& item : picture.items())
    if (item.kind == host::PictureItem::Text) out += item.text + "\n";
  return out;
}

// The mean of the corners. For a triangle this is its centroid, which lies well inside, so it also
// serves as a place to sample the face's colour.
host::PicturePoint middle(const host::PictureItem& shape) {
  host::PicturePoint m;
  for (const host::PicturePoint& p : shape.points) m.x += p.x / shape.points.size(), m.y += p.y / shape.points.size();
  return m;
}

// A PNG file read back with cairo: its size and 0xRRGGBB pixels.
struct DecodedPng {
  // Owns the surface and frees it with cairo's own function; the deleter is not called while the
  // pointer is null.
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface{nullptr, cairo_surface_destroy};
  int width() const { return cairo_image_surface_get_width(surface.get()); }
  int height() const { return cairo_image_surface_get_height(surface.get()); }
  uint32_t pixel(int x, int y) const {
    // Rows lie a stride apart, which cairo may make longer than 4 * width bytes, so the offset
    // must not be worked out from the width.
    const unsigned char* row = cairo_image_surface_get_data(surface.get()) +
                               static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface.get());
    uint32_t value;
    // Cairo keeps a pixel as one 32-bit number in the machine's byte order. Copying it whole gives
    // the same value on any machine, and the mask then drops the top byte, which holds no colour.
    std::memcpy(&value, row + 4 * x, 4);
    return value & 0xFFFFFF;
  }
};

// Decodes from memory by feeding cairo through a callback. The reader only refers to `file` and
// lives on this stack frame, which is enough because cairo reads the stream before the create call
// returns.
DecodedPng decodePng(const std::string& file) {
  struct Reader {
    const std::string& bytes;
    size_t at = 0;
  } reader{file};
  DecodedPng png;
  png.surface.reset(cairo_image_surface_create_from_png_stream(
      [](void* closure, unsigned char* data, unsigned int length) {
        auto& r = *static_cast<Reader*>(closure);
        // Cairo expects the full length it asks for, so a shorter rest is an error. `at` never
        // passes the size, so the unsigned subtraction cannot wrap.
        if (r.bytes.size() - r.at < length) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, r.bytes.data() + r.at, length);
        r.at += length;
        return CAIRO_STATUS_SUCCESS;
      },
      &reader));
  // On a failure cairo returns a surface in an error state rather than null, so the status is what
  // tells. The check only records the failure; the caller still gets the surface.
  EXPECT_EQ(cairo_surface_status(png.surface.get()), CAIRO_STATUS_SUCCESS);
  return png;
}

// Packs parts from 0 to 1 into the form DecodedPng::pixel returns. Rounding matters for an exact
// comparison: 0.5 gives 127.5 and so 128, where a plain cast would give 127.
uint32_t rgb(const host::Colour& c) {
  const auto byte = [](double v) { return static_cast<uint32_t>(std::lround(v * 255)); };
  return byte(c.red) << 16 | byte(c.green) << 8 | byte(c.blue);
}

class ScenePicture : public OpsFixture {
 protected:
  host::Picture picture(const host::SceneView& view = {}) { return host::scenePicture(sim(), view); }

  // Poses the plate through an animation: its one component spans the states 0 to 1, and setting
  // the state to 1 applies the full angle at once, without running a frame.
  void turnPlate(const VECTOR3& axis, double angle) {
    const VESSEL& plate = *vessel("Plate")->object;
    UINT group = 0;
    static MGROUP_ROTATE turn(0, &group, 1, {0, 0, 0}, axis, static_cast<float>(angle));
    // A static's initialiser runs on the first call only; without this assignment later calls
    // would keep the first axis and angle.
    turn = MGROUP_ROTATE(0, &group, 1, {0, 0, 0}, axis, static_cast<float>(angle));
    const UINT animation = plate.CreateAnimation(0);
    plate.AddAnimationComponent(animation, 0, 1, &turn);
    plate.SetAnimation(animation, 1);
  }
};

TEST_F(ScenePicture, DrawsEachFrontFaceInsideThePictureInItsMaterialColourUnderACaption) {
  // Characters that markup would treat specially, and a tab. The caption must show the former
  // unchanged and a question mark for the tab.
  std::snprintf(oapiDebugString(), 256, "%s", "grapple <ok>\t& done");
  const host::Picture scene = picture();
  EXPECT_EQ(scene.width(), 1200);
  EXPECT_EQ(scene.height(), 800);
  const auto faces = shapes(scene);
  ASSERT_EQ(faces.size(), 1u);  // the plate's one triangle; the arms have no mesh
  for (const host::PicturePoint& p : faces[0].points) {
    EXPECT_GE(p.x, 0);
    EXPECT_LE(p.x, 1200);
    // The caption's band takes the top 50 of the 800 pixels.
    EXPECT_GE(p.y, 50);  // below the caption
    EXPECT_LE(p.y, 800);
  }
  EXPECT_GT(faces[0].fill.red, 0.3);  // red, shaded
  EXPECT_EQ(faces[0].fill.green, 0);
  EXPECT_EQ(faces[0].fill.blue, 0);
  const std::string caption = texts(scene);
  // The line break was added by texts(), so finding it proves that the caption's item ends there.
  EXPECT_NE(caption.find(" | Arm | t = 0.00 s | external view\n"), std::string::npos) << caption;
  EXPECT_NE(caption.find("grapple <ok>?& done\n"), std::string::npos) << caption;
}

TEST_F(ScenePicture, ShowsTheMeshAsPosedAndHidesItsBackAndWhatIsHidden) {
  // Copies the points out, since the picture and its list of shapes are temporaries that end with
  // this statement.
  const auto before = shapes(picture())[0].points;
  turnPlate({0, 0, 1}, kPi / 2);  // in its own plane: still facing the view
  const auto turned = shapes(picture());
  ASSERT_EQ(turned.size(), 1u);
  EXPECT_NE(middle(turned[0]).x, (before[0].x + before[1].x + before[2].x) / 3);

  // Half a turn about y swings the front from -z to +z, away from the view, and a face seen from
  // behind is left out.
  turnPlate({0, 1, 0}, kPi);  // its back to the view
  EXPECT_TRUE(shapes(picture()).empty());
  turnPlate({0, 1, 0}, 0);
  vessel("Plate")->object->SetMeshVisibilityMode(0, MESHVIS_NEVER);
  EXPECT_TRUE(shapes(picture()).empty());
}

TEST_F(ScenePicture, APngShowsWhatThePictureHolds) {
  const host::Picture scene = picture();
  // No frame is run between the picture in memory and this one, so both show the same scene.
  act("0 picture " + dir + "/scene.png");
  const DecodedPng png = decodePng(readFile(dir + "/scene.png"));
  ASSERT_EQ(png.width(), 1200);
  ASSERT_EQ(png.height(), 800);
  const host::PictureItem face = shapes(scene)[0];
  const host::PicturePoint inside = middle(face);
  // The cast picks the pixel that contains the centroid, far enough from the edges not to be
  // blended with the background.
  EXPECT_EQ(png.pixel(static_cast<int>(inside.x), static_cast<int>(inside.y)), rgb(face.fill));
  // The bottom left corner, which the plate does not reach, shows the bare background.
  EXPECT_EQ(png.pixel(0, 799), 0x182030u);
  int lettering = 0;
  // Counts the pixels that differ from the background in a strip of 90 by 15 within the caption.
  // The low bound of 50 keeps the test independent of the font's exact shapes.
  for (int y = 5; y < 20; ++y)
    for (int x = 10; x < 100; ++x) lettering += png.pixel(x, y) != 0x182030u;
  EXPECT_GT(lettering, 50) << "the caption's text is drawn";
}

TEST_F(ScenePicture, TakesItsSizeAndFitsTheTarget) {
  // A second plate 100 m off forces the view of the whole scene to shrink both.
  sim().createVessel("Far", "Plate", _V(100, 0, 0), MATRIX3{1, 0, 0, 0, 1, 0, 0, 0, 1});
  // A face's extent from left to right; the start values lie outside any corner expected here, so
  // the first point replaces both.
  const auto width = [](const host::PictureItem& face) {
    double low = 1e9, high = -1e9;
    for (const host::PicturePoint& p : face.points) low = std::min(low, p.x), high = std::max(high, p.x);
    return high - low;
  };
  const double whole = width(shapes(picture())[0]);
  host::SceneView view;
  // Written in lower case on purpose: the name is matched without regard to case, and the caption
  // shows the vessel's own spelling.
  view.target = "plate";
  view.width = 400;
  view.height = 300;
  const host::Picture fitted = picture(view);
  EXPECT_EQ(fitted.width(), 400);
  const auto faces = shapes(fitted);
  ASSERT_EQ(faces.size(), 2u);
  // The far face is still among the shapes, though outside the picture. Adding both widths avoids
  // relying on their order. The factor of 5 holds although this picture is only 400 pixels wide
  // against 1200.
  EXPECT_GT(width(faces[0]) + width(faces[1]), 5 * whole) << "the plate fills the picture, the far one is outside";
  EXPECT_NE(texts(fitted).find("| external view of Plate\n"), std::string::npos);

  // An unknown target is logged with the script's file and line, and no picture is written. The
  // same path is then used without a target to show that the size option itself works.
  act("0 picture " + dir + "/small.png size=320x200 target=Nowhere");
  EXPECT_FALSE(std::filesystem::exists(dir + "/small.png"));
  EXPECT_TRUE(logHas("test.script:1: no vessel is named \"Nowhere\" to look at"));
  act("0 picture " + dir + "/small.png size=320x200");
  EXPECT_EQ(decodePng(readFile(dir + "/small.png")).width(), 320);
}

TEST_F(ScenePicture, TheOperatorsViewIsTheFocusCameraWhileTheViewIsInternal) {
  // The focus vessel, at the origin, looks along +z at the plate's middle
  // from 5 m in front of it.
  const VESSEL& focus = *vessel("Arm")->object;
  // The mean of the plate's corners (0, 0), (2, 0) and (0, 2) is (2/3, 2/3), so the camera's axis
  // passes through the face's centroid.
  focus.SetCameraOffset(_V(2.0 / 3, 2.0 / 3, -5));
  focus.SetCameraDefaultDirection(_V(0, 0, 1));
  host::SceneView view;
  // This kind follows the focus vessel's camera only while the view is internal, hence the action
  // on the next line.
  view.kind = host::SceneView::Operator;
  act("0 view internal");
  const host::Picture seen = picture(view);
  const auto faces = shapes(seen);
  ASSERT_EQ(faces.size(), 1u);
  // A 40-degree field of view over the 750 pixels below the caption.
  const double pixelsPerUnit = 375 / std::tan(20 * kPi / 180);
  const host::PicturePoint m = middle(faces[0]);
  EXPECT_NEAR(m.x, 600, 0.5);
  // The middle of the area below the caption: 50 + 750 / 2 = 425.
  EXPECT_NEAR(m.y, 425, 0.5);
  double low = 1e9;
  for (const host::PicturePoint& p : faces[0].points) low = std::min(low, p.x);
  // The plate's left edge is 2/3 m off the axis at a distance of 5 m, so 1030 * (2/3) / 5 is about
  // 137 pixels and the edge falls near 463. The tolerance leaves room for the outward shift of the
  // corners.
  EXPECT_NEAR(low, 600 - pixelsPerUnit * (2.0 / 3) / 5, 1.6) << "corners reach out by at most 1.5 pixels";
  EXPECT_NE(texts(seen).find("| camera of Arm\n"), std::string::npos);

  // A face reaching behind the camera is cut at its near limit.
  focus.SetCameraOffset(_V(0.5, 0.5, 0));
  focus.SetCameraDefaultDirection(_V(0, 0.6, 0.8));
  vessel("Plate")->R = MATRIX3{1, 0, 0, 0, 0, 1, 0, -1, 0};  // lying flat, its front up
  vessel("Plate")->pos = _V(0, -1, -1);
  for (const host::PictureItem& face : shapes(picture(view)))
    for (const host::PicturePoint& p : face.points) EXPECT_TRUE(std::isfinite(p.x) && std::abs(p.x) < 1e5);

  // Through its own camera a vessel shows only its meshes meant for the cockpit.
  sim().setFocus(vessel("Plate"));
  // Offsets are in the vessel's own frame, so the camera faces the plate's middle again however
  // the plate was moved and turned above.
  vessel("Plate")->object->SetCameraOffset(_V(2.0 / 3, 2.0 / 3, -5));
  EXPECT_TRUE(shapes(picture(view)).empty());
  // This mode includes the view from the cockpit, so the same face now appears.
  vessel("Plate")->object->SetMeshVisibilityMode(0, MESHVIS_ALWAYS);
  EXPECT_EQ(shapes(picture(view)).size(), 1u);

  // With the view external again, the operator's picture no longer uses the camera, and the
  // caption follows.
  act("0 view external");
  EXPECT_NE(texts(picture(view)).find("| external view\n"), std::string::npos);
}

TEST_F(ScenePicture, FacesOfAnySizeAreDrawnWithinThePicture) {
  // One face too far apart for the fit (its extent is not a number), one
  // of no area, one tiny: the picture is drawn all the same.
  writeFile(options.root + "/Config/Vessels/Odd.cfg", "ClassName = Odd\nMeshName = Odd\n");
  // The first face is 2e308 wide, beyond the largest double of about 1.8e308, so its width
  // overflows. The second has three equal corners and hence no normal. The third has edges of
  // 1e-300, whose product underflows to zero.
  writeFile(options.root + "/Meshes/Odd.msh",
            "MSHX1\nGROUPS 3\nGEOM 3 1\n-1e308 0 0\n1e308 0 0\n0 1e308 0\n0 2 1\n"
            "GEOM 3 1\n1 1 1\n1 1 1\n1 1 1\n0 1 2\nGEOM 3 1\n0 0 0\n1e-300 0 0\n0 1e-300 0\n0 2 1\n");
  sim().createVessel("Odd", "Odd", VECTOR3{0, 0, 0}, MATRIX3{1, 0, 0, 0, 1, 0, 0, 0, 1});
  for (const host::PictureItem& face : shapes(picture()))
    for (const host::PicturePoint& p : face.points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  // Encoding must work too, and the corner must still show the background.
  EXPECT_EQ(decodePng(picture().png()).pixel(0, 799), 0x182030u);
}

// Adds nothing to the fixture; it only groups the film's tests under their own name.
class Film : public OpsFixture {};

TEST_F(Film, WritesANumberedPictureEveryIntervalUntilStopped) {
  // Neither folder is made by the test, so the film has to create both levels itself.
  const std::string folder = dir + "/film/takes";
  act("0 film " + folder + " 0.5 size=64x48");
  run(1.2);  // pictures at the ends of the frames at 0.02, 0.5 and 1.0 s
  act("0 film stop");
  // Runs past 1.5 and 2.0 s, when further pictures would be due if the stop had not worked.
  run(1);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // A directory is listed in no particular order. The padded numbers make the order of names the
  // order in time.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"frame-00000.png", "frame-00001.png", "frame-00002.png"}));
  EXPECT_EQ(decodePng(readFile(folder + "/frame-00002.png")).width(), 64);

  // Stopping twice is logged as an error of the script line and has no other effect checked here.
  act("0 film stop");
  EXPECT_TRUE(logHas("test.script:1: no film is running to stop"));
}

TEST_F(Film, FramesLongerThanTheIntervalTakeOnePictureEach) {
  act("0 film " + dir + "/film 0.01 size=16x16");
  // Two frames of 0.05 s, each spanning five intervals. The missed intervals are not made up for,
  // so there are two pictures, numbered 0 and 1, and not ten.
  run(0.1, 0.05);
  EXPECT_TRUE(std::filesystem::exists(dir + "/film/frame-00001.png"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/film/frame-00002.png"));
}

}  // namespace
