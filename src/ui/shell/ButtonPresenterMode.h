#pragma once

namespace tdl::ui {

// What the left column's bottom bar offers: nothing but the arrow, start
// over, stop, or stop shown but not usable while a scan winds down.
enum class ButtonPresenterMode {
    hidden,
    startScan,
    stopScan,
    finishingScan
};

}  // namespace tdl::ui
