// A test fixture that runs the host: a simulation on the build's data root,
// scenarios given as text, frames stepped, state read back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "log_texts.h"
#include "simulation.h"

namespace test_support {

// The data root the build assembled.
std::string dataRoot();

class HostFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes the simulation (once); options may be changed before the first call.
  host::Simulation& sim();
  host::SimulationOptions options;

  // The next scenario loads into a simulation of its own.
  void freshSimulation();
  // Writes the text to a scenario file in the test's folder and loads it.
  void loadScenarioText(const std::string& text);
  // Saves the scenario and returns the file's text.
  std::string saveScenarioText();
  // Steps frames of dt until `seconds` more simulated seconds have passed.
  void run(double seconds, double dt = 0.02);

  // The operator's keyboard as the host drives it: sets the key's state and
  // sends the key to the vessel; returns whether the vessel consumed it.
  bool sendKey(VESSEL3& vessel, int key, bool down);
  // Text typed into the oldest open input box, as the runner's script does.
  void type(const std::string& text);

  HostVessel* vessel(const std::string& name);
  // The vessel's module object as its class; fails the test if it is not one.
  template <class T>
  T* object(const std::string& name) {
    HostVessel* v = vessel(name);
    T* o = v ? dynamic_cast<T*>(v->callbacks) : nullptr;
    EXPECT_NE(o, nullptr) << "vessel " << name << " is not of the expected class";
    return o;
  }

  // A folder of this test's own.
  std::string dir;

 private:
  std::unique_ptr<host::Simulation> sim_;
};

}  // namespace test_support
