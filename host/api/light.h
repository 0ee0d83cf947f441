// Light sources a vessel adds; the host owns them.
#pragma once

#include "vecmat.h"

struct COLOUR4 {
  float r, g, b, a;
};

class LightEmitter {
 public:
  LightEmitter(const VECTOR3& position, const VECTOR3& direction) : position_(position), direction_(direction) {}
  virtual ~LightEmitter() = default;
  void Activate(bool on) { active_ = on; }
  bool IsActive() const { return active_; }
  void SetPosition(const VECTOR3& position) { position_ = position; }
  void SetDirection(const VECTOR3& direction) { direction_ = direction; }
  const VECTOR3& GetPosition() const { return position_; }
  const VECTOR3& GetDirection() const { return direction_; }

 private:
  VECTOR3 position_;
  VECTOR3 direction_;
  bool active_ = true;  // lights shine from creation until switched off
};

// A spot light: a cone with an umbra and a penumbra (radians), a range
// (metres) and attenuation coefficients.
class SpotLight : public LightEmitter {
 public:
  SpotLight(const VECTOR3& position, const VECTOR3& direction, double range, double att0, double att1, double att2,
            double umbra, double penumbra, COLOUR4 diffuse, COLOUR4 specular, COLOUR4 ambient)
      : LightEmitter(position, direction), range(range), att0(att0), att1(att1), att2(att2), umbra(umbra),
        penumbra(penumbra), diffuse(diffuse), specular(specular), ambient(ambient) {}
  const double range, att0, att1, att2, umbra, penumbra;
  const COLOUR4 diffuse, specular, ambient;
};
