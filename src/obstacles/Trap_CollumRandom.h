#pragma once
// A row of columns across the track. The runner entering its trigger sets it off: its "Active"
// clip calls Event_Random, which blasts two neighbouring columns (0-1, 1-2 or 2-3, equally
// likely) and leaves the gap they made as the only way through. A copy from the pool stands whole.
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace game {

class Trap_CollumRandom : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> trap;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Collider> hitBox;
  int rd = 0;  // the first of the two columns blasted last

  void Awake() override;
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void ReadFields(engine::FieldReader& f) override;

  // Sets the trap off without a contact.
  void Run();
  void Event_Random();

 private:
  void blast(int column);
};

}  // namespace game
