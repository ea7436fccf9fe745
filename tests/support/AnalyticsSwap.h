// A started recording analytics back end in place of the process-wide one for the length of a
// test; the previous back end comes back when the swap goes away.
#pragma once

#include <memory>

#include "engine/platform/Analytics.h"

namespace engine::test {

class RecordingAnalyticsSwap {
public:
    // cleared: the start call itself is not kept among the records.
    explicit RecordingAnalyticsSwap(bool cleared = true) {
        auto recording = std::make_unique<RecordingAnalytics>();
        _recording = recording.get();
        _previous = setAnalytics(std::move(recording));
        _recording->start("key", "channel");
        if (cleared) _recording->clear();
    }
    ~RecordingAnalyticsSwap() { setAnalytics(std::move(_previous)); }
    RecordingAnalyticsSwap(const RecordingAnalyticsSwap&) = delete;
    RecordingAnalyticsSwap& operator=(const RecordingAnalyticsSwap&) = delete;

    RecordingAnalytics* recording() const { return _recording; }

private:
    RecordingAnalytics* _recording = nullptr;
    std::unique_ptr<Analytics> _previous;
};

}  // namespace engine::test
