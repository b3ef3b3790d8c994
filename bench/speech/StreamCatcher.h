#pragma once

#include "AudioOutput.h"
#include "PcmStream.h"

#include <memory>

// Hands the benchmark each stream the engine starts; nothing drains it, so
// the synthesis rests on a full stream until the next text cuts it off.
class StreamCatcher : public platform::AudioOutput {
public:
    void start(std::shared_ptr<platform::PcmStream> stream, int) override { latest = std::move(stream); }
    void pause() override {}
    void stop() override { latest.reset(); }

    std::shared_ptr<platform::PcmStream> latest;
};
