// The arm class of the module linked into this fuzzer.
#pragma once

#ifdef FUZZ_MODULE_ARM
#include "ostrel/ostrel.h"
using FuzzedArm = ostrel::Ostrel;
#else
#include "tavrik/tavrik.h"
using FuzzedArm = tavrik::Tavrik;
#endif
