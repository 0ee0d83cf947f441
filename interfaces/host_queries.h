// Questions the host asks an arm vessel through the simulator's generic
// callback, VESSEL2::clbkGeneric(message, parameter, context), and the form
// of the answer. The modules and the host both include this header; it needs
// the simulator's OrbiterAPI.h for VMSG_USER.
//
// An arm that answers writes text into the host's buffer and returns 1; a
// vessel that does not know the question returns 0, as the simulator's
// default callback does.
#pragma once

#include <stddef.h>

#include "OrbiterAPI.h"

// The grapple situation of each of the arm's LEEs: what it holds, or what
// Grapple would take now and the nearest points it could grapple. The
// parameter is not used.
#define ARM_QUERY_GRAPPLE_REPORT (VMSG_USER + 0x100)
// Why the control whose id is the parameter is disabled in the arm's control
// dialog. An arm that does not disable the control does not answer.
#define ARM_QUERY_DISABLED_REASON (VMSG_USER + 0x101)
// The name of the camera the arm's internal view looks through now, as the
// arm shows it when the operator changes it ("LEE camera", "Boom A camera").
// The parameter is not used.
#define ARM_QUERY_CAMERA_NAME (VMSG_USER + 0x102)
// The arm's figures of the moment, as one line of numbers separated by
// spaces, in this order: the joint count J; J joint angles and then J joint
// targets (degrees, in the order the HUD lists the joints); the end
// effector's position x y z (inches) and attitude pitch yaw roll (degrees)
// in the reference frame the operator chose, as the HUD shows them; that
// frame (0 the end effector's, 1 the shoulder's); the LEE count L; and each
// LEE's state (0 open, 1 holds a payload, 2 holds a base fixture). The
// parameter is not used.
#define ARM_QUERY_TELEMETRY (VMSG_USER + 0x103)

// The context of every question. The arm writes at most size - 1 characters
// of its answer and a terminator into text, and sets length to the whole
// answer's length: when that is size or more, the answer was cut, and the
// host asks again with a buffer of length + 1.
struct HostQueryAnswer {
  char* text;     // the host's buffer
  size_t size;    // characters in it, terminator included
  size_t length;  // set by the arm
};
