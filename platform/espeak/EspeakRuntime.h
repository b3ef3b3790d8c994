#pragma once

#include <mutex>
#include <string>

namespace platform {

// The espeak-ng library of this process. espeak-ng keeps one global voice,
// one parameter set and one synth callback, so every call into it runs under
// lock(). espeak-ng 1.51 cannot be started again once terminated (a second
// espeak_Terminate deadlocks on its queue thread), so it is initialised on
// first use and terminated once, when the process exits.
class EspeakRuntime {
public:
    static EspeakRuntime &instance();

    bool isReady() const { return sampleRateHz_ > 0; }
    int sampleRate() const { return sampleRateHz_; }
    std::unique_lock<std::mutex> lock() { return std::unique_lock(mutex_); }

    // espeak-ng's own phoneme mnemonics for a UTF-8 text, the way `espeak-ng
    // -x` shows them: a switch to another language's rules appears as "(en)".
    std::string phonemesOf(const std::string &voiceName, const std::string &utf8Text);

private:
    EspeakRuntime();
    ~EspeakRuntime();

    std::mutex mutex_;
    int sampleRateHz_ = 0;
};

} // namespace platform
