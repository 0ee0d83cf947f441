// Everything a vessel module sees of its host.
#pragma once

#include "animation.h"
#include "handles.h"
#include "keys.h"
#include "light.h"
#include "module.h"
#include "oapi.h"
#include "sketchpad.h"
#include "sound.h"
#include "vecmat.h"
#include "vessel.h"
#include "win_subset.h"
