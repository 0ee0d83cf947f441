# The module-arm module (Ostrel) and the static library of its code.
add_library(ostrel_core STATIC ostrel.cpp rig.cpp end_effector.cpp camera.cpp lee_system.cpp scenario_state.cpp
                               keys.cpp input_boxes.cpp hud.cpp module.cpp)
target_link_libraries(ostrel_core PUBLIC ostrel_kinematics framework hostapi)
arm_module(ostrel_core Ostrel Ostrel.rc)
