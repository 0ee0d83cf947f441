// Both arms' optimised kinematics agree with the step-by-step reference: the
// forward chain, the Jacobian from the chain's axes and the one-step solver.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

#include "agreement.h"
#include "ostrel/kinematics.h"
#include "tavrik/kinematics.h"

namespace {

// Each arm's chain with its reference and the name its tests show.
template <class Chain>
struct Reference;

template <>
struct Reference<tavrik::StationArmChain> {
  static constexpr const char* name = "Station";
  static constexpr auto pose = &straightforwardStationPose<agreement::Wide>;
  static constexpr auto literalPose = &straightforwardStationPose<double>;
  // EP 0, 180 and -180, then WY +-90. Rounding made the decomposition keep
  // a fifth pivot of the Jacobian from one evaluation at the second, fourth,
  // sixth and ninth pose.
  static constexpr std::initializer_list<std::array<double, 7>> singularPoses{{0, 0, 0, 0, 0, 0, 0},
                                                                              {150, -48, 2, 0, -66, -78, -7},
                                                                              {10, 20, 30, 0, 50, 60, 70},
                                                                              {-11, -76, -97, 180, -177, -11, -128},
                                                                              {5, -40, 15, 180, -20, 30, 0},
                                                                              {-11, -76, -97, -180, -177, -11, -128},
                                                                              {-35, 120, -80, -180, 10, -60, -130},
                                                                              {0, 10, 20, 30, 40, 90, 60},
                                                                              {-158, 57, 99, -11, 0, -90, -142}};
};

template <>
struct Reference<ostrel::ModuleArmChain> {
  static constexpr const char* name = "Module";
  static constexpr auto pose = &straightforwardModulePose<agreement::Wide>;
  static constexpr auto literalPose = &straightforwardModulePose<double>;
  // EP 0, 180 and -180, then WY +-90. Rounding made the decomposition keep
  // a fifth pivot of the Jacobian from one evaluation at the second, fourth,
  // sixth, eighth and ninth pose.
  static constexpr std::initializer_list<std::array<double, 6>> singularPoses{{0, 0, 0, 0, 0, 0},
                                                                              {60, 178, 0, 104, -103, 162},
                                                                              {10, 20, 0, -40, 50, 60},
                                                                              {103, 32, 180, 62, 169, 176},
                                                                              {0, 0, 180, 0, 0, 0},
                                                                              {143, 117, -180, 140, 77, 6},
                                                                              {-35, 120, -180, 10, -60, -130},
                                                                              {94, -90, 10, -170, 90, -157},
                                                                              {94, -90, 10, -170, -90, -157}};
};

struct ChainName {
  template <class Chain>
  static std::string GetName(int) {
    return Reference<Chain>::name;
  }
};

template <class Chain>
class ChainAgreement : public ::testing::Test {};

using Chains = ::testing::Types<tavrik::StationArmChain, ostrel::ModuleArmChain>;
TYPED_TEST_SUITE(ChainAgreement, Chains, ChainName);

TYPED_TEST(ChainAgreement, ForwardKinematicsAgreesWithTheStepByStepChain) {
  agreement::expectForwardKinematicsAgrees<TypeParam>(Reference<TypeParam>::pose);
}

TYPED_TEST(ChainAgreement, JacobianAgreesWithTenChainEvaluations) {
  agreement::expectJacobianAgrees<TypeParam>(Reference<TypeParam>::pose);
}

TYPED_TEST(ChainAgreement, IkStepAgreesWithTheStepByStepSolver) {
  agreement::expectIkStepsAgree<TypeParam>(Reference<TypeParam>::pose, TypeParam::solveIkStep);
}

// Elbow straight or folded back, wrist yawed across: the rank is the shared
// threshold's, not the rounding's.
TYPED_TEST(ChainAgreement, IkStepAgreesWithTheStepByStepSolverAtExactSingularities) {
  agreement::expectIkStepsAgreeAtSingularities<TypeParam>(Reference<TypeParam>::pose, Reference<TypeParam>::literalPose,
                                                          TypeParam::solveIkStep, Reference<TypeParam>::singularPoses);
}

}  // namespace
