#pragma once
// The game camera: follows its target at the offset of the level's phase (start line, run, boost,
// end structure, the locked record view of showcases), tilts at the end, shakes, and switches the two
// environment effects of flying and boosted sections.
// Whatever the phase, the target stays seen: the follow never trails its point by more than `maxLag`
// (a runner thrown ahead by a spin pad does not shrink to a dot), the camera slides sideways or up
// until the target's chest is at least `frameMargin` inside the frame (a jump does not leave the top),
// and a solid collider between the chest and the camera pulls the camera in front of it (a gate post,
// an arch or a ramp never cuts through the camera); scenery still in the way is drawn see-through.
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "runner/CameraOccluders.h"

namespace game {

class CameraManager : public engine::Component {
 public:
  static inline engine::Ref<CameraManager> instance;

  engine::Ref<engine::Transform> player;
  bool isShake = false;
  engine::vec3 distance{1.6f, 3.0f, -3.0f};
  engine::vec3 distanceEnd{0.0f, 7.0f, -21.0f};
  engine::vec3 distanceStart{0.0f, 1.6f, -3.0f};
  engine::vec3 distanceRun{1.6f, 3.0f, -3.0f};
  engine::vec3 distanceRunBooster{0.0f, 3.0f, 0.0f};
  engine::vec3 distanceVideo{4.5f, 3.0f, 9.0f};
  engine::vec3 rotaVideo{20.0f, -102.0f, 0.0f};
  float speed = 1.0f;
  engine::vec3 velSmooth{0.0f};
  engine::vec3 rotaSmooth{25.0f, 0.0f, 0.0f};
  engine::vec3 rotaRun{25.0f, 0.0f, 0.0f};
  engine::vec3 rotaEnd{12.0f, 0.0f, 0.0f};
  bool isVideo = false;
  engine::vec3 tempRota{0.0f};
  engine::Ref<engine::GameObject> envi_fx_Fly;
  engine::Ref<engine::GameObject> envi_fx_Fly_Booster;
  float elapsed = 0.0f;
  float duration = 0.2f;
  float magnitude = 0.05f;
  float _timeEnd = 2.0f;
  float chestHeight = 1.2f;    // above the target's feet, times its scale: the point kept in view
  float maxLag = 2.5f;         // farthest the follow trails its point
  float frameMargin = 0.12f;   // of the viewport, kept between the chest and the frame's edges
  float occluderGap = 0.3f;    // left between a pulled-in camera and the collider in front of it
  float occluderAlpha = 0.3f;  // of scenery faded out of the way
  bool fadeWhereNothingIsDrawn = false;  // headless checks of what a player would see turn it on

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void ReadFields(engine::FieldReader& f) override;

  void Show_StartGame();
  void Show_RunGame();
  void Show_EndGame();
  void SetCameraDefault();
  void VideoRecord_ON();
  void VideoRecord_OFF();
  void Envi_Fly(bool b);
  void Envi_Fly_Booster(bool b, bool isDead);
  void ShakeCamera(float time);

 private:
  engine::Routine IE_EndGame();
  void shakeStep();
  engine::vec3 chest() const;
  void keepTargetInFrame();
  void keepClearOfScenery();
  void keepSightClear();
  engine::Coroutine endTilt_;
  CameraOccluders occluders_;
};

}  // namespace game
