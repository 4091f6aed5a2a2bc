// Filter: a state-variable filter giving low-, band- and high-pass outputs of one input.
#pragma once

namespace sounds {

class Filter {
public:
    Filter(float sampleRate, float resonance) : rate_(sampleRate), damping_(1 / resonance) {}
    // Moves the cutoff; sweeps call it every sample.
    void setCutoff(float hz);
    void process(float in);
    float low() const { return low_; }
    float band() const { return band_; }
    float high() const { return high_; }

private:
    float rate_;
    float damping_;
    float f_ = 0.1f;
    float low_ = 0, band_ = 0, high_ = 0;
};

} // namespace sounds
