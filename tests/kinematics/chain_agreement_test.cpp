// Both arms' optimised kinematics agree with the step-by-step reference: the
// forward chain, the Jacobian from the chain's axes and the one-step solver.
#include <gtest/gtest.h>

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
};

template <>
struct Reference<ostrel::ModuleArmChain> {
  static constexpr const char* name = "Module";
  static constexpr auto pose = &straightforwardModulePose<agreement::Wide>;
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

}  // namespace
