#include "clearance.h"

#include <fcl/geometry/bvh/BVH_model.h>
#include <fcl/geometry/shape/sphere.h>
#include <fcl/math/bv/OBBRSS.h>
#include <fcl/math/bv/RSS.h>
#include <fcl/narrowphase/collision.h>
#include <fcl/narrowphase/collision_object.h>
#include <fcl/narrowphase/distance.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "simulation.h"

namespace host {
namespace {

using Model = fcl::BVHModel<fcl::OBBRSSd>;
constexpr double kFar = std::numeric_limits<double>::infinity();
// An attachment point is a sphere this small (metres) when the link nearest
// it is sought.
constexpr double kPointRadius = 1e-3;

Eigen::Vector3d toEigen(const VECTOR3& v) { return {v.x, v.y, v.z}; }
VECTOR3 toVector(const Eigen::Vector3d& v) { return _V(v.x(), v.y(), v.z()); }

Eigen::Matrix3d toEigen(const MATRIX3& m) {
  Eigen::Matrix3d e;
  e << m.m11, m.m12, m.m13, m.m21, m.m22, m.m23, m.m31, m.m32, m.m33;
  return e;
}

bool isFinite(const VECTOR3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The group's triangles whose corners exist and are finite, as drawing
// takes them; null when none is.
std::shared_ptr<Model> groupModel(const MeshGroup& group) {
  std::vector<Eigen::Vector3d> points;
  std::vector<fcl::Triangle> triangles;
  for (const MeshVertex& vertex : group.vertices) points.push_back(toEigen(vertex.pos));
  const auto valid = [&](int index) {
    return index >= 0 && static_cast<size_t>(index) < group.vertices.size() &&
           isFinite(group.vertices[static_cast<size_t>(index)].pos);
  };
  for (size_t t = 0; t + 2 < group.triangles.size(); t += 3) {
    const int a = group.triangles[t], b = group.triangles[t + 1], c = group.triangles[t + 2];
    if (valid(a) && valid(b) && valid(c))
      triangles.emplace_back(static_cast<size_t>(a), static_cast<size_t>(b), static_cast<size_t>(c));
  }
  if (triangles.empty()) return nullptr;
  auto model = std::make_shared<Model>();
  model->beginModel(static_cast<int>(triangles.size()), static_cast<int>(points.size()));
  model->addSubModel(points, triangles);
  model->endModel();
  model->computeLocalAABB();
  return model;
}

// A mesh group's hierarchy, built once for each mesh whichever vessels show it.
class ModelCache {
 public:
  std::shared_ptr<Model> model(const Mesh& mesh, size_t group) {
    auto& models = byMesh_[&mesh];
    if (models.empty()) {
      for (const MeshGroup& g : mesh.groups) models.push_back(groupModel(g));
    }
    return models[group];
  }

 private:
  std::map<const Mesh*, std::vector<std::shared_ptr<Model>>> byMesh_;
};

std::string groupLabel(const HostVessel& vessel, const MeshGroupIndex& index) {
  const std::string& label = vessel.meshes[index.mesh].mesh->mesh.groups[index.group].label;
  return label.empty() ? "group " + std::to_string(index.group) : label;
}

bool isShownOutside(const MeshSlot& slot) { return slot.mesh && (slot.visibility & MESHVIS_EXTERNAL); }

// A vessel's side of an attachment: one of its parts, or all of them.
struct Side {
  const HostVessel* vessel;
  int part;  // -1: the whole vessel
};

bool isOnSide(const ClearancePart& part, int index, const Side& side) {
  return part.vessel == side.vessel && (side.part < 0 || side.part == index);
}

// The vessels an arm carries: those hanging on one, directly or further down.
bool isCarried(const HostVessel& vessel, const std::vector<const HostVessel*>& arms) {
  for (const HostVessel* above = vessel.parent(); above; above = above->parent())
    if (std::find(arms.begin(), arms.end(), above) != arms.end()) return true;
  return false;
}

// One mesh group of one vessel, posed for each measure.
struct Shape {
  const HostVessel* vessel;
  MeshGroupIndex group;
  int part;                              // -1 until the parts are made
  const HostAnimationComponent* mover;   // null: the group stays as modelled
  std::unique_ptr<fcl::CollisionObjectd> object;
  const fcl::RSSd* root;                 // the root volume of its hierarchy, in mesh coordinates
  Eigen::Vector3d centre;                // of a sphere round the group, in mesh coordinates
  double radius;                         // metres
  Eigen::Vector3d placedCentre;          // the sphere's centre as posed
};

struct GroupPair {
  int first, second;  // shapes
  int pair;           // their parts' pair
};

// A group pair still to measure, nearest first by the bound: first the
// spheres round the groups, cheap and loose; then, once it comes first, the
// root volumes of their hierarchies, tight round a long boom as well.
struct Candidate {
  double lowest;  // metres: the two groups are at least this far apart
  int groupPair;
  bool tight;     // `lowest` is the root volumes' bound
};

// Where two shapes that touch or cross meet: the distance query's points
// say nothing of it, the collision query's first contact does.
void touchingPoint(const Shape& a, const Shape& b, fcl::DistanceResultd& result) {
  fcl::CollisionResultd contacts;
  fcl::collide(a.object.get(), b.object.get(), fcl::CollisionRequestd(1, true), contacts);
  if (contacts.numContacts() == 0) return;
  result.nearest_points[0] = result.nearest_points[1] = contacts.getContact(0).pos;
}

std::vector<const HostAttachment*> pointsOf(const HostVessel& vessel) {
  std::vector<const HostAttachment*> points;
  for (const auto& p : vessel.parentPoints) points.push_back(p.get());
  for (const auto& p : vessel.childPoints) points.push_back(p.get());
  return points;
}

}  // namespace

struct Clearance::Scene {
  std::vector<const HostVessel*> vessels;
  std::vector<size_t> meshCounts;  // each vessel's mesh slots when built
  std::vector<const HostVessel*> arms;
  std::map<const HostVessel*, std::vector<ArmLink>> links;  // of each arm, its chain
  std::vector<ClearancePart> parts;
  std::vector<Shape> shapes;
  std::vector<std::pair<int, int>> pairs;  // parts; an arm's link first
  std::vector<GroupPair> groupPairs;
  std::unordered_map<const HostAttachment*, int> pointLinks;  // an arm's point: the part of its link
  // Global positions are measured from here: the scene lies millions of
  // metres from the global origin, and distances want every digit.
  VECTOR3 origin{{0, 0, 0}};

