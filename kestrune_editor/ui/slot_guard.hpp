#pragma once

#include <exception>

#include <QtGlobal>

namespace kestrune {

// Runs the body of a slot or event handler, letting no exception out: what
// fails there has nowhere to be shown, so it is logged with the place named.
template <class F>
void guardSlot(const char* where, F&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        qWarning("%s: %s", where, error.what());
    } catch (...) {
        qWarning("%s failed", where);
    }
}

} // namespace kestrune
