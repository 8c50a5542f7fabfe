#pragma once

#include <memory>
#include <string>

namespace tdl::ui {

// The in-app preview window as the lists reach it: which file it shows and
// showing or hiding it. The shell installs the real one; without one, preview
// requests do nothing. Main thread.
class PreviewWindowAccess {
public:
    virtual ~PreviewWindowAccess() = default;
    virtual void setFileItemByPath(const std::string& path) = 0;
    // Hides the preview when it is shown, else shows it.
    virtual void togglePreviewPanel() = 0;

    static const std::shared_ptr<PreviewWindowAccess>& shared();
    static void setShared(std::shared_ptr<PreviewWindowAccess> previewing);
};

}  // namespace tdl::ui