  // Kept from measure to measure, so that a measure allocates little.
  std::vector<Candidate> candidates;
  std::vector<PairClearance> best;  // by pair
  std::vector<int> touched;         // pairs measured this time
  std::vector<char> carried;        // by part: an arm carries its vessel now
  std::vector<double> scratch;

  void addShapes(const HostVessel& vessel, ModelCache& models);
  int nearestShape(const HostVessel& arm, const HostAttachment& point) const;
  void addArm(const HostVessel& arm, const std::vector<ArmLink>& links);
  void addVessel(const HostVessel& vessel);
  void assignShapes();
  void addPairs();
  void pose();
  std::vector<std::pair<Side, Side>> attachedSides() const;
  Side sideAt(const HostAttachment& point) const;
  std::vector<char> countedPairs();
  void gatherCandidates(const std::vector<char>& counted);
  double rootBound(const GroupPair& groups) const;
  void measurePair(const GroupPair& groups, double within);
  double countedThreshold(double limit, size_t count);
};

void Clearance::Scene::addShapes(const HostVessel& vessel, ModelCache& models) {
  for (size_t m = 0; m < vessel.meshes.size(); ++m) {
    const MeshSlot& slot = vessel.meshes[m];
    if (!isShownOutside(slot)) continue;
    for (size_t g = 0; g < slot.mesh->mesh.groups.size(); ++g) {
      std::shared_ptr<Model> model = models.model(slot.mesh->mesh, g);
      if (!model) continue;
      const MeshGroupIndex group{static_cast<UINT>(m), static_cast<UINT>(g)};
      shapes.push_back({&vessel, group, -1, vessel.rig.groupMover(group.mesh, group.group),
                        std::make_unique<fcl::CollisionObjectd>(model), &model->getBV(0).bv.rss,
                        model->aabb_center, model->aabb_radius,
                        Eigen::Vector3d::Zero()});
    }
  }
}

// The shape of the arm nearest the point, as posed now; -1 if it has none.
int Clearance::Scene::nearestShape(const HostVessel& arm, const HostAttachment& point) const {
  const auto sphere = std::make_shared<fcl::Sphered>(kPointRadius);
  const fcl::CollisionObjectd at(sphere, fcl::Transform3d(Eigen::Translation3d(toEigen(arm.toGlobal(point.pos) - origin))));
  int nearest = -1;
  double distance = kFar;
  for (size_t s = 0; s < shapes.size(); ++s) {
    if (shapes[s].vessel != &arm) continue;
    fcl::DistanceResultd result;
    fcl::distance(&at, shapes[s].object.get(), fcl::DistanceRequestd(), result);
    if (result.min_distance < distance) distance = result.min_distance, nearest = static_cast<int>(s);
  }
  return nearest;
}

// The arm's links hold its points; the chain runs from the base to them.
void Clearance::Scene::addArm(const HostVessel& arm, const std::vector<ArmLink>& componentLinks) {
  std::map<std::pair<UINT, UINT>, int> linkOfGroup;
  for (size_t l = 0; l < componentLinks.size(); ++l)
    for (const MeshGroupIndex& g : componentLinks[l].groups) linkOfGroup[{g.mesh, g.group}] = static_cast<int>(l);
  std::vector<std::pair<const HostAttachment*, int>> held;  // each point and its link
  for (const HostAttachment* point : pointsOf(arm)) {
    const int shape = nearestShape(arm, *point);
    if (shape >= 0) {
      const MeshGroupIndex& g = shapes[static_cast<size_t>(shape)].group;
      held.emplace_back(point, linkOfGroup[{g.mesh, g.group}]);
    }
  }
  std::vector<int> ends, merged;
  for (const auto& h : held) ends.push_back(h.second);
  std::vector<ArmLink> chain = chainLinks(componentLinks, ends, merged);
  const int first = static_cast<int>(parts.size());
  for (const auto& [point, link] : held) pointLinks[point] = first + merged[static_cast<size_t>(link)];
  for (size_t l = 0; l < chain.size(); ++l) {
    const std::vector<MeshGroupIndex>& groups = chain[l].groups;
    const std::string label = groups.empty() ? "" : " (" + groupLabel(arm, groups[0]) + ")";
    parts.push_back({&arm, static_cast<int>(l), groups, arm.name + " link " + std::to_string(l) + label});
  }
  arms.push_back(&arm);
  links[&arm] = std::move(chain);
}

void Clearance::Scene::addVessel(const HostVessel& vessel) {
  for (size_t m = 0; m < vessel.meshes.size(); ++m) {
    if (!isShownOutside(vessel.meshes[m])) continue;
    for (size_t g = 0; g < vessel.meshes[m].mesh->mesh.groups.size(); ++g) {
      const MeshGroupIndex index{static_cast<UINT>(m), static_cast<UINT>(g)};
      parts.push_back({&vessel, -1, {index}, vessel.name + " " + groupLabel(vessel, index)});
    }
  }
}

void Clearance::Scene::assignShapes() {
  std::map<std::tuple<const HostVessel*, UINT, UINT>, int> partOfGroup;
  for (size_t p = 0; p < parts.size(); ++p)
    for (const MeshGroupIndex& g : parts[p].groups) partOfGroup[{parts[p].vessel, g.mesh, g.group}] = static_cast<int>(p);
  for (Shape& shape : shapes) shape.part = partOfGroup.at({shape.vessel, shape.group.mesh, shape.group.group});
}

// Parts of two vessels, and an arm's links that are no neighbours. Arms'
// parts come first, so a pair's first part is an arm's link wherever one is.
void Clearance::Scene::addPairs() {
  for (size_t i = 0; i < parts.size(); ++i)
    for (size_t j = i + 1; j < parts.size(); ++j) {
      const ClearancePart &a = parts[i], &b = parts[j];
      if (a.vessel == b.vessel && (a.link < 0 || areNeighbours(links[a.vessel], a.link, b.link))) continue;
      pairs.emplace_back(static_cast<int>(i), static_cast<int>(j));
    }
  std::vector<std::vector<int>> shapesOf(parts.size());
  for (size_t s = 0; s < shapes.size(); ++s) shapesOf[static_cast<size_t>(shapes[s].part)].push_back(static_cast<int>(s));
  for (size_t p = 0; p < pairs.size(); ++p)
    for (int first : shapesOf[static_cast<size_t>(pairs[p].first)])
      for (int second : shapesOf[static_cast<size_t>(pairs[p].second)])
        groupPairs.push_back({first, second, static_cast<int>(p)});
}

void Clearance::Scene::pose() {
  for (Shape& shape : shapes) {
    const Affine motion = shape.mover ? shape.mover->motion : Affine{};
    const HostVessel& vessel = *shape.vessel;
    fcl::Transform3d placed = fcl::Transform3d::Identity();
    placed.linear() = toEigen(vessel.R) * toEigen(motion.R);
    // A module may shift its meshes as the arm moves.
    const VECTOR3& offset = vessel.meshes[shape.group.mesh].offset;
    placed.translation() = toEigen(mul(vessel.R, offset + motion.t) + (vessel.pos - origin));
    shape.object->setTransform(placed);
    shape.placedCentre = placed * shape.centre;
  }
}

Side Clearance::Scene::sideAt(const HostAttachment& point) const {
  const auto link = pointLinks.find(&point);
  return {point.owner, link == pointLinks.end() ? -1 : link->second};
}

std::vector<std::pair<Side, Side>> Clearance::Scene::attachedSides() const {
  std::vector<std::pair<Side, Side>> sides;
  for (const HostVessel* vessel : vessels)
    if (const HostAttachment* point = vessel->parentLink()) sides.emplace_back(sideAt(*point), sideAt(*point->link));
  return sides;
}

std::vector<char> Clearance::Scene::countedPairs() {
  carried.assign(parts.size(), 0);
  for (size_t i = 0; i < parts.size(); ++i) carried[i] = isCarried(*parts[i].vessel, arms);
  const std::vector<std::pair<Side, Side>> attached = attachedSides();
  std::vector<char> counted(pairs.size());
  for (size_t p = 0; p < pairs.size(); ++p) {
    const auto [i, j] = pairs[p];
    const ClearancePart &a = parts[static_cast<size_t>(i)], &b = parts[static_cast<size_t>(j)];
    bool moves = a.link >= 0 || b.link >= 0 || carried[static_cast<size_t>(i)] || carried[static_cast<size_t>(j)];
    for (const auto& [one, other] : attached)
      if ((isOnSide(a, i, one) && isOnSide(b, j, other)) || (isOnSide(a, i, other) && isOnSide(b, j, one)))
        moves = false;
    counted[p] = moves;
  }
  return counted;
}

void Clearance::Scene::gatherCandidates(const std::vector<char>& counted) {
  candidates.clear();
  for (size_t g = 0; g < groupPairs.size(); ++g) {
    const GroupPair& groups = groupPairs[g];
    if (!counted[static_cast<size_t>(groups.pair)]) continue;
    const Shape &a = shapes[static_cast<size_t>(groups.first)], &b = shapes[static_cast<size_t>(groups.second)];
    const double apart = (a.placedCentre - b.placedCentre).norm() - a.radius - b.radius;
    candidates.push_back({std::max(apart, 0.0), static_cast<int>(g), false});
  }
}

double Clearance::Scene::rootBound(const GroupPair& groups) const {
  const Shape &a = shapes[static_cast<size_t>(groups.first)], &b = shapes[static_cast<size_t>(groups.second)];
  const fcl::Transform3d &placedA = a.object->getTransform(), &placedB = b.object->getTransform();
  // The second group's frame in the first's, as the library's own
  // traversal hands the two volumes over.
  const Eigen::Matrix3d turn = placedA.linear().transpose() * placedB.linear();
  const Eigen::Vector3d shift = placedA.linear().transpose() * (placedB.translation() - placedA.translation());
  return fcl::distance(turn, shift, *a.root, *b.root);
}

// Measures the two groups, looking no farther than `within` metres: what
// lies beyond it neither betters the pair nor counts.
void Clearance::Scene::measurePair(const GroupPair& groups, double within) {
  const Shape &a = shapes[static_cast<size_t>(groups.first)], &b = shapes[static_cast<size_t>(groups.second)];
  PairClearance& pair = best[static_cast<size_t>(groups.pair)];
  within = std::min(within, pair.distance);
  fcl::DistanceResultd result;
  // The search passes over what lies beyond the distance it starts from.
  result.min_distance = within;
  fcl::distance(a.object.get(), b.object.get(), fcl::DistanceRequestd(true), result);
  if (!(result.min_distance < within)) return;
  if (pair.distance == kFar) touched.push_back(groups.pair);
  // Crossing meshes give a negative figure of no meaning: they touch.
  const double distance = std::max(result.min_distance, 0.0);
  pair.distance = distance;
  if (distance == 0) touchingPoint(a, b, result);
  pair.nearest[0] = toVector(result.nearest_points[0]) + origin;
  pair.nearest[1] = toVector(result.nearest_points[1]) + origin;
}

// The distance within which pairs must be measured: the limit, or the
// count-th nearest pair measured so far if farther.
double Clearance::Scene::countedThreshold(double limit, size_t count) {
  if (count == 0) return limit;
  if (touched.size() < count) return kFar;
  scratch.clear();
  for (int p : touched) scratch.push_back(best[static_cast<size_t>(p)].distance);
  std::nth_element(scratch.begin(), scratch.begin() + static_cast<long>(count - 1), scratch.end());
  return std::max(limit, scratch[count - 1]);
}

Clearance::Clearance(const Simulation& sim) : scene_(std::make_unique<Scene>()) {
  Scene& scene = *scene_;
  ModelCache models;
  for (const auto& vessel : sim.vessels()) {
    scene.vessels.push_back(vessel.get());
    scene.meshCounts.push_back(vessel->meshes.size());
    scene.addShapes(*vessel, models);
  }
  std::vector<std::vector<ArmLink>> links;
  for (const HostVessel* vessel : scene.vessels) links.push_back(armLinks(*vessel));
  const auto firstArm = std::find_if(links.begin(), links.end(), [](const auto& l) { return !l.empty(); });
  if (!scene.vessels.empty())
    scene.origin = scene.vessels[firstArm == links.end() ? 0 : static_cast<size_t>(firstArm - links.begin())]->pos;
  scene.pose();
  // Arms first: their parts open the list.
  for (size_t v = 0; v < scene.vessels.size(); ++v)
    if (!links[v].empty()) scene.addArm(*scene.vessels[v], links[v]);
  for (size_t v = 0; v < scene.vessels.size(); ++v)
    if (links[v].empty()) scene.addVessel(*scene.vessels[v]);
  scene.assignShapes();
  scene.addPairs();
}

Clearance::~Clearance() = default;

bool Clearance::fits(const Simulation& sim) const {
  if (sim.vessels().size() != scene_->vessels.size()) return false;
  for (size_t v = 0; v < scene_->vessels.size(); ++v)
    if (sim.vessels()[v].get() != scene_->vessels[v] || sim.vessels()[v]->meshes.size() != scene_->meshCounts[v])
      return false;
  return true;
}

std::vector<PairClearance> Clearance::measure(double limit, size_t count) {
  Scene& scene = *scene_;
  scene.pose();
  scene.gatherCandidates(scene.countedPairs());
  scene.best.assign(scene.pairs.size(), PairClearance{0, 0, kFar, {}});
  scene.touched.clear();
  // Nearest first by the bound; a pair's figure is final once every group
  // pair that might beat it is measured, and pairs beyond the threshold are
  // neither under the limit nor among the nearest.
  const auto fartherFirst = [](const Candidate& a, const Candidate& b) { return a.lowest > b.lowest; };
  std::vector<Candidate>& candidates = scene.candidates;
  std::make_heap(candidates.begin(), candidates.end(), fartherFirst);
  for (double threshold; !candidates.empty() && candidates.front().lowest <= (threshold = scene.countedThreshold(limit, count));) {
    std::pop_heap(candidates.begin(), candidates.end(), fartherFirst);
    Candidate& next = candidates.back();
    const GroupPair& groups = scene.groupPairs[static_cast<size_t>(next.groupPair)];
    if (next.tight) {
      scene.measurePair(groups, threshold);
      candidates.pop_back();
    } else {
      next.lowest = std::max(next.lowest, scene.rootBound(groups));
      next.tight = true;
      std::push_heap(candidates.begin(), candidates.end(), fartherFirst);
    }
  }
  std::vector<PairClearance> measured;
  for (int p : scene.touched) {
    PairClearance pair = scene.best[static_cast<size_t>(p)];
    std::tie(pair.first, pair.second) = scene.pairs[static_cast<size_t>(p)];
    // Of two vessels that are no arms, the one carried comes first.
    const bool armFirst = scene.parts[static_cast<size_t>(pair.first)].link >= 0;
    if (!armFirst && scene.carried[static_cast<size_t>(pair.second)] && !scene.carried[static_cast<size_t>(pair.first)]) {
      std::swap(pair.first, pair.second);
      std::swap(pair.nearest[0], pair.nearest[1]);
    }
    measured.push_back(pair);
  }
  std::sort(measured.begin(), measured.end(),
            [](const PairClearance& a, const PairClearance& b) { return a.distance < b.distance; });
  size_t kept = 0;
  while (kept < measured.size() && (kept < count || measured[kept].distance < limit)) ++kept;
  measured.resize(kept);
  return measured;
}

const std::vector<ClearancePart>& Clearance::parts() const { return scene_->parts; }

std::string Clearance::pairName(const PairClearance& pair) const {
  return scene_->parts[static_cast<size_t>(pair.first)].name + " and " +
         scene_->parts[static_cast<size_t>(pair.second)].name;
}

std::vector<LeftOutPair> Clearance::leftOut() const {
  const Scene& scene = *scene_;
  const auto sideName = [&](const Side& side) {
    return side.part < 0 ? side.vessel->name : scene.parts[static_cast<size_t>(side.part)].name;
  };
  std::vector<LeftOutPair> left;
  for (const HostVessel* vessel : scene.vessels) {
    const HostAttachment* point = vessel->parentLink();
    if (!point) continue;
    const HostAttachment& held = *point->link;
    // The arm's link first, as in the pairs measured.
    Side first = scene.sideAt(*point), second = scene.sideAt(held);
    if (first.part < 0) std::swap(first, second);
    // Two vessels no arm moves are no pair anyway.
    if (first.part < 0 && !isCarried(*vessel, scene.arms)) continue;
    left.push_back({sideName(first), sideName(second),
                    vessel->name + " hangs on " + held.owner->name + " (its P" + std::to_string(point->index()) +
                        " on C" + std::to_string(held.index()) + ")"});
  }
  return left;
}

}  // namespace host
