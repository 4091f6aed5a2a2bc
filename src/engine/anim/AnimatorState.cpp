// Sampling an animator state's tracks, and reading its states from scene content.
#include "engine/anim/AnimatorState.h"

#include "engine/content/FieldValues.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace engine {

namespace {

// The key before `t` and how far `t` lies towards the next one.
struct Segment {
    // Both index a track's keys. Equal indices mean the sample rests on one key, and the default
    // zeros stand for the first.
    size_t from = 0, to = 0;
    float along = 0;
};

// Needs rising times. A time outside the keys holds the nearest end key, and fewer than two keys
// give index 0. With times 0, 0.5, 1 and t 0.75 the result is from 1, to 2, along (0.75 - 0.5) /
// 0.5 = 0.5.
Segment segmentAt(const std::vector<float>& times, float t) {
    // The size test comes first so that front() is not called on an empty list.
    if (times.size() < 2 || t <= times.front()) return {};
    if (t >= times.back()) return {times.size() - 1, times.size() - 1, 0};
    // upper_bound finds the first time strictly after t. The two returns above keep that index
    // between 1 and size - 1, so `from` cannot wrap below 0, and a t exactly on a key starts at
    // that key with along 0.
    size_t to =
        static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    size_t from = to - 1;
    float span = times[to] - times[from];
    return {from, to, span > 0 ? (t - times[from]) / span : 1};
}

// A reader's fault at a place inside the states.
struct Fault {
    // The caller's own pointer, reached through one more level. What is stored there points into
    // the JSON passed in, so it is good only as long as that JSON lives.
    const JsonValue** at;
    std::string operator()(const JsonValue& where, std::string message) const {
        *at = &where;
        // Handing the message back lets a reader record the place and return the error in one
        // statement.
        return message;
    }
};

// Rejects unlisted keys, so that a misspelt optional key is an error instead of quietly leaving a
// default. Absent keys pass; each reader checks for the ones it requires.
std::string checkKeys(const JsonValue& v, std::initializer_list<std::string_view> allowed,
                      std::string_view what, const Fault& fault) {
    if (!v.isObject())
        return fault(v, "expected " + std::string(what) + " as an object, " + describeFound(v));
    for (auto& [key, value] : v.members)
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            return fault(value, "expected a key of " + std::string(what) + " (" +
                                    joinNames({allowed.begin(), allowed.end()}) + "), found \"" +
                                    key + "\"");
    return {};
}

std::string readProperty(const JsonValue& v, AnimatorState::Property& out) {
    // The index found here is cast straight to Property, so this order must match the enum:
    // "colour" at index 2 becomes Property::Colour. Reorder both together.
    static const std::vector<std::string_view> names = {"position", "scale", "colour"};
    for (size_t i = 0; i < names.size(); ++i)
        if (v.isString() && v.string == names[i]) {
            out = static_cast<AnimatorState::Property>(i);
            return {};
        }
    return "expected a property (" + joinNames(names) + "), " + describeFound(v);
}

// The order matters: the property picks the reader for the values, and the times set how many
// values are due. A track that passes has at least one time and exactly one key list of the same
// length, which the samplers rely on when they index it by position.
std::string readTrack(const JsonValue& v, AnimatorState::Track& track, const Fault& fault) {
    if (auto error = checkKeys(v, {"property", "times", "values"}, "a track", fault);
        !error.empty())
        return error;
    const JsonValue* property = v.member("property");
    const JsonValue* times = v.member("times");
    const JsonValue* values = v.member("values");
    if (!property || !times || !values)
        return fault(v, "expected a track {\"property\": ..., \"times\": [...], \"values\": "
                        "[...]}");
    if (auto error = readProperty(*property, track.property); !error.empty())
        return fault(*property, error);
    // readList points this at the item it could not read, so a fault names that item and not the
    // whole array.
    const JsonValue* itemAt = nullptr;
    if (!times->isArray() || times->items.empty())
        return fault(*times, "expected an array of at least one normalized time, " +
                                 (times->isArray() ? "found none" : describeFound(*times)));
    if (auto error = readList(*times, track.times, readFloat, &itemAt); !error.empty())
        return fault(*itemAt, error);
    // Equal neighbours fail too: 0, 0.5, 0.5 is refused at the third item. Times such as 0.2, 0.8
    // pass, since sampling holds the end keys outside that range.
    for (size_t i = 0; i < track.times.size(); ++i) {
        float t = track.times[i];
        if (t < 0 || t > 1 || (i > 0 && t <= track.times[i - 1]))
            return fault(times->items[i],
                         "expected times rising from 0 to 1, " + describeFound(times->items[i]));
    }
    if (!values->isArray() || values->items.size() != track.times.size())
        return fault(*values,
                     "expected an array of " + std::to_string(track.times.size()) +
                         " values, one for each time, " +
                         (values->isArray() ? "found " + std::to_string(values->items.size())
                                            : describeFound(*values)));
    // Only the list matching the property is filled. The other stays empty, and its sampler then
    // returns a default value.
    std::string error = track.property == AnimatorState::Property::Colour
                            ? readList(*values, track.colours, readColour, &itemAt)
                            : readList(*values, track.vectors, readVec3, &itemAt);
    if (!error.empty()) return fault(*itemAt, error);
    return {};
}

// Only "to" is required. Without "when" the name stays empty, and without "is" the value stays
// true. Whether `to` names a real state is left to readAnimatorStates, because that state may not
// have been read yet.
std::string readTransition(const JsonValue& v, AnimatorState::Transition& transition,
                           const Fault& fault) {
    if (auto error = checkKeys(v, {"to", "when", "is"}, "a transition", fault); !error.empty())
        return error;
    const JsonValue* to = v.member("to");
    if (!to) return fault(v, "expected a transition with the state it goes \"to\"");
    if (auto error = readString(*to, transition.to); !error.empty()) return fault(*to, error);
    if (auto* when = v.member("when"))
        if (auto error = readString(*when, transition.when); !error.empty())
            return fault(*when, error);
    if (auto* is = v.member("is"))
        if (auto error = readBool(*is, transition.is); !error.empty()) return fault(*is, error);
    return {};
}

// Fills `state` in place, so keys left out keep the struct's defaults, such as a length of 1 and
// no looping. After a fault it may be half filled; the caller drops it.
std::string readState(const JsonValue& v, AnimatorState& state, const Fault& fault) {
    if (auto error =
            checkKeys(v, {"name", "length", "loop", "tracks", "transitions"}, "a state", fault);
        !error.empty())
        return error;
    const JsonValue* name = v.member("name");
    if (!name) return fault(v, "expected a state with a \"name\"");
    if (auto error = readString(*name, state.name); !error.empty()) return fault(*name, error);
    if (state.name.empty()) return fault(*name, "expected a state name, found \"\"");
    if (auto* length = v.member("length")) {
        if (auto error = readFloat(*length, state.length); !error.empty())
            return fault(*length, error);
        // Written as a negation so that a NaN would be refused as well, which `<= 0` would let
        // through.
        if (!(state.length > 0))
            return fault(*length,
                         "expected a length in seconds above 0, " + describeFound(*length));
    }
    if (auto* loop = v.member("loop"))
        if (auto error = readBool(*loop, state.loop); !error.empty()) return fault(*loop, error);
    if (auto* tracks = v.member("tracks")) {
        if (!tracks->isArray())
            return fault(*tracks, "expected an array of tracks, " + describeFound(*tracks));
        state.tracks.resize(tracks->items.size());
        for (size_t i = 0; i < tracks->items.size(); ++i) {
            if (auto error = readTrack(tracks->items[i], state.tracks[i], fault); !error.empty())
                return error;
            // AnimatorState::track() returns the first match, so a second track for the same
            // property could never be sampled. readTrack has succeeded by now, so the "property"
            // member looked up here is present.
            for (size_t j = 0; j < i; ++j)
                if (state.tracks[j].property == state.tracks[i].property)
                    return fault(*tracks->items[i].member("property"),
                                 "expected one track per property, found a second one");
        }
    }
    if (auto* transitions = v.member("transitions")) {
        if (!transitions->isArray())
            return fault(*transitions,
                         "expected an array of transitions, " + describeFound(*transitions));
        // Entry i keeps the position of JSON item i; readAnimatorStates depends on that to point
        // at the right item when a target is unknown.
        state.transitions.resize(transitions->items.size());
        for (size_t i = 0; i < transitions->items.size(); ++i)
            if (auto error = readTransition(transitions->items[i], state.transitions[i], fault);
                !error.empty())
                return error;
    }
    return {};
}

} // namespace

