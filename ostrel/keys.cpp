// The module arm's keyboard commands: the tables both arms share, and
// nothing else. With Shift or Alt held no key is consumed, except the
// release that ends a motion its press started.
#include "key_commands.h"
#include "lee_system.h"
#include "operator_interface.h"
#include "ostrel.h"

namespace ostrel {

int Ostrel::clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) {
  bool consumed = !down && arm::stopSharedMotion(*this, key);
  switch (arm::selectKeyTable(kstate, ALT_KEY_TABLE)) {
    case arm::KeyTable::Plain: consumed |= arm::consumeSharedPlainKey(*this, key, down); break;
    case arm::KeyTable::Control: consumed |= arm::consumeSharedControlKey(*this, key, down); break;
    case arm::KeyTable::Alt:
    case arm::KeyTable::None: break;
  }
  return consumed ? 1 : 0;
}

}  // namespace ostrel
