/*
 * Turns game events into named analytics events and user properties. Each report goes through send
 * or property, which look the service up anew and do nothing when there is none, so callers need
 * no check of their own. Start launches one coroutine that asks the SDK about its dependencies and
 * leaves the answer in the public flags; the event methods do not consult those flags. The
 * checkpoint event also advances a counter in the player's data, and the two end-of-level events
 * are copied to the engine trace. The attribution SDK is set up by a separate component at the
 * end.
 */
#include "services/FirebaseManager.h"

#include "core/DataManager.h"
#include "core/GameContent.h"
#include "core/RecordRanges.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "platform/Services.h"

namespace game {

namespace {

using platform::AnalyticsParam;

void send(const std::string& name, std::vector<AnalyticsParam> params) {
  if (auto* sdk = platform::Services::Get().analytics.get()) sdk->LogEvent(name, params);
}

// The service takes properties as text, so a day count of 7 is sent as "7".
void property(const std::string& name, int value) {
  if (auto* sdk = platform::Services::Get().analytics.get()) sdk->SetUserProperty(name, std::to_string(value));
}

}  // namespace

void FirebaseManager::Awake() {
  // A copy that loses the claim leaves here, so it is not kept across scene loads beside the real
  // instance.
  if (!engine::ClaimSingleInstance(Instance, this)) return;
  engine::DontDestroyOnLoad(gameObject());
}

void FirebaseManager::Start() { StartCoroutine(IE_CheckDependencies()); }

// firebaseIniting is true exactly while the check is pending. The routine then ends in one of two
// states: fireBaseReady when the dependencies are available, or configChecked when there is no
// service or the check says no.
engine::Routine FirebaseManager::IE_CheckDependencies() {
  firebaseIniting = true;
  auto* sdk = platform::Services::Get().analytics.get();
  if (!sdk) {
    configChecked = true;
    firebaseIniting = false;
    engine::Log::Error("analytics: no analytics service is set up");
    co_return;
  }
  // The completion runs on the SDK's worker thread, perhaps after this component is gone (a quit during
  // start-up, a slow SDK): it only stores into a state of its own, which the routine here polls.
  auto check = std::make_shared<DependencyCheck>();
  sdk->CheckAndFixDependencies([check](bool available) {
    // The result must be stored before done: the polling routine reads available as soon as it
    // sees done, and with the two stores swapped it could take the initial false for the answer.
    check->available = available;
    check->done = true;
  });
  // A plain pointer: the routine's own `check` keeps the state while the condition can be asked.
  co_await engine::WaitUntil{[state = check.get()] { return state->done.load(); }};
  if (check->available) fireBaseReady = true;
  else configChecked = true;
  firebaseIniting = false;
  // Looked up again: the service may have been replaced while the check ran.
  if (auto* analytics = platform::Services::Get().analytics.get(); analytics && fireBaseReady) analytics->SetLogLevelDebug();
}

void FirebaseManager::Event_Ads_Reward_Offer(const std::string& p) { send("ads_reward_offer", {{"placement", p}}); }
void FirebaseManager::Event_Ads_Reward_Click(const std::string& p) { send("ads_reward_click", {{"placement", p}}); }
void FirebaseManager::Event_Ads_Reward_Show(const std::string& p) { send("ads_reward_show", {{"placement", p}}); }
void FirebaseManager::Event_Ads_Reward_Complete(const std::string& p) { send("ads_reward_complete", {{"placement", p}}); }
void FirebaseManager::Event_Ads_reward_Fail() { send("ads_reward_fail", {}); }

void FirebaseManager::Event_Gold_Earn(const std::string& source, int64_t value) {
  send("gold_earn", {{"source", source}, {"amount", value}});
}

void FirebaseManager::Event_Gold_Spend(const std::string& source, int64_t value) {
  // The parameter is called spend_for here but source in gold_earn; reports depend on these exact
  // names.
  send("gold_spend", {{"spend_for", source}, {"amount", value}});
}

void FirebaseManager::Event_Level_End(const std::string& result, int64_t duration, int64_t levelNumber) {
  send("level_end", {{"result", result}, {"duration", duration}, {"level_number", levelNumber}});
  engine::Trace::Emit("level_end", {{"result", result}, {"level_number", levelNumber}, {"duration", duration}});
}

void FirebaseManager::Event_Random_Map_End(const std::string& result, int64_t duration, const std::string& levelType) {
  send("random_map_end", {{"result", result}, {"duration", duration}, {"level_type", levelType}});
  // The trace uses the name level_end for random maps too; they carry level_type where numbered
  // levels carry level_number.
  engine::Trace::Emit("level_end", {{"result", result}, {"level_type", levelType}, {"duration", duration}});
}

// The running number is part of the event name, and result and level are joined into one value.
// With the counter at 4, a result "win" and level 12, it sends checkpoint_4 with position "win12"
// and leaves the counter at 5. The counter moves on even when no analytics service is there to
// receive the event.
void FirebaseManager::Event_Checkpoint(const std::string& result, int lv) {
  // The counter lives in the player's data, so without a DataManager there is no number to send
  // under.
  if (!DataManager::Instance) return;
  FirebaseData& f = DataManager::Instance->playerData.firebaseData;
  send("checkpoint_" + std::to_string(f.checkpoint), {{"position", result + std::to_string(lv)}});
  f.checkpoint = SaturatingAdd(f.checkpoint, 1);  // the last number is reused rather than wrapping
}

void FirebaseManager::Retent_Type(int day) { property("retent_type", day); }
void FirebaseManager::Days_Played(int day) { property("days_played", day); }
void FirebaseManager::Property_CheckpointPassed(int maxLevel) { property("checkpoint_passed", maxLevel); }

void AppFlyerService::Start() {
  engine::DontDestroyOnLoad(gameObject());
  auto* sdk = platform::Services::Get().attribution.get();
  if (!sdk) return;
  const auto& settings = GameContent::Get().settings;
  // A setting that is absent gives an empty string instead of an error. The key and the app id are
  // both handed over before Init.
  std::string key = settings.value("attributionDevKey", "");
  sdk->SetDeveloperKey(key);
  sdk->SetAppId(settings.value("attributionAppId", ""));
  sdk->Init(key, gameObject()->name());
}

}  // namespace game
