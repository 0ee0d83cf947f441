// The arms built without the sound service's library, as the Windows build
// makes them when it is not given one. This program links neither the
// service nor the host, so it builds only if no sound call is compiled in.
#include <gtest/gtest.h>

#include <type_traits>

#include "sound_connection.h"

namespace {

// As the service's SDK declares them: Microsoft's linker takes a C++
// function's return type as part of its name, so any other would not link.
static_assert(std::is_same_v<decltype(&ConnectToOrbiterSoundDLL), int (*)(OBJHANDLE)>);
static_assert(std::is_same_v<decltype(&SoundOptionOnOff), BOOL (*)(int, int, BOOL)>);

TEST(SoundServiceAbsent, TheArmsConnectionLinksWithoutTheService) {
  // Taking its address compiles the connection into this program.
  int (*const connect)(const VESSEL&) = &arm::connectSound;
  EXPECT_NE(connect, nullptr);
}

}  // namespace
