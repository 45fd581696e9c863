#pragma once

#include <QString>
#include <exception>
#include <stdexcept>

namespace varnel {

// A failure that knows how to say itself to the store's staff. The data layer's errors and the
// books' refusals are such failures; screens show whatever they caught through failureText().
class ShownFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    virtual QString shownText() const = 0;
};

// The text a screen shows for a failure caught at its boundary: a ShownFailure says itself,
// anything else as it describes itself.
QString failureText(const std::exception& error);

} // namespace varnel
