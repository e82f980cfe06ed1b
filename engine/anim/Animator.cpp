/*
 * Plays the states of a shared controller on one object. Advance is the heart of it: it takes the
 * transitions that hold, moves the state's time, writes the clip's curves into the object, fires
 * the events passed over, and then tests transitions once more. Setting a parameter only stores a
 * value, which the next test of transitions reads. Play and transitions both switch state through
 * Enter. The animator is registered with the current AnimatorSystem only while enabled.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numeric>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {
namespace {

// Transitions taken in one go before the animator waits for the next frame (breaks cycles of
// states whose conditions all hold).
constexpr int MAX_HOPS = 8;

const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

}  // namespace

// The controller is shared and read-only, so each animator keeps its own parameter values. Entry i
// of params_ belongs to entry i of the controller's parameters; the lookups below rely on that
// order.
Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {
  assert(controller_ && "an animator needs a controller");
  // Where asserts are compiled out, an empty controller takes the place of null, so the other
  // methods need no null check.
  if (!controller_) controller_ = std::make_shared<AnimatorController>();
  for (const AnimatorParameter& p : controller_->parameters) params_.push_back({p.type, p.defaultFloat, p.defaultBool});
}

Animator::~Animator() {
  // The stored pointer may outlive its system, so it is used only if it is still the current one.
  if (system_ && AnimatorSystem::Current() == system_) system_->Remove(*this);
}

// --- parameters ---

const Animator::Param* Animator::Find(const std::string& name, AnimatorParameterType type, const char* what) const {
  const auto& defs = controller_->parameters;
  for (std::size_t i = 0; i < defs.size(); ++i) {
    // The first parameter with the name decides: if its type does not fit, later ones of the same
    // name are not tried.
    if (defs[i].name != name) continue;
    // A trigger may be looked up as a bool so that GetBool can read it; SetBool has to filter it
    // out again.
    bool fits = params_[i].type == type ||
                (type == AnimatorParameterType::Bool && params_[i].type == AnimatorParameterType::Trigger);
    if (fits) return &params_[i];
    if (Log::IsDebugBuild())
      Log::Warning(std::string("Parameter '") + name + "' is a " + TypeName(params_[i].type) + ", not a " + what, this);
    return nullptr;
  }
  if (Log::IsDebugBuild()) Log::Warning("Parameter '" + name + "' does not exist.", this);
  return nullptr;
}

Animator::Param* Animator::Find(const std::string& name, AnimatorParameterType type, const char* what) {
  return const_cast<Param*>(static_cast<const Animator*>(this)->Find(name, type, what));
}

void Animator::SetFloat(const std::string& name, float value) {
  if (Param* p = Find(name, AnimatorParameterType::Float, "float")) p->f = value;
}

float Animator::GetFloat(const std::string& name) const {
  const Param* p = Find(name, AnimatorParameterType::Float, "float");
  return p ? p->f : 0;
}

void Animator::SetBool(const std::string& name, bool value) {
  Param* p = Find(name, AnimatorParameterType::Bool, "bool");
  // Find also returns triggers here; those are left alone, without a warning.
  if (p && p->type == AnimatorParameterType::Bool) p->b = value;
}

bool Animator::GetBool(const std::string& name) const {
  const Param* p = Find(name, AnimatorParameterType::Bool, "bool");
  return p && p->b;
}

void Animator::SetTrigger(const std::string& name) {
  if (Param* p = Find(name, AnimatorParameterType::Trigger, "trigger")) p->b = true;
}

void Animator::ResetTrigger(const std::string& name) {
  if (Param* p = Find(name, AnimatorParameterType::Trigger, "trigger")) p->b = false;
}

bool Animator::IsTriggerSet(const std::string& name) const {
  const Param* p = Find(name, AnimatorParameterType::Trigger, "trigger");
  return p && p->b;
}

bool Animator::HasParameter(const std::string& name) const {
  const auto& defs = controller_->parameters;
  return std::any_of(defs.begin(), defs.end(), [&](const AnimatorParameter& p) { return p.name == name; });
}

// --- states ---

const std::string& Animator::CurrentState() const {
  static const std::string none;
  return state_ >= 0 ? controller_->states[static_cast<std::size_t>(state_)].name : none;
}

float Animator::NormalizedTime() const {
  if (state_ < 0) return 0;
  const auto& clip = controller_->states[static_cast<std::size_t>(state_)].clip;
  if (!clip || clip->length <= 0) return 1;  // nothing to play: at its end at once
  // Not wrapped for loops: 2.5 seconds into a 1-second clip gives 2.5, so an exit time of 2 means
  // two full rounds.
  return stateTime_ / clip->length;
}

int Animator::StateIndex(const std::string& name) const {
  const auto& states = controller_->states;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

// Switches at once, testing no conditions and using up no triggers. An unknown name leaves the
// current state running; the current state's own name restarts it.
void Animator::Play(const std::string& state) {
  int i = StateIndex(state);
  if (i < 0) {
    Log::Warning("Animator state '" + state + "' does not exist.", this);
    return;
  }
  Enter(i);
}

// Needs a valid index. The tracks are applied immediately so the object takes the new state's
// first values without waiting for Advance, and freshState_ lets the next FireEvents include
// events at time 0.
void Animator::Enter(int state) {
  state_ = state;
  stateTime_ = 0;
  freshState_ = true;
  ApplyTracks();
}

// All conditions must hold, and the exit time if there is one; a transition with neither holds at
// once. A condition on an unknown parameter blocks its transition.
bool Animator::Holds(const AnimatorTransition& t) const {
  if (t.hasExitTime && NormalizedTime() < t.exitTime) return false;
  const auto& defs = controller_->parameters;
  for (const AnimatorCondition& c : t.conditions) {
    auto it = std::find_if(defs.begin(), defs.end(), [&](const AnimatorParameter& p) { return p.name == c.parameter; });
    if (it == defs.end()) return false;
    const Param& p = params_[static_cast<std::size_t>(it - defs.begin())];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = p.type == AnimatorParameterType::Float ? p.f != 0 : p.b; break;
      case ConditionMode::IfNot: ok = p.type == AnimatorParameterType::Float ? p.f == 0 : !p.b; break;
      // Greater and Less are strict: a value equal to the threshold passes neither.
      case ConditionMode::Greater: ok = p.f > c.threshold; break;
      case ConditionMode::Less: ok = p.f < c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::TakeTransitions() {
  bool took = false;
  for (int hop = 0; hop < MAX_HOPS && state_ >= 0; ++hop) {
    const AnimatorState& st = controller_->states[static_cast<std::size_t>(state_)];
    const AnimatorTransition* taken = nullptr;
    int to = -1;
    // List order is priority: the first transition that holds wins, and those with an unknown
    // target are skipped.
    for (const AnimatorTransition& t : st.transitions) {
      to = StateIndex(t.to);
      if (to >= 0 && Holds(t)) {
        taken = &t;
        break;
      }
    }
    if (!taken) break;
    // The transition uses up the triggers it tested.
    const auto& defs = controller_->parameters;
    // Cleared before the next hop, so one trigger cannot drive two transitions in a row. A trigger
    // that no taken transition tested stays set.
    for (const AnimatorCondition& c : taken->conditions)
      for (std::size_t i = 0; i < defs.size(); ++i)
        if (defs[i].name == c.parameter && params_[i].type == AnimatorParameterType::Trigger) params_[i].b = false;
    Enter(to);
    took = true;
  }
  return took;
}

void Animator::ApplyTracks() {
  const auto& clip = controller_->states[static_cast<std::size_t>(state_)].clip;
  if (!clip || clip->tracks.empty()) return;
  float t = stateTime_;
  // At 2.5 seconds in a 1-second clip, a loop shows 0.5 and any other clip holds its end at 1.
  // stateTime_ itself keeps growing, since NormalizedTime counts rounds with it.
  if (clip->length > 0) t = clip->loop ? std::fmod(stateTime_, clip->length) : std::min(stateTime_, clip->length);
  else t = 0;
  for (const PropertyTrack& track : clip->tracks)
    if (track.set) track.set(gameObject(), track.curve.Evaluate(t));
}

// Covers the times after `from` up to and including `to`. An event at 0.1 fires in the frame from
// 0 to 0.1 and not again in the next; `inclusiveFrom` adds the start itself for a state just
// entered.
void Animator::FireEvents(float from, float to, bool inclusiveFrom) {
  const auto clip = controller_->states[static_cast<std::size_t>(state_)].clip;  // kept alive while events run
  if (!clip || clip->events.empty()) return;
  const auto& events = clip->events;
  const float len = clip->length;

  // Which events the time passed over, each at most once per frame, in time order.
  firedScratch_.assign(events.size(), 0);
  auto mark = [&](float a, float b, bool inclusive) {
    for (std::size_t i = 0; i < events.size(); ++i) {
      float t = events[i].time;
      if ((inclusive ? t >= a : t > a) && t <= b) firedScratch_[i] = 1;
    }
  };
  if (!clip->loop || len <= 0) {
    float end = std::max(len, 0.0f);
    // Time past the end counts as the end: from 0.95 to 1.05 in a 1-second clip marks events up to
    // 1, and later frames mark none. The second test lets a clip of length 0 fire its events at
    // time 0 once, on entry.
    if (from < end || (inclusiveFrom && from <= end)) mark(from, std::min(to, end), inclusiveFrom);
  } else {
    // Splits both times into a round number and a place in that round. From 0.9 to 2.3 with length
    // 1 gives rounds 0 and 2, places 0.9 and 0.3: the tail after 0.9, one whole round, then 0 to
    // 0.3.
    const double c0 = std::floor(from / len), c1 = std::floor(to / len);
    const float a = from - static_cast<float>(c0) * len;
    const float b = to - static_cast<float>(c1) * len;
    if (c0 == c1) {
      mark(a, b, inclusiveFrom);
    } else {
      mark(a, len, inclusiveFrom);
      if (c1 - c0 > 1) mark(0, len, true);
      mark(0, b, true);
    }
  }
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < events.size(); ++i)
    if (firedScratch_[i]) order.push_back(i);
  if (order.empty()) return;
  // Events at the same time keep their list order; std::sort alone does not promise that.
  std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    return events[x].time < events[y].time || (events[x].time == events[y].time && x < y);
  });

  // Operations run foreign code that may destroy this animator, so the reference is tested before
  // any member is touched again.
  Ref<Animator> self(this);
  const int state = state_;
  for (std::size_t i : order) {
    const std::string& op = events[i].operation;
    int answered = gameObject().SendOperation(op);
    if (!self) return;  // an operation destroyed us
    if (answered == 0 && Log::IsDebugBuild()) Log::Warning("Animation event '" + op + "' has no receiver", this);
    if (!IsActiveAndEnabled() || state_ != state) return;  // switched off or moved on by an operation
  }
}

// One frame of the animator. Curves are written before events fire, so an operation sees the
// object already in its pose for this time.
void Animator::Advance(float dt) {
  // Written as a negation so that NaN is refused along with negative steps. A step of 0 still
  // tests transitions and fires the events of a fresh state.
  if (state_ < 0 || !(dt >= 0)) return;
  Ref<Animator> self(this);
  // A state entered now starts now: the frame that led to it is not part of its time, so its
  // events keep their distance from the moment it was entered at any frame rate.
  const bool entered = TakeTransitions();
  const AnimatorState& st = controller_->states[static_cast<std::size_t>(state_)];
  const float from = stateTime_;
  // The two speeds multiply: 2 and 0.5 give normal pace. A negative product stops time instead of
  // running it backwards.
  if (!entered) stateTime_ += dt * std::max(0.0f, speed * st.speed);
  const int state = state_;
  ApplyTracks();
  const bool fresh = freshState_;
  // Cleared before the events run: an operation may call Play, and clearing the flag afterwards
  // would lose the new state's events at time 0.
  freshState_ = false;
  FireEvents(from, stateTime_, fresh);
  // If an operation moved to another state, that state is left for the next frame.
  if (!self || !IsActiveAndEnabled() || state_ != state) return;
  // Lets an exit time reached in this frame, or a parameter set by an event, act now instead of a
  // frame later.
  TakeTransitions();
}

// --- lifecycle ---

void Animator::OnCreate() {
  // Wrong names are only reported here; the animator still runs, and such transitions are never
  // taken.
  const auto& c = *controller_;
  for (const AnimatorState& s : c.states)
    for (const AnimatorTransition& t : s.transitions) {
      if (StateIndex(t.to) < 0)
        Log::Warning("Animator transition from '" + s.name + "' goes to a state that does not exist: '" + t.to + "'", this);
      for (const AnimatorCondition& cond : t.conditions)
        if (!HasParameter(cond.parameter))
          Log::Warning("Animator transition from '" + s.name + "' tests a parameter that does not exist: '" +
                           cond.parameter + "'",
                       this);
    }
  if (c.states.empty()) return;
  // No entry name means the first state, which also stands in for an unknown name.
  int entry = c.entryState.empty() ? 0 : StateIndex(c.entryState);
  if (entry < 0) {
    Log::Warning("Animator entry state '" + c.entryState + "' does not exist.", this);
    entry = 0;
  }
  Enter(entry);
}

void Animator::OnEnable() {
  // Remembered so that OnDisable leaves the system it joined, even if another has become current
  // since.
  system_ = AnimatorSystem::Current();
  if (system_) {
    system_->Add(*this);
  } else if (!warnedNoSystem_) {
    warnedNoSystem_ = true;
    Log::Warning("No animator system is running: the animator of '" + Name() + "' does not advance", this);
  }
}

void Animator::OnDisable() {
  if (system_ && AnimatorSystem::Current() == system_) system_->Remove(*this);
  // Forgotten after leaving, so the destructor does not remove the animator a second time.
  system_ = nullptr;
}

}  // namespace engine