// Gives a default Vec3 when there are no vector keys, as in a colour track. With scale keys 1 at
// time 0 and 1.1 at time 0.5, sampling at 0.25 gives along 0.5 and so 1.05.
Vec3 AnimatorState::Track::sampleVector(float normalizedTime) const {
    if (vectors.empty()) return {};
    Segment s = segmentAt(times, normalizedTime);
    return lerp(vectors[s.from], vectors[s.to], s.along);
}

Rgba AnimatorState::Track::sampleColour(float normalizedTime) const {
    if (colours.empty()) return {};
    Segment s = segmentAt(times, normalizedTime);
    return lerp(colours[s.from], colours[s.to], s.along);
}

// The pointer leads into `tracks`, so adding or removing tracks can leave it dangling.
const AnimatorState::Track* AnimatorState::track(Property property) const {
    for (auto& t : tracks)
        if (t.property == property) return &t;
    return nullptr;
}

// Works in two passes over a local list, and `out` is replaced only once both succeed, so a fault
// leaves it as it was. `failedAt` must not be null, as a fault writes through it unchecked. An
// empty array is valid and gives no states.
std::string readAnimatorStates(const JsonValue& v, std::vector<AnimatorState>& out,
                               const JsonValue** failedAt) {
    Fault fault{failedAt};
    if (!v.isArray()) return fault(v, "expected an array of animation states, " + describeFound(v));
    std::vector<AnimatorState> states(v.items.size());
    for (size_t i = 0; i < v.items.size(); ++i) {
        if (auto error = readState(v.items[i], states[i], fault); !error.empty()) return error;
        // Transitions find their target by name, so two states sharing one would be ambiguous. The
        // later of the two is blamed.
        for (size_t j = 0; j < i; ++j)
            if (states[j].name == states[i].name)
                return fault(*v.items[i].member("name"),
                             "expected a state name not used before, found \"" + states[i].name +
                                 "\"");
    }
    // Transitions may name states written after them, so they are checked once all are read.
    for (size_t i = 0; i < states.size(); ++i) {
        // Null for a state without transitions, but then the inner loop has nothing to run over
        // and never follows it.
        const JsonValue* transitions = v.items[i].member("transitions");
        for (size_t k = 0; k < states[i].transitions.size(); ++k) {
            const std::string& to = states[i].transitions[k].to;
            // The search includes the state itself, so a transition back to its own state is
            // accepted.
            bool known = std::any_of(states.begin(), states.end(),
                                     [&](const AnimatorState& s) { return s.name == to; });
            if (!known)
                return fault(*transitions->items[k].member("to"),
                             "expected the name of one of these states, found \"" + to + "\"");
        }
    }
    out = std::move(states);
    return {};
}

} // namespace engine
