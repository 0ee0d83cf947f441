#include "film.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "formatted.h"
#include "scene_picture.h"
#include "simulation.h"

namespace host {
namespace {

// Frames add up their lengths with rounding: a picture due within this of
// the frame's end is taken in that frame.
constexpr double kTolerance = 1e-9;  // seconds

std::string framePath(const Film& film) {
  return (std::filesystem::path(film.folder) / formatted("frame-%05lld.png", film.taken)).string();
}

}  // namespace

void startFilm(Simulation& sim, const std::string& folder, double every, const SceneView& view) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw std::runtime_error(folder + ": cannot make the film's folder: " + error.message());
  Film film;
  film.folder = folder;
  film.every = every;
  film.view = view;
  film.start = sim.simTime();
  sim.ops().film = film;
}

void shootFilm(Simulation& sim) {
  std::optional<Film>& film = sim.ops().film;
  if (!film) return;
  const double since = sim.simTime() - film->start;
  if (since < film->slot * film->every - kTolerance) return;
  writeScenePicture(sim, film->view, framePath(*film));
  ++film->taken;
  film->slot = static_cast<long long>(std::floor(since / film->every + kTolerance)) + 1;
}

}  // namespace host
