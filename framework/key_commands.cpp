/*
 * Classifies a key event for both arms: the held modifiers choose a table, and the key is then
 * matched to a joint number or a translation component. No state is kept here. Press and release
 * write the caller's keyTrans, both taking axis and sign from one constant table.
 */
#include "key_commands.h"

#include <array>

#include "OrbiterAPI.h"

namespace arm {
namespace {

bool eitherHeld(const char* kstate, int left, int right) { return KEYDOWN(kstate, left) || KEYDOWN(kstate, right); }

struct TranslationKey {
  int key;
  int axis;  // of keyTrans: 0 x, 1 y, 2 z
  double sign;
};

// The two keys of a pair share an axis and differ in sign, which lets stopTranslation tell whose
// motion the component holds.
constexpr std::array<TranslationKey, 6> TRANSLATION_KEYS{{{OAPI_KEY_UP, 2, 1},
                                                          {OAPI_KEY_DOWN, 2, -1},
                                                          {OAPI_KEY_LEFT, 1, -1},
                                                          {OAPI_KEY_RIGHT, 1, 1},
                                                          {OAPI_KEY_INSERT, 0, -1},
                                                          {OAPI_KEY_DELETE, 0, 1}}};

const TranslationKey* findTranslationKey(DWORD key) {
  for (const TranslationKey& translation : TRANSLATION_KEYS)
    if (static_cast<int>(key) == translation.key) return &translation;
  return nullptr;
}

}  // namespace

KeyTable selectKeyTable(const char* kstate, AltKeyTable altTable) {
  if (eitherHeld(kstate, OAPI_KEY_LCONTROL, OAPI_KEY_RCONTROL)) return KeyTable::Control;
  if (eitherHeld(kstate, OAPI_KEY_LALT, OAPI_KEY_RALT))
    return altTable == AltKeyTable::Present ? KeyTable::Alt : KeyTable::None;
  if (eitherHeld(kstate, OAPI_KEY_LSHIFT, OAPI_KEY_RSHIFT)) return KeyTable::None;
  return KeyTable::Plain;
}

int jointOfNumberKey(DWORD key, int jointCount) {
  // The signed cast makes codes below OAPI_KEY_1 negative, so they are rejected; with 7 joints,
  // key 8 gives 7 and is rejected too.
  const int joint = static_cast<int>(key) - OAPI_KEY_1;
  return joint >= 0 && joint < jointCount ? joint : -1;
}

bool consumeTranslationKey(DWORD key, bool down, VECTOR3& keyTrans) {
  const TranslationKey* translation = findTranslationKey(key);
  if (!translation) return false;
  keyTrans.data[translation->axis] = down ? translation->sign : 0.0;
  return true;
}

bool stopTranslation(DWORD key, VECTOR3& keyTrans) {
  const TranslationKey* translation = findTranslationKey(key);
  if (!translation) return false;
  // The opposite key of the pair may hold the component; that motion is not
  // this key's to end.
  if (keyTrans.data[translation->axis] != translation->sign) return false;
  // After Up and then Down are pressed, z is -1: releasing Up returns above, releasing Down clears
  // it here.
  keyTrans.data[translation->axis] = 0.0;
  return true;
}


}  // namespace arm
