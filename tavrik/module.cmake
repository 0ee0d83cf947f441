# The station-arm module (TavrikD) and the static library of its code.
add_library(tavrik_core STATIC tavrik.cpp rig.cpp end_effector.cpp lee_system.cpp base_switching.cpp camera.cpp
                               scenario_state.cpp keys.cpp input_boxes.cpp hud.cpp module.cpp)
target_link_libraries(tavrik_core PUBLIC tavrik_kinematics framework hostapi)
arm_module(tavrik_core TavrikD TavrikD.rc)
