// The global helpers that need a body.
#include "Global.h"

#include <cmath>

#include "engine/core/Log.h"

double limitAngle(double degrees) {
    if (!std::isfinite(degrees)) return 0;
    double r = std::fmod(degrees, 360.0);
    if (r < 0) r += 360.0;
    // A tiny negative remainder rounds up to exactly 360 when 360 is added.
    if (r >= 360.0) r = 0;
    return r;
}

namespace {

std::string leafText(const engine::Json& v) {
    if (v.is_string()) return v.get<std::string>();
    return engine::json::dump(v);
}

void dumpEntries(const engine::Json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it->is_structured()) {
                dumpEntries(*it);
            } else {
                engine::log(it.key(), leafText(*it));
            }
        }
    } else {
        std::size_t i = 1;  // positions count from 1, as the record's lists are numbered
        for (const auto& e : value) {
            if (e.is_structured()) {
                dumpEntries(e);
            } else {
                engine::log(i, leafText(e));
            }
            ++i;
        }
    }
}

}  // namespace

void printTableRecursion(const engine::Json& value) {
    if (!value.is_structured()) {
        engine::log("[printTableRecursion]:参数不是table");
        return;
    }
    dumpEntries(value);
}
