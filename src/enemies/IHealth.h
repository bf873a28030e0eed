#pragma once
// Anything the runner's arrows can wound: it loses the given points and dies by itself at none left.
namespace game {

class IHealth {
 public:
  virtual ~IHealth() = default;
  virtual void DegHp(int hp) = 0;
};

}  // namespace game
