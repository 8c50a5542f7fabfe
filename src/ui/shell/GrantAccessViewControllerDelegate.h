#pragma once

namespace tdl::ui {

// Told when the home folder became accessible through the grant-access screen.
class GrantAccessViewControllerDelegate {
public:
    virtual ~GrantAccessViewControllerDelegate() = default;
    virtual void accessGranted() = 0;
};

}  // namespace tdl::ui
