#pragma once

namespace tdl::ui {

// The keys of the search field that its bar reports: Escape and Tab.
enum class SearchAction {
    cancel,
    tap,
};

}  // namespace tdl::ui
