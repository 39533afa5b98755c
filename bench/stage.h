#pragma once

#include <functional>
#include <string_view>

namespace tavu::bench {

/// The benchmarks of one family share what they set up in the process, and the first benchmark of another family puts
/// the program back as it was launched, so that every benchmark runs in one process. True when the caller is the
/// first of its family and must set up; `release` takes down what it sets up that the program's reset doesn't know.
bool Claim(std::string_view family, std::function<void()> release = {});

}  // namespace tavu::bench
