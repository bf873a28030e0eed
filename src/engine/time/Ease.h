#pragma once
// Easing curves: t in [0, 1] to eased progress (may overshoot for Back and Elastic).
namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

float Evaluate(Ease ease, float t);
// "OutBack" -> Ease::OutBack; false when the name is unknown.
bool EaseFromName(const char* name, Ease& out);

}  // namespace engine
